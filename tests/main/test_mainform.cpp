/*
 * Drives the whole program through its main window and checks the files, settings, dialogs and
 * geometry it leaves. Most tests set up a test::TestEnv and a test::ScriptedDialogs, whose
 * messages() and texts() they read at the end. Many then let test::ProgramBefore or
 * installedBefore write what an earlier run would have left, before they construct a
 * KordavoProgram and start it with test::startProgram. Checks go through the program's AppState,
 * through controls found by object name with control<>, and through the stored settings. Where a
 * dialog is modal, timers poll for it, read what it shows and close it, so the tests need no user.
 */
#include "app/AppState.h"
#include "support/FindControl.h"
#include "program/KordavoProgram.h"
#include "program/MainCommands.h"
#include "data/MonthTable.h"
#include "common/OpenWithShell.h"
#include "support/ScriptedDialogs.h"
#include "common/Settings.h"
#include "app/Startup.h"
#include "support/ProgramBefore.h"
#include "support/ProgramStart.h"
#include "support/Seams.h"
#include "windows/TAboutBox.h"
#include "entry/windows/TEingabeDlg.h"
#include "entry/windows/TNameEingDlg.h"
#include "entry/windows/TForm_UhrzeitDropdownMemo.h"
#include "support/TestEnv.h"
#include "support/TestSettings.h"
#include "windows/TmainForm.h"

#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QAction>
#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QTest>
#include <gtest/gtest.h>

using namespace kordavo;
using kordavo::test::control;

namespace {

// Two readings of 5 March 2024 in their stored form, passed through test::displayLines; the tests
// compare the program's entry list with this result, not with the raw strings.
const QStringList kLines = test::displayLines({
    QStringLiteral("Morgens den 05.03.2024 Z=07:30 s=132, d=84, p=68, Gewicht=0"),
    QStringLiteral("Abends den 05.03.2024 Z=20:40 s=128, d=81, p=72, Gewicht=70,5"),
});

// Settings of a program that ran before from the test's program folder,
// without a user name.
test::ProgramSetup noUser()
{
    test::ProgramSetup setup;
    // Everything but the user name keeps the default ProgramSetup values.
    setup.userName.clear();
    return setup;
}

// The installation's settings entries as a first start writes them, and
// nothing of a month.
void installedBefore(const test::TestEnv &env)
{
    // Only the side effect on the stored settings is wanted; the returned decision is discarded,
    // and no table or remarks file is written.
    StartupDecision(test::storedSettings(), env.programFolder());
}

} // namespace

TEST(MainForm, FirstStartWritesDefaultsAndMakesTheFolders)
{
    test::TestEnv env;
    test::ScriptedDialogs dialogs;
    KordavoProgram program;
    AppState &state = program.state();
    TmainForm &form = program.mainForm();
    // These checks come before startProgram: constructing KordavoProgram alone writes the install
    // setting and makes both data folders.
    EXPECT_FALSE(program.mustEnd());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Kordavomesswerte -  "));
    EXPECT_EQ(test::storedSettings().text(setting::InstallOrt), env.programFolder());
    EXPECT_TRUE(QDir(env.programFolder() + QStringLiteral("Kordavo-Daten-Galerie")).exists());
    EXPECT_TRUE(QDir(env.programFolder() + QStringLiteral("Kordavo-Daten im Browser")).exists());
    EXPECT_EQ(state.settings().programFolder, env.programFolder());
    // startProgram reports true where no user name is stored, as the time-presets test also
    // expects; no message may come of it.
    EXPECT_TRUE(test::startProgram(program)); // no user name yet
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(state.settings().penWidth, QStringLiteral("2"));
}

TEST(MainForm, CloseStoresTheTableAndTheRemarksAndTheNextStartFindsThem)
{
    test::TestEnv env;
    test::ScriptedDialogs dialogs;
    const test::ProgramBefore before(env);
    const QString data = before.dataFolder();
    test::TableFile march;
    // A mixed slot pattern, so the later check on slotFlags() shows that it was read from the
    // file.
    march.slotFlags = {true, false, true, true};
    march.lines = kLines;
    const QString table = before.writeTable(march);
    // ProgramBefore places the table in its year folder, named by user, month and year, as in
    // 2024/Eva_03_2024.tab.
    ASSERT_EQ(table, data + QStringLiteral("2024/Eva_03_2024.tab"));
    test::storedSettings().set(setting::TabellenDateiName, table);
    {
        KordavoProgram program;
        AppState &state = program.state();
        TmainForm &form = program.mainForm();
        test::startProgram(program);
        EXPECT_EQ(state.currentTablePath(), table);
        EXPECT_EQ(state.titleText(), QStringLiteral("Kordavomesswerte  März 2024  Eva"));
        EXPECT_EQ(state.entryList(), kLines);
        EXPECT_EQ(state.slotFlags(), (SlotFlags{true, false, true, true}));
        EXPECT_EQ(state.yearFolderName(), QStringLiteral("2024"));
        control<QPlainTextEdit>(&form, "RichEdit1")->setPlainText(QStringLiteral("Arzttermin am 6."));
        EXPECT_TRUE(state.remarksChanged());
        // Emptied before closing, so finding the path stored afterwards proves that closing writes
        // it back.
        test::storedSettings().set(setting::TabellenDateiName, QString());
        form.close();
    }
    EXPECT_EQ(test::storedSettings().text(setting::TabellenDateiName), table);
    // The remarks go to a .txt with the table's base name, beside it, and the single line ends in
    // CR LF.
    EXPECT_EQ(test::readBytes(data + QStringLiteral("2024/Eva_03_2024.txt")), QByteArray("Arzttermin am 6.\r\n"));
    {
        // A second program in the same environment must open the table whose path the first one
        // stored when it closed.
        KordavoProgram program;
        AppState &state = program.state();
        test::startProgram(program);
        EXPECT_EQ(state.currentTablePath(), table);
    }
    // The messages of both runs are checked together; on failure they are shown joined by "|".
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.texts().join(u'|').toStdString();
}

// Remarks that cannot be read are said so, and the field cannot be typed
// into: such text could never be saved.
TEST(MainForm, RemarksThatCannotBeReadLeaveTheFieldReadOnly)
{
    test::TestEnv env;
    test::ScriptedDialogs dialogs;
    const test::ProgramBefore before(env);
    test::TableFile march;
    march.lines = kLines;
    const QString table = before.writeTable(march);
    test::storedSettings().set(setting::TabellenDateiName, table);
    // A folder in the remarks file's place: there, but not readable as a file.
    const QString remarks = RemarksPathFor(table);
    ASSERT_TRUE(QDir().mkpath(remarks));

    KordavoProgram program;
    QPlainTextEdit *field = control<QPlainTextEdit>(&program.mainForm(), "RichEdit1");
    test::startProgram(program);
    // The message names the remarks path and says the file stays as it is; it is the only message
    // shown.
    EXPECT_EQ(dialogs.texts(), QStringList({"Die Bemerkungen konnten nicht gelesen werden: " + remarks
                                            + "\nDie Datei bleibt unverändert, bis sie wieder gelesen werden kann."}));
    EXPECT_TRUE(field->isReadOnly());
    EXPECT_EQ(field->placeholderText(), QStringLiteral("Die Bemerkungen konnten nicht gelesen werden."));

    ASSERT_TRUE(QDir(remarks).removeRecursively());
    // Once the folder is gone, drawing the same table again rereads the remarks, and the field
    // becomes editable with no placeholder.
    program.commands().GrafikZeichnen(table);
    EXPECT_FALSE(field->isReadOnly());
    EXPECT_EQ(field->placeholderText(), QString());
}

TEST(MainForm, ATablePathStoredRelativeToTheDataBaseIsFound)
{
    test::TestEnv env;
    test::ScriptedDialogs dialogs;
    // The data base lies elsewhere; the stored name is relative to it.
    test::ProgramSetup elsewhere;
    // ProgramBefore resolves this relative base to env.path("basis/"), as the assertion checks.
    elsewhere.dataBase = QStringLiteral("basis/");
    const test::ProgramBefore before(env, elsewhere);
    const QString base = env.path(QStringLiteral("basis/"));
    ASSERT_EQ(before.dataBase(), base);
    const QString relative = QStringLiteral("Kordavo-Daten-Galerie/2024/Eva_03_2024.tab");
    test::TableFile march;
    march.lines = kLines;
    ASSERT_TRUE(test::writeTableFile(base + relative, march));
    test::storedSettings().set(setting::TabellenDateiName, relative);
    KordavoProgram program;
    AppState &state = program.state();
    // Even before the program starts, tableShownLast joins the data base and the stored relative
    // name into the full path.
    EXPECT_EQ(program.commands().tableShownLast(), base + relative);
    test::startProgram(program);
    EXPECT_EQ(state.entryList(), kLines);
}

// A title that names a year brings its year folder along, without waiting
// for the window to be painted; a year folder that cannot be made is named.
TEST(MainForm, TheYearFolderOfTheTitleIsMadeWhenMissing)
{
    test::TestEnv env;
    test::ScriptedDialogs dialogs;
    const test::ProgramBefore before(env, test::ProgramSetup());
    KordavoProgram program;
    AppState &state = program.state();
    test::startProgram(program);
    const QString data = before.dataFolder();
    ASSERT_FALSE(QDir(data + QStringLiteral("2031")).exists());
    // Setting the title alone leads to the folder; qWaitFor spins the event loop until the folder
    // exists or its timeout passes.
    state.setTitleText(QStringLiteral("Kordavomesswerte  März 2031  Eva"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return QDir(data + QStringLiteral("2031")).exists(); }));
    EXPECT_EQ(state.yearFolderName(), QStringLiteral("2031"));
    EXPECT_TRUE(dialogs.messages().isEmpty());

    // A file stands where the year folder would be.
    test::writeBytes(data + QStringLiteral("2032"), "kein Ordner");
    state.setTitleText(QStringLiteral("Kordavomesswerte  April 2032  Eva"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dialogs.messages().isEmpty(); }));
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Ordner \"2032\" konnte nicht erstellt werden! ")});
    // The year folder name follows the title even though making the folder failed.
    EXPECT_EQ(state.yearFolderName(), QStringLiteral("2032"));
}

TEST(MainForm, WithoutWeightChartAndRemarksTheWindowIsSmallest)
{
    test::TestEnv env;
    test::ScriptedDialogs dialogs;
    const test::ProgramBefore before(env, noUser());
    KordavoProgram program;
    TmainForm &form = program.mainForm();
    test::startProgram(program);
    // The heights are outer heights, frame included.
    const int both = form.frameGeometry().height();
    // At startup the weight chart is hidden and the remarks are shown, and the frame height
    // matches the AtStartup rule.
    EXPECT_EQ(both, form.heightFor(MainWindowHeight::AtStartup));
    EXPECT_TRUE(control<QLabel>(&form, "GewichtImage")->isHidden()); // default: no weight chart
    EXPECT_FALSE(control<QPlainTextEdit>(&form, "RichEdit1")->isHidden());
    control<QPlainTextEdit>(&form, "RichEdit1")->hide();
    control<QLabel>(&form, "BemerkungLabel")->hide();
    // With both the remarks and their caption hidden, the AfterResize rule gives 549, the height
    // with neither part shown.
    EXPECT_EQ(form.heightFor(MainWindowHeight::AfterResize), 549);
    EXPECT_LT(form.heightFor(MainWindowHeight::AtStartup), both);
}

TEST(MainForm, MaximisingHidesTheRemarksAndRestoringShowsThemAgain)
{
    test::TestEnv env;
    test::ScriptedDialogs dialogs;
    const test::ProgramBefore before(env, noUser());
    KordavoProgram program;
    TmainForm &form = program.mainForm();
    test::startProgram(program);
    QPlainTextEdit *remarks = control<QPlainTextEdit>(&form, "RichEdit1");
    ASSERT_FALSE(remarks->isHidden());
    // Maximising hides the remarks and their caption, but not at once, so the test waits for it.
    form.showMaximized();
    EXPECT_TRUE(QTest::qWaitFor([&] { return remarks->isHidden(); }));
    EXPECT_TRUE(control<QLabel>(&form, "BemerkungLabel")->isHidden());
    EXPECT_TRUE(program.chart().style().maximised);
    form.showNormal();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !remarks->isHidden(); }));
    // Restored, the chart picture and the chart's view size are back at 570 x 464, the chart
    // rectangle the layout gives when not maximised.
    EXPECT_EQ(control<QLabel>(&form, "Image")->size(), QSize(570, 464));
    EXPECT_EQ(program.chart().style().viewSize, QSize(570, 464));
}

TEST(MainForm, HelpOpensTheHelpFileOfTheProgramFolderWithoutAMessage)
{
    test::TestEnv env;
    test::ScriptedDialogs dialogs;
    KordavoProgram program;
    TmainForm &form = program.mainForm();
    // ShellRecorder records each request to open a file through the shell; answer(false) sets what
    // it replies.
    test::ShellRecorder shell;
    shell.answer(false);
    control<QAction>(&form, "Hilfethemen1")->trigger();
    ASSERT_EQ(shell.requests().size(), 1);
    // The help file is looked up in the program folder and is requested as a document, with
    // isProgram false.
    EXPECT_EQ(shell.requests()[0].file, env.programFolder() + QStringLiteral("Kordavo-Hilfe.pdf"));
    EXPECT_FALSE(shell.requests()[0].isProgram);
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST(MainForm, TheWheelScrollsByAThirdOfItsDelta)
{
    test::TestEnv env;
    test::ScriptedDialogs dialogs;
    const test::ProgramBefore before(env, noUser());
    KordavoProgram program;
    TmainForm &form = program.mainForm();
    test::startProgram(program);
    // Content 2000 high makes the box scroll; the wait lets the scroll bar take up its new range
    // before a value is set.
    control<QWidget>(&form, "ScrollContent")->resize(570, 2000); // taller than the window
    QScrollBar *bar = control<QScrollArea>(&form, "ScrollBox1")->verticalScrollBar();
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar->maximum() > 80; }));
    bar->setValue(60);
    QWheelEvent down(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(control<QScrollArea>(&form, "ScrollBox1")->viewport(), &down);
    // One notch down, delta -120, moves the bar by a third of 120: 60 + 40 = 100; the notch up
    // brings it back to 60.
    EXPECT_EQ(bar->value(), 100);
    QWheelEvent up(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
    QApplication::sendEvent(control<QScrollArea>(&form, "ScrollBox1")->viewport(), &up);
    EXPECT_EQ(bar->value(), 60);
}

TEST(MainForm, AboutBoxNamesTheProduct)
{
    TAboutBox box;
    EXPECT_EQ(box.windowTitle(), QStringLiteral("Info"));
    EXPECT_EQ(control<QLabel>(&box, "ProductName")->text(), QStringLiteral("Kordavo 7.7"));
    EXPECT_EQ(control<QLabel>(&box, "Comments")->text(),
              QStringLiteral("Ermöglicht die täglich erfaßten Kordavomesswerte grafisch / tabellarisch anzuzeigen "
                             "und auszudrucken."));
}

TEST(MainForm, StartUpLoadsTheTimePresetsAsTheyStandAndOpeningTrimsThem)
{
    // With a stored user name, and without one (the name dialog comes
    // first and may lead on to the presets).
    for (const bool withUser : {true, false}) {
        // A fresh environment on each pass, so the user name stored in one pass cannot reach the
        // other.
        test::TestEnv env;
        test::ScriptedDialogs dialogs;
        installedBefore(env);
        if (withUser)
            test::storedSettings().set(setting::BenutzerName, QStringLiteral("Eva"));
        // Blanks around a time, as an editor leaves them.
        test::writeBytes(env.programFolder() + QStringLiteral("Uhrzeiten.txt"), QByteArray(" 07:30 \r\n13:00\r\n"));
        KordavoProgram program;
        EXPECT_EQ(test::startProgram(program), !withUser);
        EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.texts().join(u'|').toStdString();
        TForm_UhrzeitDropdownMemo &presets = program.timePresets();
        EXPECT_EQ(presets.lines(), (QStringList{QStringLiteral(" 07:30 "), QStringLiteral("13:00")}));

        QStringList linesShown;
        QTimer closer;
        closer.setInterval(10);
        // The timer runs while openFromEntryDialog shows the presets window; once the window is
        // visible, it records the lines shown and rejects it, so the call can return.
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (presets.isVisible()) {
                linesShown = presets.lines();
                presets.reject();
            }
        });
        closer.start();
        presets.openFromEntryDialog();
        // Opening trims each line, so " 07:30 " becomes "07:30".
        EXPECT_EQ(linesShown, (QStringList{QStringLiteral("07:30"), QStringLiteral("13:00")}));
        EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.texts().join(u'|').toStdString();

        // Typed after the start-up, a letter is checked again.
        control<QPlainTextEdit>(&presets, "Memo1")->setPlainText(QStringLiteral("07:3x"));
        // Setting the text alone sets off the check, and exactly one message names the allowed
        // characters.
        EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Es sind nur Zahlen und der Doppelpunkt erlaubt.")});
    }
}

namespace {

// Where a window centred on its screen has its frame's top left corner.
QPoint centredOnScreen(const QWidget &w)
{
    const QRect area = w.screen()->geometry();
    const QRect frame = w.frameGeometry();
    // Halves use integer division: a screen 1000 wide at x 0 and a frame 600 wide give 0 + 500 -
    // 300 = 200; with odd sizes the half pixel is dropped.
    return {area.x() + area.width() / 2 - frame.width() / 2, area.y() + area.height() / 2 - frame.height() / 2};
}

} // namespace

TEST(MainForm, CentredOnTheScreenWithASingleBorder)
{
    test::TestEnv env;
    test::ScriptedDialogs dialogs;
    installedBefore(env);
    test::storedSettings().set(setting::BenutzerName, QStringLiteral("Eva"));
    KordavoProgram program;
    TmainForm &form = program.mainForm();
    test::startProgram(program);
    // A short wait, so the placement made after showing has taken effect before it is read.
    QTest::qWait(20);
    EXPECT_EQ(form.frameGeometry().topLeft(), centredOnScreen(form));
    // The heights are outer heights: frame and title bar count.
    EXPECT_EQ(form.frameGeometry().height(), form.heightFor(MainWindowHeight::AtStartup));
    const QSize shown = form.size();
    EXPECT_EQ(shown.width(), 574);

    // Dragging the border changes nothing while the window is not maximised.
    form.resize(700, 500);
    QTest::qWait(50);
    // Both width and height are set back to what they were before the resize.
    EXPECT_EQ(form.size(), shown);
    EXPECT_EQ(form.frameGeometry().height(), form.heightFor(MainWindowHeight::AfterResize));
}

TEST(MainForm, TheEntryAndNameDialogsComeUpCentredOnTheScreen)
{
    test::TestEnv env;
    test::ScriptedDialogs dialogs;
    installedBefore(env);
    KordavoProgram program;
    TmainForm &form = program.mainForm();
    // No stored user name: the name dialog comes up at the first paint.
    QPoint namePlace, nameCentre;
    QTimer closer;
    closer.setInterval(10);
    // Polled every 10 ms during startProgram; the isNull guard records only the first sighting,
    // and reject then closes the dialog so start-up can go on.
    QObject::connect(&closer, &QTimer::timeout, [&] {
        TNameEingDlg &name = program.nameDialog();
        if (name.isVisible() && namePlace.isNull()) {
            namePlace = name.frameGeometry().topLeft();
            nameCentre = centredOnScreen(name);
            name.reject();
        }
    });
    closer.start();
    test::startProgram(program);
    closer.stop();
    EXPECT_FALSE(nameCentre.isNull());
    EXPECT_EQ(namePlace, nameCentre);

    // The main window moved aside: the entry dialog still comes up in the
    // middle of the screen, not over the main window.
    form.move(0, 0);
    QWidget &entry = program.entryDialog();
    QPoint entryPlace, entryCentre;
    QTimer watcher;
    watcher.setInterval(10);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (entry.isVisible() && entryPlace.isNull()) {
            // Inside the slot, a 20 ms wait lets the dialog's placement settle before its corner
            // is read; clicking OK then closes it.
            QTest::qWait(20);
            entryPlace = entry.frameGeometry().topLeft();
            entryCentre = centredOnScreen(entry);
            control<QPushButton>(&entry, "OKBtn")->click();
        }
    });
    watcher.start();
    // With a user name set, the neuerstellen1 action brings up the entry dialog that the watcher
    // closes.
    program.state().setUserName(QStringLiteral("Eva"));
    control<QAction>(&form, "neuerstellen1")->trigger();
    watcher.stop();
    EXPECT_FALSE(entryCentre.isNull());
    // The dialog is wider than the test's screen, where the offscreen
    // platform places it up to its frame margin off.
    EXPECT_LE(std::abs(entryPlace.x() - entryCentre.x()), 2) << entryPlace.x() << " " << entryCentre.x();
    EXPECT_EQ(entryPlace.y(), entryCentre.y());
}
