#pragma once
#include "csv/CsvReadings.h"
#include "data/MonthTable.h"
#include "common/Outcome.h"
#include "common/Settings.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace kordavo {

// Readings of a CSV file taken into the month tables. Each reading goes
// into the table of its month (made when missing, with the header the entry
// dialog writes), as the line the entry dialog writes, in SortKey order:
//
//   CsvReadingsFile file = ReadReadingsCsvFile(path).value();
//   ImportPlan preview = PlanCsvImport(file, target);   // nothing written
//   Result<ImportPlan> done = ApplyCsvImport(file, target);
//
// The slot is the one the file names (column "Messung"), otherwise the free
// slot of that day whose preset time lies nearest to the reading's time (the
// earlier slot on a tie). A reading already in the table (same day, time
// and values, weight included) is skipped, so a file imported twice changes
// nothing the second time. Not taken, with the reason: a row the file does
// not give completely, a fifth reading of a day, a slot the file names that
// holds another reading, a weight above 310 kg or 15 kg or more away from
// the month's mean weight (which grows with each weight taken, as in the
// entry dialog). Readings whose slot the file names are placed first, then
// the others, each in the order of day and time.

// The preset times of the four slots, in minutes after midnight.
using SlotTimes = std::array<int, 4>;
// The first-run times: 07:30, 13:00, 15:30, 20:40.
inline constexpr SlotTimes kDefaultSlotTimes = {450, 780, 930, 1240};

// The time presets file with exactly four times (its trimmed, non-empty
// lines; the file that comes with the installation holds the four slots'
// times in slot order) gives them in slot order; otherwise each slot has its
// time of the settings ("UhrzeitMorgens" ...), and the first-run time where
// that is empty or no time.
SlotTimes SlotTimesFrom(const std::optional<QStringList> &presetLines, const std::array<QString, 4> &settingTimes);
// The same from "Uhrzeiten.txt" in the program folder and the settings.
SlotTimes SlotPresetTimes(const Settings &settings, const QString &programFolder);

// Where and for whom the readings go.
struct ImportTarget {
    QString dataFolder; // ends in a separator
    QString userName;
    // The slot flags of a month that has no table yet: the entry dialog's
    // boxes, which keep the state of the month shown before.
    SlotFlags newMonthFlags = {true, true, true, true};
    SlotTimes slotTimes = kDefaultSlotTimes;
};

enum class ImportVerdict { Taken, AlreadyThere, Refused };

// What becomes of one row of the file.
struct ImportRowResult {
    ImportVerdict verdict = ImportVerdict::Refused;
    // Refused: why; AlreadyThere: where the reading is.
    QString reason;
    // Taken: the slot it goes into; AlreadyThere: the slot it is in.
    std::optional<ReadingSlot> slot;
    QString tablePath; // the month's table; empty without a date
    QString monthText; // "März 2024"
    QString line;      // Taken: the reading line as the table holds it
};

// A month that readings are taken into.
struct ImportMonth {
    int year = 0;
    int month = 0;
    QString path;
    bool existed = false; // the table was there before
    int taken = 0;
    bool written = false; // ApplyCsvImport saved it
};

struct ImportPlan {
    QList<ImportRowResult> rows; // one per row of the file, in file order
    QList<ImportMonth> months;   // the months readings are taken into, oldest first
    int count(ImportVerdict verdict) const;
};

// What the import would do with the tables as they are now; writes nothing.
// A table that exists but cannot be read takes nothing.
ImportPlan PlanCsvImport(const CsvReadingsFile &file, const ImportTarget &target);

// Carries the import out, month by month, oldest first: each month's table
// is read from disk right before it is written, the readings are placed
// into what is there (no reading of the table is dropped), and the table is
// saved atomically and whole, or not at all, by the month table's save
// (SaveMonthTable), which reads the file once more and merges what another
// writer put there meanwhile. A month that cannot be read or
// written keeps its file; its rows are refused with the reason and the
// result fails with the message ("Fehler beim Lesen der Datei: ...",
// "Fehler beim Erzeugen der Datei ..."); the other months go on. Months
// without readings to take are not touched. The result always holds the plan
// as carried out.
Result<ImportPlan> ApplyCsvImport(const CsvReadingsFile &file, const ImportTarget &target);

// A month table with readings added: the reading lines of the table (the
// lines of its file as read, header included; none for a new month) kept
// as they stand, the new lines added, all in SortKey order (lines with equal
// keys keep their order, so none is dropped), under the header of the entry
// dialog: the file's user name (or userName when it has none) and the
// file's slot flags over flags. The import saves it with SaveMonthTable.
struct ImportedMonthTable {
    QString userName;
    SlotFlags flags{};
    QStringList lines;
};
ImportedMonthTable MergeImportedLines(const QStringList &fileLines, const QStringList &newLines,
                                      const QString &userName, SlotFlags flags);

// "3 Messwerte werden übernommen (in 2 Monatstabellen), 1 ist schon
// vorhanden, 2 werden nicht übernommen." and, after the import, "wurden" /
// "war" / "wurden".
QString ImportSummary(const ImportPlan &plan, bool done);

// "Morgens den 05.03.2024 Z=07:30 s=132, d=84, p=68, Gewicht=0": a reading
// of the file as the table holds it once the entry dialog saved it.
QString ImportedReadingLine(const CsvReading &reading, ReadingSlot slot);

} // namespace kordavo
