#pragma once
#include "common/Outcome.h"

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <array>

class QPainter;

namespace kordavo {

// A rectangle of cells, both ends inclusive, as the grid marks it.
struct GridRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool operator==(const GridRect &) const = default;
    bool contains(int col, int row) const { return col >= left && col <= right && row >= top && row <= bottom; }
    // Left/right and top/bottom in order.
    GridRect normalized() const;
};

// The month as a grid of text cells: row 0 the headings, rows 1-31 the days,
// four slots of time, systolic, diastolic and pulse, and the day's mean
// weight. Holds what the table window shows, and draws itself, so the copy
// text, the grid picture and the printout come out the same with or without
// a window.
class TableGrid
{
public:
    static constexpr int kColCount = 22;
    static constexpr int kRowCount = 32;
    static constexpr int kDefaultColWidth = 60;
    static constexpr int kSeparatorWidth = 15;
    static constexpr int kDefaultRowHeight = 24;
    static constexpr int kGridLineWidth = 1;
    static constexpr int kFontPoints = 8;
    static constexpr int kWeightColumn = 21;

    TableGrid();

    int colCount() const { return kColCount; }
    int rowCount() const { return kRowCount; }

    const QString &cell(int col, int row) const;
    void setCell(int col, int row, const QString &text);

    int colWidth(int col) const;
    void setColWidth(int col, int width);
    int rowHeight(int row) const;
    void setRowHeight(int row, int height);

    int fixedCols() const { return m_fixedCols; }
    int fixedRows() const { return m_fixedRows; }
    void setFixedCols(int n) { m_fixedCols = n; }
    void setFixedRows(int n) { m_fixedRows = n; }
    bool isFixedCell(int col, int row) const { return col < m_fixedCols || row < m_fixedRows; }

    bool gridLines() const { return m_gridLines; }
    void setGridLines(bool on) { m_gridLines = on; }

    // Arial bold 8 points as a 96-dpi screen shows it (11 pixels), so the
    // drawing does not depend on the device's resolution.
    QFont font() const;
    int fontPointSize() const { return kFontPoints; }

    // The marked range; a single cell when nothing was dragged.
    GridRect selection() const { return m_selection; }
    void setSelection(const GridRect &range);

    // The range in order and inside the grid.
    static GridRect clampToGrid(const GridRect &range);

    // Columns 5, 10, 15 and 20 part the four slots.
    static bool isSeparatorColumn(int col);
    static const std::array<QString, kColCount> &displayHeadings();
    static const std::array<QString, kColCount> &copyHeadings();

    // Fills the grid from the month's entry list (display lines, parts
    // joined by TAB). A weight that is not a number ends it with its
    // message; the grid then stays as far as it was filled.
    Outcome ErstelleTabelle(const QStringList &entryList);

    // The text of a range as it goes to the clipboard: row 0 with the copy
    // headings joined by two blanks, the other rows TAB-separated without
    // the separator columns, every row ended by CR LF.
    QString copyText(const GridRect &range);

    // Pixel geometry of the cells drawn side by side with their one-pixel
    // grid lines (each cell takes its width + 1 and its height + 1).
    int columnLeft(int col) const;
    int rowTop(int row) const;
    int contentWidth() const { return columnLeft(kColCount); }
    int contentHeight() const { return rowTop(kRowCount); }
    // The cell at a point of the content, clamped to the grid.
    QPoint cellAt(const QPoint &contentPos) const;

    struct Paint {
        QColor cellColor = Qt::white;
        QColor fixedColor = QColor(0xC0, 0xC0, 0xC0);
        QColor textColor = Qt::black;
        QColor lineColor = QColor(0xC0, 0xC0, 0xC0);
        QColor fixedLineColor = Qt::black;
        // Marked cells on screen; the pictures draw none.
        bool showSelection = false;
        QColor highlight = QColor(0x00, 0x78, 0xD7);
        QColor highlightedText = Qt::white;
        QPoint focusCell = QPoint(-1, -1); // a dotted frame; (-1, -1) for none
        // Only for painting into a 32-bit picture, one pixel per pixel: a
        // cell that looks like one drawn before (same text, colours and
        // size) is copied from there instead of being laid out again.
        bool reuseRepeatedCells = false;
    };
    // Draws the cells that meet `exposed` with the top left cell at
    // `origin` (both in the painter's coordinates): background, text 2
    // pixels in from the top left, grid lines right of and below each cell.
    void paintCells(QPainter &p, const QPoint &origin, const QRect &exposed, const Paint &style) const;

private:
    void fillFrom(const QStringList &entryList);
    void setRow0(const std::array<QString, kColCount> &headings);
    void writeWeightCell(const QString &day, long double sum, int count);
    bool validCell(int col, int row) const { return col >= 0 && col < kColCount && row >= 0 && row < kRowCount; }

    std::array<std::array<QString, kRowCount>, kColCount> m_cells;
    std::array<int, kColCount> m_colWidths;
    std::array<int, kRowCount> m_rowHeights;
    int m_fixedCols = 0;
    int m_fixedRows = 0;
    bool m_gridLines = true;
    GridRect m_selection;
};

} // namespace kordavo
