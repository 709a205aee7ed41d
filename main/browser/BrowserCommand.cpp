/*
 * Builds and opens the month's chart page from the program state. PageSettingsOf and PageMonthOf
 * collect what the page needs from AppState and the settings store. writeBrowserPage then saves
 * pending remarks, renders the lines with BrowserPageLines, writes them into the year folder under
 * the table's name and puts the chart library beside them. Messages from each step pile up in one
 * Result. Only a missing month or a page file that cannot be written leave it without a path, and
 * DiagrammimBrowseranzeigen opens the browser only when a path came back.
 */
#include "browser/BrowserCommand.h"

#include "browser/BrowserChoice.h"
#include "common/Convert.h"
#include "data/MonthTable.h"
#include "app/Startup.h"
#include "common/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kordavo {
namespace {

// A folder, a missing file and an empty file all count as no remarks, so an empty remarks file
// never adds the remarks heading to the page.
bool hasRemarkFile(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() && info.size() > 0;
}

} // namespace

PageSettings PageSettingsOf(const Settings &settings, const AppState &state)
{
    PageSettings s;
    s.colors = state.settings().colors;
    s.valuesAboveColor = state.settings().valuesAboveColor;
    s.penWidth = state.settings().penWidth;
    s.zeroBreak = settings.isOn(setting::LinieBeiNullUnterbrechen);
    s.valuesAbove = settings.isOn(setting::WerteOberhalbKurveAnzeigen);
    return s;
}

Result<PageMonth> PageMonthOf(const AppState &state)
{
    if (state.shownMonth().isEmpty())
        return Outcome::failure(QStringLiteral("Es wurden noch keine Daten eingegeben!"), MsgType::Information);
    PageMonth month;
    month.userName = state.userName();
    month.month = state.shownMonth();
    month.monthName = state.shownMonthName();
    month.year = state.shownYear();
    month.systolicMean = state.collectors().pageSystolicMean;
    month.diastolicMean = state.collectors().pageDiastolicMean;
    month.pulseMean = state.collectors().pagePulseMean;
    month.meanWeight = state.meanWeight();
    const QString remarksPath = state.shownRemarksPath();
    month.hasRemarks = hasRemarkFile(remarksPath);
    if (month.hasRemarks)
        month.remarkLines = readTextLines(remarksPath).value_or(QStringList());
    return month;
}

Outcome ProvideChartLibrary(const QString &pageFolder, const QString &dataBase)
{
    const QString target = pageFolder + QStringLiteral("/Chart.min.js");
    // An existing copy is kept as it is, so the source is only looked at for a folder that has no
    // library yet.
    if (QFileInfo::exists(target))
        return {};
    const QString source = WithSeparator(dataBase) + QStringLiteral("scripts/Chart.min.js");
    QFile in(source);
    if (!QFileInfo::exists(source))
        return Outcome::failure(QStringLiteral("Datei \"") + source + QStringLiteral("\" konnte nicht in den Ordner:\"")
                                    + pageFolder + QStringLiteral("\" kopiert werden! "),
                                MsgType::Plain);
    // A copy that fails is not reported; the page still shows its texts.
    if (in.open(QIODevice::ReadOnly))
        writeFileAtomic(target, in.readAll());
    return {};
}

namespace {

Result<QString> writeBrowserPage(const Settings &stored, AppState &state)
{
    const DailyMeanTable table = GibDieTagesMittelwerte(state.collectors());
    const PageSettings settings = PageSettingsOf(stored, state);
    Result<QString> result;

    // Unsaved remarks go to the month's file first; the editor keeps showing
    // them. Without an open month there is no such file.
    if (!state.shownMonth().isEmpty())
        result.add(state.writePendingRemarks());

    // PageMonthOf reads the remarks file, which is why the pending remarks are written just before
    // it.
    const Result<PageMonth> open = PageMonthOf(state);
    result.add(open);
    if (!open.hasValue())
        return result;
    const PageMonth &month = open.value();
    const QStringList lines = BrowserPageLines(table, month, settings);

    const QString folder = BrowserPageFolder(state.settings().browserFolder, month.year);
    // A folder that cannot be made is only reported; the page write below then fails and ends the
    // command.
    if (!QDir(folder).exists() && !QDir().mkpath(folder))
        result.fail(QStringLiteral("Ordner \"") + folder + QStringLiteral("\" konnte nicht erstellt werden! "),
                    MsgType::Plain);
    // A month begun but never saved is named as its table will be.
    const QString pagePath = folder + QDir::separator() + BrowserPageFileName(state.shownTablePath());
    QString error;
    if (!writeTextLines(pagePath, lines, &error))
        return result.fail(QStringLiteral("Die Datei \"") + pagePath + QStringLiteral("\" kann nicht erstellt werden. ")
                               + error,
                           MsgType::Error);
    // A missing chart library is reported, but the path is still set, so the browser is opened all
    // the same.
    result.add(ProvideChartLibrary(folder, state.settings().dataBase));
    result.setValue(pagePath);
    return result;
}

} // namespace

Result<QString> WriteBrowserPage(const Settings &stored, AppState &state)
{
    return Converted([&] { return writeBrowserPage(stored, state); });
}

Outcome DiagrammimBrowseranzeigen(Settings &settings, AppState &state)
{
    const Result<QString> page = WriteBrowserPage(settings, state);
    // The Result's messages carry over into the Outcome; the browser is opened only when the page
    // was written.
    Outcome outcome = page;
    if (page.hasValue())
        outcome.add(OpenPageInBrowser(settings, page.value()));
    return outcome;
}

} // namespace kordavo
