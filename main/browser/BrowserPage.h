#pragma once
#include "app/AppState.h"
#include "browser/BrowserSeries.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace kordavo {

// The month's HTML page with the Chart.js charts of the daily means: the
// page writer. It only turns figures into lines of text; the command that
// gathers them from the program and writes the page is BrowserCommand.h.
// The page of a month is the same bytes whether the main window or a
// command-line tool writes it.

// What the page takes from the settings.
struct PageSettings {
    CurveColors colors;
    BgrColor valuesAboveColor = 0;          // "DatenwerteOberhalbFarbe"
    QString penWidth = QStringLiteral("2"); // the line width text
    bool zeroBreak = false;                 // "LinieBeiNullUnterbrechen"
    bool valuesAbove = false;               // "WerteOberhalbKurveAnzeigen"
};

// What the page takes from the open month.
struct PageMonth {
    QString userName;
    QString month;                                  // "01" to "12"
    QString monthName;                              // "Januar" to "Dezember"
    QString year;                                   // four digits
    QString systolicMean, diastolicMean, pulseMean; // the page mean texts
    Real meanWeight = 0;
    bool hasRemarks = false; // the remarks file exists and is not empty
    QStringList remarkLines;
};

// The figures the page writes besides its curves.
struct PageFigures {
    int daysInMonth = 0;
    // Shown when longer than kMissingDaysNoticeStartLength.
    QString missingDaysNotice;
    // Empty when the means are plausible.
    QString plausibilityWarning;
    MonthlyGradeResult grade;
    // MonthSummaryLine of the month.
    QString summary;
};
// Throws ConversionError when the month or year or a mean is not a number.
PageFigures PageFiguresOf(const DailyMeanTable &table, const PageMonth &month);

// German abbreviation of the weekday, "So." to "Sa.", whatever the locale.
QString WeekdayPrefix(const QDate &date);
// The same for a text day.month.year; a year of one or two digits lies in
// the hundred years that begin fifty years before the current year. Throws
// ConversionError (Date) for anything that is no date.
QString WeekdayPrefix(const QString &dateText);

// While old occurs in text, its first occurrence is replaced by replacement
// (which must not contain old).
QString ReplaceAll(QString text, const QString &old, const QString &replacement);

// Text put into the page's HTML: &, <, > and " as entities.
QString HtmlText(const QString &text);

// "Systole: 131 mmHg - Diastole: 85 mmHg - Puls: 70 (HF) - Gewicht: 72,3 kg".
QString MonthSummaryLine(const QString &systolicMean, const QString &diastolicMean, const QString &pulseMean,
                         Real meanWeight);

// The labels line of a window ("labels: ['So.01.01.2017' ,'Mo.02.01.17' ...").
QString LabelsLine(const DayWindow &window, const QString &month, const QString &year, int daysInMonth);
// The data line of one measure in a window, zeros as NaN when zeroBreak.
QString DataLine(const DailyMeanTable &table, Measure measure, const DayWindow &window, bool zeroBreak);
// The remark block: its heading and every remark line that is not blank.
QStringList RemarkBlock(const QStringList &remarkLines);

// Every line of the page, in order. Throws ConversionError when the month
// or year is not a number, or the line width is neither empty nor a number.
QStringList BrowserPageLines(const DailyMeanTable &table, const PageMonth &month, const PageSettings &settings);

// browser folder + year.
QString BrowserPageFolder(const QString &browserFolder, const QString &year);
// The table's file name with ".html" for its first ".tab" (Eva_01_2017.html);
// the folders on the way play no part.
QString BrowserPageFileName(const QString &tablePath);

} // namespace kordavo
