#pragma once
// Reading lines, whole months and month table files as the tests need them.
#include "data/MonthTable.h"
#include "data/Reading.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace kordavo::test {

// The month and year a reading belongs to.
struct InMonth {
    int month = 3;
    int year = 2024;
};

// A reading line as a saved table holds it (one blank after "den"):
//   readingLine(ReadingSlot::Abends, 4, 128, 81, 72, "70,5")
//   -> "Abends den 04.03.2024 Z=07:30 s=128, d=81, p=72, Gewicht=70,5"
// in March 2024 unless a month is given first:
//   readingLine({1, 2017}, ReadingSlot::Morgens, 5, 132, 84, 68)
QString readingLine(InMonth in, ReadingSlot slot, int day, int systolic, int diastolic, int pulse,
                    const QString &weight = QStringLiteral("0"), const QString &time = QStringLiteral("07:30"));
QString readingLine(ReadingSlot slot, int day, int systolic, int diastolic, int pulse,
                    const QString &weight = QStringLiteral("0"));
// The same reading as the entry dialog first writes it (two blanks after "den").
QString newReadingLine(InMonth in, ReadingSlot slot, int day, int systolic, int diastolic, int pulse,
                       const QString &weight = QStringLiteral("0"), const QString &time = QStringLiteral("07:30"));

// Four readings on each of the days 1 to days, in day and slot order; line
// gives the line of each.
QStringList fullMonth(int days, const std::function<QString(int day, ReadingSlot slot)> &line);

// The entry list of these lines: each in its display form (parts joined by
// TABs).
QStringList displayLines(const QStringList &fileLines);
// The entry list as the chart loader fills it from a table file; empty when
// the file cannot be read.
QStringList displayLinesOfFile(const QString &path);

// A month table file as the entry dialog writes it.
struct TableFile {
    QString user = QStringLiteral("Eva");
    int month = 3; // gives "Datum" (month name and year)
    int year = 2024;
    SlotFlags slotFlags = {true, true, true, true};
    QStringList lines;   // reading lines (file or display form)
    QStringList remarks; // the month's remarks file; none when empty
};
// The file's bytes.
QByteArray tableFileBytes(const TableFile &table);
// Writes the table (and its remarks) at path, making its folder; false when
// it could not be written.
bool writeTableFile(const QString &path, const TableFile &table);
// Its place in a data folder: year folder, "user_MM_YYYY.tab".
QString tablePathIn(const QString &dataFolder, const TableFile &table);

} // namespace kordavo::test
