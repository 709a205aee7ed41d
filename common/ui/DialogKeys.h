#pragma once

class QDialog;

namespace kordavo {

// The dialog stays open when Escape is pressed: it is left through its own
// buttons and close box only. The key is taken where the dialog would take
// it (after its focused control passed it on), so a control that uses
// Escape itself still gets it.
void KeepOpenOnEscape(QDialog &dialog);

} // namespace kordavo
