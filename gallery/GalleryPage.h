#pragma once
#include <QString>
#include <QStringList>

namespace kordavo::gallery {

// The line of the template that carries the headline; it is replaced as a
// whole by this text and the year.
inline constexpr char16_t kHeadline[] = u"Kordavo-Daten-Galerie f&uuml;r das Jahr ";

// The marker of month K (1-12): <label for="boxK"><figure><img src=" - it
// ends with the quote that opens the picture's file name.
QString MonthMarker(int month);
// The sample picture name of month K in the template: "K.jpg".
QString SampleName(int month);

// Each picture name with its month number in front ("1Januar_2013_Eva.jpg"),
// sorted without regard to case.
QStringList NumberedPictures(const QStringList &pictureNames);

// The picture's file name as it goes into the page: unchanged for the names
// the main program gives its pictures; any character that could end the
// attribute or change the address is percent-encoded.
QString PictureReference(const QString &fileName);

// The template with the headline and the month lines filled for the year.
// A month line is filled when a numbered picture of that month exists (the
// first in sorted order); everything up to and including the first sample
// name goes, and the marker and the picture's name take its place. Other
// lines stay as they are.
QStringList FillGalleryTemplate(const QStringList &templateLines, const QStringList &numberedPictures,
                                const QString &year);

} // namespace kordavo::gallery
