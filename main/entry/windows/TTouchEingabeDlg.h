#pragma once
#include "entry/TouchKeypad.h"

#include <QDialog>
#include <functional>
#include <memory>

namespace Ui {
class TTouchEingabeDlg;
}

namespace kordavo {

// The touch keypad: a small window above all others with one big number
// field, a large up/down pair and "OK". It edits one field of the entry
// dialog at a time without blocking it, and hands the value back to that
// field (handedBack). Closing it with the close box, or with the entry
// dialog, hands nothing back and forgets the field; Escape does not close it.
class TTouchEingabeDlg : public QDialog
{
    Q_OBJECT
public:
    explicit TTouchEingabeDlg(TouchKeypadModel &model, QWidget *parent = nullptr);
    ~TTouchEingabeDlg() override;

    TouchKeypadModel &model() { return m_model; }

    // A field of the entry dialog was tapped: a pending value goes back
    // first, then the keypad shows for the new field.
    void openFor(KeypadTarget target, const QString &fieldText);

    // The entry dialog closed: the keypad closes with it, handing nothing
    // back, so that no later "OK" writes into a dialog that is gone.
    void closeWithoutHandBack();

    // Handlers.
    void Button1Click();
    void SpinButton1UpClick();
    void SpinButton1DownClick();
    void Edit1Change();

    // The controls take the model's state.
    void showModel();

    // Where the entry dialog stands, for placing the keypad next to it when
    // it paints (a strategy set by the program, which knows both windows).
    std::function<KeypadPlacement()> entryDialogPlacement;

signals:
    void handedBack(KeypadTarget target, const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void handBack(const std::vector<KeypadHandBack> &values);
    void FormPaint();

    TouchKeypadModel &m_model;
    std::unique_ptr<Ui::TTouchEingabeDlg> m_ui;
    bool m_closingByOk = false;
    bool m_showing = false;
};

} // namespace kordavo
