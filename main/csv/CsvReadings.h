#pragma once
#include "csv/CsvText.h"
#include "data/Reading.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace kordavo {

// Readings in a delimited file, as Kordavo's own export, spreadsheets and
// the apps of blood pressure monitors write them: ";" "," or TAB between the
// fields, a header row with German or English column names (searched for in
// the first kCsvHeaderSearchRecords records, in any order), and in each row
// a date and time, the three values and possibly a weight and the slot.

// At most this many rows of readings are read from one file (more than 68
// years of four readings a day).
inline constexpr qsizetype kCsvMaxRows = 100000;
inline constexpr qsizetype kCsvHeaderSearchRecords = 20;

// What a column of the header names.
enum class CsvColumn { None, Date, Time, DateTime, Systolic, Diastolic, Pulse, Weight, Slot };
// The column a header text names: "Datum"/"Date", "Uhrzeit"/"Zeit"/"Time",
// a combined date and time ("Datum/Uhrzeit", "Date Time", "Timestamp" ...),
// "Systolisch"/"SYS"/"Systolic", "Diastolisch"/"DIA"/"Diastolic",
// "Puls"/"Pulse"/"Heart rate", "Gewicht"/"Weight", "Messung". Case, blanks,
// "_ - . /" and a unit in brackets ("SYS (mmHg)") or behind the name
// ("Puls 1/min") do not count.
CsvColumn CsvColumnOfHeader(const QString &text);

// A time of day read from a cell.
struct CsvTime {
    int minutes = 0;                     // 0 to 1440 ("24:00")
    std::optional<int> utcOffsetSeconds; // a time given with "Z" or "+01:00"
};
// "07:30", "7:30", "07.30", "07:30:15" (seconds dropped), "7:30 AM",
// "12:05 pm", with "Z" or an offset behind it in ISO date-times.
std::optional<CsvTime> ParseCsvTime(const QString &text);

// A date, and the time when the cell holds one too.
struct CsvDateTime {
    int year = 0, month = 0, day = 0; // as written; not yet checked
    std::optional<CsvTime> time;
};
// "TT.MM.JJJJ" (one-digit day and month too), "JJJJ-MM-TT", "JJJJ/MM/TT",
// "M/D/YYYY", each optionally followed by a time (after blanks, or after "T"
// in an ISO date-time such as 2024-03-05T07:30:00+01:00).
std::optional<CsvDateTime> ParseCsvDateTime(const QString &text);

// "07:30" for 450 minutes.
QString CsvClockText(int minutes);
// "05.03.2024".
QString CsvDateText(const QDate &date);
QString CsvDateText(int year, int month, int day);

// One row of readings.
struct CsvReading {
    qsizetype line = 0; // the line of the file on which the row begins
    // The row's cells as the file has them (without blanks at either end).
    QString dateCell, timeCell, systolicCell, diastolicCell, pulseCell, weightCell, slotCell;
    // What was read; meaningful when reason is empty. A part that could be
    // read is marked in `read`, also in a row that cannot be taken.
    QDate date;
    int year = 0, month = 0, day = 0; // of date
    int minutes = 0;                  // time of day, 0 to 1440
    int systolic = 0, diastolic = 0, pulse = 0;
    QString weight = QStringLiteral("0"); // as a table line holds it: "0" for none, "70,5"
    double kilograms = 0;                 // the weight as a number, 0 for none
    std::optional<ReadingSlot> slot;      // the slot the file names
    enum Part : unsigned {
        DatePart = 1,
        TimePart = 2,
        SystolicPart = 4,
        DiastolicPart = 8,
        PulsePart = 16,
        WeightPart = 32
    };
    unsigned read = 0;
    // Why the row cannot be taken; empty when it can.
    QString reason;

    // The row as the preview shows it: a part that could be read in the
    // form Kordavo writes it ("05.03.2024", "07:30", "132", "70,5", "" for
    // no weight, "Messung 2"), otherwise the cell's own text, cut to 60
    // characters.
    QString dateText() const;
    QString timeText() const;
    QString systolicText() const;
    QString diastolicText() const;
    QString pulseText() const;
    QString weightText() const;
    QString slotText() const;
};

struct CsvReadingsFile {
    CsvEncoding encoding = CsvEncoding::Utf8;
    QChar delimiter = u';';
    qsizetype headerLine = 0;
    // The header texts of the columns that are not used, in file order.
    QStringList ignoredColumns;
    // Every row that holds anything, in file order (rows that cannot be
    // taken with their reason).
    QList<CsvReading> rows;
};

// Reads the readings of a file's bytes. Fails with a German message that
// names the line for a file that is no text, has no header with a date,
// "Systolisch", "Diastolisch" and "Puls" column, breaks off inside quotes,
// has a field longer than kCsvMaxFieldChars or more than kCsvMaxRows rows.
Result<CsvReadingsFile> ReadReadingsCsv(const QByteArray &bytes);
// The same for a file; fails also when it cannot be read, is empty or larger
// than kCsvMaxFileBytes.
Result<CsvReadingsFile> ReadReadingsCsvFile(const QString &path);

// "Morgens", "Messung 2", "Messung 3", "Abends": how the preview names a slot.
QString CsvSlotCaption(ReadingSlot slot);
// "Morgens", "Messung2", "Messung3", "Abends": the words of the column
// "Messung", as the export writes them.
QString CsvSlotWord(ReadingSlot slot);

} // namespace kordavo
