#pragma once
// Pictures and parts for the export tests: plain colours where the tests
// look for a part, so a part out of place shows at once.
#include "export/Composition.h"

#include <QColor>
#include <QImage>
#include <QString>

namespace kordavo::test {

inline const QRgb kChartColour = qRgb(200, 220, 255);
inline const QRgb kWeightColour = qRgb(200, 255, 200);
inline const QRgb kLegendColour = qRgb(174, 255, 255);
inline const QRgb kWhite = qRgb(255, 255, 255);
inline const QRgb kBlack = qRgb(0, 0, 0);
inline const QRgb kGrey = qRgb(0xDF, 0xDF, 0xDF);
inline const QRgb kRed = qRgb(255, 0, 0);

inline QImage filled(int w, int h, QRgb colour)
{
    QImage img(w, h, QImage::Format_RGB888);
    img.fill(colour);
    return img;
}

inline QString exampleTitle()
{
    return QStringLiteral("Kordavomesswerte  Januar 2013  Eva");
}

// The parts as the main window holds them by default: chart 570 x 464,
// weight chart 570 x 136, remarks field 550 x 76, legend strip 572 x 21.
inline ChartPictureParts plainParts(bool weight, bool remarks)
{
    ChartPictureParts p;
    p.chart = filled(570, 464, kChartColour);
    p.title = exampleTitle();
    p.weight = filled(570, 136, kWeightColour);
    p.weightSize = p.weight.size();
    p.weightShown = weight;
    p.weightHeading = QStringLiteral("Gewichtsverlauf");
    p.remarks = QStringLiteral("Morgens Tabletten vergessen\n\tAbends Spaziergang");
    p.remarksShown = remarks;
    p.legend = filled(572, 21, kLegendColour);
    p.userName = QStringLiteral("Eva");
    return p;
}

// A grid picture like the table's: black margin, cells of 60 x 24 with
// grey lines right of and below each, and a red block in the top left cell.
inline QImage plainGridPicture()
{
    QImage img = filled(1164, 802, kWhite);
    for (int x = 0; x < img.width(); ++x) {
        img.setPixel(x, 0, kBlack);
        img.setPixel(x, img.height() - 1, kBlack);
    }
    for (int y = 0; y < img.height(); ++y) {
        img.setPixel(0, y, kBlack);
        img.setPixel(img.width() - 1, y, kBlack);
    }
    for (int y = 25; y < img.height() - 1; y += 25)
        for (int x = 1; x < img.width() - 1; ++x)
            img.setPixel(x, y, qRgb(0xC0, 0xC0, 0xC0));
    for (int x = 61; x < img.width() - 1; x += 61)
        for (int y = 1; y < img.height() - 1; ++y)
            img.setPixel(x, y, qRgb(0xC0, 0xC0, 0xC0));
    for (int y = 1; y < 25; ++y)
        for (int x = 1; x < 61; ++x)
            img.setPixel(x, y, kRed);
    return img;
}

// Same size and the same colour in every pixel, whatever the formats.
inline bool samePixels(const QImage &a, const QImage &b)
{
    return a.convertToFormat(QImage::Format_RGB32) == b.convertToFormat(QImage::Format_RGB32);
}

inline bool near(QRgb got, QRgb want, int tolerance = 8)
{
    return qAbs(qRed(got) - qRed(want)) <= tolerance && qAbs(qGreen(got) - qGreen(want)) <= tolerance
           && qAbs(qBlue(got) - qBlue(want)) <= tolerance;
}

} // namespace kordavo::test
