#include "entry/windows/TNameEingDlg.h"

#include "ui_TNameEingDlg.h"

#include "app/AppState.h"
#include "common/ui/ScreenPlacement.h"
#include "common/Settings.h"
#include "entry/UserName.h"
#include "common/ui/WindowFrame.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

namespace kordavo {

void EndProgramNow()
{
    std::fflush(nullptr);
    std::_Exit(0);
}

TNameEingDlg::TNameEingDlg(AppState &state, Settings &settings, QWidget *parent)
    : QDialog(parent),
      ui(std::make_unique<Ui::TNameEingDlg>()),
      m_state(state),
      m_settings(settings)
{
    ui->setupUi(this);
    SetFixedFrame(*this, {});
    KeepCentredOnScreenWhenShown(*this);
    // Pixel sizes: a form file holds point sizes only. Our fonts are wider
    // than the original ones: at 10 pixels the first line of the hint was
    // cut off, so the two lines take the same family one pixel smaller.
    QFont small = ui->Label2->font();
    small.setPixelSize(9);
    ui->Label2->setFont(small);
    ui->Label3->setFont(small);

    connect(ui->OKBtn, &QPushButton::clicked, this, &TNameEingDlg::OKBtnClick);
    connect(ui->CancelBtn, &QPushButton::clicked, this, &TNameEingDlg::CancelBtnClick);
    terminateProgram = [] { EndProgramNow(); };
    FormCreate();
}

TNameEingDlg::~TNameEingDlg() = default;

void TNameEingDlg::FormCreate()
{
    ui->Edit1->clear();
    m_state.setUserName(m_settings.text(setting::BenutzerName));
}

void TNameEingDlg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    QTimer::singleShot(0, this, [this] {
        if (isVisible())
            FormPaint();
    });
}

void TNameEingDlg::FormPaint()
{
    ui->Edit1->setFocus();
}

void TNameEingDlg::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        CancelBtnClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TNameEingDlg::OKBtnClick()
{
    const Result<QString> confirmed = ConfirmUserName(m_settings, m_state, ui->Edit1->text());
    if (!ShowOutcome(confirmed))
        return; // the name stays in the field to be changed
    emit userNameConfirmed(m_state.userName());
    if (!confirmed.value().isEmpty())
        emit drawChartRequested(confirmed.value());
    emit newMonthRequested();
    accept();
}

void TNameEingDlg::CancelBtnClick()
{
    // Remarks typed but not yet saved would be lost with the program's end;
    // they alone are saved first.
    ShowOutcome(m_state.savePendingRemarks());
    if (terminateProgram)
        terminateProgram();
}

} // namespace kordavo
