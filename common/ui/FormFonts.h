#pragma once

class QWidget;

namespace kordavo {

// Fonts of a Designer form as the windows show them. A form gives a
// control's type size in pixels as the dynamic property "pixelSize" (the
// form format knows only points), and names the families the windows were
// designed with. Those that no machine of ours has fall back to a shipped
// face of similar width: "MS Sans Serif" and "Arial Unicode MS" to
// Liberation Sans, so every caption keeps the room it was laid out for.
void ApplyFormFonts(QWidget *form);

} // namespace kordavo
