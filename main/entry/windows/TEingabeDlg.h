#pragma once
#include "entry/EntryModel.h"
#include "entry/TouchKeypad.h"

#include <QDialog>
#include <QList>
#include <memory>
#include <type_traits>

namespace Ui {
class TEingabeDlg;
}

namespace kordavo {

class FieldKeyFilter;
class TabStopDelegate;

// "Eingabe der Kordavomesswerte": the readings of one month as a list, the
// fields of a new reading, and the commands that take it in, take an entry
// back out, and leave towards the chart or the table. Its controls are the
// form TEingabeDlg.ui. The window shows its
// EntryModel, forwards every action to it and shows what it reports; what
// lies beyond the dialog (the chart, the table window, the time presets) it
// asks for with a signal.
class TEingabeDlg : public QDialog
{
    Q_OBJECT
public:
    explicit TEingabeDlg(EntryModel &model, QWidget *parent = nullptr);
    ~TEingabeDlg() override;

    EntryModel &model() { return m_model; }

    // Handlers.
    void FormCreate();
    void FormPaint();
    void FormResize();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    // Saves and draws the month; false when that failed (the message was
    // shown), and the dialog then stays open with what it holds.
    bool GrafikZeigen();
    void OKBtnClick();
    void BitBtn4Click();
    void CheckBoxM1Click();
    void CheckBoxM2Click();
    void CheckBoxM3Click();
    void CheckBoxM4Click();
    void GewichtsEingabeCheckBoxClick();
    void SpeedButton1Click();
    void GroupsAusrichtung();
    void ScrollBox1ConstrainedResize();
    void ZeigGewichtInfo();
    // A tap on a field in touch mode.
    void TouchEingabeOeffnen(QWidget *field);
    // The touch keypad hands a value back to the field it edited, as if it
    // had been typed there (the field's rules run on it).
    void takeKeypadValue(KeypadTarget target, const QString &text);
    // Where the dialog and its list group stand, for placing the touch
    // keypad on them.
    KeypadPlacement keypadPlacement() const;
    // The touch keypad's size: the touch form gives the list group room for
    // it, so it hides no field.
    void setKeypadRoom(QSize keypad);

    // The list's tab stops in pixels: where each part of a reading
    // begins, so that every reading fits the list whole.
    QList<int> tabStopPixels() const;
    // The list shows and selects its last entry.
    void selectLastEntry();
    // Shows the model's state in the controls.
    void showModel();

signals:
    // Leaving with "OK / &Grafik zeigen": the weight chart goes back to its
    // template before the month is saved and drawn, and the main window is
    // laid out again afterwards.
    void weightChartResetRequested();
    void mainWindowLayoutRequested();
    // Leaving with "&Tabelle zeigen": the table window is to be shown.
    void tableRequested();
    // The small time button: the time presets dialog.
    void timePresetsRequested();
    // A field tapped in touch mode: the touch keypad edits it, starting
    // from the field's text.
    void touchKeypadRequested(KeypadTarget target, const QString &fieldText);

public:
    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    // In touch mode the dialog fills the screen: maximised, its fixed size
    // given up.
    void takeTouchForm();
    void connectControls();
    bool scrollByWheel(QWheelEvent *event);
    void placeListButtons();
    void showList();

    std::unique_ptr<Ui::TEingabeDlg> ui;
    EntryModel &m_model;
    FieldKeyFilter *m_keyFilter = nullptr;
    FieldKeyFilter *m_weightKeyFilter = nullptr;
    TabStopDelegate *m_listDelegate = nullptr;
    QList<QWidget *> m_valueFields;
    bool m_showing = false;
    bool m_paintQueued = false;
    bool m_firstPaintDone = false;
    QSize m_keypadRoom;
};

} // namespace kordavo
