#pragma once
#include <QRect>
#include <QSize>

namespace kordavo {

// The entry dialog's touch form: the dialog fills the screen and its groups
// are arranged around the list, which stands centred on top. Below the list
// go the value fields, to their right the weight; the two leaving buttons
// stand side by side under the values, the two list buttons under the
// weight, the slot boxes under those. The arrangement depends only on the
// sizes given, so every paint gives the same result; it keeps every control
// inside the dialog (centred where the screen is wide enough, moved left
// where it is not) and lets no two of them overlap.
//
// The list group is high enough for the touch keypad to stand on it, so the
// keypad hides the list while a value is edited and never a field or a
// button that the user taps next.
struct EntryTouchSizes {
    QSize client;           // the dialog's client area, filling the screen
    int listGroupWidth = 0; // the group boxes keep their widths
    QSize valueGroup;
    QSize weightGroup;
    int listButtonFrameWidth = 0;
    QSize slotFrame;
    int bottomButtonHeight = 0; // "OK / &Grafik zeigen", "&Tabelle zeigen"
    int listButtonWidth = 0;    // "In Liste &aufnehmen", "Eintrag &bearbeiten"
    QSize keypad;               // the touch keypad's client area (none: no keypad)
};

struct EntryTouchLayout {
    QSize content; // the scroll box's content: the client or more
    QRect listGroup;
    int listHeight = 0;
    QRect valueGroup;
    QRect weightGroup;
    QRect bottomButtonFrame; // Bevel1
    QRect okButton;
    QRect tableButton;
    QRect listButtonFrame; // Bevel3
    QRect takeInButton;    // "In Liste &aufnehmen"
    QRect editButton;      // "Eintrag &bearbeiten"
    QRect slotFrame;       // Bevel2, the slot boxes move with it
};

// The list group's least height in the touch form; it grows to hold the
// keypad.
inline constexpr int kTouchListGroupHeight = 200;
// The list is this much lower than its group.
inline constexpr int kTouchListBelowGroup = 50;

// Room the window manager's title bar and border take around the keypad's
// client area; the list group leaves this much more room for it.
inline constexpr int kKeypadFrameAllowance = 40;

EntryTouchLayout TouchLayout(const EntryTouchSizes &s);

// The list buttons in their frame (Bevel3), in both forms: 20 pixels below
// its top and 6 right of its left edge, 45 high and 44 apart, with their
// own width.
struct ListButtons {
    QRect takeIn;
    QRect edit;
};
ListButtons ListButtonsIn(const QRect &frame, int buttonWidth);

} // namespace kordavo
