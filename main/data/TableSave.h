#pragma once
#include "MonthTable.h"

namespace kordavo {

// Taking a new reading into a month: the line joins the display lines, all
// are ordered, the year folder is made, the table is written (the new line
// still with two blanks after "den") and read back into display form.
// currentTablePath receives the table's path. Fails with the message of a
// failed write ("Fehler beim Erzeugen der Datei " + path) or read-back
// ("Fehler Lesen der Datei!"); on a failed write the list keeps the new line
// and the old file stays as it was. A year folder that cannot be made is
// reported first, and the save goes on.
Outcome SaveNewReading(QStringList &entryList, const QString &newLine, const QString &dataFolder,
                    const QString &userName, const QString &month, const QString &year,
                    const SlotFlags &flags, QString &currentTablePath);

// Files a table that was opened from elsewhere under its canonical path:
// when the lower-case drawn path does not occur in the lower-case canonical
// path, the year folder is made and the file copied there, never over an
// existing file. Returns true when a copy was made; a year folder that
// cannot be made is reported into outcome.
bool FileUnderCanonicalPath(const QString &drawnPath, const QString &canonicalPath,
                            const QString &yearFolder, const QString &year, Outcome &outcome);

} // namespace kordavo
