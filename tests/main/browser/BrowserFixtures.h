#pragma once
#include "AppState.h"
#include "BrowserCommand.h"
#include "BrowserPage.h"
#include "MeanCollectors.h"
#include "MonthTable.h"
#include "Startup.h"

#include <QDir>
#include <QString>
#include <QStringList>
#include <ostream>

// Failed comparisons show the texts, TABs as "\t".
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << QString(s).replace(u'\t', QStringLiteral("\\t")).toStdString() << '"';
}

namespace kordavo::test {

// A reading line as the month table holds it (one blank after "den").
inline QString readingLine(int day, int month, int year, int systolic, int diastolic, int pulse,
                           const QString &slot = QStringLiteral("Morgens"))
{
    return QStringLiteral("%1 den %2.%3.%4 Z=07:30 s=%5, d=%6, p=%7, Gewicht=0")
        .arg(slot)
        .arg(day, 2, 10, QLatin1Char('0'))
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(year)
        .arg(systolic)
        .arg(diastolic)
        .arg(pulse);
}

// The state of a program started for the first time in programFolder, with
// Eva as its user: what a page command finds before a month is opened.
// False when the program's folders could not be made.
inline bool firstRunState(AppState &state, const QString &programFolder)
{
    Wenn_Noch_Nicht_Installiert_SchreibRegistryEintraege(programFolder);
    state.changeSettings([&](ProgramSettings &ps) { ps.programFolder = programFolder; });
    ReadFoldersAndColours(state);
    state.changeSettings([](ProgramSettings &ps) { ps.valuesAboveColor = 128; });
    state.setUserName(QStringLiteral("Eva"));
    return EnsureProgramFolders(state).ok();
}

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
inline QStringList sameEveryDay(int first, int last, int month, int year, int systolic,
                                int diastolic, int pulse)
{
    QStringList lines;
    for (int day = first; day <= last; ++day)
        lines << readingLine(day, month, year, systolic, diastolic, pulse);
    return lines;
}

// A month as the page takes it, with the state's default colours.
inline PageMonth pageMonth(const MeanCollectors &c, const QString &month, const QString &monthName,
                           const QString &year, Real meanWeight = 0)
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
