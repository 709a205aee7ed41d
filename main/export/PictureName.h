#pragma once
#include <QString>

namespace kordavo {

// The file name of a month's picture and the year folder it goes to, both
// derived from the month's title text ("Kordavomesswerte  Januar 2013  Eva"
// gives "Januar_2013_Eva" and "2013"). The name holds only letters A-Z and
// a-z, digits, "." and "_", so it can never lead out of the year folder.
struct PictureName {
    QString name;
    // Empty when the name holds no year from 1990 to 2039; the caller then
    // keeps the year folder it had.
    QString year;
};

PictureName PictureNameFromTitle(const QString &title);

} // namespace kordavo
