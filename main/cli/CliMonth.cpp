/*
 * Opens one table file and draws it as the main window would, keeping the program state, the chart
 * bound to that state and what the drawing reported. open runs StartUp, reads the display
 * switches, sets up the chart loader and its templates, checks that the table exists and then
 * draws through drawing. drawing gathers what redraw callbacks report into m_reported and adds the
 * draw's own outcome to it. pictureParts and tablePicture build the export pictures from the state
 * that open filled in, so they only make sense after open succeeds.
 */
#include "cli/CliMonth.h"

#include "common/Settings.h"
#include "data/MonthTable.h"
#include "table/GridPicture.h"
#include "table/TableGrid.h"

#include <QFileInfo>
#include <QObject>

namespace kordavo::cli {

void StartUp(const Settings &settings, AppState &state)
{
    // The whole settings record is copied, changed and set back, so every field other than the
    // program folder keeps its value.
    ProgramSettings program = state.settings();
    program.programFolder = CurrentProgramFolder();
    state.setSettings(program);
    ReadFoldersAndColours(settings, state);
}

Month::Month(const Settings &settings, Pictures pictures) : m_settings(settings)
{
    m_chart.setDrawing(pictures == Pictures::Drawn);
}

MonthChart::Redraw Month::redraw()
{
    // The lambda captures this, so the Redraw must not outlive the Month. Each call stores the
    // redraw's report in m_reported and returns an empty Outcome, so failures reach the caller
    // through drawing.
    return [this](DrawMode mode) {
        m_reported.add(m_chart.GrafikZeichnen(m_tablePath, mode));
        return Outcome{};
    };
}

Outcome Month::open(const QString &tablePath)
{
    StartUp(m_settings, m_state);
    m_shown = ReadDisplaySettings(m_settings, m_state);
    m_chart.setStyle(ChartStyle{.weightChartVisible = m_shown.weightChart});
    m_chart.loader().setFiling(MonthLoader::Filing::LeaveInPlace);
    m_chart.loadLegendPicture();
    m_chart.loadChartTemplate();
    m_chart.loadWeightTemplate();
    // The loader passes over a path that does not exist without a word
    // (a table shown last that is gone); here it was asked for by name.
    if (!QFileInfo::exists(tablePath))
        return Outcome::failure(TableReadErrorText(tablePath));
    // Set before the first drawing so that redraws made during it draw this same file.
    m_tablePath = tablePath;
    // tablePath is captured by reference, which holds because drawing calls the lambda before open
    // returns.
    return drawing([&] { return m_chart.GrafikZeichnen(tablePath); });
}

Outcome Month::drawing(const std::function<Outcome()> &draw)
{
    // Cleared first so that reports from an earlier drawing are not counted again.
    m_reported = Outcome();
    const Outcome own = draw();
    Outcome all = m_reported;
    return all.add(own);
}

ChartPictureParts Month::pictureParts() const
{
    MonthPictureLayout layout;
    layout.weightShown = m_shown.weightChart;
    layout.remarksShown = m_shown.remarks;
    return MonthPictureParts(m_chart, m_state, layout);
}

Result<QImage> Month::tablePicture()
{
    TableGrid grid;
    // When the grid cannot be built, the failing Outcome becomes the Result and no picture is
    // made.
    const Outcome built = grid.ErstelleTabelle(m_state.entryList());
    if (!built)
        return built;
    return MonthTablePicture(grid, m_state);
}

} // namespace kordavo::cli
