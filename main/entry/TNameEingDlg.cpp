#include "TNameEingDlg.h"

#include "AppState.h"
#include "MonthCommands.h"
#include "SettingsStore.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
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

TNameEingDlg::TNameEingDlg(AppState &state, QWidget *parent) : QDialog(parent), m_state(state)
{
    setObjectName(QStringLiteral("NameEingDlg"));
    setWindowTitle(QString());
    setFixedSize(322, 173);

    Bevel1 = new QFrame(this);
    Bevel1->setFrameShape(QFrame::Box);
    Bevel1->setFrameShadow(QFrame::Sunken);
    Bevel1->setGeometry(8, 8, 306, 117);
    Label1 = new QLabel(QStringLiteral("Geben Sie Ihren Namen ein:"), this);
    Label1->setGeometry(20, 18, 280, 18);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(20, 40, 280, 24);
    Label2 = new QLabel(QStringLiteral("Der Name, gefolgt von dem aktuellen Monat und Jahr wird "), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(20, 74, 290, 18);
    Label3 = new QLabel(QStringLiteral("für die Kennzeichnung der Tabellen-Dateien benutzt."), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setGeometry(20, 94, 290, 18);
    // Our fonts are wider than the original ones: at 10 pixels the first
    // line of the hint was cut off, so the two lines take the same family
    // one pixel smaller.
    QFont small = Label2->font();
    small.setPixelSize(9);
    Label2->setFont(small);
    Label3->setFont(small);
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    OKBtn->setGeometry(79, 136, 75, 27);
    CancelBtn = new QPushButton(QStringLiteral("Abbrechen"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setAutoDefault(false);
    CancelBtn->setGeometry(168, 136, 75, 27);

    connect(OKBtn, &QPushButton::clicked, this, &TNameEingDlg::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TNameEingDlg::CancelBtnClick);
    terminateProgram = [] { EndProgramNow(); };
    FormCreate();
}

void TNameEingDlg::FormCreate()
{
    Edit1->clear();
    m_state.userName = SettingsStore::Lies_String_aus_Registry(QStringLiteral("BenutzerName"));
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
    Edit1->setFocus();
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
    if (!ConfirmUserName(m_state, Edit1->text(), drawChart))
        return; // the name stays in the field to be changed
    if (startNewMonth)
        startNewMonth();
    accept();
}

void TNameEingDlg::CancelBtnClick()
{
    // Remarks typed but not yet saved would be lost with the program's end;
    // they alone are saved first.
    m_state.savePendingRemarks();
    if (terminateProgram)
        terminateProgram();
}

} // namespace kordavo
