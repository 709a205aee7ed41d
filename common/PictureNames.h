#pragma once
#include <QByteArray>
#include <QString>
#include <optional>

namespace kordavo {

// The month pictures of Kordavo are JPEG files named
// "<Monat>_<Jahr>_<Benutzer>.jpg" in their year folder
// ("Januar_2013_Max_Mustermann.jpg", "M_rz_2024_J_rg.jpg"). Kordavo names
// them here, Bildoro finds a user's pictures by the same rules, so the two
// can never disagree about whose picture a file is.

// The text with every character other than ".", "_", 0-9, A-Z and a-z
// turned into "_" (the umlaut of "März" gives "M_rz").
QString PictureNameCharacters(const QString &text);

// The user part of a user's picture names (the corrected user name): the
// user name without the blanks at its end, each other character as
// PictureNameCharacters leaves it. "Max  Mustermann" gives
// "Max__Mustermann", "Jörg" gives "J_rg", "Eva " gives "Eva" - the names
// the pictures of these users have always carried.
QString KorrigiereName(const QString &userName);

// The name of the picture of a month (without ".jpg"): the month name and
// the year as PictureNameCharacters leaves them, then the user part, each
// joined by "_" (no user part when it is empty).
QString MonthPictureName(const QString &monthName, const QString &year, const QString &userName);

// Different users can have the same user part ("Jörg" and "Jürg" both give
// "J_rg"), so every picture records its user in a JPEG comment segment:
// "Kordavo-Benutzer: " followed by the exact user name in UTF-8.
QByteArray PictureUserComment(const QString &userName);

// The user a JPEG records, read from the segments before its image data;
// nullopt when the bytes record none (a picture from before the record,
// or no JPEG at all).
std::optional<QString> PictureUserOfJpeg(const QByteArray &jpeg);
// The same for a file; only its beginning is read.
std::optional<QString> PictureUserOfFile(const QString &path);

} // namespace kordavo
