#include "MeanCollectors.h"

#include "Convert.h"
#include "Reading.h"

#include <algorithm>
#include <iterator>

namespace kordavo {
namespace {

QString textBetween(const QString &line, const QString &marker)
{
    const qsizetype m = line.indexOf(marker);
    if (m < 0)
        return {};
    const qsizetype from = m + marker.size();
    const qsizetype comma = line.indexOf(u',', from);
    return comma < 0 ? line.mid(from) : line.mid(from, comma - from);
}

} // namespace

QString systolicText(const QString &line)
{
    return textBetween(line, QStringLiteral("s="));
}

QString diastolicText(const QString &line)
{
    return textBetween(line, QStringLiteral("d="));
}

QString pulseText(const QString &line)
{
    return textBetween(line, QStringLiteral("p=")).trimmed();
}

QString dayText(const QString &line)
{
    const qsizetype dot = line.indexOf(u'.');
    if (dot < 0)
        return {};
    return dot < 2 ? line.left(dot) : line.mid(dot - 2, 2);
}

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
    chartSystolic.append(systolicText(line));
    chartDiastolic.append(diastolicText(line));
    chartPulse.append(pulseText(line));
}

void MeanCollectors::ErstelleMonatsMittelwert(const QString &line)
{
    pageSystolicMean.clear();
    pageDiastolicMean.clear();
    pagePulseMean.clear();
    pagePulsePressureMean.clear();
    pageSystolic.append(systolicText(line));
    pageDiastolic.append(diastolicText(line));
    pagePulse.append(pulseText(line));
    if (pageSystolic.isEmpty())
        return;
    const qsizetype n = pageSystolic.size();
    if (m_pageSummed != n - 1 || pageDiastolic.size() != n || pagePulse.size() != n) {
        // The lists were changed from outside: every list is summed anew.
        pageSystolicMean = MeanText(MeanOf(pageSystolic));
        pageDiastolicMean = MeanText(MeanOf(pageDiastolic));
        pagePulseMean = MeanText(MeanOf(pagePulse));
        pagePulsePressureMean = PulsePressureMeanText(pageSystolic, pageDiastolic);
        m_pageSummed = 0;
        std::fill(std::begin(m_pageSums), std::end(m_pageSums), Real(0));
        if (pageDiastolic.size() != n || pagePulse.size() != n)
            return;
        for (qsizetype i = 0; i < n; ++i)
            addToPageSums(StrToFloat(pageSystolic.at(i)), StrToFloat(pageDiastolic.at(i)),
                          StrToFloat(pagePulse.at(i)));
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
    const QString day = dayText(line) + u'_';
    dailySystolic.append(day + systolicText(line));
    dailyDiastolic.append(day + diastolicText(line));
    dailyPulse.append(day + pulseText(line));
}

void MeanCollectors::ErstelleGewichtsListe(const QString &line)
{
    const ParsedReading r = ParseReadingLine(line);
    if (r.weight <= 0)
        return;
    const auto kg = static_cast<long long>(RoundToDigits(r.weight, 0));
    weightList.append(QString::number(dayX(r.day) + slotOffset(r.slot)) + u' '
                      + QString::number(kg));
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
