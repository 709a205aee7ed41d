/*
 * Implements the chart raster: a 24-bit RGB QImage at 96 dpi, drawn on by its own line routine and
 * by QPainter for text. Each call builds its font afresh from the current name, size and weight.
 * setDrawing gates the picture: while it is off, loading and clearing do nothing and the picture
 * is dropped. moveTo, lineTo and textOut still move the position, and textOut still feeds the text
 * recorder. Colours pass between BGR numbers and QColor through bgrToQColor and qColorToBgr.
 */
#include "chart/ChartCanvas.h"

#include "common/FontFamilies.h"

#include <QFont>
#include <QFontMetrics>
#include <QImageReader>
#include <QPainter>
#include <cstdlib>

namespace kordavo {
namespace {

constexpr QImage::Format kFormat = QImage::Format_RGB888;
// 3780 dots per metre is 96 dots per inch (96 / 0.0254 ≈ 3779.5), the resolution the font sizes
// assume.
constexpr int kDotsPerMeter96Dpi = 3780;

QImage blankPicture(int width, int height)
{
    // A zero or negative side gives a null image, on which lineTo and textOut draw nothing.
    if (width <= 0 || height <= 0)
        return {};
    QImage img(width, height, kFormat);
    img.fill(Qt::white);
    img.setDotsPerMeterX(kDotsPerMeter96Dpi);
    img.setDotsPerMeterY(kDotsPerMeter96Dpi);
    return img;
}

QFont fontFor(const QString &name, int points, bool bold)
{
    QFont f;
    f.setFamilies(FamiliesWithFallback({name}));
    f.setPixelSize(ChartCanvas::pixelSizeOf(points));
    f.setBold(bold);
    f.setStyleStrategy(QFont::NoAntialias);
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

} // namespace

ChartCanvas::ChartCanvas() = default;

// Adding 36, half of 72, before the integer division rounds to the nearest pixel: 8 points give
// (768 + 36) / 72 = 11, and 7 points give 708 / 72 = 9.
int ChartCanvas::pixelSizeOf(int points)
{
    // What the platform does for a point size: points × 96 / 72, rounded.
    return (points * 96 + 36) / 72;
}

void ChartCanvas::setDrawing(bool on)
{
    // Switching off frees the picture at once. After switching on again, the picture stays null
    // until a load or a clear.
    m_drawing = on;
    if (!on)
        m_picture = QImage();
}

bool ChartCanvas::loadPicture(const QString &path)
{
    // While not drawing, a load reports success without touching the file.
    if (!m_drawing)
        return true;
    if (path.isEmpty())
        return false;
    QImageReader reader(path);
    QImage img = reader.read();
    // An unreadable or empty path returns false and leaves m_picture as it was, so callers can
    // fall back to another picture.
    if (img.isNull())
        return false;
    loadPicture(img);
    return true;
}

void ChartCanvas::loadPicture(const QImage &picture)
{
    if (!m_drawing)
        return;
    // The conversion to RGB888 is what lets plotRun write three bytes per pixel straight into the
    // image's bits.
    m_picture = picture.convertToFormat(kFormat);
    m_picture.setDotsPerMeterX(kDotsPerMeter96Dpi);
    m_picture.setDotsPerMeterY(kDotsPerMeter96Dpi);
}

void ChartCanvas::clearPicture(int width, int height)
{
    if (!m_drawing)
        return;
    m_picture = blankPicture(width, height);
}

void ChartCanvas::moveTo(int x, int y)
{
    m_x = x;
    m_y = y;
}

void ChartCanvas::plotRun(uchar *bits, qsizetype stride, int x, int y, bool xMajor)
{
    // Sets w pixels across the line's main direction around (x, y): width 3 covers offsets -1, 0
    // and 1, and width 4 covers -2 to 1. Each pixel outside the picture is skipped on its own.
    // Bytes go red, green, blue, the RGB888 order.
    const int w = m_penWidth;
    const int from = -(w / 2);
    const QColor c = bgrToQColor(m_penColor);
    for (int i = 0; i < w; ++i) {
        const int px = xMajor ? x : x + from + i;
        const int py = xMajor ? y + from + i : y;
        if (px < 0 || py < 0 || px >= m_picture.width() || py >= m_picture.height())
            continue;
        uchar *p = bits + py * stride + 3 * px;
        p[0] = static_cast<uchar>(c.red());
        p[1] = static_cast<uchar>(c.green());
        p[2] = static_cast<uchar>(c.blue());
    }
}

void ChartCanvas::lineTo(int x, int y)
{
    // A line of our own rather than the painter's: wide lines there cover
    // the left end of a segment whatever its direction, and the curves are
    // drawn from each reading back to the one before it, so the rule "start
    // drawn, end not" would not hold.
    if (m_penStyle == PenStyle::Solid && !m_picture.isNull()) {
        // Bresenham stepping along the longer axis. err starts at half that axis's length and
        // drops by the shorter delta each step; the minor coordinate moves when err goes negative.
        // From (0,0) to (4,2) this sets (0,0), (1,0), (2,1) and (3,1). A zero-length line sets
        // nothing.
        const int dx = std::abs(x - m_x);
        const int dy = std::abs(y - m_y);
        const int sx = x > m_x ? 1 : -1;
        const int sy = y > m_y ? 1 : -1;
        const bool xMajor = dx >= dy;
        const int steps = xMajor ? dx : dy;
        int px = m_x;
        int py = m_y;
        int err = (xMajor ? dx : dy) / 2;
        uchar *bits = m_picture.bits();
        const qsizetype stride = m_picture.bytesPerLine();
        for (int i = 0; i < steps; ++i) {
            plotRun(bits, stride, px, py, xMajor);
            if (xMajor) {
                px += sx;
                err -= dy;
                if (err < 0) {
                    py += sy;
                    err += dx;
                }
            } else {
                py += sy;
                err -= dx;
                if (err < 0) {
                    px += sx;
                    err += dy;
                }
            }
        }
    }
    // The position moves to (x, y) even when nothing was drawn, with a Clear pen or with no
    // picture.
    m_x = x;
    m_y = y;
}

QSize ChartCanvas::textExtent(const QString &text) const
{
    if (!m_drawing)
        return {};
    // The font is built anew on each call, so a change of name, size or weight counts at once.
    const QFontMetrics fm(fontFor(m_fontName, m_fontSize, m_fontBold));
    return {fm.horizontalAdvance(text), fm.height()};
}

void ChartCanvas::textOut(int x, int y, const QString &text)
{
    // Recording comes before the null-picture test, so a canvas that does not draw still reports
    // every text with its place, font and colours.
    if (m_recorder)
        m_recorder->append(TextCall{text, x, y, m_fontName, m_fontSize, m_fontBold, m_fontColor, m_brushColor});
    if (m_picture.isNull())
        return;
    const QFont font = fontFor(m_fontName, m_fontSize, m_fontBold);
    const QFontMetrics fm(font);
    QPainter p(&m_picture);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    // The cell is the text's advance width by the font height. The baseline is placed at y plus
    // the ascent, which makes y the top of the cell.
    p.fillRect(QRect(x, y, fm.horizontalAdvance(text), fm.height()), bgrToQColor(m_brushColor));
    p.setFont(font);
    p.setPen(bgrToQColor(m_fontColor));
    p.drawText(QPoint(x, y + fm.ascent()), text);
}

BgrColor ChartCanvas::pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_picture.width() || y >= m_picture.height())
        return 0;
    return qColorToBgr(QColor(m_picture.pixel(x, y)));
}

} // namespace kordavo
