#pragma once
#include "EntryModel.h"

#include <QDialog>
#include <QList>
#include <functional>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QToolButton;

namespace kordavo {

class FieldKeyFilter;
class TForm_UhrzeitDropdownMemo;
class TSpinButton;
class TSpinEdit;
class TabStopDelegate;

// "Eingabe der Kordavomesswerte": the readings of one month as a list, the
// fields of a new reading, and the commands that take it in, take an entry
// back out, and leave towards the chart or the table. The window shows its
// EntryModel and forwards every action to it.
class TEingabeDlg : public QDialog
{
    Q_OBJECT
public:
    explicit TEingabeDlg(EntryModel &model, QWidget *parent = nullptr);
    ~TEingabeDlg() override;

    EntryModel &model() { return m_model; }

    // Controls, named as the window's design names them.
    QScrollArea *ScrollBox1 = nullptr;
    QWidget *ScrollContent = nullptr;
    QGroupBox *ListGroup = nullptr;
    QGroupBox *UpDownSchalterGroup = nullptr;
    QGroupBox *GewichtGroup = nullptr;
    QLabel *Label4 = nullptr;
    QListWidget *ListBox1 = nullptr;
    QCheckBox *CheckBoxM1 = nullptr;
    QCheckBox *CheckBoxM2 = nullptr;
    QCheckBox *CheckBoxM3 = nullptr;
    QCheckBox *CheckBoxM4 = nullptr;
    QFrame *Bevel1 = nullptr;
    QFrame *Bevel2 = nullptr;
    QFrame *Bevel3 = nullptr;
    QPushButton *BitBtn3 = nullptr;
    QLineEdit *Edit1 = nullptr;
    TSpinButton *SpinButton1 = nullptr;
    QToolButton *SpeedButton1 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label2 = nullptr;
    TSpinEdit *SpinEdit1 = nullptr;
    TSpinEdit *SpinEdit2 = nullptr;
    TSpinEdit *SpinEdit3 = nullptr;
    QLabel *Label1 = nullptr;
    TSpinEdit *SpinEdit4 = nullptr;
    TSpinEdit *SpinEdit5 = nullptr;
    TSpinEdit *SpinEdit6 = nullptr;
    QLabel *GewichtInfoLabel = nullptr;
    QLabel *Label6 = nullptr;
    QLineEdit *GewichtEdit = nullptr;
    TSpinButton *SpinButton2 = nullptr;
    QRadioButton *RadioButton1 = nullptr;
    QRadioButton *RadioButton2 = nullptr;
    QRadioButton *RadioButton3 = nullptr;
    QLabel *Label5 = nullptr;
    QCheckBox *GewichtsEingabeCheckBox = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QPushButton *BitBtn2 = nullptr;
    QPushButton *OKBtn = nullptr;
    QPushButton *BitBtn4 = nullptr;

    // The time presets dialog that the small time button opens.
    TForm_UhrzeitDropdownMemo *UhrzeitDlg = nullptr;

    // The main window's part of leaving the dialog.
    std::function<void()> resetWeightChart;  // weight chart back to its template
    std::function<void()> relayoutMainWindow; // layout and chart title again
    std::function<void()> showTableSoon;      // table caption, ErstelleTabelle, table timer
    // The touch keypad for a field tapped in touch mode.
    std::function<void(QWidget *field)> openTouchKeypad;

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

    // The list's tab stops in pixels (dialog units of the list).
    QList<int> tabStopPixels() const;
    // The list shows and selects its last entry.
    void selectLastEntry();
    // Shows the model's state in the controls.
    void showModel();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    void connectControls();
    // Runs a command and shows a conversion error as its end.
    void guarded(const std::function<void()> &command);
    bool scrollByWheel(QWheelEvent *event);
    void placeListButtons();
    void showList();

    EntryModel &m_model;
    FieldKeyFilter *m_keyFilter = nullptr;
    TabStopDelegate *m_listDelegate = nullptr;
    QList<QWidget *> m_valueFields;
    bool m_showing = false;
    bool m_paintQueued = false;
    bool m_firstPaintDone = false;
};

} // namespace kordavo
