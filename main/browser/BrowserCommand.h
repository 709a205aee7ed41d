#pragma once
#include "app/AppState.h"
#include "browser/BrowserPage.h"
#include "common/Outcome.h"
#include "common/Settings.h"

#include <QString>

namespace kordavo {

// The command "Grafik im Browser anzeigen" without a window: it gathers the
// open month from the program state and the settings, writes the page with
// the page writer (BrowserPage.h) next to the chart library, and opens it.

// Colours and line width from the state; the two switches from the settings
// store as they stand now (the settings dialog stores them on every change).
PageSettings PageSettingsOf(const Settings &settings, const AppState &state);

// The open month as the page shows it: names and page means from the state,
// the remarks from the shown month's remarks file. Fails with "Es wurden
// noch keine Daten eingegeben!" when no month is open.
Result<PageMonth> PageMonthOf(const AppState &state);

// Copies "scripts/Chart.min.js" of the data base into the page folder when
// the folder has none. Fails with the message of a missing source; a copy
// that fails otherwise is not reported.
Outcome ProvideChartLibrary(const QString &pageFolder, const QString &dataBase);

// The page of the open month, written into its folder next to the chart
// library: the whole command except opening the browser. The path of the
// written page, or no value when the command stopped; what went wrong on
// the way is reported either way (remarks or folders that could not be
// written do not stop it). A value of the month that is not a number
// fails with its message before anything is written.
Result<QString> WriteBrowserPage(const Settings &settings, AppState &state);

// The command "Grafik im Browser anzeigen": the page is written and opened
// in the chosen browser. Fails as WriteBrowserPage.
Outcome DiagrammimBrowseranzeigen(Settings &settings, AppState &state);

} // namespace kordavo
