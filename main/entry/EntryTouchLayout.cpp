#include "entry/EntryTouchLayout.h"

#include <algorithm>

namespace kordavo {
namespace {

constexpr int kGap = 4;            // between the groups, and the buttons' margin
constexpr int kButtonFrameGap = 5; // the leaving buttons' frame below the values
constexpr int kButtonInFrame = 10; // the leaving buttons in their frame
constexpr int kListButtonFrameHeight = 172;
constexpr int kSlotFrameGap = 8;

int bottomOf(const QRect &r)
{
    return r.y() + r.height();
}

int rightOf(const QRect &r)
{
    return r.x() + r.width();
}

} // namespace

ListButtons ListButtonsIn(const QRect &frame, int buttonWidth)
{
    ListButtons b;
    b.takeIn = QRect(frame.x() + 6, frame.y() + 20, buttonWidth, 45);
    b.edit = QRect(b.takeIn.x(), bottomOf(b.takeIn) + 44, buttonWidth, 45);
    return b;
}

EntryTouchLayout TouchLayout(const EntryTouchSizes &s)
{
    EntryTouchLayout l;
    // Centred over the whole screen, unless the weight column would leave
    // it: then as far left as it must go.
    const int columns = s.valueGroup.width() + kGap + s.weightGroup.width();
    const int centred = s.client.width() / 2 - s.listGroupWidth / 2;
    const int left = std::max(0, std::min(centred, s.client.width() - columns - kGap));

    const int keypadRoom = s.keypad.isEmpty() ? 0 : s.keypad.height() + kKeypadFrameAllowance;
    const int listGroupHeight = std::max(kTouchListGroupHeight, keypadRoom);
    l.listGroup = QRect(left, 0, s.listGroupWidth, listGroupHeight);
    l.listHeight = listGroupHeight - kTouchListBelowGroup;
    l.valueGroup = QRect(QPoint(left, bottomOf(l.listGroup)), s.valueGroup);
    l.weightGroup = QRect(QPoint(rightOf(l.valueGroup) + kGap, l.valueGroup.y()), s.weightGroup);

    // The two leaving buttons side by side in their frame, under the values.
    const int frameTop = bottomOf(l.valueGroup) + kButtonFrameGap;
    l.bottomButtonFrame = QRect(left, frameTop, s.listGroupWidth, s.bottomButtonHeight + 2 * kButtonInFrame);
    const int buttonWidth = (s.listGroupWidth - 3 * kGap) / 2;
    l.okButton = QRect(left + kGap, frameTop + kButtonInFrame, buttonWidth, s.bottomButtonHeight);
    l.tableButton =
        QRect(rightOf(l.listGroup) - kGap - buttonWidth, frameTop + kButtonInFrame, buttonWidth, s.bottomButtonHeight);

    // The list buttons in their frame under the weight, the slot boxes'
    // frame under that.
    l.listButtonFrame =
        QRect(l.weightGroup.x(), bottomOf(l.weightGroup) + 4, s.listButtonFrameWidth, kListButtonFrameHeight);
    const ListButtons buttons = ListButtonsIn(l.listButtonFrame, s.listButtonWidth);
    l.takeInButton = buttons.takeIn;
    l.editButton = buttons.edit;
    l.slotFrame = QRect(QPoint(l.weightGroup.x(), bottomOf(l.listButtonFrame) + kSlotFrameGap), s.slotFrame);

    // The scroll box's content fills the dialog, and grows to hold all of
    // it where the screen is too small.
    const int right = std::max({rightOf(l.weightGroup), rightOf(l.listButtonFrame), rightOf(l.slotFrame)});
    const int bottom = std::max(bottomOf(l.bottomButtonFrame), bottomOf(l.slotFrame));
    l.content = s.client.expandedTo(QSize(right + kGap, bottom + kGap));
    return l;
}

} // namespace kordavo
