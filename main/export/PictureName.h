#pragma once
#include <QString>
#include <optional>

namespace kordavo {

// The file name of a month's picture and the year folder it goes to, for
// the month the title shows ("Kordavomesswerte  Januar 2013  Eva" shows
// Januar 2013: "Januar_2013_Eva" in "2013"). The user part is the user's
// own (KorrigiereName), whatever else the title holds. The name holds only
// letters A-Z and a-z, digits, "." and "_", so it can never lead out of the
// year folder.
struct PictureName {
    QString name;
    QString year;
};

// Nullopt when the title shows no month: before a table is drawn the title
// is "von " and the user name.
std::optional<PictureName> PictureNameOf(const QString &title, const QString &userName);

// The message when no month is shown.
QString NoMonthShownText();

} // namespace kordavo
