/*
 * Collects a month's reading lines into string lists and turns them into mean texts. Each
 * collector splits its line with SplitReadingLine in Values mode and appends the value texts to
 * its own list group: chart, page, daily, or weight. ComputeChartMeans later averages the chart
 * group once it holds at least two readings. The page collector recomputes the page mean texts
 * after every line, keeping running sums so each line costs the same. clearPageLists resets those
 * sums together with the lists, so the next line is added to the sums instead of summing every
 * list again.
 */
#include "data/MeanCollectors.h"

#include "common/Convert.h"
#include "data/Reading.h"
#include "data/ReadingLine.h"

#include <algorithm>
#include <iterator>

namespace kordavo {

QString systolicText(const QString &line)
{
    return SplitReadingLine(line, LineReading::Values).systolic.value_or(QString());
}

QString diastolicText(const QString &line)
{
    return SplitReadingLine(line, LineReading::Values).diastolic.value_or(QString());
}

QString pulseText(const QString &line)
{
    return SplitReadingLine(line, LineReading::Values).pulse.value_or(QString());
}

QString dayText(const QString &line)
{
    return DayDigits(line);
}

// An empty list gives 0 instead of dividing by zero. Every entry is converted, so one entry that
// is not a number makes the whole call throw.
Real MeanOf(const QStringList &values)
{
    Real sum = 0;
    for (const QString &v : values)
        sum += StrToFloat(v);
    return values.isEmpty() ? 0 : sum / values.size();
}

QString MeanText(Real mean)
{
    return FormatFixed(mean, 7, 2);
}

// The differences are summed pairwise, so the two lists must line up entry by entry. For example,
// systolic "130","120" and diastolic "80","90" give (50 + 30) / 2 = 40.
QString PulsePressureMeanText(const QStringList &systolic, const QStringList &diastolic)
{
    if (systolic.size() != diastolic.size() || systolic.isEmpty())
        return {};
    Real sum = 0;
    for (qsizetype i = 0; i < systolic.size(); ++i)
        sum += StrToFloat(systolic.at(i)) - StrToFloat(diastolic.at(i));
    return MeanText(sum / systolic.size());
}

void MeanCollectors::EstelleMonatsMittelw_Zahlenausgabe(const QString &line)
{
    const LineParts p = SplitReadingLine(line, LineReading::Values);
    chartSystolic.append(p.systolic.value_or(QString()));
    chartDiastolic.append(p.diastolic.value_or(QString()));
    chartPulse.append(p.pulse.value_or(QString()));
}

void MeanCollectors::ErstelleMonatsMittelwert(const QString &line)
{
    // The mean texts are emptied first, so a conversion that throws leaves only the texts already
    // set for this line.
    pageSystolicMean.clear();
    pageDiastolicMean.clear();
    pagePulseMean.clear();
    pagePulsePressureMean.clear();
    const LineParts parts = SplitReadingLine(line, LineReading::Values);
    pageSystolic.append(parts.systolic.value_or(QString()));
    pageDiastolic.append(parts.diastolic.value_or(QString()));
    pagePulse.append(parts.pulse.value_or(QString()));
    if (pageSystolic.isEmpty())
        return;
    const qsizetype n = pageSystolic.size();
    // The running sums are valid only when they cover every entry but the one just appended. After
    // clearPageLists, m_pageSummed is 0, so the first line (n = 1) takes the short path.
    if (m_pageSummed != n - 1 || pageDiastolic.size() != n || pagePulse.size() != n) {
        // The lists were changed from outside: every list is summed anew.
        pageSystolicMean = MeanText(MeanOf(pageSystolic));
        pageDiastolicMean = MeanText(MeanOf(pageDiastolic));
        pagePulseMean = MeanText(MeanOf(pagePulse));
        pagePulsePressureMean = PulsePressureMeanText(pageSystolic, pageDiastolic);
        m_pageSummed = 0;
        std::fill(std::begin(m_pageSums), std::end(m_pageSums), Real(0));
        // When the lists differ in length, the sums stay zero with m_pageSummed at 0. The next
        // line then takes this branch again unless it is the first entry.
        if (pageDiastolic.size() != n || pagePulse.size() != n)
            return;
        for (qsizetype i = 0; i < n; ++i)
            addToPageSums(StrToFloat(pageSystolic.at(i)), StrToFloat(pageDiastolic.at(i)), StrToFloat(pagePulse.at(i)));
        return;
    }
    // Only the new line is added: the same sums, in the same order and
    // precision, as summing every list anew, and the same texts set before a
    // value that is not a number ends the collection. Such a value is not
    // added, so the next line meets it again.
    const Real s = StrToFloat(pageSystolic.at(n - 1));
    pageSystolicMean = MeanText((m_pageSums[0] + s) / n);
    const Real d = StrToFloat(pageDiastolic.at(n - 1));
    pageDiastolicMean = MeanText((m_pageSums[1] + d) / n);
    const Real p = StrToFloat(pagePulse.at(n - 1));
    pagePulseMean = MeanText((m_pageSums[2] + p) / n);
    addToPageSums(s, d, p);
    // The pulse pressure mean is read after addToPageSums, because its sum holds the new line only
    // from that point on.
    pagePulsePressureMean = MeanText(m_pageSums[3] / n);
}

void MeanCollectors::addToPageSums(Real systolic, Real diastolic, Real pulse)
{
    m_pageSums[0] += systolic;
    m_pageSums[1] += diastolic;
    m_pageSums[2] += pulse;
    m_pageSums[3] += systolic - diastolic;
    ++m_pageSummed;
}

void MeanCollectors::ErstelleTagesMittelwert(const QString &line)
{
    const LineParts p = SplitReadingLine(line, LineReading::Values);
    // A line without a value still gives an entry, for example "05_" when the systolic marker is
    // missing.
    const QString day = *p.dayDigits + u'_';
    dailySystolic.append(day + p.systolic.value_or(QString()));
    dailyDiastolic.append(day + p.diastolic.value_or(QString()));
    dailyPulse.append(day + p.pulse.value_or(QString()));
}

void MeanCollectors::ErstelleGewichtsListe(const QString &line)
{
    const ParsedReading r = ParseReadingLine(line);
    if (r.weight <= 0)
        return;
    // ParseReadingLine leaves the weight at 0 when it is missing or "0", and such lines were
    // skipped above. Example: day 3 in the Abends slot gives x = 41 + 32 + 12 = 85.
    const auto kg = static_cast<long long>(RoundToDigits(r.weight, 0));
    weightList.append(QString::number(dayX(r.day) + slotOffset(r.slot)) + u' ' + QString::number(kg));
}

void MeanCollectors::clearChartLists()
{
    chartSystolic.clear();
    chartDiastolic.clear();
    chartPulse.clear();
}

void MeanCollectors::clearPageLists()
{
    pageSystolic.clear();
    pageDiastolic.clear();
    pagePulse.clear();
    // The running sums and the counter are reset together with the lists, so the sums never cover
    // entries that are gone.
    std::fill(std::begin(m_pageSums), std::end(m_pageSums), Real(0));
    m_pageSummed = 0;
}

void MeanCollectors::clearDailyLists()
{
    dailySystolic.clear();
    dailyDiastolic.clear();
    dailyPulse.clear();
}

ChartMeans ComputeChartMeans(const MeanCollectors &c)
{
    ChartMeans m;
    // Fewer than two chart readings give computed false, with zero values and empty texts.
    if (c.chartSystolic.size() < 2)
        return m;
    m.computed = true;
    m.systolic = MeanOf(c.chartSystolic);
    m.diastolic = MeanOf(c.chartDiastolic);
    m.pulse = MeanOf(c.chartPulse);
    m.systolicText = MeanText(m.systolic);
    m.diastolicText = MeanText(m.diastolic);
    m.pulseText = MeanText(m.pulse);
    m.pulsePressureText = PulsePressureMeanText(c.chartSystolic, c.chartDiastolic);
    return m;
}

} // namespace kordavo
