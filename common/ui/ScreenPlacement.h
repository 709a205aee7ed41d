#pragma once

#include <Qt>

class QWidget;

namespace kordavo {

// Centres a window on its screen (the primary screen while it has none) in
// the directions asked for: its outer frame's left is half the screen width
// minus half the frame width, its top half the screen height minus half the
// frame height (each half rounded towards zero). Before the window manager
// has framed the window, its frame is its own geometry. A maximised or
// full-screen window, and one that stands there already, is not moved.
// The one way every window is centred.
void CentreOnScreen(QWidget &window, Qt::Orientations directions = Qt::Horizontal | Qt::Vertical);

// The window is centred on its screen every time it is shown: at once, and
// again after its first paint, when the window manager has given it its
// frame.
void KeepCentredOnScreenWhenShown(QWidget &window);

// Brings the program to the front, as when the user clicked it: the main
// window (when there is one and it is shown; from the task bar when it was
// minimised) and, above it, a modal dialog that is open.
void BringProgramToFront(QWidget *mainWindow);

} // namespace kordavo
