#pragma once
#include "common/PictureNames.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace kordavo::gallery {

// The user part of the picture names is KorrigiereName (PictureNames.h),
// the rule by which Kordavo names the pictures.
using kordavo::KorrigiereName;

// A month picture of the main program: "*.jpg" whose lower-case name begins
// with a month word ("januar_", "februar_", "m_rz", "april" ... "dezember").
bool IsMonthPicture(const QString &fileName);
// A month document: "*.pdf" whose lower-case name begins with a month word
// ("januar", "februar", "m_rz" or "märz", "april" ... "dezember").
bool IsMonthDocument(const QString &fileName);
// The user part of a month picture's name: what stands between
// "<Monat>_<Jahr>_" and ".jpg" ("Max_Mustermann" in
// "Januar_2013_Max_Mustermann.jpg"; empty for "Januar_2013.jpg"); nullopt
// when the name is not of that form.
std::optional<QString> UserPartOfPicture(const QString &fileName);
// A month picture whose user part is this corrected user name, compared
// without regard to case as the file names are.
bool IsUserMonthPicture(const QString &fileName, const QString &correctedUserName);

// The month (1-12) of a month picture: the month word its name begins with,
// so a user name holding a month word ("August", "Julia", "Mai") cannot move
// a picture into another month. 0 when the name begins with none.
int MonthOfPicture(const QString &fileName);

// The order in which the list boxes and the folder tree show names:
// alphabetically without regard to case.
bool LessWithoutCase(const QString &a, const QString &b);
void SortWithoutCase(QStringList &names);

// The plain files of a folder whose names pass the test, sorted without
// regard to case. Folders and links to folders are never taken.
QStringList FilesOf(const QString &folder, bool (*take)(const QString &name, const QString &arg),
                    const QString &arg = {});

// Bildoro: the user's month pictures in a year folder: those whose user
// part is the user's corrected name, unless the picture records another
// user (PictureUserOfFile) - "Jörg" and "Jürg" share a user part.
QStringList FindUserPictures(const QString &yearFolder, const QString &userName);
// Nimbora: every month picture and month document of a year folder, of
// every user.
QStringList FindYearFiles(const QString &yearFolder);

} // namespace kordavo::gallery
