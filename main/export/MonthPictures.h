#pragma once
#include "export/Composition.h"
#include "common/Outcome.h"

#include <QImage>
#include <QSize>

namespace kordavo {

class AppState;
class MonthChart;
class TableGrid;

// Where the main window shows the month, in its normal layout (the exports
// restore the window before they start): the chart's place, the weight
// chart's place (as wide as the chart, as high as its picture) and the
// remarks field.
struct MonthPictureLayout {
    int chartPlaceHeight = 464;
    QSize weightPlace; // empty: the chart's width by the weight picture's height
    QSize remarksField{550, 76};
    bool weightShown = true;
    bool remarksShown = true;
};

// The parts of the chart picture of the month drawn by `chart` over
// `state`: the same for the windows and for kordavo-cli.
ChartPictureParts MonthPictureParts(const MonthChart &chart, const AppState &state, const MonthPictureLayout &layout);

// The table picture of the exports for the month's grid, which must hold
// the month (ErstelleTabelle). Without a picture, with the grid picture's
// messages, when that could not be made.
Result<QImage> MonthTablePicture(TableGrid &grid, const AppState &state);

} // namespace kordavo
