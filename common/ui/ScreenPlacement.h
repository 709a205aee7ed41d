#pragma once

class QWidget;

namespace kordavo {

// Centres a window on its screen (the primary screen while it has none):
// its outer frame's left is half the screen width minus half the frame
// width, its top half the screen height minus half the frame height (each
// half rounded towards zero). Before the window manager has framed the
// window, its frame is its own geometry.
void CentreOnScreen(QWidget &window);

// The window is centred on its screen every time it is shown: at once, and
// again after its first paint, when the window manager has given it its
// frame.
void KeepCentredOnScreenWhenShown(QWidget &window);

} // namespace kordavo
