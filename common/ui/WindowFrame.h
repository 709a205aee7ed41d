#pragma once

class QWidget;

namespace kordavo {

// The frame of a window that keeps its size: a title with the window's
// caption, and either a close box or no title-bar button at all; never a
// minimise or maximise button, never a border to drag. Its size becomes
// fixed at what it is now, so every window manager takes it as one that
// cannot be resized or maximised.
enum class TitleButtons { CloseBox, None };

// What the window is, for the window manager. A menu panel (the big-button
// panels: menus torn off from the menu bar) and a tool palette (the touch
// keypad, a small window that works for another) are declared as such on
// X11, where even window managers that ignore the buttons a window asks for
// (openbox) offer no minimise for them; a dialog stays a dialog.
enum class WindowKind { Dialog, MenuPanel, ToolPalette };

struct FixedFrame {
    TitleButtons buttons = TitleButtons::CloseBox;
    WindowKind kind = WindowKind::Dialog;
    bool staysOnTop = false;
};

void SetFixedFrame(QWidget &window, FixedFrame frame);

} // namespace kordavo
