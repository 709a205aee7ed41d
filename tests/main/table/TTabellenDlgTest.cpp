/*
 * Drives the real table window TTabellenDlg inside a whole KordavoProgram, together with the main
 * window TmainForm and its MainCommands. The TableWindowTest fixture creates the program and
 * scripts message boxes, file choices, short pauses and the print dialog, so no test waits on user
 * input. The tests check the window's menus and caption, how the main window's "anzeigen1" command
 * builds the table and shows the window on a timer, and the error for a bad weight. They also
 * cover reloading the month on close, marking with mouse and keys, clipboard copies of text and
 * pictures, wheel scrolling, printing to PDF and a pending export request that runs once after the
 * window appears. State lives in AppState (entry list and title), from which the dialog's
 * ErstelleTabelle builds its grid.
 */
#include "app/AppState.h"
#include "support/FindControl.h"
#include "program/CommandTiming.h"
#include "program/KordavoProgram.h"
#include "table/GridPicture.h"
#include "program/MainCommands.h"
#include "data/MonthTable.h"
#include "support/ReadingLines.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedPrintDialog.h"
#include "support/Seams.h"
#include "TableTestData.h"
#include "support/TestEnv.h"
#include "windows/TmainForm.h"
#include "export/windows/TPatientenDatenInPDFform.h"
#include "table/windows/TStringGridView.h"
#include "table/windows/TTabellenDlg.h"
#include "support/Tools.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <memory>

using namespace kordavo;
using kordavo::test::control;
using kordavo::test::runTool;
using kordavo::test::ScriptedDialogs;
using kordavo::test::TestEnv;

namespace {

const QString kTitle = QStringLiteral("Kordavomesswerte  März 2024  Eva");

// The test helpers are members, so they are set up before program and stay alive for the whole
// test.
class TableWindowTest : public ::testing::Test
{
protected:
    // The month's table file in the data folder, drawn by the main window.
    QString writeMonth(const QStringList &lines)
    {
        kordavo::test::TableFile march;
        march.lines = lines;
        // The path is derived from the program's data folder setting, so createWindows must run
        // before writeMonth; otherwise state() dereferences a null program.
        const QString path = kordavo::test::tablePathIn(state().settings().dataFolder, march);
        EXPECT_TRUE(kordavo::test::writeTableFile(path, march));
        return path;
    }

    // The program: main window with its table window.
    void createWindows()
    {
        // A new program replaces any earlier one; mainForm and dlg are raw pointers into it and
        // stay valid only while program lives.
        program = std::make_unique<KordavoProgram>();
        mainForm = &program->mainForm();
        dlg = &program->tableDialog();
    }

    AppState &state() { return program->state(); }
    MainCommands &commands() { return program->commands(); }

    // The table window with a full month, shown.
    void showFullMonth()
    {
        createWindows();
        // The dialog builds its grid from the state's entry list, so the list has to be set before
        // ErstelleTabelle.
        state().setEntryList(kordavo::test::displayLines(kordavo::test::fullMonthLines()));
        ASSERT_TRUE(dlg->ErstelleTabelle());
        dlg->show();
        // Mouse and key events below need a mapped window; qWaitForWindowExposed returns false if
        // it never appears.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg));
    }

    TStringGridView *grid() const { return control<TStringGridView>(dlg, "StringGrid1"); }

    // Converts grid coordinates to viewport coordinates by taking away both scroll offsets.
    // Unscrolled, cell (2, 5) gives x = 122 + 60 / 2 = 152 and y = 125 + 24 / 2 = 137.
    QPoint cellCentre(int col, int row) const
    {
        const TableGrid &g = dlg->grid();
        return QPoint(g.columnLeft(col) + g.colWidth(col) / 2, g.rowTop(row) + g.rowHeight(row) / 2)
               - QPoint(grid()->horizontalScrollBar()->value(), grid()->verticalScrollBar()->value());
    }

    TestEnv env;
    ScriptedDialogs dialogs;
    kordavo::test::ShortPauses pauses;
    kordavo::test::ScriptedPrintDialog print;
    std::unique_ptr<KordavoProgram> program;
    TmainForm *mainForm = nullptr;
    TTabellenDlg *dlg = nullptr;
};

// Collects the texts of all the menu's actions in order, including the two-blank entries between
// the commands.
QStringList actionTexts(const QMenu *menu)
{
    QStringList out;
    for (const QAction *a : menu->actions())
        out << a->text();
    return out;
}

} // namespace

TEST_F(TableWindowTest, CaptionSizeGridAndMenus)
{
    createWindows();
    // Before any month is shown, the caption is the fixed text; once a table is shown it becomes
    // the month's title.
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Kordavomesswerte-Tabelle"));
    EXPECT_TRUE(dlg->isModal());
    EXPECT_TRUE(dlg->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    ASSERT_NE(grid(), nullptr);
    EXPECT_EQ(grid()->objectName(), QStringLiteral("StringGrid1"));

    ASSERT_EQ(control<QMenuBar>(dlg, "MainMenu1")->actions().size(), 1);
    EXPECT_EQ(control<QMenu>(dlg, "Datei1")->title(), QStringLiteral("&Datei"));
    // Entries whose text is two blanks stand between the file menu's commands.
    const QString b = QStringLiteral("  ");
    EXPECT_EQ(actionTexts(control<QMenu>(dlg, "Datei1")),
              (QStringList{"&Drucken", b, "Grafik plus Tabelle speichern als &Bilddatei (.jpg)", b,
                           "&Grafik speichern als PDF-Datei (ohne Tabelle)", b, "&Tabelle speichern als  PDF-Datei", b,
                           "Grafik &und Tabelle speichern als PDF-Datei", b, "Be&enden"}));
    EXPECT_EQ(actionTexts(control<QMenu>(dlg, "PopupMenu1")),
              (QStringList{"Drucken", "Markierter Text kopieren", "Alles als Grafik kopieren",
                           "Nur markierter Bereich als Grafik kopieren"}));
    EXPECT_TRUE(control<QAction>(dlg, "Drucken1")->isEnabled());
    EXPECT_TRUE(control<QAction>(dlg, "Beenden1")->isEnabled());
    // All four export entries are enabled even before any table is built.
    for (const char *exportEntry : {"GrafikplusTabellespeichernalsBilddatei1", "GrafikspeichernalsPDFDatei1",
                                    "TabellespeichernalsPDFDatei1", "GrafikundTabellespeichernalsPDFDatei1"})
        EXPECT_TRUE(control<QAction>(dlg, exportEntry)->isEnabled()) << exportEntry;

    EXPECT_TRUE(control<QAction>(mainForm, "anzeigen1")->isEnabled());
}

TEST_F(TableWindowTest, ShowCurrentTableBuildsTheTableAndTheTimerShowsTheWindow)
{
    createWindows();
    const QStringList lines = kordavo::test::fullMonthLines();
    // GrafikZeichnen loads the written month file into the state, which also sets the title text.
    commands().GrafikZeichnen(writeMonth(lines));
    ASSERT_EQ(state().titleText(), kTitle);

    // Triggering "anzeigen1" builds the table and sets the caption at once, but only marks the
    // window as pending; a timer shows it later.
    control<QAction>(mainForm, "anzeigen1")->trigger();
    EXPECT_EQ(dlg->windowTitle(), kTitle);
    // Day 1's morning time in column 1 and its weight mean in column 21.
    EXPECT_EQ(dlg->grid().cell(1, 1), QStringLiteral("    07:11 "));
    EXPECT_EQ(dlg->grid().cell(21, 1), QStringLiteral("  * 79,3"));
    EXPECT_TRUE(program->timing().tableWindowPending());
    EXPECT_FALSE(dlg->isVisible());

    // The timer shows the window as the active modal widget and clears the pending flag.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dlg->isVisible(); }, 3000));
    EXPECT_FALSE(program->timing().tableWindowPending());
    EXPECT_EQ(QApplication::activeModalWidget(), dlg);
    // The whole width of the table fits into the window; the rows scroll.
    EXPECT_EQ(grid()->horizontalScrollBar()->maximum(), 0);
    EXPECT_GT(grid()->verticalScrollBar()->maximum(), 0);

    // A second timer tick leaves the visible window alone.
    commands().TabellenAnzeigeTimerTimer();
    EXPECT_TRUE(dlg->isVisible());
    dlg->close();
    // On failure the captured texts are joined with "|" for the message.
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.texts().join(u'|').toStdString();
}

TEST_F(TableWindowTest, WeightThatIsNoNumberShowsTheConversionMessageAndNoWindow)
{
    createWindows();
    // The second line's weight is "8O,5" with a letter, which the weight conversion rejects.
    state().setEntryList(
        kordavo::test::displayLines({"Morgens den 01.03.2024 Z=07:30 s=132, d=84, p=68, Gewicht=80,0",
                                     "Abends den 01.03.2024 Z=20:30 s=132, d=84, p=68, Gewicht=8O,5"}));
    commands().anzeigen1Click();
    // Exactly one error message is shown, and no window becomes pending.
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].type, MsgType::Error);
    EXPECT_EQ(dialogs.messages()[0].text, QStringLiteral("'8O,5' ist kein gültiger Gleitkommawert."));
    EXPECT_FALSE(program->timing().tableWindowPending());
    // The grid stays as far as it was filled.
    EXPECT_EQ(dlg->grid().cell(16, 1), QStringLiteral("    20:30 "));
}

TEST_F(TableWindowTest, ClosingRedrawsTheMonthShownInTheMainWindow)
{
    createWindows();
    const QStringList lines = kordavo::test::fullMonthLines();
    commands().GrafikZeichnen(writeMonth(lines));
    // Both ways of closing are tried: nullptr stands for the close box (dlg->close()), the other
    // entry for the "Beenden1" menu command.
    for (QAction *close : {static_cast<QAction *>(nullptr), control<QAction>(dlg, "Beenden1")}) {
        // Clearing the entry list and title first shows that closing reloads both from the month
        // file written above.
        state().setEntryList({});
        state().setTitleText(QString());
        dlg->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg));
        if (close)
            close->trigger();
        else
            dlg->close(); // the window's close box
        EXPECT_FALSE(dlg->isVisible());
        EXPECT_EQ(state().entryList().size(), lines.size());
        EXPECT_EQ(state().titleText(), kTitle);
    }
}

TEST_F(TableWindowTest, MarkingWithTheMouseAndCopyingWithCtrlC)
{
    ASSERT_NO_FATAL_FAILURE(showFullMonth());
    QWidget *viewport = grid()->viewport();

    // A single click marks the one cell under the cursor; day 5's systolic value in the test month
    // is 125.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, cellCentre(2, 5));
    EXPECT_EQ(dlg->grid().selection(), (GridRect{2, 5, 2, 5}));
    QTest::keyClick(grid(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("    125 \r\n"));

    QTest::mousePress(viewport, Qt::LeftButton, {}, cellCentre(1, 1));
    // The move event carries the held left button explicitly, which dragging needs to extend the
    // marking to cell (4, 3).
    QMouseEvent move(QEvent::MouseMove, cellCentre(4, 3), viewport->mapToGlobal(cellCentre(4, 3)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, cellCentre(4, 3));
    EXPECT_EQ(dlg->grid().selection(), (GridRect{1, 1, 4, 3}));

    QTest::keyClick(grid(), Qt::Key_C, Qt::ControlModifier);
    // Cells within a row are joined by TAB and each row ends with CR LF.
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("    07:11 \t    121 \t    76 \t    61 \r\n"
                                                                "    07:12 \t    122 \t    77 \t    62 \r\n"
                                                                "    07:13 \t    123 \t    78 \t    63 \r\n"));

    // Shift and the arrow keys widen the marking too.
    QTest::keyClick(grid(), Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(dlg->grid().selection(), (GridRect{1, 1, 5, 3}));
    // Up without Shift drops the marking to the single current cell, moved from (5, 3) up to (5,
    // 2).
    QTest::keyClick(grid(), Qt::Key_Up);
    EXPECT_EQ(dlg->grid().selection(), (GridRect{5, 2, 5, 2}));
    dlg->close();
}

// The table built for another month starts at its first cell: nothing of
// the month shown before stays marked, and Shift with an arrow marks from
// there.
TEST_F(TableWindowTest, AnotherMonthStartsUnmarkedAtTheFirstCell)
{
    ASSERT_NO_FATAL_FAILURE(showFullMonth());
    grid()->setCurrentCell({1, 20});
    // The second call passes true, which extends the marking from (1, 20) instead of replacing it;
    // reaching row 28 scrolls the view.
    grid()->setCurrentCell({4, 28}, true);
    ASSERT_EQ(dlg->grid().selection(), (GridRect{1, 20, 4, 28}));
    ASSERT_GT(grid()->verticalScrollBar()->value(), 0);
    dlg->close();

    state().setEntryList(
        kordavo::test::displayLines({QStringLiteral("Morgens den 02.04.2024 Z=07:30 s=130, d=80, p=66, Gewicht=0")}));
    ASSERT_TRUE(dlg->ErstelleTabelle());
    dlg->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg));
    // After the rebuild both the marking and the scroll position are back at the first cell.
    EXPECT_EQ(dlg->grid().selection(), (GridRect{0, 0, 0, 0}));
    EXPECT_EQ(grid()->verticalScrollBar()->value(), 0);
    QTest::keyClick(grid(), Qt::Key_Right, Qt::ShiftModifier);
    // Shift+Right starts from (0, 0), not from anything marked in March.
    EXPECT_EQ(dlg->grid().selection(), (GridRect{0, 0, 1, 0}));
    dlg->close();
}

TEST_F(TableWindowTest, PopupCommandsPutTextAndPicturesOnTheClipboard)
{
    ASSERT_NO_FATAL_FAILURE(showFullMonth());
    grid()->setCurrentCell({1, 0});
    // The marking includes heading row 0, and the view is scrolled down 120 pixels before copying.
    grid()->setCurrentCell({4, 3}, true);
    grid()->verticalScrollBar()->setValue(120);

    control<QAction>(dlg, "MarkierterTextkopieren1")->trigger();
    const QString text = QApplication::clipboard()->text();
    // The copied text uses the shorter copy headings ("SYST.", "DIAST."), while the grid's own
    // heading cell still shows "SYSTOLE".
    EXPECT_TRUE(text.startsWith(QStringLiteral("MORGENS   SYST.    DIAST.     PULS  \r\n"))) << text.toStdString();
    EXPECT_EQ(dlg->grid().cell(2, 0), QStringLiteral("SYSTOLE"));

    control<QAction>(dlg, "AllesalsGrafikkopieren1")->trigger();
    QImage whole = QApplication::clipboard()->image();
    // The whole picture is two pixels larger than the grid content of 1162 by 800 pixels.
    EXPECT_EQ(whole.size(), QSize(1164, 802));

    control<QAction>(dlg, "NurmarkierterBereichalsGrafikkopieren1")->trigger();
    const QImage part = QApplication::clipboard()->image();
    // Columns 1 to 4 take 4 * 61 = 244 pixels and rows 0 to 3 take 4 * 25 = 100, each plus one
    // pixel; the part starts at columnLeft(1) = 61 and row 0.
    ASSERT_EQ(part.size(), QSize(245, 101));
    // Both images are converted to one format so that only their pixels are compared.
    EXPECT_EQ(part.convertToFormat(QImage::Format_RGB32),
              whole.convertToFormat(QImage::Format_RGB32).copy(61, 0, 245, 101));

    // The copies leave the marking and the scroll position as they were.
    EXPECT_EQ(dlg->grid().selection(), (GridRect{1, 0, 4, 3}));
    EXPECT_EQ(grid()->verticalScrollBar()->value(), 120);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    dlg->close();
}

TEST_F(TableWindowTest, WheelScrollsByAThirdOfItsDistanceAndTheRightButtonOpensThePopup)
{
    ASSERT_NO_FATAL_FAILURE(showFullMonth());
    QWidget *viewport = grid()->viewport();
    QScrollBar *bar = grid()->verticalScrollBar();
    ASSERT_EQ(bar->value(), 0);
    // Builds a vertical wheel event at viewport position (100, 100) and sends it directly to the
    // viewport.
    const auto wheel = [&](int delta) {
        const QPointF pos(100, 100);
        QWheelEvent e(pos, viewport->mapToGlobal(pos), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &e);
    };
    // One notch of 120 scrolls 40 pixels: -120 gives 40, -240 adds 80 to reach 120, and +120 goes
    // back to 80.
    wheel(-120); // towards the user: down
    EXPECT_EQ(bar->value(), 40);
    wheel(-240);
    EXPECT_EQ(bar->value(), 120);
    wheel(120);
    EXPECT_EQ(bar->value(), 80);

    const GridRect marked = dlg->grid().selection();
    // A right click opens the popup menu without changing the marking.
    QTest::mouseClick(viewport, Qt::RightButton, {}, cellCentre(3, 8));
    EXPECT_TRUE(control<QMenu>(dlg, "PopupMenu1")->isVisible());
    EXPECT_EQ(dlg->grid().selection(), marked);
    control<QMenu>(dlg, "PopupMenu1")->close();
    dlg->close();
}

TEST_F(TableWindowTest, PrintingToAPdfFileGivesALandscapePageWithTitleAndCells)
{
    KORDAVO_REQUIRE_TOOLS("qpdf", "pdfinfo", "pdftotext");
    createWindows();
    state().setEntryList(kordavo::test::displayLines(kordavo::test::fullMonthLines()));
    state().setTitleText(kTitle);
    ASSERT_TRUE(dlg->ErstelleTabelle());
    const QString pdf = env.path(QStringLiteral("druck.pdf"));
    // The scripted print dialog is set to accept and print into this PDF file.
    print.printToPdf(pdf);
    control<QAction>(dlg, "Drucken1")->trigger();
    EXPECT_EQ(print.shown(), 1);
    // The dialog must be opened with the table window as its parent.
    EXPECT_EQ(print.parents().value(0), dlg);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    ASSERT_TRUE(QFileInfo::exists(pdf));

    EXPECT_EQ(runTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf}).exitCode, 0);
    const QString info = runTool(QStringLiteral("pdfinfo"), {pdf}).outText();
    const auto m = QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts")).match(info);
    ASSERT_TRUE(m.hasMatch()) << info.toStdString();
    // Width greater than height means a landscape page; the whole month must fit on one page.
    EXPECT_GT(m.captured(1).toDouble(), m.captured(2).toDouble());
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\b"))));
    const QString text = runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).outText();
    EXPECT_TRUE(text.contains(kTitle.simplified()));
    for (const char *word : {"DATUM", "GEWICHT", "07:41", "151", "* 80,3"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(word))) << word;

    // The popup's "Drucken" prints too; a cancelled dialog prints nothing.
    QFile::remove(pdf);
    // The scripted dialog chooses the file and then cancels, so nothing may be written.
    print.cancelAfterChoosing(pdf);
    control<QAction>(dlg, "Drucken2")->trigger();
    EXPECT_EQ(print.shown(), 2);
    EXPECT_FALSE(QFileInfo::exists(pdf));
    EXPECT_TRUE(dialogs.messages().isEmpty());

    // A printer that cannot start the job is reported.
    print.printToPdf(env.path(QStringLiteral("fehlt/ordner/druck.pdf")));
    control<QAction>(dlg, "Drucken1")->trigger();
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Die Tabelle konnte nicht gedruckt werden.")});
}

TEST_F(TableWindowTest, APendingRequestRunsItsCommandOnceTheWindowIsShown)
{
    createWindows();
    // The command is the real export: its patient data dialog is closed
    // without data and its save dialog cancelled.
    int runs = 0;
    // The export first opens the patient data dialog; this timer rejects it whenever it is
    // visible, and the empty path from choosePath cancels the save dialog.
    TPatientenDatenInPDFform *patient = &program->patientDataDialog();
    QTimer answer;
    answer.setInterval(10);
    QObject::connect(&answer, &QTimer::timeout, [patient] {
        if (patient->isVisible())
            patient->reject();
    });
    answer.start();
    dialogs.choosePath(QString());
    // Counts every run of the table-PDF export and checks that the window is already visible when
    // it runs.
    QObject::connect(control<QAction>(dlg, "TabellespeichernalsPDFDatei1"), &QAction::triggered, [&] {
        ++runs;
        EXPECT_TRUE(dlg->isVisible());
    });
    // The request is stored in the dialog until the window is shown, and only then is the matching
    // action triggered.
    commands().showTableWindow(TablePendingRequest::TablePdf);
    EXPECT_EQ(dlg->pendingRequest(), TablePendingRequest::TablePdf);
    ASSERT_TRUE(QTest::qWaitFor([&] { return runs > 0; }, 3000));
    // Running the request resets it to None, so it cannot run a second time.
    EXPECT_EQ(dlg->pendingRequest(), TablePendingRequest::None);
    dlg->close();

    commands().anzeigen1Click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dlg->isVisible(); }, 3000));
    // The request was carried out once: showing the window again runs nothing.
    EXPECT_FALSE(QTest::qWaitFor([&] { return runs > 1; }, 200));
    EXPECT_EQ(runs, 1);
    dlg->close();
}
