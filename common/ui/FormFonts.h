#pragma once

class QWidget;

namespace kordavo {

// Fonts of a Designer form as the windows show them. A form gives a
// control's type size in pixels as the dynamic property "pixelSize" (the
// form format knows only points), and names the families the windows were
// designed with; those get their shipped fall-back (FamiliesWithFallback),
// so every caption keeps the room it was laid out for.
void ApplyFormFonts(QWidget *form);

} // namespace kordavo
