/*
 * Computes the main window's layout in one function with no widgets: from the parts' visibility,
 * sizes and window state it returns each part's rectangle, the scrolled content size and the outer
 * height. Maximised, the chart fills the scroll box and no height is set. Otherwise the parts
 * stack top to bottom under a fixed-size chart, and outerHeight picks the window's height by the
 * given rule.
 */
#include "windows/MainWindowLayout.h"

#include <algorithm>

namespace kordavo {
namespace {

constexpr int kFullHeight = 795;
constexpr QSize kChartSize(570, 464);
constexpr int kGap = 20;

// Left of a caption centred in the scroll box (each half rounded towards
// zero).
int centredLeft(const QSize &box, const QSize &label)
{
    // For a box 600 wide and a caption 75 wide: 300 - 37 = 263.
    return box.width() / 2 - label.width() / 2;
}

int outerHeight(const MainWindowParts &parts, int weightHeight, int remarksHeight)
{
    const bool weight = parts.weightShown;
    const bool remarks = parts.remarksShown;
    // With both parts shown every rule gives the full height.
    if (weight && remarks)
        return kFullHeight;
    // With only the remarks shown, the weight chart and its gap are taken off under every rule.
    if (remarks)
        return kFullHeight - weightHeight - kGap;
    switch (parts.heightRule) {
    case MainWindowHeight::AtStartup:
        // Neither part at start-up takes off both parts and both gaps.
        return weight ? kFullHeight - remarksHeight - kGap : kFullHeight - weightHeight - remarksHeight - 2 * kGap;
    case MainWindowHeight::AfterResize: return weight ? kFullHeight - 96 : 549;
    case MainWindowHeight::AfterSwitch: return weight ? kFullHeight - remarksHeight - kGap : 549;
    }
    return kFullHeight;
}

} // namespace

MainWindowGeometry LayOutMainWindow(const MainWindowParts &parts)
{
    MainWindowGeometry g;
    const QSize &box = parts.box;
    if (parts.maximised) {
        // The chart fills the scroll box less 4 in width and 24 in height.
        g.chart = QRect(0, 0, box.width() - 4, box.height() - 24);
        g.weightChart = QRect(0, g.chart.height() + kGap, g.chart.width(), parts.weightPictureHeight + 58);
        g.weightLabel = QRect(QPoint(centredLeft(box, parts.weightLabel), g.weightChart.y() - 20), parts.weightLabel);
        // outerHeight is left at 0 here, so the window keeps the screen's height.
        g.legendWidth = box.width() - 4;
        // The remarks are hidden while maximised and stay where they were.
        g.remarks = parts.remarksField;
        g.remarksLabel = QRect(QPoint(centredLeft(box, parts.remarksLabel), g.remarks.y() - parts.remarksLabelGap),
                               parts.remarksLabel);
        g.content =
            QSize(g.chart.width(), parts.weightShown ? g.weightChart.y() + g.weightChart.height() : g.chart.height());
        return g;
    }
    g.chart = QRect(QPoint(0, 0), kChartSize);
    g.legendWidth = g.chart.width();
    g.weightChart = QRect(0, g.chart.height() + kGap, g.chart.width(), parts.weightPictureHeight);
    g.weightLabel = QRect(QPoint(centredLeft(box, parts.weightLabel), g.weightChart.y() - 18), parts.weightLabel);
    // The lowest edge so far; the remarks go kGap below it whether or not the weight chart is
    // shown.
    int bottom = parts.weightShown ? g.weightChart.y() + g.weightChart.height() : g.chart.height();
    g.remarks = QRect(QPoint(parts.remarksField.x(), bottom + kGap), parts.remarksField.size());
    g.remarksLabel =
        QRect(QPoint(centredLeft(box, parts.remarksLabel), g.remarks.y() - parts.remarksLabelGap), parts.remarksLabel);
    if (parts.remarksShown)
        bottom = g.remarks.y() + g.remarks.height();
    // The content is as wide as the wider of the chart and the remarks' right edge, with 4 pixels
    // spare below the lowest shown part.
    g.content = QSize(std::max(g.chart.width(), g.remarks.x() + g.remarks.width()), bottom + 4);
    g.outerHeight = outerHeight(parts, g.weightChart.height(), g.remarks.height());
    return g;
}

} // namespace kordavo
