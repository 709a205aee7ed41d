#include "export/windows/TBildspeichernForm.h"

#include "ui_TBildspeichernForm.h"

#include "common/ui/ScreenPlacement.h"
#include "common/ui/WindowFrame.h"

#include <QCloseEvent>

namespace kordavo {

TBildspeichernForm::TBildspeichernForm(QWidget *parent)
    : QDialog(parent),
      ui(std::make_unique<Ui::TBildspeichernForm>())
{
    ui->setupUi(this);
    // A dialog frame without buttons in its title bar, always on top.
    SetFixedFrame(*this, {TitleButtons::None, WindowKind::Dialog, true});
    KeepCentredOnScreenWhenShown(*this);
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &TBildspeichernForm::Timer1Timer);
}

TBildspeichernForm::~TBildspeichernForm() = default;

void TBildspeichernForm::begin(const QString &caption, const QString &text, int seconds)
{
    setWindowTitle(caption);
    m_text = text;
    // The field breaks its lines at "\n".
    ui->Memo1->setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    m_countdown = seconds;
    ui->Label1->setText(QStringLiteral("-"));
    m_timer.start();
    show();
}

void TBildspeichernForm::reject()
{
    // Escape would hide the window while the export goes on counting.
    if (!m_timer.isActive())
        QDialog::reject();
}

void TBildspeichernForm::closeEvent(QCloseEvent *event)
{
    if (m_timer.isActive())
        event->ignore();
    else
        QDialog::closeEvent(event);
}

void TBildspeichernForm::finish()
{
    m_timer.stop();
    hide();
}

QString TBildspeichernForm::text() const
{
    return m_text;
}

QString TBildspeichernForm::countdownText() const
{
    return ui->Label1->text();
}

void TBildspeichernForm::Timer1Timer()
{
    --m_countdown;
    ui->Label1->setText(QString::number(m_countdown));
}

} // namespace kordavo
