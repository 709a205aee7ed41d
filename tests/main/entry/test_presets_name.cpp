/*
 * Drives the time-preset dialog through its widgets: it finds controls by object name, clicks
 * lines in the editable list, presses buttons and types keys. The Presets fixture points the
 * program folder in the state's settings at a test folder, so saving writes Uhrzeiten.txt there.
 * It switches input checks on and records every time the dialog hands back through timeTaken.
 * Scripted dialogs capture message boxes, so tests read their texts instead of showing them.
 */
#include "EntryFixture.h"
#include "support/FindControl.h"
#include "entry/TimePresets.h"
#include "entry/windows/TForm_UhrzeitDropdownMemo.h"
#include "support/WidgetHelpers.h"

#include <QPushButton>
#include <QTextBlock>
#include <gtest/gtest.h>

using namespace kordavo;
using kordavo::test::control;

namespace {

struct Presets {
    test::TestEnv env;
    test::ScriptedDialogs dialogs;
    AppState state;
    TForm_UhrzeitDropdownMemo dlg{state};
    QStringList taken;

    Presets()
    {
        // Every file the dialog saves goes into this folder under the test environment, so tests
        // can read it back.
        state.changeSettings([&](ProgramSettings &ps) { ps.programFolder = env.programFolder(); });
        dlg.setChecksInput(true); // the main window has begun
        QObject::connect(&dlg, &TForm_UhrzeitDropdownMemo::timeTaken, [this](const QString &t) { taken << t; });
    }
    // Puts the caret into line n, as a click does.
    void clickLine(int n)
    {
        // findBlockByNumber counts lines from 0. The caret is moved to the end of that line, and
        // then the handler a mouse press would call is run.
        QTextCursor c(control<PresetMemo>(&dlg, "Memo1")->document()->findBlockByNumber(n));
        c.movePosition(QTextCursor::EndOfBlock);
        control<PresetMemo>(&dlg, "Memo1")->setTextCursor(c);
        dlg.Memo1MouseDown();
    }
};

} // namespace

TEST(TimePresetsDialog, CaptionsAndTheInitialLine)
{
    Presets p;
    EXPECT_EQ(p.dlg.windowTitle(), QStringLiteral("Auswahl der Uhrzeit"));
    EXPECT_EQ(p.dlg.size(), QSize(297, 265));
    EXPECT_EQ(p.dlg.lines(), QStringList{QStringLiteral("06:00")});
    EXPECT_FALSE(control<QPushButton>(&p.dlg, "OKbtn")->isEnabled());
    EXPECT_EQ(control<QPushButton>(&p.dlg, "OKbtn")->text(), QStringLiteral("Übernehmen"));
    // The captions are compared together with their trailing blanks.
    EXPECT_EQ(control<QPushButton>(&p.dlg, "SpeichernBtn")->text(), QStringLiteral("Speichern               "));
    EXPECT_EQ(control<QPushButton>(&p.dlg, "AbbrechenBtn")->text(), QStringLiteral("Abbrechen      "));
    EXPECT_TRUE(control<QPlainTextEdit>(&p.dlg, "Memo2")
                    ->toPlainText()
                    .contains(QStringLiteral("wählen, \"Übernehmen\" \nbetätigen")));
}

TEST(TimePresetsDialog, AValidLineIsTakenAndSaved)
{
    Presets p;
    // The second line is valid; the third, 7:30, lacks its leading zero.
    p.dlg.setLines({QStringLiteral("06:00"), QStringLiteral("07:30"), QStringLiteral("7:30")});
    p.clickLine(1);
    EXPECT_TRUE(control<QPushButton>(&p.dlg, "OKbtn")->isEnabled());
    // Selecting a valid line names that time in the window title.
    EXPECT_EQ(p.dlg.windowTitle(), QStringLiteral("Ausgewählte Uhrzeit: 07:30"));
    p.clickLine(2);
    EXPECT_FALSE(control<QPushButton>(&p.dlg, "OKbtn")->isEnabled());
    p.clickLine(1);
    // Taking emits the time and accepts the dialog. It also saves all the lines, the invalid 7:30
    // included, so saving does not apply the Take rule.
    control<QPushButton>(&p.dlg, "OKbtn")->click();
    EXPECT_EQ(p.taken, QStringList{QStringLiteral("07:30")});
    EXPECT_EQ(p.dlg.result(), QDialog::Accepted);
    EXPECT_EQ(test::readBytes(p.env.programFolder() + QStringLiteral("Uhrzeiten.txt")),
              QByteArray("06:00\r\n07:30\r\n7:30\r\n"));
    EXPECT_TRUE(p.dialogs.messages().isEmpty());
}

TEST(TimePresetsDialog, ALetterIsRemovedWithItsMessage)
{
    Presets p;
    p.dlg.setLines({QStringLiteral("06:00"), QStringLiteral("07:30")});
    p.dlg.show();
    p.clickLine(1);
    // The key is released over the message box, not over the field.
    QTest::keyPress(control<PresetMemo>(&p.dlg, "Memo1"), Qt::Key_X);
    // A letter brings up the digits-and-colon message, the list goes back to its lines without the
    // letter, and both the title and Take are reset.
    EXPECT_EQ(p.dialogs.texts(), QStringList{kOnlyDigitsAndColonMessage});
    EXPECT_EQ(p.dlg.lines(), (QStringList{QStringLiteral("06:00"), QStringLiteral("07:30")}));
    EXPECT_EQ(p.dlg.windowTitle(), QStringLiteral("Auswahl der Uhrzeit"));
    EXPECT_FALSE(control<QPushButton>(&p.dlg, "OKbtn")->isEnabled());
}

TEST(TimePresetsDialog, AMisplacedColonRemovesTheLineWithTheExample)
{
    Presets p;
    p.dlg.setLines({QStringLiteral("06:00"), QStringLiteral("073:0"), QStringLiteral("20:40")});
    p.clickLine(1);
    EXPECT_TRUE(control<QPushButton>(&p.dlg, "OKbtn")->isEnabled());
    // Taking a line whose colon is misplaced shows the wrong-time message and removes that line.
    // It also puts the error in the title, takes nothing and writes no file.
    p.dlg.OKbtnClick();
    EXPECT_EQ(p.dialogs.texts(), QStringList{kWrongTimeMessage});
    EXPECT_EQ(p.dlg.lines(), (QStringList{QStringLiteral("06:00"), QStringLiteral("20:40")}));
    EXPECT_EQ(p.dlg.windowTitle(), QStringLiteral("Falsche Eingabe der Uhrzeit."));
    EXPECT_FALSE(control<QPushButton>(&p.dlg, "OKbtn")->isEnabled());
    EXPECT_TRUE(p.taken.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(p.env.programFolder() + QStringLiteral("Uhrzeiten.txt")));
}

TEST(TimePresetsDialog, OpeningTrimsTheLinesAndStartUpLoadsTheFile)
{
    Presets p;
    // The file has blanks around its first time.
    test::writeBytes(p.env.programFolder() + QStringLiteral("Uhrzeiten.txt"), QByteArray(" 07:30 \r\n13:00\r\n"));
    p.dlg.setChecksInput(false); // loading at start-up is not checked
    p.dlg.loadPresetsFile();
    p.dlg.setChecksInput(true);
    // Loading at start-up keeps the blanks as they are in the file.
    EXPECT_EQ(p.dlg.lines(), (QStringList{QStringLiteral(" 07:30 "), QStringLiteral("13:00")}));
    EXPECT_TRUE(p.dialogs.messages().isEmpty());
    // Runs once the dialog is shown: opening has already trimmed the lines and cleared the opening
    // flag, and then Save and Cancel are pressed.
    test::whenShown(&p.dlg, [&] {
        EXPECT_EQ(p.dlg.lines(), (QStringList{QStringLiteral("07:30"), QStringLiteral("13:00")}));
        EXPECT_FALSE(p.dlg.presetsOpening);
        control<QPushButton>(&p.dlg, "SpeichernBtn")->click();
        control<QPushButton>(&p.dlg, "AbbrechenBtn")->click();
    });
    // The result is the dialog's own result, so Cancel gives Rejected; the Save pressed before it
    // has written the trimmed lines.
    EXPECT_EQ(p.dlg.openFromEntryDialog(), QDialog::Rejected);
    EXPECT_TRUE(p.dialogs.messages().isEmpty());
    EXPECT_EQ(test::readBytes(p.env.programFolder() + QStringLiteral("Uhrzeiten.txt")),
              QByteArray("07:30\r\n13:00\r\n"));
    EXPECT_TRUE(p.taken.isEmpty());
}
