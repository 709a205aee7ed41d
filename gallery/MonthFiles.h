#pragma once
#include <QString>
#include <QStringList>

namespace kordavo::gallery {

// The user name as the chart pictures carry it: the first double blank
// reduced to one, every blank and every character other than ".", 0-9, A-Z,
// a-z and "_" turned into "_" (Max Mustermann gives Max_Mustermann, Jörg
// gives J_rg).
QString KorrigiereName(const QString &userName);

// A month picture of the main program: "*.jpg" whose lower-case name begins
// with a month word ("januar_", "februar_", "m_rz", "april" ... "dezember").
bool IsMonthPicture(const QString &fileName);
// A month document: "*.pdf" whose lower-case name begins with a month word
// ("januar", "februar", "m_rz" or "märz", "april" ... "dezember").
bool IsMonthDocument(const QString &fileName);
// A month picture of the user with this corrected name.
bool IsUserMonthPicture(const QString &fileName, const QString &correctedUserName);

// The month (1-12) of a month picture: the month word its name begins with,
// so a user name holding a month word ("August", "Julia", "Mai") cannot move
// a picture into another month. 0 when the name begins with none.
int MonthOfPicture(const QString &fileName);

// Sorts the way the list boxes show names: alphabetically without regard to
// case.
void SortWithoutCase(QStringList &names);

// The plain files of a folder whose names pass the test, sorted without
// regard to case. Folders and links to folders are never taken.
QStringList FilesOf(const QString &folder, bool (*take)(const QString &name, const QString &arg),
                    const QString &arg = {});

// Bildoro: the user's month pictures in a year folder.
QStringList FindUserPictures(const QString &yearFolder, const QString &correctedUserName);
// Nimbora: every month picture and month document of a year folder, of
// every user.
QStringList FindYearFiles(const QString &yearFolder);

} // namespace kordavo::gallery
