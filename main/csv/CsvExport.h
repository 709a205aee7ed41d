#pragma once
#include "common/Outcome.h"
#include "data/Reading.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace kordavo {

// The readings of a user's month tables as a CSV file for a spreadsheet or
// the doctor's software, oldest first, with the columns
//   Datum, Uhrzeit, Messung, Systolisch, Diastolisch, Puls, Gewicht
// ("Messung" is Morgens, Messung2, Messung3 or Abends; "Gewicht" is empty
// where no weight was entered).

enum class CsvFormat {
    // As German spreadsheets expect: UTF-8 with a byte-order mark, ";"
    // between the fields, dates "TT.MM.JJJJ", decimal comma.
    German,
    // UTF-8 without mark, ",", dates "JJJJ-MM-TT", decimal point.
    Iso,
};

// The months from one month to another, both included.
struct MonthSpan {
    int fromYear = 1900;
    int fromMonth = 1;
    int toYear = 9999;
    int toMonth = 12;
    bool contains(int year, int month) const
    {
        const int m = year * 12 + month;
        return m >= fromYear * 12 + fromMonth && m <= toYear * 12 + toMonth;
    }
};

struct CsvExportSource {
    QString dataFolder; // ends in a separator
    QString userName;
    MonthSpan span;
};

// One reading as exported.
struct ExportRow {
    int year = 0, month = 0, day = 0; // a real date
    ReadingSlot slot = ReadingSlot::Morgens;
    QString time; // as the table holds it
    int systolic = 0, diastolic = 0, pulse = 0;
    QString weight; // as the table holds it ("70,5"); empty for none
};

// The canonical tables of the user in the data folder whose month lies in
// the span, oldest first.
QStringList UserMonthTables(const CsvExportSource &source);

// The readings of a table's lines (the whole file as read) in file order. A
// reading line that is not a complete reading (no slot, no real date, a
// time or value that is no number) is left out, and leftOut receives which
// one and why, naming the table by label.
QList<ExportRow> ExportRowsOf(const QStringList &fileLines, const QString &label, QStringList &leftOut);

// The file's bytes: header and rows, each record ended by CR LF, fields
// quoted where they need it.
QByteArray FormatReadingsCsv(const QList<ExportRow> &rows, CsvFormat format);

struct CsvExport {
    QByteArray bytes;
    int rows = 0;
    int tables = 0;
};

// The file of every reading of the user's tables in the span, oldest first.
// Fails with "Fehler beim Lesen der Datei: ..." when a table cannot be read,
// and when the span holds no reading; the lines left out are told in one
// message (the first ten of them by name).
Result<CsvExport> MakeReadingsCsv(const CsvExportSource &source, CsvFormat format);

// MakeReadingsCsv written to path atomically: a failed write leaves an
// older file of that name whole. A path that names a month table (".tab")
// is refused.
Result<CsvExport> ExportReadingsCsv(const QString &path, const CsvExportSource &source, CsvFormat format);

} // namespace kordavo
