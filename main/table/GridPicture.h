#pragma once
#include "common/Outcome.h"
#include "table/TableGrid.h"

#include <QColor>
#include <QImage>
#include <QRect>

namespace kordavo {

// Draws the whole grid into `target`: (2 * margin + the columns' widths + 1
// each) by (2 * margin + the rows' heights + 1 each) pixels filled with
// `background`, the top left cell at (margin, margin), no cell marked. With
// keepFixed false the fixed rows and columns are drawn as ordinary cells.
// The grid's marking and fixed rows and columns are as before afterwards.
// Fails with "EOutOfResources: Bitmap konnte nicht erstellt werden" when the
// picture cannot be made, or "Unbekannter Fehler" for any other failure.
Outcome GridToBitmap(TableGrid &grid, bool keepFixed, QImage &target, const QColor &background, int margin);

// The whole table as every caller takes it: fixed cells kept, black
// background, a one-pixel margin (1164 x 802 pixels for the table).
Outcome GridToBitmap(TableGrid &grid, QImage &target);

// The pixel rectangle of a range inside the whole-grid picture, reckoned with
// the table's standard sizes: 16 pixels for a separator column, 61 for any
// other, 25 for every row. Both corners inclusive.
QRect MarkedRangeRect(const GridRect &range);

// The marked range cut from the whole-grid picture. When the whole picture
// could not be made (reported into outcome) the cut goes on with what there
// is; the part not drawn stays black.
QImage MarkedRangeToBitmap(TableGrid &grid, const GridRect &range, Outcome &outcome);

} // namespace kordavo
