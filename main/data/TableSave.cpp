#include "TableSave.h"

#include "Convert.h"
#include "Dialogs.h"

#include <QFile>
#include <QFileInfo>

namespace kordavo {

bool SaveNewReading(QStringList &entryList, const QString &newLine, const QString &dataFolder,
                    const QString &userName, const QString &month, const QString &year,
                    const SlotFlags &flags, QString &currentTablePath)
{
    entryList.append(newLine);
    entryList = SortReadingLines(entryList);
    EnsureYearFolder(dataFolder + year, year);
    const QString path = MonthTablePath(dataFolder, userName, month, year);
    currentTablePath = path;
    if (!WriteMonthTable(path, userName, GibMonatLang(StrToInt(month)), year, flags, entryList)) {
        MessageDlg(QStringLiteral("Fehler beim Erzeugen der Datei ") + path, MsgType::Warning);
        return false;
    }
    const auto lines = ReadReadingLines(path);
    if (!lines) {
        MessageDlg(QStringLiteral("Fehler Lesen der Datei!"), MsgType::Warning);
        return false;
    }
    entryList.clear();
    for (const QString &line : *lines)
        entryList.append(SplitForDisplay(line));
    return true;
}

bool FileUnderCanonicalPath(const QString &drawnPath, const QString &canonicalPath,
                            const QString &yearFolder, const QString &year)
{
    if (canonicalPath.toLower().contains(drawnPath.toLower()))
        return false;
    EnsureYearFolder(yearFolder, year);
    if (QFileInfo::exists(canonicalPath))
        return false;
    return QFile::copy(drawnPath, canonicalPath);
}

} // namespace kordavo
