#pragma once
#include "common/Numbers.h"

#include <QString>
#include <QStringList>

namespace kordavo {

// The lists that the month's reading lines are collected into while a month
// is drawn, and the monthly means computed from them.
struct MeanCollectors {
    // Chart lists: the value texts as they stand in the line.
    QStringList chartSystolic, chartDiastolic, chartPulse;
    // Page lists and the page mean texts (recomputed after every line).
    QStringList pageSystolic, pageDiastolic, pagePulse;
    QString pageSystolicMean, pageDiastolicMean, pagePulseMean, pagePulsePressureMean;
    // Daily lists: day digits + "_" + value ("05_132").
    QStringList dailySystolic, dailyDiastolic, dailyPulse;
    // Weight list: x + " " + whole kilograms.
    QStringList weightList;

    // Chart collector.
    void EstelleMonatsMittelw_Zahlenausgabe(const QString &line);
    // Page collector.
    void ErstelleMonatsMittelwert(const QString &line);
    // Daily collector.
    void ErstelleTagesMittelwert(const QString &line);
    // Weight collector: appends "x kg" when the line's weight is above 0.
    void ErstelleGewichtsListe(const QString &line);

    void clearChartLists();
    void clearPageLists();
    void clearDailyLists();

private:
    // Running sums of the page lists, so each line costs the same however
    // long the month is: they hold the first pageSummed entries of each
    // list. Lists changed from outside are summed again from the start.
    Real m_pageSums[4] = {0, 0, 0, 0}; // systolic, diastolic, pulse, pulse pressure
    qsizetype m_pageSummed = 0;
    void addToPageSums(Real systolic, Real diastolic, Real pulse);
};

// The values of a line as the collectors take them (texts, untrimmed for
// systolic and diastolic, trimmed for the pulse).
QString systolicText(const QString &line);
QString diastolicText(const QString &line);
QString pulseText(const QString &line);
// The two characters in front of the line's first ".".
QString dayText(const QString &line);

// Sum of the entries as decimal numbers divided by their count, in extended
// precision. Throws ConversionError for an entry that is not a number.
Real MeanOf(const QStringList &values);
// The mean as text: two decimals, decimal comma ("135,00").
QString MeanText(Real mean);
// Mean of systolic minus diastolic; empty text when the lists differ in length
// or are empty.
QString PulsePressureMeanText(const QStringList &systolic, const QStringList &diastolic);

// The monthly means of the chart, computed only from at least two readings.
struct ChartMeans {
    bool computed = false;
    QString systolicText, diastolicText, pulseText, pulsePressureText;
    Real systolic = 0, diastolic = 0, pulse = 0;
};
ChartMeans ComputeChartMeans(const MeanCollectors &c);

} // namespace kordavo
