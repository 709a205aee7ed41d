#include "TableSave.h"

#include "Convert.h"

#include <QFile>
#include <QFileInfo>

namespace kordavo {

Outcome SaveNewReading(QStringList &entryList, const QString &newLine, const QString &dataFolder,
                       const QString &userName, const QString &month, const QString &year,
                       const SlotFlags &flags, QString &currentTablePath)
{
    entryList.append(newLine);
    entryList = SortReadingLines(entryList);
    Outcome outcome = EnsureYearFolder(dataFolder + year, year);
    const QString path = MonthTablePath(dataFolder, userName, month, year);
    currentTablePath = path;
    if (!WriteMonthTable(path, userName, GibMonatLang(StrToInt(month)), year, flags, entryList))
        return outcome.fail(QStringLiteral("Fehler beim Erzeugen der Datei ") + path);
    const auto lines = ReadReadingLines(path);
    if (!lines)
        return outcome.fail(QStringLiteral("Fehler Lesen der Datei!"));
    entryList.clear();
    for (const QString &line : *lines)
        entryList.append(SplitForDisplay(line));
    return outcome;
}

bool FileUnderCanonicalPath(const QString &drawnPath, const QString &canonicalPath,
                            const QString &yearFolder, const QString &year, Outcome &outcome)
{
    if (canonicalPath.toLower().contains(drawnPath.toLower()))
        return false;
    outcome.add(EnsureYearFolder(yearFolder, year));
    if (QFileInfo::exists(canonicalPath))
        return false;
    return QFile::copy(drawnPath, canonicalPath);
}

} // namespace kordavo
