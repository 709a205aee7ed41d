/*
 * Turns the generic gallery template into a year page. Picture names are prefixed with their month
 * number and sorted. Each template line that carries a month marker and that month's sample name
 * then gets the matching picture's percent-encoded name in place of everything up to the sample
 * name, and the headline line gets the year.
 */
#include "gallery/GalleryPage.h"

#include "gallery/MonthFiles.h"

#include <QUrl>

#include <array>

namespace kordavo::gallery {
namespace {

// The entry of month K: the first that begins with the digits of K followed
// by a letter.
const QString *entryOfMonth(const QStringList &numbered, int month)
{
    const QString digits = QString::number(month);
    for (const QString &entry : numbered) {
        // The letter check keeps months apart: for month 1 the digits are "1", and "10Oktober.jpg"
        // is skipped because "0" follows, while "1Januar.jpg" matches.
        if (entry.size() > digits.size() && entry.startsWith(digits) && entry.at(digits.size()).isLetter())
            return &entry;
    }
    // No picture for this month, so the caller leaves that line as it stands.
    return nullptr;
}

// What every month marker begins with.
QString markerStart()
{
    return QStringLiteral("<label for=\"box");
}

} // namespace

QString MonthMarker(int month)
{
    return markerStart() + QString::number(month) + QStringLiteral("\"><figure><img src=\"");
}

QString SampleName(int month)
{
    return QStringLiteral("%1.jpg").arg(month);
}

QStringList NumberedPictures(const QStringList &pictureNames)
{
    QStringList out;
    for (const QString &name : pictureNames)
        out << QString::number(MonthOfPicture(name)) + name;
    SortWithoutCase(out);
    return out;
}

QString PictureReference(const QString &fileName)
{
    // toPercentEncoding leaves letters, digits and "-._~" as they are, so "a b.jpg" becomes
    // "a%20b.jpg"; the output is pure ASCII, hence fromLatin1.
    return QString::fromLatin1(QUrl::toPercentEncoding(fileName, QByteArrayLiteral("._-")));
}

QStringList FillGalleryTemplate(const QStringList &templateLines, const QStringList &numberedPictures,
                                const QString &year)
{
    const QString headline = QString::fromUtf16(kHeadline);
    // Made once per page, not once per line and month: a hand-edited
    // template may have thousands of lines.
    std::array<QString, 12> markers;
    for (int month = 1; month <= 12; ++month)
        markers[static_cast<size_t>(month - 1)] = MonthMarker(month);
    const QString start = markerStart();
    QStringList out;
    out.reserve(templateLines.size());
    for (const QString &templateLine : templateLines) {
        QString line = templateLine;
        // The whole line is replaced, so anything else written on it is lost.
        if (line.contains(headline)) {
            out << headline + year;
            continue;
        }
        if (!line.contains(start)) {
            out << line;
            continue;
        }
        // Each marker ends in the quote after "boxK", so the marker of month 1 does not match a
        // line of month 10.
        for (int month = 1; month <= 12; ++month) {
            const QString &marker = markers[static_cast<size_t>(month - 1)];
            if (!line.contains(marker))
                continue;
            const QString *entry = entryOfMonth(numberedPictures, month);
            if (!entry)
                continue;
            const QString sampleName = SampleName(month);
            const qsizetype sample = line.indexOf(sampleName);
            if (sample < 0)
                continue;
            // Strips the month prefix: "1Januar_2013_Eva.jpg" becomes "Januar_2013_Eva.jpg".
            const QString name = entry->mid(QString::number(month).size());
            // Text before the marker and the sample name itself drop out; with the installed
            // template the placeholder address and data-muster go, leaving
            // src="Januar_2013_Eva.jpg" followed by the alt text.
            line = marker + PictureReference(name) + line.mid(sample + sampleName.size());
        }
        out << line;
    }
    return out;
}

} // namespace kordavo::gallery
