#include "export/Composition.h"

#include "chart/ChartCanvas.h"
#include "common/Numbers.h"
#include "export/mypdf/mypdf.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QPainter>
#include <QTextDocument>
#include <QTextOption>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace kordavo {
namespace {

// The chart pictures come as 24-bit RGB and the chart picture is composed
// so, the table picture keeps the grid picture's 32-bit RGB (one word a
// pixel to squeeze and turn), and the turned table comes out as 24-bit RGB
// again: the rows the PDF writer deflates, without another conversion.
constexpr QImage::Format kChartFormat = QImage::Format_RGB888;
constexpr QImage::Format kTableFormat = QImage::Format_RGB32;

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
    DrawTextCell(dst, dst.width() / 2 - width / 2, y, text, verdana(), 10, true, kHeadingBackground);
}

QImage inFormat(QImage picture, QImage::Format format)
{
    if (picture.format() == format)
        return picture;
    return std::move(picture).convertToFormat(format);
}

const quint32 *row32(const QImage &img, int y)
{
    return reinterpret_cast<const quint32 *>(img.constScanLine(y));
}

quint32 *row32(QImage &img, int y)
{
    return reinterpret_cast<quint32 *>(img.scanLine(y));
}

// The grid picture pressed into the rows from `top` down, in place. A row
// of the result takes the bitwise AND of the source rows that fall onto it,
// as a raster copy that keeps black on white does, so thin dark lines
// survive the squeeze. Worked from the bottom up, every source row is read
// before a result row lands on it.
void squeezeRowsDown(QImage &img, int top)
{
    const int h = img.height();
    const int dh = h - top;
    const int w = img.width();
    if (dh <= 0 || w <= 0)
        return;
    std::vector<quint32> merged(static_cast<size_t>(w));
    for (int j = dh - 1; j >= 0; --j) {
        const int from = static_cast<int>(qint64(j) * h / dh);
        const int to = std::max(from + 1, static_cast<int>(qint64(j + 1) * h / dh));
        // Most rows of the result take one source row: copied straight over.
        if (to == from + 1) {
            if (from != top + j)
                std::memcpy(row32(img, top + j), row32(std::as_const(img), from), size_t(w) * 4);
            continue;
        }
        std::memcpy(merged.data(), row32(std::as_const(img), from), size_t(w) * 4);
        for (int r = from + 1; r < to; ++r) {
            const quint32 *in = row32(std::as_const(img), r);
            for (int x = 0; x < w; ++x)
                merged[size_t(x)] &= in[x];
        }
        std::memcpy(row32(img, top + j), merged.data(), size_t(w) * 4);
    }
}

} // namespace

QImage WhitePicture(int width, int height, QImage::Format format)
{
    if (width <= 0 || height <= 0)
        return {};
    QImage img(width, height, format);
    if (img.isNull())
        return img;
    // White is all bits set in the RGB formats (and opaque where there is
    // an alpha byte); a plain memory fill is far quicker than a fill pixel
    // by pixel of three-byte pixels.
    if (format == QImage::Format_RGB888 || format == QImage::Format_RGB32 || format == QImage::Format_ARGB32)
        std::memset(img.bits(), 0xFF, static_cast<size_t>(img.sizeInBytes()));
    else
        img.fill(Qt::white);
    return img;
}

void CopyPicture(QImage &dst, int x, int y, const QImage &src)
{
    if (dst.isNull() || src.isNull())
        return;
    if (dst.depth() % 8 != 0) {
        QPainter p(&dst);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(x, y, src);
        return;
    }
    const QImage s = src.format() == dst.format() ? src : src.convertToFormat(dst.format());
    const int bpp = dst.depth() / 8;
    const int left = std::max(0, -x);
    const int right = std::min(s.width(), dst.width() - x);
    const int top = std::max(0, -y);
    const int bottom = std::min(s.height(), dst.height() - y);
    if (right <= left || bottom <= top)
        return;
    const size_t bytes = static_cast<size_t>(right - left) * bpp;
    for (int r = top; r < bottom; ++r)
        std::memcpy(dst.scanLine(y + r) + qsizetype(x + left) * bpp, s.constScanLine(r) + qsizetype(left) * bpp, bytes);
}

void FrameRect(QImage &dst, int x1, int y1, int x2, int y2)
{
    if (dst.isNull() || x2 <= x1 || y2 <= y1)
        return;
    const auto plot = [&dst](int x, int y) {
        if (x >= 0 && y >= 0 && x < dst.width() && y < dst.height())
            dst.setPixel(x, y, qRgb(0, 0, 0));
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

QImage TextCell(const QString &text, const QString &fontName, int points, bool bold, QRgb background)
{
    ChartCanvas c;
    c.setFontName(fontName);
    c.setFontSize(points);
    c.setFontBold(bold);
    c.setFontColor(0);
    c.setBrushColor(qColorToBgr(QColor::fromRgb(background)));
    const QSize extent = c.textExtent(text);
    c.clearPicture(extent.width(), extent.height());
    c.textOut(0, 0, text);
    return c.picture();
}

int DrawTextCell(QImage &dst, int x, int y, const QString &text, const QString &fontName, int points, bool bold,
                 QRgb background)
{
    // The text is drawn as the chart draws its texts, on a cell of its own
    // that is then copied in: the same pixels as drawing it in place.
    const QImage cell = TextCell(text, fontName, points, bold, background);
    CopyPicture(dst, x, y, cell);
    return cell.width();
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
    QImage picture = WhitePicture(size.width(), size.height(), kChartFormat);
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

    QImage result = WhitePicture(wc, h, kChartFormat);
    if (parts.chart.isNull() || result.isNull())
        return {};

    // The title belongs on a copy of the chart; it is put on the chart where
    // the chart lands in the result instead, cut to the chart's own edges,
    // which gives the same pixels without copying the chart twice.
    const QImage title = TextCell(parts.title, verdana(), 10, true, kHeadingBackground);
    const QPoint titleAt(wc / 2 - title.width() / 2, 44);
    const QRect titleOnChart = QRect(titleAt, title.size()) & parts.chart.rect();
    wait(pause, 1000);

    const int chartX = wc / 2 - parts.weightSize.width() / 2;
    CopyPicture(result, chartX, 0, parts.chart);
    if (!titleOnChart.isEmpty())
        CopyPicture(result, chartX + titleOnChart.x(), titleOnChart.y(), title.copy(titleOnChart.translated(-titleAt)));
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

QImage ExportTablePicture(QImage gridPicture, const QString &title)
{
    if (gridPicture.isNull())
        return {};
    // The grid picture is squeezed where it lies: a picture handed over
    // with std::move is never copied.
    QImage picture = inFormat(std::move(gridPicture), kTableFormat);
    if (picture.isNull())
        return {};
    squeezeRowsDown(picture, 80);
    const int headingRows = std::min(80, picture.height());
    for (int y = 0; y < headingRows; ++y)
        std::fill_n(row32(picture, y), picture.width(), 0xFFFFFFFFu);
    static const QString arial = QStringLiteral("Arial");
    const int width = TextWidth(title, arial, 12, true);
    DrawTextCell(picture, picture.width() / 2 - width / 2 - 10, 50, title, arial, 12, true, 0xFFFFFFFF);
    return picture;
}

QImage BilderZusammenfuegen(const QImage &chartPicture, const QImage &tablePicture, const ExportPause &pause)
{
    if (chartPicture.isNull() || tablePicture.isNull())
        return {};
    wait(pause, 1000);
    QImage result = WhitePicture(tablePicture.width(), tablePicture.height() + chartPicture.height(), kTableFormat);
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

namespace {

QImage pageNumberCell(int pageNumber)
{
    return TextCell(QStringLiteral("Seite ") + QString::number(pageNumber), QStringLiteral("MS Sans Serif"), 6, false,
                    0xFFFFFFFF);
}

constexpr int kPageNumberRightOffset = 80;
constexpr int kPageNumberY = 30;

// Where the turn takes the page number's cell (turned, `cell` in size) of
// a table picture of `table` size.
QPoint turnedPageNumberPlace(const QSize &table, const QSize &cell)
{
    return {table.height() - kPageNumberY - cell.width(), table.width() - kPageNumberRightOffset};
}

} // namespace

void WritePageNumber(QImage &tablePicture, int pageNumber)
{
    CopyPicture(tablePicture, tablePicture.width() - kPageNumberRightOffset, kPageNumberY, pageNumberCell(pageNumber));
}

QImage TurnedTablePage(const QImage &tablePicture, int pageNumber)
{
    // The number's cell is turned on its own and put where the turn takes
    // it: the same pixels as writing it first and turning the whole picture,
    // without a copy of the picture.
    QImage turned = TurnClockwise(tablePicture);
    const QImage cell = TurnClockwise(pageNumberCell(pageNumber));
    const QPoint at = turnedPageNumberPlace(tablePicture.size(), cell.size());
    CopyPicture(turned, at.x(), at.y(), cell);
    return turned;
}

namespace {

// Rows firstRow .. firstRow + rows - 1 of the source (32-bit RGB) turned
// clockwise, as 24-bit RGB rows `stride` bytes apart: result (c, r) is
// source (r, sh - 1 - c). The source rows are read along (a band's worth of
// each), the band is written across while it sits in the cache.
void turnBand(const QImage &src, int firstRow, int rows, uchar *out, qsizetype stride)
{
    const int sh = src.height();
    const uchar *srcBits = src.constBits();
    const qsizetype srcStride = src.bytesPerLine();
    for (int c = 0; c < sh; ++c) {
        const auto *in = reinterpret_cast<const QRgb *>(srcBits + (sh - 1 - c) * srcStride) + firstRow;
        uchar *dst = out + qsizetype(c) * 3;
        for (int r = 0; r < rows; ++r, dst += stride) {
            dst[0] = static_cast<uchar>(qRed(in[r]));
            dst[1] = static_cast<uchar>(qGreen(in[r]));
            dst[2] = static_cast<uchar>(qBlue(in[r]));
        }
    }
}

constexpr int kTurnBand = 32;

} // namespace

QImage TurnClockwise(const QImage &picture)
{
    if (picture.isNull())
        return {};
    const QImage src = inFormat(picture, kTableFormat);
    QImage out(src.height(), src.width(), QImage::Format_RGB888);
    if (out.isNull())
        return {};
    for (int first = 0; first < out.height(); first += kTurnBand)
        turnBand(src, first, std::min(kTurnBand, out.height() - first), out.scanLine(first), out.bytesPerLine());
    return out;
}

PictureRows TurnedTableRows(const QImage &tablePicture, int pageNumber)
{
    PictureRows rows;
    if (tablePicture.isNull())
        return rows;
    const QImage src = inFormat(tablePicture, kTableFormat);
    const QImage cell = TurnClockwise(pageNumberCell(pageNumber));
    const QPoint cellAt = turnedPageNumberPlace(src.size(), cell.size());
    rows.width = src.height();
    rows.height = src.width();
    rows.band = kTurnBand;
    rows.fill = [src, cell, cellAt](int firstRow, int count, uchar *out, qsizetype stride) {
        turnBand(src, firstRow, count, out, stride);
        // The number's cell over the rows of this band that it covers, cut
        // at the picture's edges as it is when written in place.
        const int left = std::max(0, -cellAt.x());
        const int right = std::min(cell.width(), src.height() - cellAt.x());
        if (right <= left)
            return;
        for (int r = std::max(firstRow, cellAt.y()); r < std::min(firstRow + count, cellAt.y() + cell.height()); ++r)
            std::memcpy(out + (r - firstRow) * stride + qsizetype(cellAt.x() + left) * 3,
                        cell.constScanLine(r - cellAt.y()) + qsizetype(left) * 3, size_t(right - left) * 3);
    };
    return rows;
}

} // namespace kordavo
