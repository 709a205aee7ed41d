/*
 * Shows a TouchKeypadModel in a non-modal keypad window and turns its controls' events into model
 * calls. Each handler asks the model first. On a failure it shows the message and stops; otherwise
 * it sends each value the model hands back as a handedBack signal and refreshes the controls
 * through showModel. Opening for a new field hands any pending value back before the new field
 * shows. Each paint places the window next to the entry dialog through entryDialogPlacement, and a
 * non-spontaneous hide that is not an "OK" makes the model forget its field.
 */
#include "entry/windows/TTouchEingabeDlg.h"

#include "common/Dialogs.h"
#include "entry/windows/EntryWidgets.h"
#include "common/ui/FormFonts.h"
#include "common/ui/DialogKeys.h"
#include "common/ui/WindowFrame.h"
#include "ui_TTouchEingabeDlg.h"

#include <QHideEvent>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QToolButton>

namespace kordavo {

TTouchEingabeDlg::TTouchEingabeDlg(TouchKeypadModel &model, QWidget *parent)
    : QDialog(parent),
      m_model(model),
      m_ui(std::make_unique<Ui::TTouchEingabeDlg>())
{
    m_ui->setupUi(this);
    // Escape would close the keypad behind the user's back; it stays open
    // until "OK", its close box or another field.
    KeepOpenOnEscape(*this);
    SetFixedFrame(*this, {TitleButtons::CloseBox, WindowKind::ToolPalette, true});
    ApplyFormFonts(this);
    setModal(false);
    QPalette green = m_ui->Edit1->palette();
    green.setColor(QPalette::Text, QColor(0x00, 0x80, 0x00));
    m_ui->Edit1->setPalette(green);
    m_ui->Edit1->installEventFilter(new FieldKeyFilter(this, KeypadKeyDownPasses, KeypadCharacterPasses));
    // The controls without a caption, for assistive technology.
    m_ui->SpinButton1->upButton()->setAccessibleName(QStringLiteral("Wert erhöhen"));
    m_ui->SpinButton1->downButton()->setAccessibleName(QStringLiteral("Wert verringern"));

    connect(m_ui->Button1, &QPushButton::clicked, this, &TTouchEingabeDlg::Button1Click);
    connect(m_ui->SpinButton1, &TSpinButton::upClick, this, &TTouchEingabeDlg::SpinButton1UpClick);
    connect(m_ui->SpinButton1, &TSpinButton::downClick, this, &TTouchEingabeDlg::SpinButton1DownClick);
    connect(m_ui->Edit1, &QLineEdit::textChanged, this, &TTouchEingabeDlg::Edit1Change);
    const QList<QRadioButton *> steps = {m_ui->RadioButton1, m_ui->RadioButton2, m_ui->RadioButton3};
    for (int i = 0; i < steps.size(); ++i) {
        // toggled fires for the button losing the check as well as for the one gaining it; only
        // the gaining one sets the step, so each change reaches the model once, with its index 0,
        // 1 or 2 in the list above.
        connect(steps[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                m_model.setWeightStepIndex(i);
        });
    }
    // The controls start from whatever state the model already holds.
    showModel();
}

TTouchEingabeDlg::~TTouchEingabeDlg() = default;

void TTouchEingabeDlg::showModel()
{
    m_ui->Label1->setText(m_model.prompt());
    m_ui->Label1->move(m_ui->Label1->x(), m_model.promptTop());
    const bool weight = m_model.weightControlsShown();
    for (QWidget *w : {static_cast<QWidget *>(m_ui->GewichtLabel), static_cast<QWidget *>(m_ui->KommaLabel),
                       static_cast<QWidget *>(m_ui->RadioButton1), static_cast<QWidget *>(m_ui->RadioButton2),
                       static_cast<QWidget *>(m_ui->RadioButton3)})
        w->setVisible(weight);
    // The text is set only when it differs, with Edit1's signals blocked, so showModel never feeds
    // Edit1Change back into the model and an unchanged field keeps its cursor.
    if (m_ui->Edit1->text() != m_model.numberText()) {
        const QSignalBlocker block(m_ui->Edit1);
        m_ui->Edit1->setText(m_model.numberText());
    }
}

void TTouchEingabeDlg::handBack(const std::vector<KeypadHandBack> &values)
{
    for (const KeypadHandBack &v : values)
        emit handedBack(v.target, v.text);
}

void TTouchEingabeDlg::openFor(KeypadTarget target, const QString &fieldText)
{
    const TouchKeypadModel::OpenResult r = m_model.openFor(target, fieldText);
    // On failure the keypad hands nothing back and is not shown.
    if (r.failure) {
        ShowMessage(*r.failure);
        return;
    }
    handBack(r.handedBack);
    showModel();
    // Shown without blocking the entry dialog, above every other window.
    show();
    raise();
    FormPaint();
}

void TTouchEingabeDlg::Button1Click()
{
    const TouchKeypadModel::HandBackResult r = m_model.Button1Click();
    if (r.failure) {
        ShowMessage(*r.failure);
        return;
    }
    handBack(r.handedBack);
    // The flag is set only for the length of close(), so hideEvent treats this hide as the "OK"
    // one and keeps the model's state; any later hide forgets the field again.
    m_closingByOk = true;
    close();
    m_closingByOk = false;
}

void TTouchEingabeDlg::SpinButton1UpClick()
{
    if (m_model.SpinButton1UpClick())
        showModel();
}

void TTouchEingabeDlg::SpinButton1DownClick()
{
    if (m_model.SpinButton1DownClick())
        showModel();
}

void TTouchEingabeDlg::Edit1Change()
{
    const TouchKeypadModel::ChangeResult r = m_model.Edit1Change(m_ui->Edit1->text());
    // The model may rewrite the typed text; writing it back with signals blocked keeps this
    // handler from running again on its own change.
    if (r.text != m_ui->Edit1->text()) {
        const QSignalBlocker block(m_ui->Edit1);
        m_ui->Edit1->setText(r.text);
    }
    if (r.failure)
        ShowMessage(*r.failure);
}

void TTouchEingabeDlg::FormPaint()
{
    if (!entryDialogPlacement)
        return;
    KeypadPlacement p = entryDialogPlacement();
    // The placement gets the keypad's current frame width and corner. Since every paint calls
    // this, moving only when the computed corner differs stops a window that already stands right
    // from being moved again.
    p.keypadWidth = frameGeometry().width();
    p.keypadTopLeft = frameGeometry().topLeft();
    const QPoint to = KeypadPosition(p);
    if (to != frameGeometry().topLeft())
        move(to);
}

void TTouchEingabeDlg::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    FormPaint();
}

void TTouchEingabeDlg::closeWithoutHandBack()
{
    // close() on a hidden keypad brings no hide event, so the model is told directly that its
    // field is forgotten.
    if (isVisible())
        close();
    else if (m_model.isOpen())
        m_model.closedWithoutHandBack();
}

void TTouchEingabeDlg::hideEvent(QHideEvent *event)
{
    // However the keypad goes (its close box, the entry dialog closing),
    // only "OK" hands a value back; otherwise the field is forgotten, so
    // that a later "OK" cannot write into it.
    if (!event->spontaneous() && !m_closingByOk && m_model.isOpen())
        m_model.closedWithoutHandBack();
    QDialog::hideEvent(event);
}

} // namespace kordavo
