/*
 * Builds the two month pictures the exports share. MonthPictureParts gathers the current chart,
 * weight and legend pictures, plus the title, remarks and user name from the state, into one
 * ChartPictureParts sized by the layout. MonthTablePicture draws the grid to a bitmap and passes
 * it with the title to ExportTablePicture.
 */
#include "export/MonthPictures.h"

#include "app/AppState.h"
#include "table/GridPicture.h"
#include "chart/MonthChart.h"
#include "table/TableGrid.h"

namespace kordavo {

ChartPictureParts MonthPictureParts(const MonthChart &chart, const AppState &state, const MonthPictureLayout &layout)
{
    ChartPictureParts p;
    p.chart = chart.chart.picture();
    p.chartControlHeight = layout.chartPlaceHeight;
    p.title = state.titleText();
    p.weight = chart.weight.picture();
    // An empty weight place takes the chart's width and the weight picture's own height: a
    // 600-wide chart with a 120-high weight picture gives 600 x 120.
    p.weightSize = layout.weightPlace.isEmpty() ? QSize(p.chart.width(), p.weight.height()) : layout.weightPlace;
    p.weightShown = layout.weightShown;
    p.weightHeading = chart.lastFacts().weightHeading;
    p.remarks = state.remarks();
    p.remarksSize = layout.remarksField;
    p.remarksShown = layout.remarksShown;
    p.legend = chart.legend.picture();
    p.userName = state.userName();
    return p;
}

Result<QImage> MonthTablePicture(TableGrid &grid, const AppState &state)
{
    QImage picture;
    const Outcome drawn = GridToBitmap(grid, picture);
    // Without a bitmap it stops here, returning only the grid picture's messages.
    if (!drawn)
        return drawn;
    Result<QImage> out(ExportTablePicture(std::move(picture), state.titleText()));
    // Messages from a successful draw, such as warnings, travel with the picture.
    out.add(drawn);
    return out;
}

} // namespace kordavo
