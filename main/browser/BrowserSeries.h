#pragma once
#include "data/MeanCollectors.h"

#include <QString>
#include <array>

namespace kordavo {

// The numbers and texts of the browser page: one rounded mean per day and
// measure, the day windows, the axis maxima, and the grading of the month.

enum class Measure { Systolic = 0, Diastolic = 1, Pulse = 2 };
inline constexpr std::array<Measure, 3> kAllMeasures = {Measure::Systolic, Measure::Diastolic, Measure::Pulse};

// For each measure and day 1..31 the rounded daily mean as integer text;
// "0" for a day without reading (and for days the month does not have).
class DailyMeanTable
{
public:
    DailyMeanTable();
    const QString &at(Measure m, int day) const;
    void set(Measure m, int day, const QString &text);

private:
    std::array<std::array<QString, 31>, 3> m_texts;
};

struct DayWindow {
    const char *name; // "zweiWochen1", "zweiWochen2", "RestdesMonats"
    int firstDay;
    int lastDay;
};
inline constexpr std::array<DayWindow, 3> kDayWindows = {
    DayWindow{"zweiWochen1", 1, 14}, DayWindow{"zweiWochen2", 15, 28}, DayWindow{"RestdesMonats", 29, 31}};
inline constexpr const char *kZweiWochen1 = "zweiWochen1";
inline constexpr const char *kZweiWochen2 = "zweiWochen2";
inline constexpr const char *kRestdesMonats = "RestdesMonats";

// Empties the page lists and the daily lists and sets the four page mean
// texts to "0"; runs before a month is drawn again.
void MachDieListenFuerDenBrowserLeer(MeanCollectors &c);

// The daily means of the three daily lists. Throws ConversionError for a
// value that is not a number.
DailyMeanTable GibDieTagesMittelwerte(const MeanCollectors &c);

// True when a day of the window has a systolic, diastolic or pulse mean
// other than "0". The window is found by its name occurring in `name`.
bool WindowHasData(const DailyMeanTable &table, const QString &name);

// Highest systolic day mean of the window, a tenth of it rounded with a half
// to the even neighbour, times ten, plus ten: 145 gives "150", 155 "170".
QString AxisMaximum(const DailyMeanTable &table, const QString &window);

// The page mean text as the grade reads it: the number rounded with
// RoundToDigits(x, 0). An empty text (no month collected yet) counts as 0.
// Throws ConversionError for a text that is not a number.
Real RoundedMonthlyMean(const QString &meanText);

struct MonthlyGradeResult {
    QString text;
    QString colour; // "#RRGGBB"
};
MonthlyGradeResult MonthlyGrade(const QString &systolicMean, const QString &diastolicMean);

// Empty when the means are plausible; otherwise the warning of the last
// test that holds.
QString PlausibilityWarning(const QString &systolicMean, const QString &diastolicMean);

// "[Es fehlen Daten der Tagesgruppe: " followed by the windows without data;
// shown only when longer than kMissingDaysNoticeStartLength.
QString MissingDaysNotice(const DailyMeanTable &table, int daysInMonth);
inline constexpr int kMissingDaysNoticeStartLength = 34;

} // namespace kordavo
