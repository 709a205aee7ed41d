#pragma once
#include "app/AppState.h"
#include "browser/BrowserCommand.h"
#include "browser/BrowserPage.h"
#include "data/MeanCollectors.h"
#include "data/MonthTable.h"
#include "support/ProgramBefore.h"
#include "support/QtPrinters.h"
#include "support/ReadingLines.h"

#include <QDir>
#include <QString>
#include <QStringList>

namespace kordavo::test {

// Opens a month in the state as the month loader leaves it: shown month and
// year, the year folder (made, as the table lives there) and the table path.
inline void openMonth(AppState &state, int month, const QString &monthName, int year)
{
    state.setShownMonth(QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0')));
    state.setShownMonthName(monthName);
    state.setShownYear(QString::number(year));
    state.setYearFolderName(state.shownYear());
    QDir().mkpath(state.yearFolder());
    state.setCurrentTablePath(
        MonthTablePath(state.settings().dataFolder, state.userName(), state.shownMonth(), state.shownYear()));
}

// What the month loader does with each line for the browser page.
inline void collect(MeanCollectors &c, const QStringList &lines)
{
    MachDieListenFuerDenBrowserLeer(c);
    for (const QString &line : lines) {
        c.ErstelleMonatsMittelwert(line);
        c.ErstelleTagesMittelwert(line);
    }
}

// One reading on each of the days first..last with the same values.
inline QStringList sameEveryDay(int first, int last, int month, int year, int systolic, int diastolic, int pulse)
{
    QStringList lines;
    for (int day = first; day <= last; ++day)
        lines << readingLine({month, year}, ReadingSlot::Morgens, day, systolic, diastolic, pulse);
    return lines;
}

// A month as the page takes it, with the state's default colours.
inline PageMonth pageMonth(const MeanCollectors &c, const QString &month, const QString &monthName, const QString &year,
                           Real meanWeight = 0)
{
    PageMonth m;
    m.userName = QStringLiteral("Eva");
    m.month = month;
    m.monthName = monthName;
    m.year = year;
    m.systolicMean = c.pageSystolicMean;
    m.diastolicMean = c.pageDiastolicMean;
    m.pulseMean = c.pagePulseMean;
    m.meanWeight = meanWeight;
    return m;
}

// The settings of a first start: default colours, line width 2, zero-break
// on, values above the curves off, values-above colour maroon.
inline PageSettings firstRunSettings()
{
    PageSettings s;
    s.valuesAboveColor = 128;
    s.penWidth = QStringLiteral("2");
    s.zeroBreak = true;
    s.valuesAbove = false;
    return s;
}

} // namespace kordavo::test
