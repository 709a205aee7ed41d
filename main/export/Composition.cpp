#include "Composition.h"

#include "ChartCanvas.h"
#include "Numbers.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QPainter>
#include <QTextDocument>
#include <QTextOption>

#include <algorithm>
#include <cstring>

namespace kordavo {
namespace {

constexpr QImage::Format kFormat = QImage::Format_RGB888;

void wait(const ExportPause &pause, int ms)
{
    if (pause)
        pause(ms);
}

const QString &verdana()
{
    static const QString name = QStringLiteral("Verdana");
    return name;
}

// Headings and the title are centred across the picture on a grey cell.
void centredHeading(QImage &dst, int y, const QString &text)
{
    const int width = TextWidth(text, verdana(), 10, true);
    DrawTextCell(dst, dst.width() / 2 - width / 2, y, text, verdana(), 10, true,
                 kHeadingBackground);
}

QImage as24Bit(const QImage &picture)
{
    return picture.format() == kFormat ? picture : picture.convertToFormat(kFormat);
}

// The grid picture pressed into fewer rows. A row of the result takes the
// bitwise AND of the source rows that fall onto it, as a raster copy that
// keeps black on white does, so thin dark lines survive the squeeze.
void squeezeRows(const QImage &src, QImage &dst, int dstTop)
{
    const int sh = src.height();
    const int dh = dst.height() - dstTop;
    const int w = std::min(src.width(), dst.width());
    if (dh <= 0 || sh <= 0 || w <= 0)
        return;
    const qsizetype bytes = qsizetype(w) * 3;
    for (int j = 0; j < dh; ++j) {
        int from = static_cast<int>(qint64(j) * sh / dh);
        int to = static_cast<int>(qint64(j + 1) * sh / dh);
        if (to <= from)
            to = from + 1; // stretching: every row takes its nearest source row
        uchar *out = dst.scanLine(dstTop + j);
        std::memcpy(out, src.constScanLine(from), static_cast<size_t>(bytes));
        for (int r = from + 1; r < to && r < sh; ++r) {
            const uchar *in = src.constScanLine(r);
            for (qsizetype b = 0; b < bytes; ++b)
                out[b] &= in[b];
        }
    }
}

} // namespace

QImage WhitePicture(int width, int height)
{
    if (width <= 0 || height <= 0)
        return {};
    QImage img(width, height, kFormat);
    if (!img.isNull())
        img.fill(Qt::white);
    return img;
}

void CopyPicture(QImage &dst, int x, int y, const QImage &src)
{
    if (dst.isNull() || src.isNull())
        return;
    const QImage s = as24Bit(src);
    const int left = std::max(0, -x);
    const int right = std::min(s.width(), dst.width() - x);
    const int top = std::max(0, -y);
    const int bottom = std::min(s.height(), dst.height() - y);
    if (right <= left || bottom <= top)
        return;
    const size_t bytes = static_cast<size_t>(right - left) * 3;
    for (int r = top; r < bottom; ++r)
        std::memcpy(dst.scanLine(y + r) + qsizetype(x + left) * 3,
                    s.constScanLine(r) + qsizetype(left) * 3, bytes);
}

void FrameRect(QImage &dst, int x1, int y1, int x2, int y2)
{
    if (dst.isNull() || x2 <= x1 || y2 <= y1)
        return;
    const auto plot = [&dst](int x, int y) {
        if (x >= 0 && y >= 0 && x < dst.width() && y < dst.height())
            std::memset(dst.scanLine(y) + qsizetype(x) * 3, 0, 3);
    };
    for (int x = x1; x < x2; ++x) {
        plot(x, y1);
        plot(x, y2 - 1);
    }
    for (int y = y1; y < y2; ++y) {
        plot(x1, y);
        plot(x2 - 1, y);
    }
}

int TextWidth(const QString &text, const QString &fontName, int points, bool bold)
{
    ChartCanvas c;
    c.setFontName(fontName);
    c.setFontSize(points);
    c.setFontBold(bold);
    return c.textExtent(text).width();
}

int DrawTextCell(QImage &dst, int x, int y, const QString &text, const QString &fontName,
                 int points, bool bold, QRgb background)
{
    // The text is drawn as the chart draws its texts, on a cell of its own
    // that is then copied in: the same pixels as drawing it in place.
    ChartCanvas c;
    c.setFontName(fontName);
    c.setFontSize(points);
    c.setFontBold(bold);
    c.setFontColor(0);
    c.setBrushColor(qColorToBgr(QColor::fromRgb(background)));
    const QSize extent = c.textExtent(text);
    c.clearPicture(extent.width(), extent.height());
    c.textOut(0, 0, text);
    CopyPicture(dst, x, y, c.picture());
    return extent.width();
}

int ChartPictureHeight(const ChartPictureParts &parts)
{
    const int hc = parts.chart.height();
    const int hw = parts.weightSize.height();
    if (parts.weightShown && parts.remarksShown)
        return hc + hw + 142;
    if (parts.weightShown)
        return hc + hw + 46;
    if (parts.remarksShown)
        return hc + 120;
    return hc + 44;
}

QImage RenderRemarks(const QString &text, const QSize &size)
{
    QImage picture = WhitePicture(size.width(), size.height());
    if (picture.isNull() || text.isEmpty())
        return picture;
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(13);
    font.setBold(true);
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);

    QTextDocument doc;
    doc.setDefaultFont(font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTabStopDistance(80);
    doc.setDefaultTextOption(option);
    doc.setDocumentMargin(4);
    doc.setPlainText(text);

    QPainter p(&picture);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, Qt::black);
    context.clip = QRectF(0, 0, size.width(), size.height());
    p.setClipRect(context.clip);
    doc.documentLayout()->draw(&p, context);
    return picture;
}

QImage Die4BilderZusammenfuegen(const ChartPictureParts &parts, const ExportPause &pause)
{
    const int wc = parts.chart.width();
    const int hc = parts.chart.height();
    const int hw = parts.weightSize.height();
    const int h = ChartPictureHeight(parts);

    QImage chartCopy = as24Bit(parts.chart).copy();
    QImage result = WhitePicture(wc, h);
    if (chartCopy.isNull() || result.isNull())
        return {};

    const int titleWidth = TextWidth(parts.title, verdana(), 10, true);
    DrawTextCell(chartCopy, wc / 2 - titleWidth / 2, 44, parts.title, verdana(), 10, true,
                 kHeadingBackground);
    wait(pause, 1000);

    CopyPicture(result, wc / 2 - parts.weightSize.width() / 2, 0, chartCopy);
    wait(pause, 1000);

    QImage remarks;
    if (parts.remarksShown)
        remarks = RenderRemarks(parts.remarks, parts.remarksSize);
    wait(pause, 1000);

    if (parts.weightShown && parts.remarksShown) {
        centredHeading(result, hc + 4, parts.weightHeading);
        CopyPicture(result, 0, hc + 22, parts.weight);
        centredHeading(result, hc + hw + 28, parts.remarksHeading);
        CopyPicture(result, 18, hc + hw + 46, remarks);
        FrameRect(result, 10, hc + hw + 44, wc - 10, h - 2);
        CopyPicture(result, 0, hc + hw + 120, parts.legend);
    } else if (parts.weightShown) {
        centredHeading(result, hc + 4, parts.weightHeading);
        CopyPicture(result, 0, hc + 22, parts.weight);
        CopyPicture(result, 0, hc + hw + 24, parts.legend);
    } else if (parts.remarksShown) {
        centredHeading(result, hc + 6, parts.remarksHeading);
        CopyPicture(result, 18, hc + 26, remarks);
        FrameRect(result, 10, hc + 22, wc - 10, h - 2);
        CopyPicture(result, 0, hc + 98, parts.legend);
    } else {
        CopyPicture(result, 0, parts.chartControlHeight + 22, parts.legend);
    }
    FrameRect(result, 0, 0, wc, h);
    return result;
}

QImage ExportTablePicture(const QImage &gridPicture, const QString &title)
{
    if (gridPicture.isNull())
        return {};
    const QImage grid = as24Bit(gridPicture);
    QImage picture = WhitePicture(grid.width(), grid.height());
    if (picture.isNull())
        return {};
    squeezeRows(grid, picture, 80);
    static const QString arial = QStringLiteral("Arial");
    const int width = TextWidth(title, arial, 12, true);
    DrawTextCell(picture, picture.width() / 2 - width / 2 - 10, 50, title, arial, 12, true,
                 0xFFFFFFFF);
    return picture;
}

QImage BilderZusammenfuegen(const QImage &chartPicture, const QImage &tablePicture,
                            const ExportPause &pause)
{
    if (chartPicture.isNull() || tablePicture.isNull())
        return {};
    wait(pause, 1000);
    QImage result = WhitePicture(tablePicture.width(), tablePicture.height() + chartPicture.height());
    if (result.isNull())
        return {};
    wait(pause, 1000);
    wait(pause, 1000);
    CopyPicture(result, tablePicture.width() / 2 - chartPicture.width() / 2, 0, chartPicture);
    wait(pause, 1000);
    wait(pause, 1000);
    CopyPicture(result, 0, chartPicture.height(), tablePicture);
    return result;
}

void WritePageNumber(QImage &tablePicture, int pageNumber)
{
    DrawTextCell(tablePicture, tablePicture.width() - 80, 30,
                 QStringLiteral("Seite ") + QString::number(pageNumber),
                 QStringLiteral("MS Sans Serif"), 6, false, 0xFFFFFFFF);
}

QImage TurnClockwise(const QImage &picture)
{
    if (picture.isNull())
        return {};
    const QImage src = as24Bit(picture);
    const int sw = src.width();
    const int sh = src.height();
    QImage out(sh, sw, kFormat);
    if (out.isNull())
        return {};
    // Result (c, r) is source (r, sh - 1 - c). Worked in tiles so that the
    // source's columns are read while their rows are still in the cache.
    constexpr int kTile = 32;
    for (int r0 = 0; r0 < sw; r0 += kTile) {
        const int r1 = std::min(r0 + kTile, sw);
        for (int c0 = 0; c0 < sh; c0 += kTile) {
            const int c1 = std::min(c0 + kTile, sh);
            for (int r = r0; r < r1; ++r) {
                uchar *dst = out.scanLine(r);
                for (int c = c0; c < c1; ++c) {
                    const uchar *s = src.constScanLine(sh - 1 - c) + qsizetype(r) * 3;
                    uchar *d = dst + qsizetype(c) * 3;
                    d[0] = s[0];
                    d[1] = s[1];
                    d[2] = s[2];
                }
            }
        }
    }
    return out;
}

} // namespace kordavo
