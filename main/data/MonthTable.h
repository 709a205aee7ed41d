#pragma once
#include "Outcome.h"
#include "PathNames.h"
#include "Reading.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace kordavo {

using SlotFlags = std::array<bool, 4>;

// Reads one key of an INI-style section the way the platform's
// private-profile service does: section and key are matched without regard to
// case, the value is trimmed and loses one pair of surrounding quotes, and at
// most bufferSize - 1 characters come back. def when the file, the section or
// the key is missing.
QString GetPrivateProfileString(const QString &section, const QString &key, const QString &def,
                                const QString &path, int bufferSize = 255);

// The "[Personendaten]" header of a month table as read through the profile
// service; every value is empty when missing.
struct MonthTableHeader {
    QString userName;                 // "BenutzerName"
    QString datum;                    // "Datum", e.g. "März 2024"
    std::array<QString, 4> slotKeys;  // "1M" .. "4M"
};
MonthTableHeader ReadMonthTableHeader(const QString &path);

// Applies the "1M".."4M" values to flags: a value holding "1" sets the flag,
// then one holding "0" clears it; an empty value leaves it.
void ApplySlotKeys(const MonthTableHeader &header, SlotFlags &flags);

// The reading lines of a file in file order (every other line skipped);
// nullopt when the file cannot be opened.
std::optional<QStringList> ReadReadingLines(const QString &path);

// data folder + year + "/" + safe user name + "_" + month + "_" + year + ".tab".
QString MonthTablePath(const QString &dataFolder, const QString &userName, const QString &month,
                       const QString &year);
// The same path with ".txt" for ".tab" (in either case).
QString RemarksPathFor(const QString &tablePath);

// False for a name that would have to be changed for a file name, that is
// "." or "..", or that holds a character the code page of the table files
// cannot hold (the header would then carry another name than the file name).
bool IsAcceptableUserName(const QString &userName);
// The characters of name that the table files' code page cannot hold, each
// once, in the order they first appear.
QString CharactersOutsideCodePage(const QString &name);

// The user name a table file belongs to: normally its header's
// "BenutzerName" (also when the file name spells it in another case). When
// the file name is that of another user's month
// ("<name>_MM_YYYY.tab") and the file already lies in its place in the data
// folder, or the header is the code page's lossy copy of that name, the name
// in the file name wins: taking the header's name would file the month a
// second time, and later readings would go to the copy.
QString TableUserName(const QString &path, const QString &headerUserName,
                      const QString &dataFolder);

// The exact file bytes: header, empty line, the lines with their TABs removed.
QByteArray MonthTableBytes(const QString &userName, const QString &monthName,
                           const QString &year, const SlotFlags &flags, const QStringList &lines);

// Writes a table file atomically; false when it could not be written (the
// old file is then untouched).
bool WriteMonthTable(const QString &path, const QString &userName, const QString &monthName,
                     const QString &year, const SlotFlags &flags, const QStringList &lines);

// Creates a year folder with its parents. Fails with the plain message
// "Ordner "<year>" konnte nicht erstellt werden! " when it cannot.
Outcome EnsureYearFolder(const QString &folder, const QString &yearForMessage);

} // namespace kordavo
