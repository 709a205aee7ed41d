#pragma once
// The start-up every command of kordavo-cli shares, and the month of one
// table file read and drawn as the main window does.
#include "app/AppState.h"
#include "app/Startup.h"
#include "chart/MonthChart.h"
#include "common/Outcome.h"
#include "export/MonthPictures.h"

#include <QImage>
#include <QString>
#include <functional>

namespace kordavo {
class Settings;
}

namespace kordavo::cli {

// The state as the main window has it after its start-up: the current
// directory as the program folder, then the folders, colours and pictures
// of the settings. The store is only read.
void StartUp(const Settings &settings, AppState &state);

// The month of one table file, read and drawn as the main window does after
// its start-up: settings, folders, colours and pictures first, then the
// chart loader. The settings are only read and the table stays where it is.
class Month
{
public:
    // Without pictures the month is read and collected as for a drawing,
    // but nothing is drawn: the browser page and the means need only the
    // collected values, and a tool that draws nothing loads no font.
    enum class Pictures { Drawn, None };
    Month(const Settings &settings, Pictures pictures);

    Outcome open(const QString &tablePath);

    // What a drawing reports, with what it reported through the chart's
    // signals on the way.
    Outcome drawing(const std::function<Outcome()> &draw);

    AppState &state() { return m_state; }
    MonthChart &chart() { return m_chart; }
    // Layered drawings draw "the current table" again: that is the file
    // named here, wherever it lies.
    MonthChart::Redraw redraw();

    // The parts of the chart picture, with the display switches of the
    // settings, as the main window has them.
    ChartPictureParts pictureParts() const;

    // The table picture of the exports, with the grid picture's messages.
    Result<QImage> tablePicture();

private:
    DisplaySettings m_shown;
    const Settings &m_settings;
    AppState m_state;
    MonthChart m_chart{m_state};
    QString m_tablePath;
    Outcome m_reported;
};

} // namespace kordavo::cli
