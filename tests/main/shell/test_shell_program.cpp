// The settings dialog, the big-button panels and the touch keypad as the
// program joins them: the main window's menus open them, and what they do
// reaches the main window, the entry dialog and the settings file.
#include "support/FindControl.h"
#include "program/KordavoProgram.h"
#include "program/MainCommands.h"
#include "shell/MenuPanels.h"
#include "data/MonthTable.h"
#include "common/OpenWithShell.h"
#include "support/ScriptedDialogs.h"
#include "common/Settings.h"
#include "app/Startup.h"
#include "entry/windows/TEingabeDlg.h"
#include "shell/windows/TEinstellDlg.h"
#include "shell/windows/TMenuPanel.h"
#include "entry/windows/TNameEingDlg.h"
#include "entry/windows/TTouchEingabeDlg.h"
#include "support/TestEnv.h"
#include "support/TestSettings.h"
#include "windows/TmainForm.h"
#include "entry/windows/EntryWidgets.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <gtest/gtest.h>

using namespace kordavo;
using kordavo::test::control;
using kordavo::test::ScriptedDialogs;
using kordavo::test::TestEnv;

namespace {

// Three rows of a month, each passed through SplitForDisplay. storeMonth writes them as the
// month's table.
const QStringList kLines = {
    SplitForDisplay(QStringLiteral("Morgens den 05.03.2024 Z=07:30 s=132, d=84, p=68, Gewicht=70,5")),
    SplitForDisplay(QStringLiteral("Abends den 05.03.2024 Z=20:40 s=128, d=81, p=72, Gewicht=0")),
    SplitForDisplay(QStringLiteral("Morgens den 06.03.2024 Z=07:10 s=141, d=88, p=70, Gewicht=70,9")),
};

// Closes every modal window as soon as it shows (the user name dialog of a
// first start, the dialogs the menu commands open).
class ModalCloser
{
public:
    // Polls every 10 ms from construction on, so a modal dialog opened inside a test's call is
    // rejected and the call returns instead of blocking.
    ModalCloser()
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            // Only QDialog-based windows are closed. The object name is recorded before reject()
            // runs.
            if (auto *modal = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                m_closed << modal->objectName();
                modal->reject();
            }
        });
        m_timer.start();
    }
    const QStringList &closed() const { return m_closed; }

private:
    QTimer m_timer;
    QStringList m_closed;
};

// Fixture for tests that run the whole program: the startup decision is made on the test's
// settings, shell requests are recorded, and the closer rejects every modal window.
struct ProgramTest : ::testing::Test {
    ProgramTest()
    {
        // Writes the startup values into the stored settings before any program object exists,
        // because the program reads them when it starts.
        StartupDecision(test::storedSettings(), env.programFolder());
        // Each shell request's file is added to the shell list, and the handler reports success.
        setShellHandler([this](const ShellRequest &r) {
            shell << r.file;
            return true;
        });
    }
    // The handler captures this fixture, so it is cleared before the fixture and its list are
    // destroyed.
    ~ProgramTest() override { setShellHandler({}); }

    // A month of Eva's, shown at the start.
    void storeMonth()
    {
        // The table lives in a year folder under the program folder's data folder, and mkpath
        // creates both levels.
        const QString data = env.programFolder() + QStringLiteral("Kordavo-Daten-Galerie/");
        table = data + QStringLiteral("2024/Eva_03_2024.tab");
        QDir().mkpath(data + QStringLiteral("2024"));
        // Writes the month with four true flags and kLines. The user name and table path stored
        // next make the program open this table at its next start.
        ASSERT_TRUE(WriteMonthTable(table, QStringLiteral("Eva"), QStringLiteral("März"), QStringLiteral("2024"),
                                    {true, true, true, true}, kLines));
        test::storedSettings().set(setting::BenutzerName, QStringLiteral("Eva"));
        test::storedSettings().set(setting::TabellenDateiName, table);
    }

    // What the main window shows below the chart at the next start.
    static void storeDisplay(bool weightChart, bool remarks)
    {
        // Stored as the text "1" or "0". The program reads these only when it starts.
        test::storedSettings().set(setting::FarbkurveGewichtAnzeigen,
                                   weightChart ? QStringLiteral("1") : QStringLiteral("0"));
        test::storedSettings().set(setting::BemerkungenAnzeigen, remarks ? QStringLiteral("1") : QStringLiteral("0"));
    }

    // Shows the main window and polls every 10 ms, for up to 5000 ms, until the deferred startup
    // work is done. The extra 50 ms lets pending events run before the test acts.
    std::unique_ptr<KordavoProgram> start()
    {
        auto program = std::make_unique<KordavoProgram>();
        program->mainForm().show();
        QElapsedTimer t;
        t.start();
        while (!program->mainForm().deferredStartupDone() && t.elapsed() < 5000)
            QTest::qWait(10);
        // EXPECT rather than ASSERT: a slow start is reported, but the program is still returned
        // so the test can go on.
        EXPECT_TRUE(program->mainForm().deferredStartupDone());
        QTest::qWait(50);
        return program;
    }

    // Returns the visible panels in kAllPanels order, so every expected list must follow that
    // order.
    std::vector<PanelId> visiblePanels(KordavoProgram &program)
    {
        std::vector<PanelId> ids;
        for (PanelId id : kAllPanels) {
            if (program.menuPanel(id).isVisible())
                ids.push_back(id);
        }
        return ids;
    }

    TestEnv env;
    ScriptedDialogs boxes;
    ModalCloser closer;
    QStringList shell;
    QString table;
};

// --- Menus and panels -------------------------------------------------------

TEST_F(ProgramTest, EinstellungenIsEnabledAndShowsTheSettingsDialog)
{
    auto program = start();
    QAction *entry = control<QAction>(&program->mainForm(), "Einstellungen1");
    ASSERT_TRUE(entry);
    EXPECT_TRUE(entry->isEnabled());
    bool shown = false;
    // A zero-delay timer fires only once an event loop runs again, which happens inside trigger()
    // while the settings dialog is shown. The closer then rejects the dialog, so it is visible
    // during the call and hidden after it.
    QTimer::singleShot(0, [&] { shown = program->settingsDialog().isVisible(); });
    entry->trigger();
    EXPECT_TRUE(shown);
    EXPECT_FALSE(program->settingsDialog().isVisible());
}

// With the main and help panels open, each of the three popup entries leaves only the main panel
// open.
TEST_F(ProgramTest, EveryPopupEntryClosesThePanelsAndShowsTheMainPanel)
{
    auto program = start();
    for (const char *name : {"N7", "MenueleisteGross1", "N8"}) {
        program->menuPanels().show(PanelId::Main);
        program->menuPanels().show(PanelId::Help);
        QAction *entry = control<QAction>(&program->mainForm(), name);
        ASSERT_TRUE(entry);
        EXPECT_TRUE(entry->isEnabled()) << name;
        entry->trigger();
        EXPECT_EQ(visiblePanels(*program), std::vector<PanelId>{PanelId::Main}) << name;
    }
    // The entry keeps this caption after it has been triggered.
    EXPECT_EQ(control<QAction>(&program->mainForm(), "MenueleisteGross1")->text(), "Menüleiste GROß anzeigen");
}

TEST_F(ProgramTest, DeactivatingTheApplicationClosesAllPanels)
{
    auto program = start();
    // Triggering this entry opens the main panel, so together with the file and open panels three
    // are visible.
    control<QAction>(&program->mainForm(), "MenueleisteGross1")->trigger();
    program->menuPanels().show(PanelId::File);
    program->menuPanels().show(PanelId::Open);
    ASSERT_EQ(visiblePanels(*program).size(), 3u);
    // The application's state signal is emitted directly, and the change to inactive must close
    // every panel.
    emit qApp->applicationStateChanged(Qt::ApplicationInactive);
    EXPECT_TRUE(visiblePanels(*program).empty());
}

// A press case: the panel that holds the button, the button's object name, and the panels expected
// to be open afterwards.
struct PanelCase {
    const char *name;
    PanelId panel;
    const char *button;
    std::vector<PanelId> openAfter; // the main and file panels are open before
};

class PanelButtonInProgram : public ProgramTest, public ::testing::WithParamInterface<PanelCase>
{
};

// Each command button runs the main menu's own entry: once when the entry
// is enabled, not at all while its command is not offered.
TEST_P(PanelButtonInProgram, RunsTheMenuEntryAndLeavesThePanelsAsItsTableSays)
{
    const PanelCase &c = GetParam();
    storeMonth();
    auto program = start();
    TmainForm &form = program->mainForm();
    const PanelTable &table = MenuPanelTable(c.panel);
    // The button is found by name in its panel's table, which also gives the command it runs.
    const auto button = std::find_if(table.buttons.begin(), table.buttons.end(),
                                     [&](const PanelButton &b) { return QLatin1String(b.name) == c.button; });
    ASSERT_NE(button, table.buttons.end());
    QAction *entry = nullptr;
    // Buttons whose command is PanelCommand::None only open or close panels and have no menu entry
    // to watch.
    if (button->command != PanelCommand::None) {
        entry = form.menuEntry(QLatin1String(MenuEntryOf(button->command)));
        ASSERT_NE(entry, nullptr) << MenuEntryOf(button->command);
    }
    // QSignalSpy needs an object. A button without an entry therefore watches a spare action owned
    // by the form, which never fires and is freed with the form.
    QSignalSpy triggered(entry ? entry : new QAction(&form), &QAction::triggered);
    // Read before the click, so the expectation uses the enabled state that the press met.
    const bool enabled = entry && entry->isEnabled();

    program->menuPanels().show(PanelId::Main);
    program->menuPanels().show(PanelId::File);
    if (c.panel != PanelId::Main && c.panel != PanelId::File)
        program->menuPanels().show(c.panel);
    // Both answers are scripted before the click, so any question or file dialog the command opens
    // returns at once: yes to the new-table question, and a cancelled path for a file dialog.
    boxes.answer(MsgResult::Yes); // "Sie möchten einen neue Tabelle erstellen?"
    boxes.choosePath(QString());  // a file dialog is cancelled
    // The wait lets work queued by the click finish before the checks.
    program->menuPanel(c.panel).findChild<QPushButton *>(c.button)->click();
    QTest::qWait(20);

    if (entry) {
        // An enabled entry fires once, and a disabled one not at all.
        EXPECT_EQ(triggered.size(), enabled ? 1 : 0);
    }
    // The quit button hides the main window, so the panels are not checked after it.
    if (QLatin1String(c.button) == QLatin1String("BeendenButton")) {
        EXPECT_FALSE(form.isVisible());
        return;
    }
    EXPECT_EQ(visiblePanels(*program), c.openAfter);
    // Closes the panels so none stays open into the next test.
    program->menuPanels().AlleMenuesSchliessen();
}

using P = PanelId;
// Buttons that open another panel keep the main and file panels and add their own. The settings,
// mean-value and measured-value buttons leave only the file panel. The remaining buttons leave no
// panel open.
INSTANTIATE_TEST_SUITE_P(
    EveryButton, PanelButtonInProgram,
    ::testing::Values(PanelCase{"Datei", P::Main, "DateiButton", {P::Main, P::File}},
                      PanelCase{"Einstellungen", P::Main, "EinstellungenButton", {P::File}},
                      PanelCase{"Mittelwerte", P::Main, "MittelwerteButton", {P::File}},
                      PanelCase{"Messwerte", P::Main, "MesswerteButton", {P::File}},
                      PanelCase{"Tabelle", P::Main, "TabelleButton", {P::Main, P::File, P::Table}},
                      PanelCase{"Optionen", P::Main, "OptionenButton", {P::Main, P::File, P::Options}},
                      PanelCase{"Hilfe", P::Main, "HilfeButton", {P::Main, P::File, P::Help}},
                      PanelCase{"NeuErstellen", P::File, "NeuErstellenButton", {P::Main, P::File}},
                      PanelCase{"DateiOeffnen", P::File, "DateiOeffnenButton", {P::Main, P::File, P::Open}},
                      PanelCase{"Browser", P::File, "BrowserButton", {P::Main, P::File}},
                      PanelCase{"GrafikJpg", P::File, "GrafikJpgButton", {}},
                      PanelCase{"GrafikTabelleJpg", P::File, "GrafikTabelleJpgButton", {}},
                      PanelCase{"GrafikPdf", P::File, "GrafikPdfButton", {}},
                      PanelCase{"TabellePdf", P::File, "TabellePdfButton", {}},
                      PanelCase{"GrafikTabellePdf", P::File, "GrafikTabellePdfButton", {}},
                      PanelCase{"Beenden", P::File, "BeendenButton", {}},
                      PanelCase{"OeffnenGrafik", P::Open, "OeffnenGrafikButton", {}},
                      PanelCase{"OeffnenTabelleAnzeigen", P::Open, "OeffnenTabelleAnzeigenButton", {}},
                      PanelCase{"OeffnenTabelleBearbeiten", P::Open, "OeffnenTabelleBearbeitenButton", {}},
                      PanelCase{"TabelleAnzeigen", P::Table, "TabelleAnzeigenButton", {}},
                      PanelCase{"TabelleBearbeiten", P::Table, "TabelleBearbeitenButton", {}},
                      PanelCase{"NeueTabelleJa", P::Table, "NeueTabelleButton", {}},
                      PanelCase{"Benutzername", P::Options, "BenutzernameButton", {}},
                      PanelCase{"Hilfethemen", P::Help, "HilfethemenButton", {}},
                      PanelCase{"Info", P::Help, "InfoButton", {}}),
    [](const auto &p) { return std::string(p.param.name); });

// Answering no to the new-table question runs nothing: the new-month entry does not fire, no entry
// dialog opens, the main and table panels stay open, and the month file keeps its path and bytes.
TEST_F(ProgramTest, NoOnTheNewTableQuestionChangesNothing)
{
    storeMonth();
    auto program = start();
    const QByteArray before = test::readBytes(table);
    QSignalSpy newMonth(control<QAction>(&program->mainForm(), "neuerstellen1"), &QAction::triggered);
    program->menuPanels().show(PanelId::Main);
    program->menuPanels().show(PanelId::Table);
    boxes.answer(MsgResult::No);
    program->menuPanel(PanelId::Table).findChild<QPushButton *>("NeueTabelleButton")->click();
    EXPECT_EQ(boxes.texts(), QStringList{"Sie möchten einen neue Tabelle erstellen?"});
    EXPECT_EQ(newMonth.size(), 0);
    EXPECT_FALSE(program->entryDialog().isVisible());
    EXPECT_EQ(visiblePanels(*program), (std::vector<PanelId>{PanelId::Main, PanelId::Table}));
    EXPECT_EQ(program->state().currentTablePath(), table);
    EXPECT_EQ(test::readBytes(table), before);
    program->menuPanels().AlleMenuesSchliessen();
}

// --- Settings dialog and main window ----------------------------------------

struct DisplayCase {
    const char *name;
    bool weight;
    bool remarks;
};

class DisplayBoxes : public ProgramTest, public ::testing::WithParamInterface<DisplayCase>
{
};

// The boxes place weight chart and remarks below the chart and set the
// window's height; the switches are stored and the next start shows the
// same.
TEST_P(DisplayBoxes, PlaceThePartsSetTheHeightAndAreStored)
{
    const DisplayCase &c = GetParam();
    storeMonth();
    // Both parts are stored as switched on, so both boxes start checked, and each case clicks off
    // what it does not want.
    storeDisplay(true, true);
    {
        auto program = start();
        TmainForm &form = program->mainForm();
        TEinstellDlg &dlg = program->settingsDialog();
        auto *weightBox = control<QCheckBox>(&dlg, "GewichtCheckBox");
        auto *remarksBox = control<QCheckBox>(&dlg, "BemerkungenCheckBox");
        ASSERT_TRUE(weightBox->isChecked());
        ASSERT_TRUE(remarksBox->isChecked());
        if (!c.weight)
            weightBox->click();
        if (!c.remarks)
            remarksBox->click();
        auto *chart = control<QLabel>(&form, "Image");
        auto *weight = control<QLabel>(&form, "GewichtImage");
        auto *remarks = control<QPlainTextEdit>(&form, "RichEdit1");
        auto *remarksLabel = control<QLabel>(&form, "BemerkungLabel");
        // Visibility is taken relative to the form, so the check does not depend on whether the
        // form itself is on screen.
        EXPECT_EQ(weight->isVisibleTo(&form), c.weight);
        EXPECT_EQ(control<QLabel>(&form, "GewichtLabel")->isVisibleTo(&form), c.weight);
        EXPECT_EQ(remarks->isVisibleTo(&form), c.remarks);
        const int chartBottom = chart->y() + chart->height();
        // The weight chart stands 20 pixels below the chart. The remarks field stands 20 pixels
        // below whatever is above it, and its label 15 pixels above the field.
        if (c.weight) {
            EXPECT_EQ(weight->y(), chartBottom + 20);
        }
        if (c.remarks) {
            EXPECT_EQ(remarks->y(), (c.weight ? weight->y() + weight->height() : chartBottom) + 20);
            EXPECT_EQ(remarksLabel->y(), remarks->y() - 15);
        }
        // 795 is the height with both parts shown and 549 with neither. With one part hidden, that
        // part's height plus its 20-pixel gap comes off 795.
        int height = 795;
        if (!c.weight && !c.remarks)
            height = 549;
        else if (!c.weight)
            height = 795 - weight->height() - 20;
        else if (!c.remarks)
            height = 795 - remarks->height() - 20;
        // The heights are outer heights, frame included.
        EXPECT_EQ(form.frameGeometry().height(), height);
        // Each click stores its switch at once, before the window closes.
        EXPECT_EQ(test::storedSettings().text(setting::FarbkurveGewichtAnzeigen), c.weight ? "1" : "0");
        EXPECT_EQ(test::storedSettings().text(setting::BemerkungenAnzeigen), c.remarks ? "1" : "0");
        // The enclosing braces end this program before the second start, which must read the
        // switches back from the settings.
        form.close();
    }
    // On the second start the same parts are shown, the boxes are checked as stored, and no
    // message appears.
    auto program = start();
    TmainForm &form = program->mainForm();
    EXPECT_EQ(control<QLabel>(&form, "GewichtImage")->isVisibleTo(&form), c.weight);
    EXPECT_EQ(control<QPlainTextEdit>(&form, "RichEdit1")->isVisibleTo(&form), c.remarks);
    EXPECT_EQ(control<QCheckBox>(&program->settingsDialog(), "GewichtCheckBox")->isChecked(), c.weight);
    EXPECT_EQ(control<QCheckBox>(&program->settingsDialog(), "BemerkungenCheckBox")->isChecked(), c.remarks);
    EXPECT_TRUE(boxes.messages().isEmpty()) << boxes.texts().join(u'|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Table, DisplayBoxes,
                         ::testing::Values(DisplayCase{"BothOff", false, false},
                                           DisplayCase{"OnlyRemarks", false, true},
                                           DisplayCase{"OnlyWeightChart", true, false},
                                           DisplayCase{"Both", true, true}),
                         [](const auto &p) { return std::string(p.param.name); });

// With the weight chart switched off first, remarks switched on take its place, 20 pixels below
// the chart.
TEST_F(ProgramTest, RemarksSwitchedOnWhileTheWeightChartIsOffStand20PixelsBelowTheChart)
{
    storeMonth();
    storeDisplay(true, false);
    auto program = start();
    TmainForm &form = program->mainForm();
    TEinstellDlg &dlg = program->settingsDialog();
    ASSERT_FALSE(control<QCheckBox>(&dlg, "BemerkungenCheckBox")->isChecked());
    control<QCheckBox>(&dlg, "GewichtCheckBox")->click();
    control<QCheckBox>(&dlg, "BemerkungenCheckBox")->click();
    auto *chart = control<QLabel>(&form, "Image");
    auto *remarks = control<QPlainTextEdit>(&form, "RichEdit1");
    EXPECT_TRUE(remarks->isVisibleTo(&form));
    EXPECT_EQ(remarks->y(), chart->y() + chart->height() + 20);
}

TEST_F(ProgramTest, AColourAndALineWidthChangedInTheDialogRedrawTheChartAtOnce)
{
    storeMonth();
    auto program = start();
    TmainForm &form = program->mainForm();
    // Colours are in BGR order with red in the low byte, so 0x005AB412 has red 0x12, green 0xB4
    // and blue 0x5A.
    const BgrColor green = 0x005AB412; // #12B45A
    // Pixels of the curve's colour or near it (the edges are smoothed),
    // below the means line, which writes in the colour too.
    auto greenPixels = [&] {
        const QImage picture = kordavo::test::shownPicture(&form, "Image").convertToFormat(QImage::Format_RGB32);
        int n = 0;
        for (int y = 90; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const QRgb p = picture.pixel(x, y);
                // The three channel distances are summed and compared with 60, and the bool result
                // adds 0 or 1 to the count.
                n += std::abs(qRed(p) - 0x12) + std::abs(qGreen(p) - 0xB4) + std::abs(qBlue(p) - 0x5A) < 60;
            }
        }
        return n;
    };
    const QByteArray before = test::readBytes(table);
    // No pixel of this green is drawn before the colour is chosen.
    ASSERT_EQ(greenPixels(), 0);
    boxes.chooseColour(green);
    // Button1 is the systolic curve's colour button. The chart is redrawn at once, so the curve's
    // green shows up without any other step.
    control<QPushButton>(&program->settingsDialog(), "Button1")->click();
    EXPECT_EQ(program->state().settings().colors.systolic, green);
    const int thin = greenPixels();
    EXPECT_GT(thin, 20);
    // A wider pen draws more pixels in the same colour, so a width of 6 must more than double the
    // count.
    control<QSpinBox>(&program->settingsDialog(), "SpinEdit1")->setValue(6);
    EXPECT_EQ(program->state().settings().penWidth, "6");
    EXPECT_GT(greenPixels(), 2 * thin);
    // The table file is the month as it was.
    EXPECT_EQ(test::readBytes(table), before);
    EXPECT_TRUE(boxes.messages().isEmpty()) << boxes.texts().join(u'|').toStdString();
}

// --- Touch keypad -----------------------------------------------------------

struct TouchProgramTest : ProgramTest {
    // Set in the constructor, before start() builds the program, which then takes touch mode from
    // the variable. The destructor removes it so later tests start without it.
    TouchProgramTest() { qputenv("KORDAVO_TOUCH", "1"); }
    ~TouchProgramTest() override { qunsetenv("KORDAVO_TOUCH"); }
    // A tap on a field of the entry dialog.
    static void tap(TEingabeDlg &dlg, const char *field)
    {
        // Clicks the named field of the entry dialog with the left button. The field must exist.
        QWidget *w = dlg.findChild<QWidget *>(QLatin1String(field));
        ASSERT_NE(w, nullptr) << field;
        QTest::mouseClick(w, Qt::LeftButton);
    }
};

TEST_F(TouchProgramTest, ATappedFieldOpensTheKeypadWhichHandsItsValueBack)
{
    storeMonth();
    auto program = start();
    ASSERT_TRUE(program->state().settings().touchMode);
    TEingabeDlg &entry = program->entryDialog();
    TTouchEingabeDlg &keypad = program->touchKeypad();
    entry.show();
    QTest::qWait(50);

    // Tapping the systolic field opens the keypad without blocking the entry dialog.
    tap(entry, "SpinEdit4");
    ASSERT_TRUE(keypad.isVisible());
    EXPECT_FALSE(keypad.isModal());
    EXPECT_EQ(control<QLabel>(&keypad, "Label1")->text(), "Geben sie den systolischen Kordavomeßwert ein:");
    control<QLineEdit>(&keypad, "Edit1")->setText("300");
    // Tapping pulse hands the systolic value back first, within its range.
    tap(entry, "SpinEdit6");
    // The open systolic value 300 is clamped to 280 when it is handed back.
    EXPECT_EQ(program->entryModel().fields().systolic, "280");
    EXPECT_EQ(control<QLabel>(&keypad, "Label1")->text(), "Geben Sie den Pulsschlag pro Minute ein:");
    control<QLineEdit>(&keypad, "Edit1")->setText("77");
    control<QPushButton>(&keypad, "Button1")->click();
    EXPECT_FALSE(keypad.isVisible());
    EXPECT_EQ(program->entryModel().fields().pulse, "77");

    // The day field's value reaches the keypad as two characters.
    tap(entry, "SpinEdit1");
    EXPECT_EQ(control<QLineEdit>(&keypad, "Edit1")->text().size(), 2);
    // The time field is not the keypad's.
    keypad.close();
    tap(entry, "Edit1");
    EXPECT_FALSE(keypad.isVisible());

    tap(entry, "GewichtEdit");
    EXPECT_EQ(control<QLabel>(&keypad, "Label1")->text(), "Geben Sie das Gewicht ein:");
    control<QLineEdit>(&keypad, "Edit1")->setText("100,5");
    control<QPushButton>(&keypad, "Button1")->click();
    EXPECT_EQ(program->entryModel().fields().weight, "100,5");
    entry.hide();
}

// With the entry dialog maximised, the keypad's frame stands at the entry dialog's top-left, moved
// by the list group's offset.
TEST_F(TouchProgramTest, TheKeypadStandsOnTheListOfTheMaximisedEntryDialog)
{
    storeMonth();
    auto program = start();
    TEingabeDlg &entry = program->entryDialog();
    entry.show();
    QTest::qWait(50);
    ASSERT_TRUE(entry.isMaximized());
    tap(entry, "SpinEdit5");
    QTest::qWait(50);
    const KeypadPlacement p = entry.keypadPlacement();
    EXPECT_EQ(program->touchKeypad().frameGeometry().topLeft(), p.entryTopLeft + p.listGroup.topLeft());
    // The list group is the keypad's room: it hides no field.
    EXPECT_GE(p.listGroup.height(), program->touchKeypad().frameGeometry().height());
    program->touchKeypad().close();
    entry.hide();
}

} // namespace
