#pragma once
#include <functional>

class QPrinter;
class QWidget;

namespace kordavo {

// Shows the print dialog for `printer`; true when the user confirmed it.
// Tests install a function that sets the printer up (a PDF file, say)
// without showing a dialog.
using PrintDialogRunner = std::function<bool(QPrinter &printer, QWidget *parent)>;

bool runPrintDialog(QPrinter &printer, QWidget *parent);
// An empty function brings back the real dialog.
void setPrintDialogRunner(PrintDialogRunner runner);

} // namespace kordavo
