#pragma once
#include "table/TableGrid.h"

#include <QString>

class QPagedPaintDevice;

namespace kordavo {

struct GridPrintOptions {
    int leftMargin = 40; // points
    int topMargin = 65;  // points
    double scale = 0.65;
    // Cell ranges; a negative "from" is the first, a negative or too large
    // "to" the last.
    int fromCol = -1;
    int toCol = -1;
    int fromRow = -1;
    int toRow = -1;
};

// Prints the grid on one page of `device` (a printer or a PDF writer): the
// page turned to landscape when it is taller than wide, `title` above the
// table in the grid's font 5 points larger than the cells, cells white (fixed
// ones silver) framed in $00333333, texts black, everything measured in
// points times `scale`. The page's origin is its printable corner, as a
// printer's is. False when nothing was printed: the scale is not positive,
// the range starts beyond the grid, or the device would not start a page.
bool PrintGrid(const TableGrid &grid, QPagedPaintDevice &device, const QString &title,
               const GridPrintOptions &options = {});

// Point sizes of the printout for a scale: the cells' and the title's.
int PrintCellFontPoints(const TableGrid &grid, double scale);
int PrintTitleFontPoints(const TableGrid &grid, double scale);

} // namespace kordavo
