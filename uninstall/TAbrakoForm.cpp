/*
 * Hands the window's arguments and pause object to FangAn, which reports busy through the
 * callback; afterwards the window either ends the event loop with the result's exit code or shows
 * a non-empty message as an error.
 */
#include "uninstall/TAbrakoForm.h"

#include "uninstall/Abrako.h"
#include "common/Dialogs.h"
#include "common/MachPause.h"
#include "common/ui/WindowRole.h"
#include "ui_TAbrakoForm.h"

#include <QApplication>

namespace kordavo {

TAbrakoForm::TAbrakoForm(QStringList arguments, QWidget *parent)
    : QWidget(parent),
      MachPause1(new TMachPause(this)),
      m_ui(std::make_unique<Ui::TAbrakoForm>()),
      m_arguments(std::move(arguments))
{
    AnnounceAsWindow();
    m_ui->setupUi(this);
    MachPause1->setObjectName(QStringLiteral("MachPause1"));
    MachPause1->setInterval(1000);
}

TAbrakoForm::~TAbrakoForm() = default;

QLabel *TAbrakoForm::Label1() const
{
    return m_ui->Label1;
}

void TAbrakoForm::FangAn()
{
    // Busy sets both this widget's cursor and an application-wide override; not busy undoes them
    // in the reverse order.
    const FangAnResult result = kordavo::FangAn(m_arguments, *MachPause1, [this](bool busy) {
        if (busy) {
            setCursor(Qt::WaitCursor);
            QApplication::setOverrideCursor(Qt::WaitCursor);
        } else {
            QApplication::restoreOverrideCursor();
            unsetCursor();
        }
    });
    if (result.endProgram) {
        // This ends the loop started by app.exec in main, so the code becomes the process's exit
        // status.
        QCoreApplication::exit(result.exitCode);
        return;
    }
    if (!result.message.isEmpty())
        MessageDlg(result.message, MsgType::Error);
}

} // namespace kordavo
