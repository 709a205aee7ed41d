// The settings dialog, the six big-button panels and the touch keypad as
// windows (offscreen, with the message and colour boxes answered by the
// test).
#include "support/CaptionFit.h"
#include "support/FindControl.h"
#include "shell/MenuPanels.h"
#include "support/ScriptedDialogs.h"
#include "shell/SettingsDialogModel.h"
#include "common/Settings.h"
#include "app/Startup.h"
#include "shell/windows/TEinstellDlg.h"
#include "shell/windows/TMenuPanel.h"
#include "entry/windows/TTouchEingabeDlg.h"
#include "support/TestEnv.h"
#include "entry/windows/EntryWidgets.h"
#include "support/TestSettings.h"

#include <QApplication>
#include <QGroupBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <gtest/gtest.h>

using namespace kordavo;
using kordavo::test::CaptionsThatDoNotFit;
using kordavo::test::control;
using kordavo::test::ScriptedDialogs;
using kordavo::test::TestEnv;

namespace {

// --- Settings dialog --------------------------------------------------------

struct SettingsDialogTest : ::testing::Test {
    // Same start values as the model tests. The model and dialog members below are built after
    // these lines run, so they see the written settings.
    SettingsDialogTest()
    {
        Wenn_Noch_Nicht_Installiert_SchreibRegistryEintraege(test::storedSettings(), env.programFolder());
        ReadFoldersAndColours(test::storedSettings(), state);
    }
    TestEnv env;
    AppState state;
    ScriptedDialogs boxes;
    // The browser check is given a single name and the default text "standard". Only a browser it
    // finds can be chosen in the dialog.
    SettingsDialogModel model{
        state, test::storedSettings(),
        PruefeWelcheBrowserInstalliert({QStringLiteral("Firefox")}, false, QStringLiteral("standard"))};
    // The dialog works on the model declared above it. Members are destroyed in reverse order, so
    // the dialog goes before its model.
    TEinstellDlg dlg{model};
};

// Checks each control's name, top edge and caption against the layout table, then the symbol row,
// the current-browser picture and a few properties.
TEST_F(SettingsDialogTest, EveryControlStandsAtItsPlaceWithItsCaption)
{
    EXPECT_EQ(dlg.windowTitle(), "Einstellungen");
    EXPECT_EQ(dlg.size(), QSize(443, 646));
    const struct {
        const char *name;
        int top;
        QString caption;
    } controls[] = {
        {"Label6", 12, "Breite der Grafik-Linien"},
        {"Button1", 53, "Ändern"},
        {"Label1", 53, "Farbe der Messkurve - systolisch"},
        {"Button2", 85, "Ändern"},
        {"Label2", 85, "Farbe der Messkurve - diastolisch"},
        {"Button3", 116, "Ändern"},
        {"Label3", 116, "Farbe der Messkurve - Puls"},
        {"Button5", 147, "Ändern"},
        {"Label5", 147, "Farbe des Mittelwertes - Pulsdruck"},
        {"Button4", 177, "Ändern"},
        {"Label4", 177, "Farbe der Messkurve - Gewicht"},
        {"GewichtCheckBox", 216, "Farbkurve Gewicht anzeigen"},
        {"BemerkungenCheckBox", 244, "Bemerkung anzeigen"},
        {"Label7", 275, "Beim Liniendiagramm im Browser:"},
        {"LinieUnterbrechenCheckBox", 298, "Ist Mittelwert = 0 dann Linie unterbrechen."},
        {"WerteOberhalbKurveAnzeigenCheckBox", 322, "Die Datenwerte anzeigen"},
        {"Label8", 343, "Farbe der Datenwerte"},
        {"Button6", 343, "Ändern"},
        {"Label9", 400, "Diese Browser sind auf Ihrem PC installiert:"},
        {"Label10", 400, "Symbol anklicken für Browser Auswahl."},
        {"Label11", 400, "Ihre Browser Standardeinstellung wird NICHT geändert."},
        {"Label12", 527, "Dieser Browser zeigt aktuell die Suchergebnisse an:"},
        {"OKBtn", 611, "OK"},
        {"AbbruchButton", 611, "&Abbruch"},
    };
    for (const auto &c : controls) {
        QWidget *w = dlg.findChild<QWidget *>(c.name);
        ASSERT_NE(w, nullptr) << c.name;
        // Labels stand on their row, up to a few pixels lower.
        EXPECT_GE(w->y(), c.top) << c.name;
        // Controls may sit up to 4 pixels below their row. Label10 and Label11, both on row 400,
        // may sit up to 50 pixels lower.
        EXPECT_LE(w->y(), c.top + (QString(c.name).startsWith("Label1") && c.top == 400 ? 50 : 4)) << c.name;
        // Labels and buttons also have their text compared. Other widget kinds are checked for
        // position only.
        if (auto *l = qobject_cast<QLabel *>(w)) {
            EXPECT_EQ(l->text(), c.caption) << c.name;
        } else if (auto *b = qobject_cast<QAbstractButton *>(w)) {
            EXPECT_EQ(b->text(), c.caption) << c.name;
        }
        // Every colour button shares the same left edge, 348.
        if (QString(c.name).startsWith("Button")) {
            EXPECT_EQ(w->x(), 348) << c.name;
        }
    }
    const struct {
        BrowserSymbol s;
        int left;
    } symbols[] = {{BrowserSymbol::Standard, 34}, {BrowserSymbol::InternetExplorer, 90}, {BrowserSymbol::Edge, 143},
                   {BrowserSymbol::Chrome, 200},  {BrowserSymbol::Firefox, 256},         {BrowserSymbol::Safari, 308},
                   {BrowserSymbol::Opera, 364}};
    // The seven symbols share the top edge 473 and a 40 × 40 size, with left edges running from 34
    // to 364.
    for (const auto &s : symbols)
        EXPECT_EQ(dlg.symbolImage(s.s)->geometry(), QRect(s.left, 473, 40, 40));
    EXPECT_EQ(dlg.AktuellerBrowser_Image()->geometry(), QRect(203, 551, 40, 40));
    // The spin limits 1 and 7 are the range that LineWidthShown clamps stored widths into.
    EXPECT_EQ(control<QSpinBox>(&dlg, "SpinEdit1")->minimum(), 1);
    EXPECT_EQ(control<QSpinBox>(&dlg, "SpinEdit1")->maximum(), 7);
    EXPECT_TRUE(control<QPushButton>(&dlg, "OKBtn")->isDefault());
    EXPECT_EQ(control<QLabel>(&dlg, "Label9")->font().pixelSize(), 16);
    EXPECT_TRUE(control<QLabel>(&dlg, "Label12")->font().underline());
}

// Shown first, so the layout has sized every control before the captions are measured.
TEST_F(SettingsDialogTest, EveryCaptionFitsItsControl)
{
    dlg.show();
    EXPECT_EQ(CaptionsThatDoNotFit(&dlg), QStringList{});
}

// Walks the rows the model lists, so every row is covered. The redraw counter is reset for each
// row.
TEST_F(SettingsDialogTest, EachColourButtonStoresItsDecimalBgrTextAndRedrawsExceptButton6)
{
    int redraws = 0;
    QObject::connect(&model, &SettingsDialogModel::redrawRequested, [&] { ++redraws; });
    for (const ColourRowInfo &row : ColourRows()) {
        redraws = 0;
        boxes.chooseColour(0x00FF0000);
        dlg.findChild<QPushButton *>(row.button)->click();
        EXPECT_EQ(test::storedSettings().text(row.setting), "16711680") << row.button;
        EXPECT_EQ(redraws, row.redraws ? 1 : 0) << row.button;
        auto *label = dlg.findChild<QLabel *>(row.label);
        // The stored 0x00FF0000 is BGR, so the label's text turns to RGB (0, 0, 255).
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0, 0, 255)) << row.label;
    }
}

// A colour change is stored and put in use at once, so cancelling the dialog afterwards leaves it
// in place.
TEST_F(SettingsDialogTest, AColourChangedAndThenAbbruchStaysStoredAndInUse)
{
    boxes.chooseColour(0x00123456);
    control<QPushButton>(&dlg, "Button2")->click();
    control<QPushButton>(&dlg, "AbbruchButton")->click();
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_EQ(test::storedSettings().text(setting::DiastolischKurvenFarbe), QString::number(0x00123456));
    EXPECT_EQ(state.settings().colors.diastolic, 0x00123456u);
}

// The stored text is emptied first. The cancelled dialog then writes back the colour the model
// holds, so the stored text is a full number again.
TEST_F(SettingsDialogTest, ACancelledColourDialogStoresTheOldColourAgain)
{
    test::storedSettings().set(setting::PulsKurvenFarbe, "");
    boxes.chooseColour(std::nullopt);
    control<QPushButton>(&dlg, "Button3")->click();
    EXPECT_EQ(test::storedSettings().text(setting::PulsKurvenFarbe), "8388863");
}

// After the clamp to 7, one step down stores "6", typed Integer like every width change.
TEST_F(SettingsDialogTest, AStoredLineWidthOf9ShowsAs7AndAChangeStoresTheSpinValue)
{
    test::storedSettings().set(setting::StiftBreite, "9");
    model.takeStoredSettings();
    EXPECT_EQ(control<QSpinBox>(&dlg, "SpinEdit1")->value(), 7);
    control<QSpinBox>(&dlg, "SpinEdit1")->stepDown();
    EXPECT_EQ(test::storedSettings().text(setting::StiftBreite), "6");
    EXPECT_EQ(test::storedSettings().valueType(StringSetting("StiftBreite")), Settings::ValueType::Integer);
}

// Each click stores the box's new state, so two clicks on the same box bring it back to "0".
TEST_F(SettingsDialogTest, TheBoxesStoreTheirSwitches)
{
    control<QCheckBox>(&dlg, "WerteOberhalbKurveAnzeigenCheckBox")->click();
    EXPECT_EQ(test::storedSettings().text(setting::WerteOberhalbKurveAnzeigen), "1");
    control<QCheckBox>(&dlg, "LinieUnterbrechenCheckBox")->click();
    EXPECT_EQ(test::storedSettings().text(setting::LinieBeiNullUnterbrechen), "1");
    control<QCheckBox>(&dlg, "LinieUnterbrechenCheckBox")->click();
    EXPECT_EQ(test::storedSettings().text(setting::LinieBeiNullUnterbrechen), "0");
}

// Shown so the pictures are laid out. The current picture is copied before the click so it can be
// compared afterwards.
TEST_F(SettingsDialogTest, ASymbolOfABrowserThatWasNotFoundStoresNothing)
{
    dlg.show();
    const QImage before = dlg.AktuellerBrowser_Image()->pixmap().toImage();
    // A browser that was not found has no tooltip, and a click on it changes neither the setting
    // nor the current picture.
    EXPECT_EQ(dlg.symbolImage(BrowserSymbol::Chrome)->toolTip(), "");
    QTest::mouseClick(dlg.symbolImage(BrowserSymbol::Chrome), Qt::LeftButton);
    EXPECT_EQ(test::storedSettings().text(setting::Browser), "standard");
    EXPECT_EQ(dlg.AktuellerBrowser_Image()->pixmap().toImage(), before);

    // A found browser has a tooltip. A click on it stores its key and copies its symbol into the
    // current-browser picture.
    EXPECT_EQ(dlg.symbolImage(BrowserSymbol::Firefox)->toolTip(), "FireFox");
    QTest::mouseClick(dlg.symbolImage(BrowserSymbol::Firefox), Qt::LeftButton);
    EXPECT_EQ(test::storedSettings().text(setting::Browser), "firefox");
    EXPECT_EQ(dlg.AktuellerBrowser_Image()->pixmap().toImage(),
              dlg.symbolImage(BrowserSymbol::Firefox)->pixmap().toImage());
}

// --- Big-button panels ------------------------------------------------------

struct PanelsTest : ::testing::Test {
    // Closes every panel after each test, so no window stays visible into the next.
    ~PanelsTest() override { panels.AlleMenuesSchliessen(); }
    std::vector<PanelId> visible() const
    {
        std::vector<PanelId> ids;
        for (PanelId id : kAllPanels) {
            if (windows.panel(id)->isVisible())
                ids.push_back(id);
        }
        return ids;
    }
    ScriptedDialogs boxes;
    MenuPanels panels;
    // Built after panels and taking them by reference, so it is destroyed before them.
    MenuPanelWindows windows{panels};
};

// Every panel window matches its table: caption, size and non-modal state, and its buttons in
// table order with the table's caption, geometry and a bold 19-pixel font. Where the table has a
// group box, its geometry matches as well.
TEST_F(PanelsTest, EachPanelShowsItsTable)
{
    for (const PanelTable &t : MenuPanelTables()) {
        TMenuPanel *w = windows.panel(t.id);
        EXPECT_EQ(w->windowTitle(), t.caption);
        EXPECT_EQ(w->size(), t.client) << t.name;
        EXPECT_FALSE(w->isModal());
        const QList<QPushButton *> buttons = w->buttons();
        ASSERT_EQ(buttons.size(), static_cast<int>(t.buttons.size()));
        for (int i = 0; i < buttons.size(); ++i) {
            const PanelButton &b = t.buttons[static_cast<std::size_t>(i)];
            ASSERT_NE(buttons[i], nullptr) << b.name;
            EXPECT_EQ(buttons[i]->text(), b.caption) << b.name;
            EXPECT_EQ(buttons[i]->geometry(), QRect(b.position, b.size)) << b.name;
            EXPECT_EQ(buttons[i]->font().pixelSize(), 19) << b.name;
            EXPECT_TRUE(buttons[i]->font().bold()) << b.name;
        }
        if (t.group) {
            auto *group = w->findChild<QGroupBox *>();
            ASSERT_NE(group, nullptr);
            EXPECT_EQ(group->geometry(), *t.group);
        }
        // Each window is shown only for the caption check and hidden again before the next table.
        w->show();
        EXPECT_EQ(CaptionsThatDoNotFit(w), QStringList{}) << t.name;
        w->hide();
    }
}

struct WindowPressCase {
    const char *name;
    PanelId panel;
    const char *button;
    std::vector<PanelId> openAfter; // main and file panel open before
    PanelCommand command;
};

class PanelWindowPress : public PanelsTest, public ::testing::WithParamInterface<WindowPressCase>
{
};

// Uses the same cases as the whole-program test but watches only the panel model's
// commandRequested signal, so each press is checked without a main window.
TEST_P(PanelWindowPress, RunsItsCommandAndLeavesThePanelsAsItsTableSays)
{
    const WindowPressCase &c = GetParam();
    QList<PanelCommand> commands;
    QObject::connect(&panels, &MenuPanels::commandRequested, [&](PanelCommand cmd) { commands << cmd; });
    panels.show(PanelId::Main);
    panels.show(PanelId::File);
    if (c.panel != PanelId::Main && c.panel != PanelId::File)
        panels.show(c.panel);
    // The yes answer lets the new-table button go through to its command.
    boxes.answer(MsgResult::Yes);
    windows.panel(c.panel)->findChild<QPushButton *>(c.button)->click();
    EXPECT_EQ(visible(), c.openAfter);
    // A button without a command sends nothing. Any other button sends its command exactly once.
    EXPECT_EQ(commands, c.command == PanelCommand::None ? QList<PanelCommand>{} : QList<PanelCommand>{c.command});
}

using P = PanelId;
using C = PanelCommand;
INSTANTIATE_TEST_SUITE_P(
    EveryButton, PanelWindowPress,
    ::testing::Values(
        WindowPressCase{"Datei", P::Main, "DateiButton", {P::Main, P::File}, C::None},
        WindowPressCase{"Einstellungen", P::Main, "EinstellungenButton", {P::File}, C::Settings},
        WindowPressCase{"Mittelwerte", P::Main, "MittelwerteButton", {P::File}, C::MeanValues},
        WindowPressCase{"Messwerte", P::Main, "MesswerteButton", {P::File}, C::MeasuredValues},
        WindowPressCase{"Tabelle", P::Main, "TabelleButton", {P::Main, P::File, P::Table}, C::None},
        WindowPressCase{"Optionen", P::Main, "OptionenButton", {P::Main, P::File, P::Options}, C::None},
        WindowPressCase{"Hilfe", P::Main, "HilfeButton", {P::Main, P::File, P::Help}, C::None},
        WindowPressCase{"NeuErstellen", P::File, "NeuErstellenButton", {P::Main, P::File}, C::NewMonth},
        WindowPressCase{"DateiOeffnen", P::File, "DateiOeffnenButton", {P::Main, P::File, P::Open}, C::None},
        WindowPressCase{"Browser", P::File, "BrowserButton", {P::Main, P::File}, C::BrowserPage},
        WindowPressCase{"GrafikJpg", P::File, "GrafikJpgButton", {}, C::SaveChartJpg},
        WindowPressCase{"GrafikTabelleJpg", P::File, "GrafikTabelleJpgButton", {}, C::SaveChartTableJpg},
        WindowPressCase{"GrafikPdf", P::File, "GrafikPdfButton", {}, C::SaveChartPdf},
        WindowPressCase{"TabellePdf", P::File, "TabellePdfButton", {}, C::SaveTablePdf},
        WindowPressCase{"GrafikTabellePdf", P::File, "GrafikTabellePdfButton", {}, C::SaveChartTablePdf},
        WindowPressCase{"Beenden", P::File, "BeendenButton", {}, C::Quit},
        WindowPressCase{"OeffnenGrafik", P::Open, "OeffnenGrafikButton", {}, C::OpenAsChart},
        WindowPressCase{"OeffnenTabelleAnzeigen", P::Open, "OeffnenTabelleAnzeigenButton", {}, C::OpenShowTable},
        WindowPressCase{"OeffnenTabelleBearbeiten", P::Open, "OeffnenTabelleBearbeitenButton", {}, C::OpenEditTable},
        WindowPressCase{"TabelleAnzeigen", P::Table, "TabelleAnzeigenButton", {}, C::ShowTable},
        WindowPressCase{"TabelleBearbeiten", P::Table, "TabelleBearbeitenButton", {}, C::EditTable},
        WindowPressCase{"NeueTabelleJa", P::Table, "NeueTabelleButton", {}, C::NewMonth},
        WindowPressCase{"Benutzername", P::Options, "BenutzernameButton", {}, C::UserName},
        WindowPressCase{"Hilfethemen", P::Help, "HilfethemenButton", {}, C::HelpTopics},
        WindowPressCase{"Info", P::Help, "InfoButton", {}, C::About}),
    [](const auto &p) { return std::string(p.param.name); });

// Answering no asks the question exactly once, sends no command, and leaves the main and table
// panels open.
TEST_F(PanelsTest, NoOnTheNewTableQuestionChangesNothing)
{
    QList<PanelCommand> commands;
    QObject::connect(&panels, &MenuPanels::commandRequested, [&](PanelCommand cmd) { commands << cmd; });
    panels.show(PanelId::Main);
    panels.show(PanelId::Table);
    boxes.answer(MsgResult::No);
    windows.panel(PanelId::Table)->findChild<QPushButton *>("NeueTabelleButton")->click();
    ASSERT_EQ(boxes.texts(), QStringList{"Sie möchten einen neue Tabelle erstellen?"});
    EXPECT_TRUE(commands.isEmpty());
    EXPECT_EQ(visible(), (std::vector<PanelId>{PanelId::Main, PanelId::Table}));
}

// The panels follow the application state only after ConnectPanelsToApplication. Becoming active
// leaves them open. Becoming inactive hides every window and empties the panel model's open list.
TEST_F(PanelsTest, DeactivatingTheApplicationClosesAllPanels)
{
    ConnectPanelsToApplication(panels);
    panels.show(PanelId::Main);
    panels.show(PanelId::File);
    panels.show(PanelId::Open);
    emit qApp->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_EQ(visible().size(), 3u);
    emit qApp->applicationStateChanged(Qt::ApplicationInactive);
    EXPECT_TRUE(visible().empty());
    EXPECT_TRUE(panels.openPanels().empty());
}

// Closing one panel window by its close box removes only that panel from the model's open list.
TEST_F(PanelsTest, TheCloseBoxClosesOnlyItsPanel)
{
    panels.show(PanelId::Main);
    panels.show(PanelId::Help);
    windows.panel(PanelId::Help)->close();
    EXPECT_EQ(panels.openPanels(), std::vector<PanelId>{PanelId::Main});
    EXPECT_EQ(visible(), std::vector<PanelId>{PanelId::Main});
}

// --- Touch keypad -----------------------------------------------------------

struct KeypadWindowTest : ::testing::Test {
    // Hides the keypad after each test, because openFor leaves it visible.
    ~KeypadWindowTest() override { dlg.hide(); }
    ScriptedDialogs boxes;
    TouchKeypadModel model;
    // The dialog takes the model declared before it and is destroyed first.
    TTouchEingabeDlg dlg{model};
};

// The keypad is 447 × 276, stays on top and opens without being modal.
TEST_F(KeypadWindowTest, StaysOnTopWithoutBlockingAndEveryCaptionFits)
{
    EXPECT_EQ(dlg.size(), QSize(447, 276));
    EXPECT_TRUE(dlg.windowFlags() & Qt::WindowStaysOnTopHint);
    dlg.openFor(KeypadTarget::Weight, "310,5");
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_FALSE(dlg.isModal());
    EXPECT_EQ(CaptionsThatDoNotFit(&dlg), QStringList{});
    // The number field holds a five-character weight.
    const QFontMetrics fm(control<QLineEdit>(&dlg, "Edit1")->font());
    // A five-character weight such as "310,5" must fit within the field's inner width less 4
    // pixels.
    EXPECT_LE(fm.horizontalAdvance("310,5"), control<QLineEdit>(&dlg, "Edit1")->contentsRect().width() - 4);
    // Opens the keypad for every target in hand-back order, so each prompt's caption is measured.
    for (KeypadTarget t : kKeypadHandBackOrder) {
        dlg.openFor(t, "1");
        EXPECT_EQ(CaptionsThatDoNotFit(&dlg), QStringList{}) << KeypadPrompt(t).toStdString();
    }
}

// The day shows no step radio buttons. Up at 31 stays at 31, and two steps down from 02 stop at
// 01.
TEST_F(KeypadWindowTest, TheDayShowsTwoDigitsAndStepsWithinItsBounds)
{
    dlg.openFor(KeypadTarget::Day, "31");
    EXPECT_EQ(control<QLabel>(&dlg, "Label1")->text(), "Geben Sie den Tag ein:");
    EXPECT_FALSE(control<QRadioButton>(&dlg, "RadioButton1")->isVisible());
    emit control<TSpinButton>(&dlg, "SpinButton1")->upClick();
    EXPECT_EQ(control<QLineEdit>(&dlg, "Edit1")->text(), "31");
    dlg.openFor(KeypadTarget::Day, "2");
    // A one-digit day is shown with a leading zero.
    EXPECT_EQ(control<QLineEdit>(&dlg, "Edit1")->text(), "02");
    emit control<TSpinButton>(&dlg, "SpinButton1")->downClick();
    emit control<TSpinButton>(&dlg, "SpinButton1")->downClick();
    EXPECT_EQ(control<QLineEdit>(&dlg, "Edit1")->text(), "01");
}

// OK clamps the value to the field's range before handing it back, so a systolic 300 becomes 280,
// and the keypad then hides.
TEST_F(KeypadWindowTest, OkHandsTheValueBackWithinTheFieldsRange)
{
    QList<QPair<KeypadTarget, QString>> back;
    QObject::connect(&dlg, &TTouchEingabeDlg::handedBack,
                     [&](KeypadTarget t, const QString &text) { back << qMakePair(t, text); });
    dlg.openFor(KeypadTarget::Systolic, "140");
    control<QLineEdit>(&dlg, "Edit1")->setText("300");
    control<QPushButton>(&dlg, "Button1")->click();
    EXPECT_EQ(back, (QList<QPair<KeypadTarget, QString>>{{KeypadTarget::Systolic, "280"}}));
    EXPECT_FALSE(dlg.isVisible());
}

// Opening the keypad for another field first hands back the open field's value: 140 stepped up
// once gives 141. The keypad then shows the pulse prompt with 70.
TEST_F(KeypadWindowTest, TappingPulseWhileSystolicIsOpenHandsSystolicBackFirst)
{
    QList<QPair<KeypadTarget, QString>> back;
    QObject::connect(&dlg, &TTouchEingabeDlg::handedBack,
                     [&](KeypadTarget t, const QString &text) { back << qMakePair(t, text); });
    dlg.openFor(KeypadTarget::Systolic, "140");
    emit control<TSpinButton>(&dlg, "SpinButton1")->upClick();
    dlg.openFor(KeypadTarget::Pulse, "70");
    EXPECT_EQ(back, (QList<QPair<KeypadTarget, QString>>{{KeypadTarget::Systolic, "141"}}));
    EXPECT_EQ(control<QLabel>(&dlg, "Label1")->text(), "Geben Sie den Pulsschlag pro Minute ein:");
    EXPECT_EQ(control<QLineEdit>(&dlg, "Edit1")->text(), "70");
    EXPECT_TRUE(dlg.isVisible());
}

// A letter is refused without a message. A comma is typed, but the text is then no whole number:
// the message appears at once, OK shows it again, and the keypad stays open.
TEST_F(KeypadWindowTest, ALetterIsRefusedAndTextThatIsNoNumberShowsTheMessage)
{
    dlg.openFor(KeypadTarget::Pulse, "70");
    // The active window and focus let the key clicks reach the field.
    QApplication::setActiveWindow(&dlg);
    control<QLineEdit>(&dlg, "Edit1")->setFocus();
    control<QLineEdit>(&dlg, "Edit1")->selectAll();
    QTest::keyClicks(control<QLineEdit>(&dlg, "Edit1"), "a");
    EXPECT_EQ(control<QLineEdit>(&dlg, "Edit1")->text(), "70");
    EXPECT_TRUE(boxes.messages().isEmpty());
    // end(false) moves the cursor to the end without selecting, so the comma is appended to "70".
    control<QLineEdit>(&dlg, "Edit1")->end(false);
    QTest::keyClicks(control<QLineEdit>(&dlg, "Edit1"), ",");
    EXPECT_EQ(control<QLineEdit>(&dlg, "Edit1")->text(), "70,");
    EXPECT_EQ(boxes.texts(), QStringList{"'70,' ist kein gültiger Ganzzahlwert."});
    control<QPushButton>(&dlg, "Button1")->click();
    EXPECT_EQ(boxes.messages().size(), 2);
    EXPECT_TRUE(dlg.isVisible());
}

// For a weight the step radio buttons are shown. RadioButton2 picks a 1 kg step, so 99,5 becomes
// 100,5, and the model reports 100.5 as a long double.
TEST_F(KeypadWindowTest, AWeightOf99Comma5SteppedUpBy1KgGives100Comma5)
{
    dlg.openFor(KeypadTarget::Weight, "99,5");
    EXPECT_TRUE(control<QRadioButton>(&dlg, "RadioButton1")->isVisible());
    control<QRadioButton>(&dlg, "RadioButton2")->click();
    emit control<TSpinButton>(&dlg, "SpinButton1")->upClick();
    EXPECT_EQ(control<QLineEdit>(&dlg, "Edit1")->text(), "100,5");
    EXPECT_EQ(model.weightValue(), 100.5L);
}

// Closing by the close box hands nothing back and clears the target, so a later OK has nothing to
// hand back either.
TEST_F(KeypadWindowTest, TheCloseBoxHandsNothingBackAndClearsTheTarget)
{
    int handed = 0;
    QObject::connect(&dlg, &TTouchEingabeDlg::handedBack, [&] { ++handed; });
    dlg.openFor(KeypadTarget::Day, "12");
    control<QLineEdit>(&dlg, "Edit1")->setText("20");
    dlg.close();
    EXPECT_EQ(handed, 0);
    EXPECT_FALSE(model.target());
    control<QPushButton>(&dlg, "Button1")->click();
    EXPECT_EQ(handed, 0);
}

// This placement function replaces the entry dialog's. With the entry dialog at (0, 20) and the
// list group at (200, 0), the keypad's frame stands at (200, 20) for both fields.
TEST_F(KeypadWindowTest, StandsOnTheEntryDialogsListGroupForEveryField)
{
    dlg.entryDialogPlacement = [] {
        KeypadPlacement p;
        p.entryMaximised = true;
        p.entryTopLeft = QPoint(0, 20);
        p.listGroup = QRect(200, 0, 500, 320);
        return p;
    };
    dlg.openFor(KeypadTarget::Pulse, "70");
    EXPECT_EQ(dlg.frameGeometry().topLeft(), QPoint(200, 20));
    dlg.openFor(KeypadTarget::Weight, "70,5");
    EXPECT_EQ(dlg.frameGeometry().topLeft(), QPoint(200, 20));
}

// Escape neither closes the keypad nor clears its target. The stepped value 71 is handed back when
// another field is opened.
TEST_F(KeypadWindowTest, EscapeLeavesTheKeypadOpenOnItsField)
{
    QList<QPair<KeypadTarget, QString>> back;
    QObject::connect(&dlg, &TTouchEingabeDlg::handedBack,
                     [&](KeypadTarget t, const QString &text) { back << qMakePair(t, text); });
    dlg.openFor(KeypadTarget::Pulse, "70");
    emit control<TSpinButton>(&dlg, "SpinButton1")->upClick();
    QTest::keyClick(control<QLineEdit>(&dlg, "Edit1"), Qt::Key_Escape);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(model.target(), KeypadTarget::Pulse);
    dlg.openFor(KeypadTarget::Day, "01");
    EXPECT_EQ(back, (QList<QPair<KeypadTarget, QString>>{{KeypadTarget::Pulse, "71"}}));
}

// closeWithoutHandBack hides the keypad and clears its target, so OK afterwards hands nothing
// back.
TEST_F(KeypadWindowTest, HiddenOtherwiseThanByOkItForgetsItsField)
{
    int handed = 0;
    QObject::connect(&dlg, &TTouchEingabeDlg::handedBack, [&] { ++handed; });
    dlg.openFor(KeypadTarget::Systolic, "140");
    emit control<TSpinButton>(&dlg, "SpinButton1")->upClick();
    dlg.closeWithoutHandBack();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_FALSE(model.target());
    control<QPushButton>(&dlg, "Button1")->click();
    EXPECT_EQ(handed, 0);
    // Taken down without a close (as reject() does), it forgets the field too.
    dlg.openFor(KeypadTarget::Pulse, "70");
    // reject() hides the keypad without close(), and the target is cleared as well.
    dlg.reject();
    EXPECT_FALSE(model.target());
}

} // namespace
