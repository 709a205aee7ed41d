#include "EntryFixture.h"
#include "EntryWidgets.h"
#include "TEingabeDlg.h"
#include "WidgetHelpers.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace kordavo;
using test::retype;

namespace {

struct Dialog {
    test::EntryEnv env;
    AppState state;
    EntryModel model{state};
    TEingabeDlg dlg{model};
    QStringList drawn;

    Dialog()
    {
        env.fill(state);
        model.drawChart = [this](const QString &p) {
            drawn << p;
            state.entryList = test::displayLinesOfFile(p);
            emit state.entriesChanged();
        };
    }
};


} // namespace

TEST(EntryDialog, ControlsCaptionsRangesAndInitialValues)
{
    Dialog d;
    TEingabeDlg &w = d.dlg;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Eingabe der Kordavomesswerte"));
    EXPECT_EQ(w.size(), QSize(924, 651));
    EXPECT_EQ(w.Label4->text(), QStringLiteral("----"));
    EXPECT_EQ(w.BitBtn1->text(), QStringLiteral("In Liste &aufnehmen"));
    EXPECT_EQ(w.BitBtn2->text(), QStringLiteral("Eintrag &bearbeiten"));
    EXPECT_EQ(w.OKBtn->text(), QStringLiteral("OK / &Grafik zeigen"));
    EXPECT_TRUE(w.OKBtn->isDefault());
    EXPECT_EQ(w.BitBtn4->text(), QStringLiteral("&Tabelle zeigen"));
    EXPECT_EQ(w.BitBtn3->text(), QStringLiteral("Morgens"));
    EXPECT_EQ(w.Edit1->text(), QStringLiteral("07:00"));
    EXPECT_EQ(w.SpeedButton1->toolTip(), QStringLiteral("Auswahl einer Uhrzeit"));
    EXPECT_EQ(w.Label3->text(), QStringLiteral("Label3"));
    EXPECT_EQ(w.Label2->text(), QStringLiteral("Tag               Monat             Jahr"));
    EXPECT_EQ(w.Label1->text(), QStringLiteral("systolisch      diastolisch      Puls/Minute"));
    EXPECT_EQ(w.Label6->text(), QStringLiteral("Gewicht:               Ganze Kilo , Zehntel"));
    EXPECT_EQ(w.Label5->text(), QStringLiteral(","));
    EXPECT_EQ(w.GewichtEdit->text(), QStringLiteral("70,5"));
    EXPECT_TRUE(w.GewichtInfoLabel->text().isEmpty());
    EXPECT_EQ(w.GewichtsEingabeCheckBox->text(), QStringLiteral("Das Gewicht eingeben"));
    EXPECT_FALSE(w.GewichtsEingabeCheckBox->isChecked());
    EXPECT_FALSE(w.GewichtEdit->isEnabled());
    EXPECT_TRUE(w.RadioButton1->isChecked());
    EXPECT_EQ(w.RadioButton1->toolTip(), QStringLiteral("Ganzzahl vor dem Komma"));
    EXPECT_EQ(w.RadioButton2->toolTip(), QStringLiteral("1.Stelle nach dem Komma"));
    EXPECT_EQ(w.RadioButton3->toolTip(), QStringLiteral("2.Stelle nach dem Komma"));

    struct Spin {
        TSpinEdit *spin;
        const char *text;
        int min, max;
    };
    const Spin spins[] = {{w.SpinEdit1, "31", 1, 31},    {w.SpinEdit2, "12", 1, 12},
                          {w.SpinEdit3, "1998", 1900, 9999}, {w.SpinEdit4, "140", 0, 280},
                          {w.SpinEdit5, "90", 0, 280},   {w.SpinEdit6, "70", 0, 280}};
    for (const Spin &s : spins) {
        EXPECT_EQ(s.spin->text(), QString::fromLatin1(s.text));
        EXPECT_EQ(s.spin->minValue(), s.min);
        EXPECT_EQ(s.spin->maxValue(), s.max);
        EXPECT_EQ(s.spin->font().pixelSize(), 24);
        EXPECT_TRUE(s.spin->font().bold());
        EXPECT_EQ(s.spin->palette().color(QPalette::Text), QColor(0, 0x80, 0));
    }
    EXPECT_EQ(w.SpinEdit4->toolTip(), QStringLiteral("Geben sie hier den systolischen (oberen) Kordavomeßwert ein."));
    EXPECT_EQ(w.SpinEdit5->toolTip(), QStringLiteral("Geben sie hier den diastolischen Kordavomeßwert ein."));
    EXPECT_EQ(w.SpinEdit6->toolTip(), QStringLiteral("Geben Sie hier den Pulsschlag pro Minute ein."));

    const QList<QCheckBox *> boxes = {w.CheckBoxM1, w.CheckBoxM2, w.CheckBoxM3, w.CheckBoxM4};
    const QStringList hints = {QStringLiteral("Messung 1 am Morgen"), QStringLiteral("Messung 2"),
                               QStringLiteral("Messung 3"), QStringLiteral("Messung 4 am Abend")};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(boxes[i]->text(), QStringLiteral("M%1").arg(i + 1));
        EXPECT_TRUE(boxes[i]->isChecked());
        EXPECT_EQ(boxes[i]->toolTip(), hints[i]);
        EXPECT_EQ(boxes[i]->layoutDirection(), Qt::RightToLeft);
    }
    EXPECT_EQ(w.Label4->font().pixelSize(), 13);
    EXPECT_EQ(w.ListBox1->font().pixelSize(), 12);
    EXPECT_EQ(w.OKBtn->font().pixelSize(), 15);
    EXPECT_EQ(w.BitBtn1->font().pixelSize(), 13);
    // The list buttons lie on the dialog, everything else in the scroll box.
    EXPECT_EQ(w.BitBtn1->parentWidget(), &w);
    EXPECT_EQ(w.BitBtn2->parentWidget(), &w);
    EXPECT_TRUE(w.ScrollContent->isAncestorOf(w.OKBtn));
    EXPECT_EQ(w.tabStopPixels(), (QList<int>{120, 220, 290, 360, 420, 480}));
}

TEST(EntryDialog, KeyFiltersLetOnlyDigitsPointAndEditingKeysThrough)
{
    Dialog d;
    d.dlg.show();
    auto key = [](int k, const QString &text) { return QKeyEvent(QEvent::KeyPress, k, Qt::NoModifier, text); };
    for (const auto &[k, text] : std::initializer_list<std::pair<int, QString>>{
             {Qt::Key_5, QStringLiteral("5")},
             {Qt::Key_Period, QStringLiteral(".")},
             {Qt::Key_Backspace, QString()},
             {Qt::Key_Tab, QString()},
             {Qt::Key_Left, QString()},
             {Qt::Key_Right, QString()},
             {Qt::Key_Delete, QString()},
             {Qt::Key_Return, QStringLiteral("\r")}}) {
        const QKeyEvent e = key(k, text);
        EXPECT_FALSE(FieldKeyFilter::discards(&e)) << k;
    }
    for (const auto &[k, text] : std::initializer_list<std::pair<int, QString>>{
             {Qt::Key_A, QStringLiteral("a")},
             {Qt::Key_Colon, QStringLiteral(":")},
             {Qt::Key_Comma, QStringLiteral(",")},
             {Qt::Key_Up, QString()},
             {Qt::Key_Home, QString()},
             {Qt::Key_Space, QStringLiteral(" ")}}) {
        const QKeyEvent e = key(k, text);
        EXPECT_TRUE(FieldKeyFilter::discards(&e)) << k;
    }

    // Typed into the real fields.
    retype(d.dlg.SpinEdit1, QStringLiteral("5"));
    EXPECT_EQ(d.dlg.SpinEdit1->text(), QStringLiteral("05"));
    EXPECT_EQ(d.model.fields().day, QStringLiteral("05"));
    d.dlg.SpinEdit1->selectAll();
    QTest::keyClick(d.dlg.SpinEdit1, Qt::Key_Delete);
    EXPECT_EQ(d.dlg.SpinEdit1->text(), QStringLiteral("01"));
    retype(d.dlg.SpinEdit4, QStringLiteral("1a3x2"));
    EXPECT_EQ(d.dlg.SpinEdit4->text(), QStringLiteral("132"));
    QTest::keyClick(d.dlg.SpinEdit4, Qt::Key_Up); // the arrow keys do not step
    EXPECT_EQ(d.dlg.SpinEdit4->text(), QStringLiteral("132"));
    retype(d.dlg.Edit1, QStringLiteral("07:45"));
    EXPECT_EQ(d.dlg.Edit1->text(), QStringLiteral("0745"));
    retype(d.dlg.SpinEdit3, QStringLiteral("2"));
    EXPECT_EQ(d.dlg.SpinEdit3->text(), QStringLiteral("1900"));
    EXPECT_EQ(d.model.yearText(), QStringLiteral("1900"));
}

TEST(EntryDialog, ASpinFieldOutOfRangeComesToItsLimitWhenLeft)
{
    Dialog d;
    d.dlg.show();
    QApplication::setActiveWindow(&d.dlg);
    // The first digit is padded at once, so two typed digits stand behind a
    // "0" until the field is left.
    retype(d.dlg.SpinEdit1, QStringLiteral("45"));
    EXPECT_EQ(d.dlg.SpinEdit1->text(), QStringLiteral("045"));
    d.dlg.SpinEdit2->setFocus();
    EXPECT_EQ(d.dlg.SpinEdit1->text(), QStringLiteral("31"));
    retype(d.dlg.SpinEdit1, QStringLiteral("12"));
    EXPECT_EQ(d.dlg.SpinEdit1->text(), QStringLiteral("012"));
    d.dlg.SpinEdit2->setFocus();
    EXPECT_EQ(d.dlg.SpinEdit1->text(), QStringLiteral("12"));
    EXPECT_EQ(d.model.fields().day, QStringLiteral("12"));
    retype(d.dlg.SpinEdit4, QStringLiteral("999"));
    d.dlg.SpinEdit5->setFocus();
    EXPECT_EQ(d.dlg.SpinEdit4->text(), QStringLiteral("280"));
    // The arrows step within the range and the rules pad the day.
    d.dlg.SpinEdit1->setText(QStringLiteral("08"));
    d.dlg.SpinEdit1->stepBy(1);
    EXPECT_EQ(d.dlg.SpinEdit1->text(), QStringLiteral("09"));
}

TEST(EntryDialog, StepperButtonsAndWeightBox)
{
    Dialog d;
    d.dlg.Edit1->setText(QStringLiteral("07:55"));
    emit d.dlg.SpinButton1->upClick();
    EXPECT_EQ(d.dlg.Edit1->text(), QStringLiteral("08:00"));
    d.dlg.Edit1->setText(QStringLiteral("00:00"));
    emit d.dlg.SpinButton1->downClick();
    EXPECT_EQ(d.dlg.Edit1->text(), QStringLiteral("24:00"));
    d.dlg.GewichtsEingabeCheckBox->click();
    EXPECT_TRUE(d.model.weightEntryOn());
    EXPECT_TRUE(d.dlg.GewichtEdit->isEnabled());
    EXPECT_TRUE(d.dlg.RadioButton3->isEnabled());
    d.dlg.RadioButton2->click();
    emit d.dlg.SpinButton2->downClick();
    EXPECT_EQ(d.dlg.GewichtEdit->text(), QStringLiteral("69,5"));
    // A "." in the weight is not a number in the German notation.
    d.env.dialogs.clear();
    d.state.entryList = {SplitForDisplay(QStringLiteral("Morgens den 05.12.2024 Z=07:30 s=1, d=1, p=1, Gewicht=70,0"))};
    d.state.meanWeight = 70;
    d.dlg.GewichtEdit->setText(QStringLiteral("70.5"));
    EXPECT_EQ(d.env.dialogs.texts(), QStringList{QStringLiteral("'70.5' ist kein gültiger Gleitkommawert.")});
    EXPECT_EQ(d.dlg.GewichtEdit->text(), QStringLiteral("70.5"));
}

TEST(EntryDialog, SlotBoxesBringM1BackWhenTheLastIsCleared)
{
    Dialog d;
    d.dlg.show();
    d.dlg.CheckBoxM1->click();
    d.dlg.CheckBoxM2->click();
    d.dlg.CheckBoxM4->click();
    EXPECT_FALSE(d.dlg.CheckBoxM1->isChecked());
    EXPECT_TRUE(d.dlg.CheckBoxM3->isChecked());
    d.dlg.CheckBoxM3->click();
    EXPECT_TRUE(d.dlg.CheckBoxM1->isChecked());
    EXPECT_FALSE(d.dlg.CheckBoxM3->isChecked());
    EXPECT_EQ(d.state.slotFlags, (SlotFlags{true, false, false, false}));
}

TEST(EntryDialog, EveryShowingSelectsTheLastEntryAndSwitchesWeightEntryOff)
{
    Dialog d;
    for (const char *l : {"Morgens den 05.12.2024 Z=07:30 s=130, d=80, p=66, Gewicht=0",
                          "Abends den 05.12.2024 Z=20:30 s=131, d=81, p=67, Gewicht=0",
                          "Morgens den 06.12.2024 Z=07:30 s=132, d=82, p=68, Gewicht=0"})
        d.state.entryList << SplitForDisplay(QString::fromLatin1(l));
    d.model.notifyChanged();
    for (int showing = 0; showing < 2; ++showing) {
        d.dlg.GewichtsEingabeCheckBox->click();
        ASSERT_TRUE(d.model.weightEntryOn());
        d.dlg.ListBox1->setCurrentRow(0);
        test::whenShown(&d.dlg, [&] {
            EXPECT_EQ(d.dlg.ListBox1->currentRow(), 2);
            EXPECT_FALSE(d.dlg.GewichtsEingabeCheckBox->isChecked());
            EXPECT_FALSE(d.dlg.GewichtEdit->isEnabled());
            d.dlg.reject();
        });
        d.dlg.exec();
    }
    // Without a click, "Eintrag bearbeiten" acts on the last entry.
    d.dlg.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return d.dlg.ListBox1->currentRow() == 2; }));
    d.dlg.BitBtn2->click();
    EXPECT_EQ(d.state.entryList.size(), 2);
    EXPECT_EQ(d.model.fields().day, QStringLiteral("06"));
}

TEST(EntryDialog, ListRowsShowTheEntriesInDisplayForm)
{
    Dialog d;
    d.state.entryList = {SplitForDisplay(QStringLiteral("Morgens den 05.12.2024 Z=07:30 s=130, d=80, p=66, Gewicht=0"))};
    d.model.notifyChanged();
    ASSERT_EQ(d.dlg.ListBox1->count(), 1);
    EXPECT_EQ(d.dlg.ListBox1->item(0)->text(), d.state.entryList.first());
    EXPECT_EQ(d.dlg.ListBox1->sizeHintForRow(0), 14);
}

TEST(EntryDialog, TouchModeFillsTheScreenInAquaAndArrangesTheGroups)
{
    Dialog d;
    d.state.touchMode = true;
    QWidget *tapped = nullptr;
    d.dlg.openTouchKeypad = [&](QWidget *f) { tapped = f; };
    d.dlg.show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return d.dlg.isMaximized() || d.dlg.width() > 924; }, 2000));
    d.dlg.FormPaint();
    EXPECT_EQ(d.dlg.palette().color(QPalette::Window), QColor(0, 255, 255));
    EXPECT_EQ(d.dlg.ListBox1->palette().color(QPalette::Base), QColor(0, 255, 255));
    EXPECT_EQ(d.dlg.ListGroup->y(), 0);
    EXPECT_EQ(d.dlg.ListGroup->height(), 200);
    EXPECT_EQ(d.dlg.ListBox1->height(), 150);
    EXPECT_EQ(d.dlg.UpDownSchalterGroup->y(), 200);
    EXPECT_EQ(d.dlg.GewichtGroup->y(), 200);
    EXPECT_EQ(d.dlg.GewichtGroup->x(), d.dlg.UpDownSchalterGroup->x() + d.dlg.UpDownSchalterGroup->width() + 4);
    EXPECT_EQ(d.dlg.UpDownSchalterGroup->x(), d.dlg.ListGroup->x());
    EXPECT_EQ(d.dlg.BitBtn1->height(), 45);
    EXPECT_EQ(d.dlg.BitBtn2->y(), d.dlg.BitBtn1->y() + 45 + 44);
    QTest::mouseClick(d.dlg.SpinEdit4, Qt::LeftButton);
    EXPECT_EQ(tapped, d.dlg.SpinEdit4);
}
