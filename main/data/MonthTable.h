#pragma once
#include "common/Outcome.h"
#include "common/PathNames.h"
#include "data/Reading.h"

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
QString GetPrivateProfileString(const QString &section, const QString &key, const QString &def, const QString &path,
                                int bufferSize = 255);
// The same over the lines of a file already read.
QString ProfileStringFromLines(const QString &section, const QString &key, const QString &def, const QStringList &lines,
                               int bufferSize = 255);

// The "[Personendaten]" header of a month table as read through the profile
// service; every value is empty when missing.
struct MonthTableHeader {
    QString userName;                // "BenutzerName"
    QString datum;                   // "Datum", e.g. "März 2024"
    std::array<QString, 4> slotKeys; // "1M" .. "4M"
};
MonthTableHeader ReadMonthTableHeader(const QString &path);
MonthTableHeader ReadMonthTableHeader(const QStringList &fileLines);

// Applies the "1M".."4M" values to flags: a value holding "1" sets the flag,
// then one holding "0" clears it; an empty value leaves it.
void ApplySlotKeys(const MonthTableHeader &header, SlotFlags &flags);

// The reading lines of a file in file order (every other line skipped);
// nullopt when the file cannot be opened.
std::optional<QStringList> ReadReadingLines(const QString &path);
QStringList ReadingLinesOf(const QStringList &fileLines);

// data folder + year + "/" + safe user name + "_" + month + "_" + year + ".tab".
QString MonthTablePath(const QString &dataFolder, const QString &userName, const QString &month, const QString &year);
// The same path with ".txt" for ".tab" (in either case).
QString RemarksPathFor(const QString &tablePath);

// The month and year of a table's last reading line name its file, its
// year folder, its remarks, page and pictures. Only a month "01" to "12"
// and a year of four digits are taken for a path: a table from elsewhere
// could name "..", which would lead out of the data folder.
bool IsMonthForPath(const QString &month);
bool IsYearForPath(const QString &year);
// The refusal of a table whose last reading line has no such date.
QString TableDateRefusalText(const QString &path, const QString &line);

// False for a name that would have to be changed for a file name (by
// SafeUserNameForPath: "." and ".." among them), or that holds a character the code page of the table files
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
QString TableUserName(const QString &path, const QString &headerUserName, const QString &dataFolder);

// "Fehler beim Lesen der Datei: " + path, the message of a table that cannot
// be read.
QString TableReadErrorText(const QString &path);

// The remarks of a month as one text (lines joined by LF) from the lines of
// its file, and the bytes that store such a text.
QString RemarksText(const QStringList &fileLines);
QByteArray RemarksFileBytes(const QString &text);
// Writes the remarks file atomically; false when it could not be written.
bool WriteRemarksFile(const QString &path, const QString &text, QString *error = nullptr);

// The exact file bytes: header, empty line, the lines with their TABs removed.
QByteArray MonthTableBytes(const QString &userName, const QString &monthName, const QString &year,
                           const SlotFlags &flags, const QStringList &lines);

// Writes a table file atomically; false when it could not be written (the
// old file is then untouched).
bool WriteMonthTable(const QString &path, const QString &userName, const QString &monthName, const QString &year,
                     const SlotFlags &flags, const QStringList &lines);

// Creates a year folder with its parents. Fails with the plain message
// "Ordner "<year>" konnte nicht erstellt werden! " when it cannot.
Outcome EnsureYearFolder(const QString &folder, const QString &yearForMessage);

} // namespace kordavo
