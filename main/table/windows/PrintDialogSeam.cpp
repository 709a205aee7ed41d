/*
 * Runs the print dialog through a replaceable function: an installed runner gets the printer and
 * parent and decides the result, otherwise a modal QPrintDialog does.
 */
#include "table/windows/PrintDialogSeam.h"

#include <QPrintDialog>
#include <QPrinter>

namespace kordavo {
namespace {
PrintDialogRunner &installed()
{
    static PrintDialogRunner runner;
    return runner;
}
} // namespace

bool runPrintDialog(QPrinter &printer, QWidget *parent)
{
    if (installed())
        return installed()(printer, parent);
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

void setPrintDialogRunner(PrintDialogRunner runner)
{
    installed() = std::move(runner);
}

} // namespace kordavo
