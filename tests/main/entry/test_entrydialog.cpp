/*
 * Tests for the measurement entry dialog TEingabeDlg. Each test builds a fresh Dialog fixture,
 * which wires application state, an entry model and the dialog together, and finds controls by
 * object name. The tests cover initial captions and ranges, key filtering, the rules a field
 * applies when it is left, the stepper buttons, the slot check boxes, list selection on each
 * showing, and the touch-mode layout. Chart requests from the model are recorded and reload the
 * entry list from the named file, so the state reflects them. Tests that move focus first show the
 * dialog and make it the active window, because Qt only moves focus inside an active window.
 */
#include "EntryFixture.h"
#include "entry/windows/EntryWidgets.h"
#include "support/FindControl.h"
#include "support/QtPrinters.h"
#include "entry/windows/TEingabeDlg.h"
#include "support/TestSettings.h"
#include "support/WidgetHelpers.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <algorithm>
#include <gtest/gtest.h>
#include <optional>

using namespace kordavo;
using test::retype;

namespace {

// Members are built in declaration order, so state exists before the model that uses it, and the
// model before the dialog that takes it.
struct Dialog {
    test::EntryEnv env;
    // Holds the entry list, slot flags, mean weight and settings that the tests read and change
    // directly.
    AppState state;
    EntryModel model{state, test::storedSettings()};
    TEingabeDlg dlg{model};
    // Every file path passed to drawChartRequested, in request order.
    QStringList drawn;

    Dialog()
    {
        // Runs in the constructor body, so it fills the state only after the model and dialog
        // already exist.
        env.fill(state);
        // The lambda captures this. The connection belongs to the member model, so it cannot
        // outlive the fixture. Each request both logs the path and replaces the entry list with
        // that file's display lines.
        QObject::connect(&model, &EntryModel::drawChartRequested, [this](const QString &p) {
            drawn << p;
            state.setEntryList(test::displayLinesOfFile(p));
        });
    }

    // The dialog's control of that object name.
    template <typename T>
    T *control(const char *name)
    {
        // Looks the control up under the dialog, so controls nested in the scroll area are found
        // too.
        return test::control<T>(&dlg, name);
    }
};

} // namespace

// Checks the dialog as first built, before any input.
TEST(EntryDialog, ControlsCaptionsRangesAndInitialValues)
{
    Dialog d;
    TEingabeDlg &w = d.dlg;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Eingabe der Kordavomesswerte"));
    // The designed size; the touch-mode test treats a width above 924 as proof that the dialog
    // grew.
    EXPECT_EQ(w.size(), QSize(924, 651));
    EXPECT_EQ(d.control<QLabel>("Label4")->text(), QStringLiteral("----"));
    EXPECT_EQ(d.control<QPushButton>("BitBtn1")->text(), QStringLiteral("In Liste &aufnehmen"));
    EXPECT_EQ(d.control<QPushButton>("BitBtn2")->text(), QStringLiteral("Eintrag &bearbeiten"));
    EXPECT_EQ(d.control<QPushButton>("OKBtn")->text(), QStringLiteral("OK / &Grafik zeigen"));
    EXPECT_TRUE(d.control<QPushButton>("OKBtn")->isDefault());
    EXPECT_EQ(d.control<QPushButton>("BitBtn4")->text(), QStringLiteral("&Tabelle zeigen"));
    EXPECT_EQ(d.control<QPushButton>("BitBtn3")->text(), QStringLiteral("Morgens"));
    EXPECT_EQ(d.control<QLineEdit>("Edit1")->text(), QStringLiteral("07:00"));
    EXPECT_EQ(d.control<QToolButton>("SpeedButton1")->toolTip(), QStringLiteral("Auswahl einer Uhrzeit"));
    // The form's placeholder "Label3" never shows; the commands that open
    // the dialog write today's date there.
    EXPECT_EQ(d.control<QLabel>("Label3")->text(), QString());
    EXPECT_EQ(d.control<QLabel>("Label2")->text(), QStringLiteral("Tag               Monat             Jahr"));
    EXPECT_EQ(d.control<QLabel>("Label1")->text(), QStringLiteral("systolisch      diastolisch      Puls/Minute"));
    EXPECT_EQ(d.control<QLabel>("Label6")->text(), QStringLiteral("Gewicht:               Ganze Kilo , Zehntel"));
    EXPECT_EQ(d.control<QLabel>("Label5")->text(), QStringLiteral(","));
    EXPECT_EQ(d.control<QLineEdit>("GewichtEdit")->text(), QStringLiteral("70,5"));
    EXPECT_TRUE(d.control<QLabel>("GewichtInfoLabel")->text().isEmpty());
    EXPECT_EQ(d.control<QCheckBox>("GewichtsEingabeCheckBox")->text(), QStringLiteral("Das Gewicht eingeben"));
    EXPECT_FALSE(d.control<QCheckBox>("GewichtsEingabeCheckBox")->isChecked());
    EXPECT_FALSE(d.control<QLineEdit>("GewichtEdit")->isEnabled());
    EXPECT_TRUE(d.control<QRadioButton>("RadioButton1")->isChecked());
    EXPECT_EQ(d.control<QRadioButton>("RadioButton1")->toolTip(), QStringLiteral("Ganzzahl vor dem Komma"));
    EXPECT_EQ(d.control<QRadioButton>("RadioButton2")->toolTip(), QStringLiteral("1.Stelle nach dem Komma"));
    EXPECT_EQ(d.control<QRadioButton>("RadioButton3")->toolTip(), QStringLiteral("2.Stelle nach dem Komma"));

    // One row per spin field: the control, its initial text and its allowed range. For example,
    // the year field starts at "1998" within 1900..9999.
    struct Spin {
        TSpinEdit *spin;
        const char *text;
        int min, max;
    };
    const Spin spins[] = {
        {d.control<TSpinEdit>("SpinEdit1"), "31", 1, 31},        {d.control<TSpinEdit>("SpinEdit2"), "12", 1, 12},
        {d.control<TSpinEdit>("SpinEdit3"), "1998", 1900, 9999}, {d.control<TSpinEdit>("SpinEdit4"), "140", 0, 280},
        {d.control<TSpinEdit>("SpinEdit5"), "90", 0, 280},       {d.control<TSpinEdit>("SpinEdit6"), "70", 0, 280}};
    for (const Spin &s : spins) {
        EXPECT_EQ(s.spin->text(), QString::fromLatin1(s.text));
        EXPECT_EQ(s.spin->minValue(), s.min);
        EXPECT_EQ(s.spin->maxValue(), s.max);
        // All six spin fields share 24-pixel bold dark-green text.
        EXPECT_EQ(s.spin->font().pixelSize(), 24);
        EXPECT_TRUE(s.spin->font().bold());
        EXPECT_EQ(s.spin->palette().color(QPalette::Text), QColor(0, 0x80, 0));
    }
    EXPECT_EQ(d.control<TSpinEdit>("SpinEdit4")->toolTip(),
              QStringLiteral("Geben sie hier den systolischen (oberen) Kordavomeßwert ein."));
    EXPECT_EQ(d.control<TSpinEdit>("SpinEdit5")->toolTip(),
              QStringLiteral("Geben sie hier den diastolischen Kordavomeßwert ein."));
    EXPECT_EQ(d.control<TSpinEdit>("SpinEdit6")->toolTip(),
              QStringLiteral("Geben Sie hier den Pulsschlag pro Minute ein."));

    // The four measurement-slot boxes, in order M1 to M4, paired by index with their tooltips
    // below.
    const QList<QCheckBox *> boxes = {d.control<QCheckBox>("CheckBoxM1"), d.control<QCheckBox>("CheckBoxM2"),
                                      d.control<QCheckBox>("CheckBoxM3"), d.control<QCheckBox>("CheckBoxM4")};
    const QStringList hints = {QStringLiteral("Messung 1 am Morgen"), QStringLiteral("Messung 2"),
                               QStringLiteral("Messung 3"), QStringLiteral("Messung 4 am Abend")};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(boxes[i]->text(), QStringLiteral("M%1").arg(i + 1));
        EXPECT_TRUE(boxes[i]->isChecked());
        EXPECT_EQ(boxes[i]->toolTip(), hints[i]);
        // Right-to-left layout puts each box's check indicator to the right of its caption.
        EXPECT_EQ(boxes[i]->layoutDirection(), Qt::RightToLeft);
    }
    EXPECT_EQ(d.control<QLabel>("Label4")->font().pixelSize(), 13);
    EXPECT_EQ(d.control<QListWidget>("ListBox1")->font().pixelSize(), 12);
    EXPECT_EQ(d.control<QPushButton>("OKBtn")->font().pixelSize(), 15);
    EXPECT_EQ(d.control<QPushButton>("BitBtn1")->font().pixelSize(), 13);
    // The list buttons lie on the dialog, everything else in the scroll box.
    EXPECT_EQ(d.control<QPushButton>("BitBtn1")->parentWidget(), &w);
    EXPECT_EQ(d.control<QPushButton>("BitBtn2")->parentWidget(), &w);
    // isAncestorOf accepts any depth, so OKBtn may sit in a nested widget inside ScrollContent.
    EXPECT_TRUE(d.control<QWidget>("ScrollContent")->isAncestorOf(d.control<QPushButton>("OKBtn")));
    // The parts of a reading begin at stops that rise.
    const QList<int> stops = w.tabStopPixels();
    ASSERT_EQ(stops.size(), 6);
    // std::is_sorted also accepts equal neighbours, so this checks that the stops never fall.
    EXPECT_TRUE(std::is_sorted(stops.begin(), stops.end()));
    EXPECT_GT(stops.first(), 0);
}

TEST(EntryDialog, KeyFiltersLetOnlyDigitsPointAndEditingKeysThrough)
{
    Dialog d;
    d.dlg.show();
    // Builds a bare key press without modifiers; only the key code and its text reach the filter.
    auto key = [](int k, const QString &text) { return QKeyEvent(QEvent::KeyPress, k, Qt::NoModifier, text); };
    // Keys the filter must pass: a digit, the point, Return, and the editing and movement keys.
    for (const auto &[k, text] :
         std::initializer_list<std::pair<int, QString>>{{Qt::Key_5, QStringLiteral("5")},
                                                        {Qt::Key_Period, QStringLiteral(".")},
                                                        {Qt::Key_Backspace, QString()},
                                                        {Qt::Key_Tab, QString()},
                                                        {Qt::Key_Left, QString()},
                                                        {Qt::Key_Right, QString()},
                                                        {Qt::Key_Delete, QString()},
                                                        {Qt::Key_Return, QStringLiteral("\r")}}) {
        const QKeyEvent e = key(k, text);
        // Streaming k names the failing key code in the test output.
        EXPECT_FALSE(FieldKeyFilter::discards(&e)) << k;
    }
    // Keys the filter must drop. The comma is among them, yet the weight test shows its field
    // still takes a typed comma.
    for (const auto &[k, text] : std::initializer_list<std::pair<int, QString>>{{Qt::Key_A, QStringLiteral("a")},
                                                                                {Qt::Key_Colon, QStringLiteral(":")},
                                                                                {Qt::Key_Comma, QStringLiteral(",")},
                                                                                {Qt::Key_Up, QString()},
                                                                                {Qt::Key_Home, QString()},
                                                                                {Qt::Key_Space, QStringLiteral(" ")}}) {
        const QKeyEvent e = key(k, text);
        EXPECT_TRUE(FieldKeyFilter::discards(&e)) << k;
    }

    // Typed into the real fields: what is typed stands until the field is
    // left.
    retype(d.control<TSpinEdit>("SpinEdit1"), QStringLiteral("5"));
    EXPECT_EQ(d.control<TSpinEdit>("SpinEdit1")->text(), QStringLiteral("5"));
    // While the field keeps focus, the model holds the day exactly as typed, unpadded. Padding to
    // "05" happens only when the field is left.
    EXPECT_EQ(d.model.fields().day, QStringLiteral("5"));
    d.control<TSpinEdit>("SpinEdit1")->selectAll();
    QTest::keyClick(d.control<TSpinEdit>("SpinEdit1"), Qt::Key_Delete);
    // Emptying the field does not run its rule, because focus stays in it.
    EXPECT_EQ(d.control<TSpinEdit>("SpinEdit1")->text(), QString());
    retype(d.control<TSpinEdit>("SpinEdit4"), QStringLiteral("1a3x2"));
    // The letters in "1a3x2" are dropped, leaving "132" in place of the initial "140".
    EXPECT_EQ(d.control<TSpinEdit>("SpinEdit4")->text(), QStringLiteral("132"));
    QTest::keyClick(d.control<TSpinEdit>("SpinEdit4"), Qt::Key_Up); // the arrow keys do not step
    EXPECT_EQ(d.control<TSpinEdit>("SpinEdit4")->text(), QStringLiteral("132"));
    retype(d.control<QLineEdit>("Edit1"), QStringLiteral("07:45"));
    // The colon is filtered in the time field too, so "07:45" is stored as "0745".
    EXPECT_EQ(d.control<QLineEdit>("Edit1")->text(), QStringLiteral("0745"));
    retype(d.control<TSpinEdit>("SpinEdit3"), QStringLiteral("2"));
    EXPECT_EQ(d.control<TSpinEdit>("SpinEdit3")->text(), QStringLiteral("2"));
    // The model follows each keystroke, so a one-digit year is not yet raised to 1900.
    EXPECT_EQ(d.model.yearText(), QStringLiteral("2"));
    QTest::keyClicks(d.control<TSpinEdit>("SpinEdit3"), QStringLiteral("025"));
    // Typing "025" after "2" gives "2025"; the model's year text tracks the field's full text.
    EXPECT_EQ(d.model.yearText(), QStringLiteral("2025"));
}

// The weight takes the decimal comma, typed as "," or as "."; an emptied
// weight is typed anew before its rule runs.
TEST(EntryDialog, TheWeightIsTypedWithItsCommaAndRuledWhenLeft)
{
    Dialog d;
    d.dlg.show();
    QApplication::setActiveWindow(&d.dlg);
    auto *weight = d.control<QLineEdit>("GewichtEdit");
    // The weight box starts unchecked with the edit disabled, so it must be switched on before
    // typing.
    d.control<QCheckBox>("GewichtsEingabeCheckBox")->click();
    weight->setFocus();
    weight->selectAll();
    QTest::keyClick(weight, Qt::Key_Backspace);
    EXPECT_EQ(weight->text(), QString());
    QTest::keyClicks(weight, QStringLiteral("71,5"));
    EXPECT_EQ(weight->text(), QStringLiteral("71,5"));
    EXPECT_EQ(d.model.fields().weight, QStringLiteral("71,5"));
    weight->selectAll();
    // The text is typed over the selection, and the point arrives as a comma: "72.4" becomes
    // "72,4".
    QTest::keyClicks(weight, QStringLiteral("72.4"));
    EXPECT_EQ(weight->text(), QStringLiteral("72,4"));
    // Leaving the field with a valid weight keeps both the text and the model's value.
    d.control<TSpinEdit>("SpinEdit1")->setFocus();
    EXPECT_EQ(weight->text(), QStringLiteral("72,4"));
    EXPECT_EQ(d.model.fields().weight, QStringLiteral("72,4"));
    weight->setFocus();
    weight->selectAll();
    QTest::keyClick(weight, Qt::Key_Delete);
    EXPECT_EQ(weight->text(), QString());
    d.control<TSpinEdit>("SpinEdit1")->setFocus();
    // An emptied weight becomes "1" once it is left, and no message is raised (next check).
    EXPECT_EQ(weight->text(), QStringLiteral("1"));
    // On failure, prints every message text joined by '|'.
    EXPECT_TRUE(d.env.dialogs.messages().isEmpty()) << d.env.dialogs.texts().join(u'|').toStdString();
}

TEST(EntryDialog, ASpinFieldOutOfRangeComesToItsLimitWhenLeft)
{
    Dialog d;
    d.dlg.show();
    QApplication::setActiveWindow(&d.dlg);
    // The rule of a field runs when it is left, then the number comes into
    // the range: a day of 45 becomes 31, a five-digit year 1900.
    struct Case {
        // The field's object name, the text typed, the text while focus stays, and the text after
        // the field is left.
        const char *field, *typed, *whileTyping, *left;
    };
    // Worked cases: a day of 5 is padded to "05", and 45 drops to the maximum 31. A year of 202
    // rises to 1900, and 99999 also becomes 1900 rather than 9999. A systolic value of 999 drops
    // to 280.
    const Case cases[] = {
        {"SpinEdit1", "45", "45", "31"},         {"SpinEdit1", "12", "12", "12"},
        {"SpinEdit1", "5", "5", "05"},           {"SpinEdit2", "3", "3", "03"},
        {"SpinEdit3", "2025", "2025", "2025"},   {"SpinEdit3", "202", "202", "1900"},
        {"SpinEdit3", "99999", "99999", "1900"}, {"SpinEdit4", "999", "999", "280"},
    };
    for (const Case &c : cases) {
        auto *spin = d.control<TSpinEdit>(c.field);
        retype(spin, QString::fromLatin1(c.typed));
        EXPECT_EQ(spin->text(), QString::fromLatin1(c.whileTyping)) << c.field << " " << c.typed;
        // Moves focus to the pulse field, or to the diastolic field when the pulse is under test,
        // so focus always leaves the field being checked.
        d.control<TSpinEdit>(spin == d.control<TSpinEdit>("SpinEdit6") ? "SpinEdit5" : "SpinEdit6")->setFocus();
        EXPECT_EQ(spin->text(), QString::fromLatin1(c.left)) << c.field << " " << c.typed;
    }
    // The model keeps the last day case ("05") and the last year case (99999 becoming 1900).
    EXPECT_EQ(d.model.fields().day, QStringLiteral("05"));
    EXPECT_EQ(d.model.yearText(), QStringLiteral("1900"));
    // Emptied with the key and left: the rule of an empty field.
    auto *pulse = d.control<TSpinEdit>("SpinEdit6");
    pulse->setFocus();
    pulse->selectAll();
    QTest::keyClick(pulse, Qt::Key_Backspace);
    EXPECT_EQ(pulse->text(), QString());
    d.control<TSpinEdit>("SpinEdit5")->setFocus();
    // An emptied pulse becomes "1", not the range minimum 0, and the model takes the same value.
    EXPECT_EQ(pulse->text(), QStringLiteral("1"));
    EXPECT_EQ(d.model.fields().pulse, QStringLiteral("1"));
    // The arrows step within the range and the rules pad the day.
    d.control<TSpinEdit>("SpinEdit1")->setText(QStringLiteral("08"));
    d.control<TSpinEdit>("SpinEdit1")->stepBy(1);
    // One step up from "08" gives "09", still padded to two digits.
    EXPECT_EQ(d.control<TSpinEdit>("SpinEdit1")->text(), QStringLiteral("09"));
}

TEST(EntryDialog, StepperButtonsAndWeightBox)
{
    Dialog d;
    d.control<QLineEdit>("Edit1")->setText(QStringLiteral("07:55"));
    emit d.control<TSpinButton>("SpinButton1")->upClick();
    // One up click takes 07:55 across the hour to 08:00.
    EXPECT_EQ(d.control<QLineEdit>("Edit1")->text(), QStringLiteral("08:00"));
    d.control<QLineEdit>("Edit1")->setText(QStringLiteral("00:00"));
    emit d.control<TSpinButton>("SpinButton1")->downClick();
    // Stepping down from 00:00 wraps to 24:00, not 23:55.
    EXPECT_EQ(d.control<QLineEdit>("Edit1")->text(), QStringLiteral("24:00"));
    d.control<QCheckBox>("GewichtsEingabeCheckBox")->click();
    // The box switches weight entry on in the model and enables the edit and the decimal-place
    // buttons.
    EXPECT_TRUE(d.model.weightEntryOn());
    EXPECT_TRUE(d.control<QLineEdit>("GewichtEdit")->isEnabled());
    EXPECT_TRUE(d.control<QRadioButton>("RadioButton3")->isEnabled());
    d.control<QRadioButton>("RadioButton2")->click();
    emit d.control<TSpinButton>("SpinButton2")->downClick();
    // With RadioButton2 chosen, one down click takes the initial 70,5 to 69,5.
    EXPECT_EQ(d.control<QLineEdit>("GewichtEdit")->text(), QStringLiteral("69,5"));
    // A "." in the weight is not a number in the German notation.
    d.env.dialogs.clear();
    d.state.setEntryList(
        {SplitForDisplay(QStringLiteral("Morgens den 05.12.2024 Z=07:30 s=1, d=1, p=1, Gewicht=70,0"))});
    d.state.setMeanWeight(70);
    // setText bypasses the key handling, so the point is not turned into a comma. It reaches the
    // number rule as "70.5", which raises exactly one message and leaves the text unchanged.
    d.control<QLineEdit>("GewichtEdit")->setText(QStringLiteral("70.5"));
    EXPECT_EQ(d.env.dialogs.texts(), QStringList{QStringLiteral("'70.5' ist kein gültiger Gleitkommawert.")});
    EXPECT_EQ(d.control<QLineEdit>("GewichtEdit")->text(), QStringLiteral("70.5"));
}

TEST(EntryDialog, SlotBoxesBringM1BackWhenTheLastIsCleared)
{
    Dialog d;
    d.dlg.show();
    // After M1, M2 and M4 are cleared, only M3 stays checked.
    d.control<QCheckBox>("CheckBoxM1")->click();
    d.control<QCheckBox>("CheckBoxM2")->click();
    d.control<QCheckBox>("CheckBoxM4")->click();
    EXPECT_FALSE(d.control<QCheckBox>("CheckBoxM1")->isChecked());
    EXPECT_TRUE(d.control<QCheckBox>("CheckBoxM3")->isChecked());
    // Clearing the last checked box checks M1 again, so at least one slot stays selected; the
    // state's flags match.
    d.control<QCheckBox>("CheckBoxM3")->click();
    EXPECT_TRUE(d.control<QCheckBox>("CheckBoxM1")->isChecked());
    EXPECT_FALSE(d.control<QCheckBox>("CheckBoxM3")->isChecked());
    EXPECT_EQ(d.state.slotFlags(), (SlotFlags{true, false, false, false}));
}

TEST(EntryDialog, EveryShowingSelectsTheLastEntryAndSwitchesWeightEntryOff)
{
    Dialog d;
    // Three entries in display form; the last is the morning of 06.12.2024.
    QStringList entries;
    for (const char *l : {"Morgens den 05.12.2024 Z=07:30 s=130, d=80, p=66, Gewicht=0",
                          "Abends den 05.12.2024 Z=20:30 s=131, d=81, p=67, Gewicht=0",
                          "Morgens den 06.12.2024 Z=07:30 s=132, d=82, p=68, Gewicht=0"})
        entries << SplitForDisplay(QString::fromLatin1(l));
    d.state.setEntryList(entries);
    // Pushes the new entry list to the model's listeners so the list box shows three rows.
    d.model.notifyChanged();
    // Runs twice, so the reset is checked on a repeated showing, not just the first.
    for (int showing = 0; showing < 2; ++showing) {
        // Each round turns weight entry on and selects the first row, so the checks inside
        // whenShown prove that showing resets both.
        d.control<QCheckBox>("GewichtsEingabeCheckBox")->click();
        ASSERT_TRUE(d.model.weightEntryOn());
        d.control<QListWidget>("ListBox1")->setCurrentRow(0);
        test::whenShown(&d.dlg, [&] {
            EXPECT_EQ(d.control<QListWidget>("ListBox1")->currentRow(), 2);
            EXPECT_FALSE(d.control<QCheckBox>("GewichtsEingabeCheckBox")->isChecked());
            EXPECT_FALSE(d.control<QLineEdit>("GewichtEdit")->isEnabled());
            // Closes the modal dialog so that exec returns and the loop continues.
            d.dlg.reject();
        });
        d.dlg.exec();
    }
    // Without a click, "Eintrag bearbeiten" acts on the last entry.
    d.dlg.show();
    // The selection is waited for because it may only land after the show event has been
    // processed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return d.control<QListWidget>("ListBox1")->currentRow() == 2; }));
    d.control<QPushButton>("BitBtn2")->click();
    // Editing removes the selected entry from the list, three becoming two, and loads it into the
    // fields: the day "06" is that of the last entry.
    EXPECT_EQ(d.state.entryList().size(), 2);
    EXPECT_EQ(d.model.fields().day, QStringLiteral("06"));
}

TEST(EntryDialog, ListRowsShowTheEntriesInDisplayForm)
{
    Dialog d;
    d.state.setEntryList(
        {SplitForDisplay(QStringLiteral("Morgens den 05.12.2024 Z=07:30 s=130, d=80, p=66, Gewicht=0"))});
    d.model.notifyChanged();
    ASSERT_EQ(d.control<QListWidget>("ListBox1")->count(), 1);
    // The row shows the stored display line unchanged.
    EXPECT_EQ(d.control<QListWidget>("ListBox1")->item(0)->text(), d.state.entryList().first());
    EXPECT_EQ(d.control<QListWidget>("ListBox1")->sizeHintForRow(0), 14);
}

TEST(EntryDialog, TouchModeFillsTheScreenInAquaAndArrangesTheGroups)
{
    Dialog d;
    // Touch mode is set before showing, so the first show already applies it.
    d.state.changeSettings([&](ProgramSettings &ps) { ps.touchMode = true; });
    // Records the target and text of the latest keypad request; it stays empty if no request
    // arrives.
    std::optional<KeypadTarget> tapped;
    QString tappedText;
    QObject::connect(&d.dlg, &TEingabeDlg::touchKeypadRequested, [&](KeypadTarget t, const QString &text) {
        tapped = t;
        tappedText = text;
    });
    d.dlg.show();
    // Waits up to 2000 ms for the window to be maximized or grow past its designed width of 924.
    EXPECT_TRUE(QTest::qWaitFor([&] { return d.dlg.isMaximized() || d.dlg.width() > 924; }, 2000));
    // The arrangement and colours below are read after a direct FormPaint call.
    d.dlg.FormPaint();
    // Touch mode colours the window and the list base aqua (0, 255, 255).
    EXPECT_EQ(d.dlg.palette().color(QPalette::Window), QColor(0, 255, 255));
    EXPECT_EQ(d.control<QListWidget>("ListBox1")->palette().color(QPalette::Base), QColor(0, 255, 255));
    // The list group fills the top 200 pixels. The stepper and weight groups start right under it,
    // with the weight group 4 pixels to the right of the stepper group, which is aligned with the
    // list group.
    EXPECT_EQ(d.control<QGroupBox>("ListGroup")->y(), 0);
    EXPECT_EQ(d.control<QGroupBox>("ListGroup")->height(), 200);
    EXPECT_EQ(d.control<QListWidget>("ListBox1")->height(), 150);
    EXPECT_EQ(d.control<QGroupBox>("UpDownSchalterGroup")->y(), 200);
    EXPECT_EQ(d.control<QGroupBox>("GewichtGroup")->y(), 200);
    EXPECT_EQ(d.control<QGroupBox>("GewichtGroup")->x(), d.control<QGroupBox>("UpDownSchalterGroup")->x()
                                                             + d.control<QGroupBox>("UpDownSchalterGroup")->width()
                                                             + 4);
    EXPECT_EQ(d.control<QGroupBox>("UpDownSchalterGroup")->x(), d.control<QGroupBox>("ListGroup")->x());
    EXPECT_EQ(d.control<QPushButton>("BitBtn1")->height(), 45);
    // The two list buttons are each 45 pixels high, with a 44-pixel gap between them.
    EXPECT_EQ(d.control<QPushButton>("BitBtn2")->y(), d.control<QPushButton>("BitBtn1")->y() + 45 + 44);
    // The two leaving buttons side by side under the values, the list
    // buttons in their frame: none lies on another, at every paint.
    const auto *ok = d.control<QPushButton>("OKBtn");
    const auto *table = d.control<QPushButton>("BitBtn4");
    // Two paints, so repainting must not shift the leaving buttons onto each other or out of
    // Bevel1.
    for (int paint = 0; paint < 2; ++paint) {
        d.dlg.FormPaint();
        EXPECT_EQ(ok->y(), table->y());
        EXPECT_LT(ok->x() + ok->width(), table->x());
        EXPECT_TRUE(d.control<QFrame>("Bevel1")->geometry().contains(ok->geometry()));
        EXPECT_TRUE(d.control<QFrame>("Bevel1")->geometry().contains(table->geometry()));
    }
    // Bevel3's rectangle is mapped into dialog coordinates because BitBtn1 and BitBtn2 are direct
    // children of the dialog, so their geometry is in those coordinates.
    const QRect listFrame(d.control<QFrame>("Bevel3")->mapTo(&d.dlg, QPoint(0, 0)),
                          d.control<QFrame>("Bevel3")->size());
    EXPECT_TRUE(listFrame.contains(d.control<QPushButton>("BitBtn1")->geometry()));
    EXPECT_TRUE(listFrame.contains(d.control<QPushButton>("BitBtn2")->geometry()));

    // A tap on the number: the press lands where the user presses, on the
    // field's text.
    auto *systolic = d.control<TSpinEdit>("SpinEdit4");
    // The click goes through the window handle at the field's centre, mapped into dialog
    // coordinates, so it arrives the way a real tap does. It must request the keypad for the
    // systolic value with the field's current text.
    QTest::mouseClick(d.dlg.windowHandle(), Qt::LeftButton, {}, systolic->mapTo(&d.dlg, systolic->rect().center()));
    EXPECT_EQ(tapped, KeypadTarget::Systolic);
    EXPECT_EQ(tappedText, systolic->text());
}
