#pragma once
#include <QImage>
#include <QSize>
#include <QString>
#include <functional>

namespace kordavo {

struct PictureRows;

// Waits between the steps of a composition; the windows keep their events
// running meanwhile, tools pass nothing and do not wait.
using ExportPause = std::function<void(int milliseconds)>;

// What the chart picture is made of: the month's pictures and texts as the
// main window shows them.
struct ChartPictureParts {
    QImage chart;                 // the blood pressure chart, Wc x Hc
    int chartControlHeight = 464; // height of the chart's place in the window
    QString title;                // the month's title text
    QImage weight;                // the weight chart
    QSize weightSize;             // its place in the window, Ww x Hw
    bool weightShown = true;
    QString weightHeading = QStringLiteral("Gewicht:");
    QString remarks;            // plain text, lines parted by '\n'
    QSize remarksSize{550, 76}; // the remarks field
    bool remarksShown = true;
    QString remarksHeading = QStringLiteral("Bemerkungen");
    QImage legend;    // the legend strip
    QString userName; // whose month it is; recorded in the JPEG
};

// Colour behind headings and the title: $00DFDFDF.
inline constexpr QRgb kHeadingBackground = 0xFFDFDFDF;

// The height of the chart picture for the parts shown.
int ChartPictureHeight(const ChartPictureParts &parts);

// The composed chart picture (Die4BilderZusammenfuegen): the chart with
// its title, the weight chart and the remarks with their headings, the
// legend strip and a frame around everything, Wc wide. `pause` is called
// between the steps with the time to wait.
QImage Die4BilderZusammenfuegen(const ChartPictureParts &parts, const ExportPause &pause = {});

// The remarks as the remarks field shows them (Arial bold 13 pixels, no
// wrapping, tabs every 80 pixels) on white, cut to `size`.
QImage RenderRemarks(const QString &text, const QSize &size);

// The table picture of the exports: the whole-grid picture squeezed into
// the rows from 80 down (rows that fall together keep their dark pixels,
// so no grid line is lost) under the title in Arial 12 points bold at
// y = 50, centred 10 pixels to the left. Hand the grid picture over with
// std::move when it is not needed any more: it is then reworked in place.
QImage ExportTablePicture(QImage gridPicture, const QString &title);

// The chart picture centred over the table picture (BilderZusammenfuegen):
// as wide as the table; a wider chart is cut off at both sides.
QImage BilderZusammenfuegen(const QImage &chartPicture, const QImage &tablePicture, const ExportPause &pause = {});

// "Seite " + n in MS Sans Serif 6 points at (width - 80, 30).
void WritePageNumber(QImage &tablePicture, int pageNumber);

// The picture turned by 90 degrees clockwise: the top left corner ends at
// the top right. The result is 24-bit RGB.
QImage TurnClockwise(const QImage &picture);

// The table page's picture: the page number written into the table picture,
// then turned clockwise. The table picture itself is left as it is.
QImage TurnedTablePage(const QImage &tablePicture, int pageNumber);
// The same picture made a band of rows at a time as the PDF writer takes
// them, so the turned picture never exists whole.
PictureRows TurnedTableRows(const QImage &tablePicture, int pageNumber);

// --- Drawing helpers shared by the compositions ---
// A white picture of the size.
QImage WhitePicture(int width, int height, QImage::Format format);
// Copies src into dst with its top left corner at (x, y), cut at dst's edges.
void CopyPicture(QImage &dst, int x, int y, const QImage &src);
// A black frame one pixel wide around the rectangle from (x1, y1) to
// (x2, y2), the right and bottom ends not included.
void FrameRect(QImage &dst, int x1, int y1, int x2, int y2);
// Text with its cell's top left corner at (x, y) on a cell of the
// background colour, black, in the charts' fonts; returns its width.
QImage TextCell(const QString &text, const QString &fontName, int points, bool bold, QRgb background);
int DrawTextCell(QImage &dst, int x, int y, const QString &text, const QString &fontName, int points, bool bold,
                 QRgb background);
int TextWidth(const QString &text, const QString &fontName, int points, bool bold);

} // namespace kordavo
