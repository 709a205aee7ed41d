#include "table/GridPrint.h"

#include "common/Numbers.h"

#include <QFontMetrics>
#include <QImage>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>
#include <utility>

namespace kordavo {
namespace {

const QColor kFixedColor(0xC0, 0xC0, 0xC0); // $00C0C0C0
const QColor kCellColor(0xFF, 0xFF, 0xFF);  // $00FFFFFF
const QColor kLineColor(0x33, 0x33, 0x33);  // $00333333

// v points at `dpi` pixels per inch, times the scale, halves to even.
int toDevice(double v, int dpi, double scale)
{
    return static_cast<int>(RoundHalfEven(static_cast<Real>(v) * dpi / 72 * scale));
}

QFont printFont(const TableGrid &grid, int points)
{
    QFont f = grid.font();
    f.setPointSize(points);
    return f;
}

// The width of a text as the screen shows it (96 pixels per inch).
int screenTextWidth(const QFont &font, const QString &text)
{
    QImage screen(1, 1, QImage::Format_RGB32);
    const int dotsPerMeter = qRound(96 / 0.0254);
    screen.setDotsPerMeterX(dotsPerMeter);
    screen.setDotsPerMeterY(dotsPerMeter);
    return QFontMetrics(font, &screen).horizontalAdvance(text);
}

// False when the range starts beyond the grid.
bool clampRange(int &from, int &to, int count)
{
    if (from < 0)
        from = 0;
    if (from >= count)
        return false;
    if (to < 0 || to >= count)
        to = count - 1;
    if (from > to)
        std::swap(from, to);
    return true;
}

} // namespace

int PrintCellFontPoints(const TableGrid &grid, double scale)
{
    return static_cast<int>(RoundHalfEven(static_cast<Real>(grid.fontPointSize()) / 0.72L * scale));
}

int PrintTitleFontPoints(const TableGrid &grid, double scale)
{
    return PrintCellFontPoints(grid, scale) + 5;
}

bool PrintGrid(const TableGrid &grid, QPagedPaintDevice &device, const QString &title, const GridPrintOptions &o)
{
    int fromCol = o.fromCol, toCol = o.toCol, fromRow = o.fromRow, toRow = o.toRow;
    if (o.scale <= 0 || !clampRange(fromCol, toCol, grid.colCount()) || !clampRange(fromRow, toRow, grid.rowCount()))
        return false;

    // A printer draws from the corner of its printable area: the margins are
    // what the paper cannot take, and the offsets below count them again.
    const QPageLayout layout = device.pageLayout();
    device.setPageMargins(layout.minimumMargins(), layout.units());
    if (layout.fullRect().height() > layout.fullRect().width())
        device.setPageOrientation(QPageLayout::Landscape);

    const int dpiX = device.logicalDpiX();
    const int dpiY = device.logicalDpiY();
    const QMargins offset = device.pageLayout().marginsPixels(dpiX);
    const int left = offset.left() + 1 + toDevice(o.leftMargin, dpiX, o.scale);
    const int top = offset.top() + 1 + toDevice(o.topMargin, dpiY, o.scale);
    const int inset = toDevice(3, dpiX, o.scale);

    QPainter p;
    if (!p.begin(&device))
        return false;

    const QFont titleFont = printFont(grid, PrintTitleFontPoints(grid, o.scale));
    p.setFont(titleFont);
    p.setPen(Qt::black);
    const int titleX = device.width() / 2 - 3 * screenTextWidth(titleFont, title) - 100;
    p.drawText(QPoint(titleX, 250 + p.fontMetrics().ascent()), title);

    p.setPen(grid.gridLines() ? QPen(kLineColor, 1, Qt::SolidLine) : QPen(Qt::NoPen));
    p.setFont(printFont(grid, PrintCellFontPoints(grid, o.scale)));
    int x = left;
    for (int c = fromCol; c <= toCol; ++c) {
        const int right = x + toDevice(grid.colWidth(c) + 1, dpiX, o.scale);
        int y = top;
        for (int r = fromRow; r <= toRow; ++r) {
            const int bottom = y + toDevice(grid.rowHeight(r) + 1, dpiY, o.scale);
            p.setBrush(grid.isFixedCell(c, r) ? kFixedColor : kCellColor);
            // Frames from (x, y) to (right + 2, bottom + 2), the far edges
            // exclusive; the next cell's frame lies over this one's.
            p.drawRect(QRect(x, y, right + 1 - x, bottom + 1 - y));
            const QPen framePen = p.pen();
            p.setPen(Qt::black);
            p.drawText(QRect(QPoint(x + inset, y + 1), QPoint(right - inset - 1, bottom - 3)),
                       Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, grid.cell(c, r));
            p.setPen(framePen);
            y = bottom;
        }
        x = right;
    }
    return p.end();
}

} // namespace kordavo
