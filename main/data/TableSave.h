#pragma once
#include "data/MonthTable.h"

#include <QByteArray>
#include <optional>

namespace kordavo {

// What this program last saw of a month's table on disk. Other writers
// share the file (a second program, a synced data folder, an editor), so a
// save reads the file once more and compares it with what the program read
// or wrote last: a reading that came in from elsewhere is merged, never
// written over.
struct TableOnDisk {
    // The file the bytes are of; empty while the program saw none.
    QString path;
    // The file's bytes as the program last read or wrote them; nullopt when
    // there was no file or the program never read it.
    std::optional<QByteArray> bytes;
    // Entries the user took out of the month for correction ("Eintrag
    // bearbeiten"), in display form: they stay out even where the file
    // still holds them.
    QStringList takenOut;

    bool operator==(const TableOnDisk &) const = default;
};

// The table at path was read (all the file's lines). Another file than the
// one seen before forgets the entries taken out; the same file gives back
// those it holds again, since the list shows them again.
void NoteTableRead(TableOnDisk &known, const QString &path, const QStringList &fileLines);
// The user took entry out of the list for correction.
void NoteTakenOut(TableOnDisk &known, const QString &entry);

// A month's entries merged with the reading lines on disk: every disk line
// that the entries lack and that was not taken out joins them, and all are
// ordered by SortKey. A line the entries hold with other blanks after "den"
// is the same line. Entries are kept as they are written (a new line keeps
// its two blanks); lines from disk join in display form.
struct MonthMerge {
    QStringList entries;
    // The lines from disk that joined (display form).
    QStringList kept;
    // Slot and date ("Morgens den 05.12.2024") of each reading that the
    // entries and the disk hold with different values: both lines stay.
    QStringList doubled;
};
MonthMerge MergeWithDisk(const QStringList &entries, const QStringList &diskReadingLines, const QStringList &takenOut);

// Writes the month's table from entries (the layout of WriteMonthTable),
// with one read of the file before: when the file is not the one known saw
// or its bytes changed since, the readings on disk are merged into entries
// first (MergeWithDisk), so entries afterwards hold the month as written.
// The user is told once when a reading now stands twice. Fails with
// writeFailure when the file could not be written, and, without writing,
// when a file that is there could not be read. known describes the written
// file afterwards.
Outcome SaveMonthTable(const QString &path, const QString &userName, const QString &monthName, const QString &year,
                       const SlotFlags &flags, QStringList &entries, TableOnDisk &known, const QString &writeFailure);

// "Die Datei <path> konnte vor dem Speichern nicht gelesen werden. ..."
QString TableUnreadableBeforeSaveMessage(const QString &path);
// The notice of readings that the month holds twice after a merge.
QString DoubledReadingsMessage(const QString &path, const QStringList &doubled);

// Taking a new reading into a month: the line joins the display lines, all
// are ordered, the year folder is made, the table is written (the new line
// still with two blanks after "den", merged with what changed on disk as
// SaveMonthTable does) and read back into display form. currentTablePath
// receives the table's path. Fails with the message of a failed write
// ("Fehler beim Erzeugen der Datei " + path) or read-back ("Fehler Lesen der
// Datei!"); on a failed write the list keeps the new line and the old file
// stays as it was. A year folder that cannot be made is reported first, and
// the save goes on.
Outcome SaveNewReading(QStringList &entryList, const QString &newLine, const QString &dataFolder,
                       const QString &userName, const QString &month, const QString &year, const SlotFlags &flags,
                       QString &currentTablePath, TableOnDisk &known);

// Files a table that was opened from elsewhere under its canonical path:
// when the lower-case drawn path does not occur in the lower-case canonical
// path, the year folder is made and the file copied there, never over an
// existing file. Returns true when a copy was made; a year folder that
// cannot be made is reported into outcome.
bool FileUnderCanonicalPath(const QString &drawnPath, const QString &canonicalPath, const QString &yearFolder,
                            const QString &year, Outcome &outcome);

} // namespace kordavo
