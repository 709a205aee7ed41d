/*
 * Turns the collectors' daily lists into a table of rounded per-day means, then derives what the
 * browser page shows from that table and from the monthly mean texts. From the table come whether
 * a day window has data, the systolic axis maximum and a notice of missing day groups; from the
 * mean texts come the monthly grade with its colour and a plausibility warning.
 * GibDieTagesMittelwerte fills the DailyMeanTable that WindowHasData, AxisMaximum and
 * MissingDaysNotice read. Day windows are looked up by name in kDayWindows.
 */
#include "browser/BrowserSeries.h"

#include "common/Convert.h"

namespace kordavo {
namespace {

// Null when no window name occurs in name. WindowHasData then answers false, and AxisMaximum works
// from a highest value of 0, which gives "10".
const DayWindow *windowNamedIn(const QString &name)
{
    // Containment, and the last window whose name occurs decides.
    const DayWindow *found = nullptr;
    for (const DayWindow &w : kDayWindows) {
        if (name.contains(QLatin1StringView(w.name)))
            found = &w;
    }
    return found;
}

// Picks the collectors' daily list for a measure; Pulse, and any value outside the enum, falls
// through to the pulse list.
const QStringList &dailyList(const MeanCollectors &c, Measure m)
{
    switch (m) {
    case Measure::Systolic: return c.dailySystolic;
    case Measure::Diastolic: return c.dailyDiastolic;
    case Measure::Pulse: break;
    }
    return c.dailyPulse;
}

// "01" to "31" exactly; anything else is no day of the month.
int dayOfKey(const QString &key)
{
    if (key.size() != 2 || !key.at(0).isDigit() || !key.at(1).isDigit())
        return 0;
    // Digits are combined by code point, so "07" gives 7, while "00" and "32" fail the range test
    // and give 0.
    const int day = (key.at(0).unicode() - u'0') * 10 + (key.at(1).unicode() - u'0');
    return day >= 1 && day <= 31 ? day : 0;
}

bool between(Real v, int low, int high)
{
    return v >= low && v <= high;
}

} // namespace

// Every cell starts as "0", the text that WindowHasData and the other readers take as a day
// without reading.
DailyMeanTable::DailyMeanTable()
{
    for (auto &measure : m_texts)
        measure.fill(QStringLiteral("0"));
}

// day is 1-based; std::array::at throws std::out_of_range for a day outside 1..31, and so does
// set.
const QString &DailyMeanTable::at(Measure m, int day) const
{
    return m_texts.at(static_cast<std::size_t>(m)).at(static_cast<std::size_t>(day - 1));
}

void DailyMeanTable::set(Measure m, int day, const QString &text)
{
    m_texts.at(static_cast<std::size_t>(m)).at(static_cast<std::size_t>(day - 1)) = text;
}

void MachDieListenFuerDenBrowserLeer(MeanCollectors &c)
{
    c.clearPageLists();
    c.clearDailyLists();
    const QString zero = QStringLiteral("0");
    c.pageSystolicMean = zero;
    c.pageDiastolicMean = zero;
    c.pagePulseMean = zero;
    c.pagePulsePressureMean = zero;
}

DailyMeanTable GibDieTagesMittelwerte(const MeanCollectors &c)
{
    DailyMeanTable table;
    for (Measure m : kAllMeasures) {
        Real sum = 0;
        int count = 0;
        QString previousKey;
        bool first = true;
        // Entries come as "key_value". Consecutive entries with the same key form one day, and the
        // running sum and count belong to that run of entries.
        for (const QString &entry : dailyList(c, m)) {
            const qsizetype bar = entry.indexOf(u'_');
            // An entry without "_" belongs to the day before it and is a
            // value as a whole.
            const QString key = bar < 0 ? previousKey : entry.left(bar);
            const QString value = bar < 0 ? entry : entry.mid(bar + 1);
            // A change of key restarts the running mean, so a key that comes back after another
            // key starts again from zero.
            if (first || key != previousKey) {
                sum = 0;
                count = 0;
            }
            first = false;
            previousKey = key;
            // An entry whose key is no day from 01 to 31 still becomes previousKey, but it adds
            // nothing to any cell.
            const int day = dayOfKey(key);
            if (day == 0)
                continue;
            ++count;
            sum += StrToFloat(value);
            // The mean passes through its two-decimal text before it is
            // rounded, so 120,495 counts as 120,50.
            const Real shown = StrToFloat(MeanText(sum / count));
            // The cell is overwritten after each entry of a run, so it ends with the mean of the
            // whole run. For example, entries 12_120 and 12_131 first write 120, then a mean of
            // 125.5 rounded up to 126.
            table.set(m, day, QString::number(RoundHalfUp(shown)));
        }
    }
    return table;
}

// Stops at the first cell other than "0". The days of the window are checked even where the month
// does not have them; those cells stay "0".
bool WindowHasData(const DailyMeanTable &table, const QString &name)
{
    const DayWindow *w = windowNamedIn(name);
    if (!w)
        return false;
    for (int day = w->firstDay; day <= w->lastDay; ++day) {
        for (Measure m : kAllMeasures) {
            if (table.at(m, day) != QStringLiteral("0"))
                return true;
        }
    }
    return false;
}

QString AxisMaximum(const DailyMeanTable &table, const QString &window)
{
    const DayWindow *w = windowNamedIn(window);
    // Only the systolic means set the axis. For example, a highest mean of 128 gives 12.8, rounded
    // to 13, then 130 + 10 = "140".
    int highest = 0;
    if (w) {
        for (int day = w->firstDay; day <= w->lastDay; ++day)
            highest = std::max(highest, StrToInt(table.at(Measure::Systolic, day)));
    }
    return QString::number(RoundHalfEven(static_cast<Real>(highest) / 10) * 10 + 10);
}

Real RoundedMonthlyMean(const QString &meanText)
{
    if (meanText.isEmpty())
        return 0;
    return RoundToDigits(StrToFloat(meanText), 0);
}

MonthlyGradeResult MonthlyGrade(const QString &systolicMean, const QString &diastolicMean)
{
    // The tests run from the most severe grade down, and the first that holds wins. So s 150 with
    // d 105 is grade 2 by the diastolic value. Normal needs both values in range; any other case,
    // such as s 100 with d 70, gets the plain heading with white.
    const Real s = RoundedMonthlyMean(systolicMean);
    const Real d = RoundedMonthlyMean(diastolicMean);
    if (s >= 180 || between(d, 110, 200))
        return {QStringLiteral("Monatliche Mittelwerte: Grad 3 Hypertonie (schwerer Bluthochdruck)"),
                QStringLiteral("#ED1B24")};
    if (between(d, 100, 109) || between(s, 160, 179))
        return {QStringLiteral("Monatliche Mittelwerte: Grad 2 Hypertonie (mittelschwerer Bluthochdruck)"),
                QStringLiteral("#FA572E")};
    if (between(d, 90, 99) || between(s, 140, 159))
        return {QStringLiteral("Monatliche Mittelwerte: Grad 1 Hypertonie (leichter Bluthochdruck)"),
                QStringLiteral("#FF925F")};
    if (between(d, 85, 89) || between(s, 130, 139))
        return {QStringLiteral("Monatliche Mittelwerte: Hochnormal"), QStringLiteral("#FEF200")};
    if (between(d, 50, 84) && between(s, 105, 129))
        return {QStringLiteral("Monatliche Mittelwerte: Normal/Optimal "), QStringLiteral("#B5E51D")};
    return {QStringLiteral("Monatliche Mittelwerte: "), QStringLiteral("#FFFFFF")};
}

QString PlausibilityWarning(const QString &systolicMean, const QString &diastolicMean)
{
    // Each later test overwrites the warning of an earlier one, so s 100 with d 40 reports the low
    // diastolic text. Two empty means count as 0 and also end with that text.
    const Real s = RoundedMonthlyMean(systolicMean);
    const Real d = RoundedMonthlyMean(diastolicMean);
    QString warning;
    if (s < 105)
        warning = QStringLiteral("Überprüfen Sie Ihre Eingaben der systolischen Werte! Die Werte sind sehr niedrig!");
    if (d > 130)
        warning = QStringLiteral("Überprüfen Sie Ihre Eingaben der diastolischen Werte! Die Werte sind viel zu hoch!");
    if (d < 50)
        warning =
            QStringLiteral("Überprüfen Sie Ihre Eingaben der diastolischen Werte! Die Werte sind viel zu niedrig!");
    return warning;
}

QString MissingDaysNotice(const DailyMeanTable &table, int daysInMonth)
{
    // The third group, days 29 to 31, is checked only for months with more than 28 days.
    QString notice = QStringLiteral("[Es fehlen Daten der Tagesgruppe: ");
    if (!WindowHasData(table, QLatin1StringView(kZweiWochen1)))
        notice += QStringLiteral("1-14");
    if (!WindowHasData(table, QLatin1StringView(kZweiWochen2)))
        notice += QStringLiteral(" , 15-28");
    if (daysInMonth > 28 && !WindowHasData(table, QLatin1StringView(kRestdesMonats)))
        notice += QStringLiteral(" , 29-31");
    // With the first group present the list would start with a comma.
    if (notice.size() > kMissingDaysNoticeStartLength
        && notice.contains(QStringLiteral("[Es fehlen Daten der Tagesgruppe:  ,")))
        notice.remove(notice.indexOf(u','), 1);
    return notice;
}

} // namespace kordavo
