/*
 * Draws the table grid into an RGB32 image and cuts marked ranges out of it. GridToBitmap clears
 * the fixed rows and columns when asked and sizes the picture from the column widths, row heights,
 * grid lines and margin. It fills the background and lets the grid paint its cells with the
 * marking hidden, then puts the fixed counts and the marking back whatever the outcome.
 * MarkedRangeRect works out a range's rectangle from the table's standard sizes, and
 * MarkedRangeToBitmap copies that rectangle into a black image.
 */
#include "table/GridPicture.h"

#include <QPainter>

#include <new>

namespace kordavo {
namespace {

// A picture larger than a painter can address counts as one that cannot be
// made.
constexpr qint64 kMaxSide = 32767;

// A picture over kMaxSide and one the image could not allocate both report this same message.
Outcome outOfResources()
{
    return Outcome::failure(QStringLiteral("EOutOfResources: Bitmap konnte nicht erstellt werden"), MsgType::Plain);
}

} // namespace

Outcome GridToBitmap(TableGrid &grid, bool keepFixed, QImage &target, const QColor &background, int margin)
{
    // Saved before the try, so that the restore below runs after success, a failure and any
    // exception alike.
    const GridRect marked = grid.selection();
    const int fixedCols = grid.fixedCols();
    const int fixedRows = grid.fixedRows();
    Outcome outcome;
    try {
        if (!keepFixed) {
            grid.setFixedCols(0);
            grid.setFixedRows(0);
        }
        // Each column adds its width plus one grid line; the 64-bit sums cannot wrap before the
        // kMaxSide check.
        qint64 width = 2 * qint64(margin);
        for (int c = 0; c < grid.colCount(); ++c)
            width += qint64(grid.colWidth(c)) + TableGrid::kGridLineWidth;
        qint64 height = 2 * qint64(margin);
        for (int r = 0; r < grid.rowCount(); ++r)
            height += qint64(grid.rowHeight(r)) + TableGrid::kGridLineWidth;

        QImage picture;
        // A zero or negative side, say from a negative margin, or one over kMaxSide leaves the
        // picture null, which gives the out-of-resources outcome.
        if (width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide)
            picture = QImage(int(width), int(height), QImage::Format_RGB32);
        if (picture.isNull()) {
            outcome = outOfResources();
        } else {
            // The cells and their grid lines cover all but the margin:
            // only what stays of the background is filled.
            const int w = picture.width();
            const int h = picture.height();
            // The cells and grid lines cover the inside only when lines are drawn, the margin is
            // not negative and the colour is opaque; otherwise the whole picture is filled first.
            if (grid.gridLines() && margin >= 0 && background.alpha() == 255) {
                QPainter frame(&picture);
                frame.setCompositionMode(QPainter::CompositionMode_Source);
                frame.fillRect(0, 0, w, margin, background);
                frame.fillRect(0, h - margin, w, margin, background);
                frame.fillRect(0, margin, margin, h - 2 * margin, background);
                frame.fillRect(w - margin, margin, margin, h - 2 * margin, background);
            } else {
                picture.fill(background);
            }
            QPainter p(&picture);
            TableGrid::Paint style;
            style.showSelection = false;
            // Allows paintCells to copy the pixels of an identical cell already drawn, which works
            // on this plain RGB32 image.
            style.reuseRepeatedCells = true;
            grid.paintCells(p, QPoint(margin, margin), picture.rect(), style);
            p.end();
            target = picture;
        }
    } catch (const std::bad_alloc &) {
        outcome = outOfResources();
    } catch (...) {
        outcome = Outcome::failure(QStringLiteral("Unbekannter Fehler"), MsgType::Plain);
    }
    grid.setFixedCols(fixedCols);
    grid.setFixedRows(fixedRows);
    grid.setSelection(marked);
    return outcome;
}

Outcome GridToBitmap(TableGrid &grid, QImage &target)
{
    return GridToBitmap(grid, true, target, Qt::black, 1);
}

QRect MarkedRangeRect(const GridRect &range)
{
    const GridRect r = TableGrid::clampToGrid(range);
    const auto columnSpan = [](int c) { return TableGrid::isSeparatorColumn(c) ? 16 : 61; };
    int x1 = 0;
    for (int c = 0; c < r.left; ++c)
        x1 += columnSpan(c);
    // x2 starts with the right column's own 61 pixels. Example: columns 1 to 3 give x1 = 61 and x2
    // = 61 + 183 = 244, a width of 184; rows 2 to 4 give y1 = 50 and y2 = 125.
    int x2 = 61;
    for (int c = 0; c < r.right; ++c)
        x2 += columnSpan(c);
    const int y1 = 25 * r.top;
    const int y2 = 25 + 25 * r.bottom;
    return QRect(QPoint(x1, y1), QPoint(x2, y2));
}

QImage MarkedRangeToBitmap(TableGrid &grid, const GridRect &range, Outcome &outcome)
{
    QImage whole;
    outcome.add(GridToBitmap(grid, whole));
    const QRect cut = MarkedRangeRect(range);
    QImage part(cut.size(), QImage::Format_RGB32);
    part.fill(Qt::black);
    if (!whole.isNull()) {
        QPainter p(&part);
        // Any part of the cut outside the whole picture keeps the black fill.
        p.drawImage(QPoint(0, 0), whole, cut);
    }
    return part;
}

} // namespace kordavo
