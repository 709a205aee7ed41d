#include "windows/MainWindowLayout.h"

#include <gtest/gtest.h>

using namespace kordavo;

namespace {

// The main window's parts as the form has them: a scroll box 570 wide, a
// weight chart picture 136 high, the remarks field 550 x 76 at the left 10.
MainWindowParts formParts(bool weight, bool remarks, MainWindowHeight rule, int gap = 17)
{
    MainWindowParts parts;
    parts.weightShown = weight;
    parts.remarksShown = remarks;
    parts.box = QSize(570, 552);
    parts.weightPictureHeight = 136;
    parts.remarksField = QRect(10, 461, 550, 76);
    parts.weightLabel = QSize(121, 17);
    parts.remarksLabel = QSize(91, 16);
    parts.remarksLabelGap = gap;
    parts.heightRule = rule;
    return parts;
}

struct LayoutCase {
    const char *name;
    MainWindowParts parts;
    int remarksTop;      // the remarks field's top
    int remarksLabelTop; // its caption's top
    int contentHeight;
    int outerHeight;
};

using H = MainWindowHeight;

} // namespace

// Below the chart: the weight chart 20 down, its caption 18 above it; the
// remarks 20 below what stands above them, their caption 17 above them at
// the start and 15 after a switch of the display boxes; the window's height
// by the rule of the moment.
TEST(MainWindowLayout, PlacesThePartsBelowTheChartAndSizesTheWindow)
{
    const LayoutCase cases[] = {
        {"both at start", formParts(true, true, H::AtStartup), 640, 623, 720, 795},
        {"both after a switch", formParts(true, true, H::AfterSwitch, 15), 640, 625, 720, 795},
        {"remarks only at start", formParts(false, true, H::AtStartup), 484, 467, 564, 795 - 136 - 20},
        {"remarks only after a switch", formParts(false, true, H::AfterSwitch, 15), 484, 469, 564, 795 - 136 - 20},
        {"remarks only after a resize", formParts(false, true, H::AfterResize), 484, 467, 564, 795 - 136 - 20},
        {"weight only at start", formParts(true, false, H::AtStartup), 640, 623, 624, 795 - 76 - 20},
        {"weight only after a resize", formParts(true, false, H::AfterResize), 640, 623, 624, 795 - 96},
        {"weight only after a switch", formParts(true, false, H::AfterSwitch), 640, 623, 624, 795 - 76 - 20},
        {"neither at start", formParts(false, false, H::AtStartup), 484, 467, 468, 795 - 136 - 76 - 40},
        {"neither after a resize", formParts(false, false, H::AfterResize), 484, 467, 468, 549},
        {"neither after a switch", formParts(false, false, H::AfterSwitch), 484, 467, 468, 549},
    };
    for (const LayoutCase &c : cases) {
        SCOPED_TRACE(c.name);
        const MainWindowGeometry g = LayOutMainWindow(c.parts);
        EXPECT_EQ(g.chart, QRect(0, 0, 570, 464));
        EXPECT_EQ(g.legendWidth, 570);
        EXPECT_EQ(g.weightChart, QRect(0, 484, 570, 136));
        EXPECT_EQ(g.weightLabel, QRect(570 / 2 - 121 / 2, 484 - 18, 121, 17));
        EXPECT_EQ(g.remarks, QRect(10, c.remarksTop, 550, 76));
        EXPECT_EQ(g.remarksLabel, QRect(570 / 2 - 91 / 2, c.remarksLabelTop, 91, 16));
        EXPECT_EQ(g.content, QSize(570, c.contentHeight));
        EXPECT_EQ(g.outerHeight, c.outerHeight);
    }
}

// Maximised, the chart fills the scroll box but for 4 by 24 pixels, the
// weight chart is 58 pixels higher than its picture with its caption 20
// above it, the remarks are left where they were, and the window keeps the
// screen's height.
TEST(MainWindowLayout, MaximisedTheChartFillsTheScrollBox)
{
    for (const bool weight : {true, false}) {
        SCOPED_TRACE(weight ? "with the weight chart" : "without the weight chart");
        MainWindowParts parts = formParts(weight, true, H::AfterResize);
        parts.maximised = true;
        parts.box = QSize(1276, 700);
        const MainWindowGeometry g = LayOutMainWindow(parts);
        EXPECT_EQ(g.chart, QRect(0, 0, 1272, 676));
        EXPECT_EQ(g.legendWidth, 1272);
        EXPECT_EQ(g.weightChart, QRect(0, 696, 1272, 136 + 58));
        EXPECT_EQ(g.weightLabel, QRect(1276 / 2 - 121 / 2, 696 - 20, 121, 17));
        EXPECT_EQ(g.remarks, parts.remarksField);
        EXPECT_EQ(g.content, QSize(1272, weight ? 696 + 194 : 676));
        EXPECT_EQ(g.outerHeight, 0);
    }
}

// The captions are centred in the scroll box, each half rounded towards
// zero.
TEST(MainWindowLayout, CaptionsAreCentredWithHalvesRoundedTowardsZero)
{
    MainWindowParts parts = formParts(true, true, H::AfterResize);
    parts.box = QSize(553, 552);
    parts.weightLabel = QSize(120, 17);
    parts.remarksLabel = QSize(93, 16);
    const MainWindowGeometry g = LayOutMainWindow(parts);
    EXPECT_EQ(g.weightLabel.x(), 276 - 60);
    EXPECT_EQ(g.remarksLabel.x(), 276 - 46);
}

// A switch of the display boxes: 795 with both parts, less the hidden one
// with its 20 pixels gap, 549 with neither, whatever the parts' heights.
TEST(MainWindowLayout, AfterASwitchTheHeightFollowsTheVisibleParts)
{
    const auto height = [](bool weight, bool remarks) {
        MainWindowParts parts = formParts(weight, remarks, H::AfterSwitch, 15);
        parts.weightPictureHeight = 130;
        return LayOutMainWindow(parts).outerHeight;
    };
    EXPECT_EQ(height(true, true), 795);
    EXPECT_EQ(height(false, true), 795 - 130 - 20);
    EXPECT_EQ(height(true, false), 795 - 76 - 20);
    EXPECT_EQ(height(false, false), 549);
}
