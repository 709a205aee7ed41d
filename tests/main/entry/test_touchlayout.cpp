// The entry dialog's touch form without its widgets: the arrangement around
// the list on the screens users have, inside the screen, nothing on top of
// anything else, and room for the keypad on the list.
#include "entry/EntryTouchLayout.h"

#include <gtest/gtest.h>

using namespace kordavo;

namespace {

// The sizes of the dialog's form.
EntryTouchSizes formSizes(QSize client)
{
    EntryTouchSizes s;
    s.client = client;
    s.listGroupWidth = 596;
    s.valueGroup = QSize(596, 232);
    s.weightGroup = QSize(304, 160);
    s.listButtonFrameWidth = 304;
    s.slotFrame = QSize(304, 40);
    s.bottomButtonHeight = 52;
    s.listButtonWidth = 288;
    s.keypad = QSize(447, 276);
    return s;
}

struct ScreenCase {
    const char *name;
    QSize client;
    bool centred;
};

class TouchLayoutOn : public ::testing::TestWithParam<ScreenCase>
{
};

TEST_P(TouchLayoutOn, KeepsTheArrangementInsideTheScreenWithNothingOnTopOfAnother)
{
    const ScreenCase &c = GetParam();
    const EntryTouchLayout l = TouchLayout(formSizes(c.client));
    // The list on top, centred where there is room; the values below it,
    // the weight to their right.
    EXPECT_EQ(l.listGroup.top(), 0);
    if (c.centred) {
        EXPECT_EQ(l.listGroup.center().x(), c.client.width() / 2 - 1);
    }
    EXPECT_EQ(l.valueGroup.topLeft(), l.listGroup.bottomLeft() + QPoint(0, 1));
    EXPECT_EQ(l.weightGroup.top(), l.valueGroup.top());
    EXPECT_GT(l.weightGroup.left(), l.valueGroup.right());
    // The two leaving buttons side by side in their frame under the values.
    EXPECT_GT(l.bottomButtonFrame.top(), l.valueGroup.bottom());
    EXPECT_EQ(l.okButton.top(), l.tableButton.top());
    EXPECT_LT(l.okButton.right(), l.tableButton.left());
    EXPECT_TRUE(l.bottomButtonFrame.contains(l.okButton));
    EXPECT_TRUE(l.bottomButtonFrame.contains(l.tableButton));
    // The list buttons in their frame under the weight, the slot boxes under that.
    EXPECT_GT(l.listButtonFrame.top(), l.weightGroup.bottom());
    EXPECT_TRUE(l.listButtonFrame.contains(l.takeInButton));
    EXPECT_TRUE(l.listButtonFrame.contains(l.editButton));
    EXPECT_LT(l.takeInButton.bottom(), l.editButton.top());
    EXPECT_GT(l.slotFrame.top(), l.listButtonFrame.bottom());
    EXPECT_EQ(l.slotFrame.left(), l.weightGroup.left());
    // The keypad, with its title bar, stands on the list group.
    EXPECT_GE(l.listGroup.height(), 276 + kKeypadFrameAllowance);
    EXPECT_EQ(l.listHeight, l.listGroup.height() - kTouchListBelowGroup);

    // Side by side, nothing overlaps; everything lies in the scroll box's
    // content, which is the screen where the screen holds it all.
    const QRect side[] = {l.listGroup,         l.valueGroup,      l.weightGroup,
                          l.bottomButtonFrame, l.listButtonFrame, l.slotFrame};
    for (const QRect &a : side) {
        EXPECT_TRUE(QRect(QPoint(0, 0), l.content).contains(a));
        for (const QRect &b : side) {
            if (&a != &b) {
                EXPECT_FALSE(a.intersects(b));
            }
        }
    }
    if (c.centred) {
        EXPECT_EQ(l.content, c.client);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, TouchLayoutOn,
                         ::testing::Values(ScreenCase{"Screen1280x800", QSize(1280, 775), true},
                                           ScreenCase{"Screen1920x1080", QSize(1920, 1055), true},
                                           // Too narrow to centre the list: the weight column stays on the screen.
                                           ScreenCase{"Screen1024x768", QSize(1024, 743), false},
                                           // Too small for all of it: the scroll box's content grows.
                                           ScreenCase{"Screen800x600", QSize(800, 575), false}),
                         [](const auto &p) { return std::string(p.param.name); });

TEST(TouchLayout, WithoutAKeypadTheListGroupKeepsItsHeight)
{
    EntryTouchSizes s = formSizes(QSize(1280, 775));
    s.keypad = QSize();
    const EntryTouchLayout l = TouchLayout(s);
    EXPECT_EQ(l.listGroup.height(), kTouchListGroupHeight);
    EXPECT_EQ(l.listHeight, 150);
}

TEST(TouchLayout, TheListButtonsStandInTheirFrameWithTheirOwnWidth)
{
    const ListButtons b = ListButtonsIn(QRect(612, 4, 304, 172), 288);
    EXPECT_EQ(b.takeIn, QRect(618, 24, 288, 45));
    EXPECT_EQ(b.edit, QRect(618, 113, 288, 45));
}

} // namespace
