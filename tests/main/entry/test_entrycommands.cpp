/*
 * Drives the program's entry commands end to end through their menu actions and widgets, then
 * checks the entry dialog, the files it writes and the state it leaves. Most tests build an
 * EntryEnv, which gives a program folder, settings, a data folder and the user Eva, and many fix
 * the clock. They then construct a KordavoProgram, start it, and arm test::whenShown on a modal
 * dialog before triggering the action that opens it. The in-dialog checks run inside the modal
 * loop, and whenShown rejects the dialog if they leave it open, so the trigger call returns. Later
 * checks read the dialog result, AppState and file bytes; refused or failed saves are shown by
 * comparing bytes with test::readBytes.
 */
#include "EntryFixture.h"
#include "entry/windows/EntryWidgets.h"
#include "support/FindControl.h"
#include "support/QtPrinters.h"
#include "program/KordavoProgram.h"
#include "program/MainCommands.h"
#include "support/ProgramStart.h"
#include "entry/MonthCommands.h"
#include "entry/windows/TEingabeDlg.h"
#include "common/TextFile.h"
#include "entry/UserName.h"
#include "entry/windows/TForm_UhrzeitDropdownMemo.h"
#include "windows/TmainForm.h"
#include "entry/windows/TNameEingDlg.h"
#include "table/windows/TTabellenDlg.h"
#include "entry/windows/TTouchEingabeDlg.h"
#include "entry/windows/EntryWidgets.h"
#include "shell/TouchMode.h"
#include "support/WidgetHelpers.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QToolButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <gtest/gtest.h>

#include <functional>

using namespace kordavo;
using kordavo::test::control;
using test::retype;

namespace {

// Retypes day, systolic, diastolic and pulse, and leaves month, year, time and slot as they are.
// retype selects a field's text first, so each value replaces the old one instead of being
// appended to it.
void typeReading(TEingabeDlg *d, const QString &day, const QString &sys, const QString &dia, const QString &pulse)
{
    retype(control<TSpinEdit>(d, "SpinEdit1"), day);
    retype(control<TSpinEdit>(d, "SpinEdit4"), sys);
    retype(control<TSpinEdit>(d, "SpinEdit5"), dia);
    retype(control<TSpinEdit>(d, "SpinEdit6"), pulse);
}

// Two readings of 4 March 2024 in the stored line form, Morgens then Abends. Tests write them with
// writeTable and compare list rows with SplitForDisplay of them.
const QStringList kMarch = {
    QStringLiteral("Morgens den 04.03.2024 Z=07:30 s=132, d=84, p=68, Gewicht=0"),
    QStringLiteral("Abends den 04.03.2024 Z=20:40 s=128, d=81, p=72, Gewicht=70,5"),
};

} // namespace

TEST(EntryCommands, NewMonthThenReadingsAsAUserTypesThem)
{
    test::EntryEnv env;
    // Today is fixed at 17.12.2024, so the new month is December 2024 and Label3 shows that date.
    test::FixedClock today(2024, 12, 17);
    KordavoProgram program;
    AppState &state = program.state();
    TmainForm &form = program.mainForm();
    // The tests take a false result from startProgram as a start without error.
    ASSERT_FALSE(test::startProgram(program));
    TEingabeDlg *d = (&program.entryDialog());
    const QString table = env.table(QStringLiteral("Eva"), QStringLiteral("12"), QStringLiteral("2024"));
    // Slot 2 is switched off both on the dialog and in AppState before the month opens. With flags
    // {M1, off, M3, M4}, the slot after Morgens is Messung 3 (checked below), and after Messung 3
    // it is Abends.
    control<QCheckBox>(d, "CheckBoxM2")->setChecked(false);
    state.setSlotFlags({true, false, true, true});
    bool ran = false;
    // Armed before the trigger below, because the dialog runs modally and the trigger returns only
    // after it closes.
    test::whenShown(d, [&] {
        ran = true;
        EXPECT_EQ(control<TSpinEdit>(d, "SpinEdit1")->text(), QStringLiteral("01"));
        EXPECT_EQ(control<TSpinEdit>(d, "SpinEdit2")->text(), QStringLiteral("12"));
        EXPECT_EQ(control<TSpinEdit>(d, "SpinEdit3")->text(), QStringLiteral("2024"));
        EXPECT_EQ(control<QPushButton>(d, "BitBtn3")->text(), QStringLiteral("Morgens"));
        EXPECT_EQ(control<QListWidget>(d, "ListBox1")->count(), 0);
        EXPECT_EQ(control<QLabel>(d, "Label3")->text(), QStringLiteral("Heute ist der 17.12.2024"));
        EXPECT_EQ(control<QLabel>(d, "Label4")->text(), QStringLiteral("Messwerte von Eva"));
        // The new month has no file yet; the first reading taken in creates it.
        EXPECT_FALSE(QFileInfo::exists(table));

        typeReading(d, QStringLiteral("5"), QStringLiteral("132"), QStringLiteral("84"), QStringLiteral("68"));
        // BitBtn1 takes the reading in and writes the table at once, so the file can be read while
        // the dialog is still open.
        QTest::mouseClick(control<QPushButton>(d, "BitBtn1"), Qt::LeftButton);
        // The slot button moved past the switched-off Messung 2, and the time field took the value
        // shown for that slot.
        EXPECT_EQ(control<QPushButton>(d, "BitBtn3")->text(), QStringLiteral("Messung 3"));
        EXPECT_EQ(control<QLineEdit>(d, "Edit1")->text(), QStringLiteral("15:30"));
        ASSERT_EQ(control<QListWidget>(d, "ListBox1")->count(), 1);
        EXPECT_EQ(control<QListWidget>(d, "ListBox1")->currentRow(), 0);

        // Day 3 is typed after day 5. The file and the list are ordered by date, so this reading
        // becomes row 0. The current row is row 1, the last row, which here is not the reading
        // just added.
        typeReading(d, QStringLiteral("3"), QStringLiteral("128"), QStringLiteral("80"), QStringLiteral("70"));
        QTest::mouseClick(control<QPushButton>(d, "BitBtn1"), Qt::LeftButton);
        ASSERT_EQ(control<QListWidget>(d, "ListBox1")->count(), 2);
        EXPECT_EQ(control<QListWidget>(d, "ListBox1")->currentRow(), 1);
        const auto lines = ReadReadingLines(table);
        ASSERT_TRUE(lines);
        // The button shows "Messung 3", but the stored slot name is "Messung3", without the blank.
        EXPECT_EQ(*lines, (QStringList{QStringLiteral("Messung3 den 03.12.2024 Z=15:30 s=128, d=80, p=70, Gewicht=0"),
                                       QStringLiteral("Morgens den 05.12.2024 Z=07:30 s=132, d=84, p=68, Gewicht=0")}));
        QStringList rows;
        for (int i = 0; i < control<QListWidget>(d, "ListBox1")->count(); ++i)
            rows << control<QListWidget>(d, "ListBox1")->item(i)->text();
        // List rows are the file lines passed through SplitForDisplay. For example, a tab is put
        // after "den " (see the row check further down).
        EXPECT_EQ(rows, (QStringList{SplitForDisplay(lines->at(0)), SplitForDisplay(lines->at(1))}));

        // A second Morgens reading of the 5th is refused, nothing saved.
        const QByteArray before = test::readBytes(table);
        env.dialogs.clear();
        // The slot button cycles through the slots. From Abends one click wraps to Morgens, giving
        // a second Morgens reading for the 5th.
        EXPECT_EQ(control<QPushButton>(d, "BitBtn3")->text(), QStringLiteral("Abends"));
        control<QPushButton>(d, "BitBtn3")->click(); // Morgens
        typeReading(d, QStringLiteral("5"), QStringLiteral("140"), QStringLiteral("90"), QStringLiteral("70"));
        QTest::mouseClick(control<QPushButton>(d, "BitBtn1"), Qt::LeftButton);
        EXPECT_EQ(env.dialogs.texts(),
                  QStringList{QStringLiteral(
                      "Ein Eintrag mit dem Datum: Morgens den 05.12.2024 existiert schon in der Liste!")});
        // The refused duplicate leaves the file byte for byte as it was.
        EXPECT_EQ(test::readBytes(table), before);

        // The month of the list is December.
        env.dialogs.clear();
        // Month 11 does not match the December list. The reading is refused with
        // MonthMismatchMessage and the file is unchanged. The month is set back to 12 afterwards
        // so the next reading is accepted.
        retype(control<TSpinEdit>(d, "SpinEdit2"), QStringLiteral("11"));
        QTest::mouseClick(control<QPushButton>(d, "BitBtn1"), Qt::LeftButton);
        EXPECT_EQ(env.dialogs.texts(), QStringList{MonthMismatchMessage(QStringLiteral("11"))});
        EXPECT_EQ(test::readBytes(table), before);
        retype(control<TSpinEdit>(d, "SpinEdit2"), QStringLiteral("12"));

        // A two-digit day taken in without leaving the field.
        env.dialogs.clear();
        typeReading(d, QStringLiteral("12"), QStringLiteral("125"), QStringLiteral("79"), QStringLiteral("64"));
        retype(control<TSpinEdit>(d, "SpinEdit1"), QStringLiteral("12"));
        // Makes the dialog the active window so that the focus checks below see the day field as
        // the application's focus widget.
        QApplication::setActiveWindow(d);
        control<TSpinEdit>(d, "SpinEdit1")->setFocus();
        ASSERT_EQ(control<TSpinEdit>(d, "SpinEdit1")->text(), QStringLiteral("12"));
        ASSERT_EQ(QApplication::focusWidget(), control<TSpinEdit>(d, "SpinEdit1"));
        // A programmatic click does not move the focus out of the day field. The "12" still being
        // typed there must be taken in even though the field never lost focus.
        control<QPushButton>(d, "BitBtn1")->click(); // as its shortcut does: the focus stays
        EXPECT_TRUE(env.dialogs.messages().isEmpty()) << env.dialogs.texts().join(u'|').toStdString();
        ASSERT_EQ(control<QListWidget>(d, "ListBox1")->count(), 3);
        EXPECT_TRUE(control<QListWidget>(d, "ListBox1")
                        ->item(2)
                        ->text()
                        .startsWith(QStringLiteral("Morgens den \t12.12.2024 ")));

        // OKBtn accepts the dialog; the result is checked after the trigger returns.
        QTest::mouseClick(control<QPushButton>(d, "OKBtn"), Qt::LeftButton);
    });
    control<QAction>(&form, "neuerstellen1")->trigger();
    EXPECT_TRUE(ran);
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(d->result(), QDialog::Accepted);
    // After acceptance, AppState points at the December table. The title joins name, month and
    // user with two blanks each, and the entry list holds the three readings.
    EXPECT_EQ(state.currentTablePath(), table);
    EXPECT_EQ(state.titleText(), QStringLiteral("Kordavomesswerte  Dezember 2024  Eva"));
    EXPECT_EQ(state.entryList().size(), 3);
}

// The year cleared and typed anew, a two-digit day and a weight with its
// comma, typed key by key: the reading is saved as they were typed.
TEST(EntryCommands, AYearADayAndAWeightTypedKeyByKeyAreSavedAsTyped)
{
    test::EntryEnv env;
    test::FixedClock today(2024, 12, 17);
    KordavoProgram program;
    ASSERT_FALSE(test::startProgram(program));
    TEingabeDlg *d = (&program.entryDialog());
    bool ran = false;
    test::whenShown(d, [&] {
        ran = true;
        QApplication::setActiveWindow(d);
        // The weight checkbox is clicked before the weight is typed. The saved lines are then
        // checked to end with the typed weights.
        QTest::mouseClick(control<QCheckBox>(d, "GewichtsEingabeCheckBox"), Qt::LeftButton);
        auto *year = control<TSpinEdit>(d, "SpinEdit3");
        year->setFocus();
        year->selectAll();
        // With all text selected, Backspace leaves the year field empty while editing, and then
        // "2025" is typed key by key.
        QTest::keyClick(year, Qt::Key_Backspace);
        EXPECT_EQ(year->text(), QString());
        QTest::keyClicks(year, QStringLiteral("2025"));
        EXPECT_EQ(year->text(), QStringLiteral("2025"));
        retype(control<TSpinEdit>(d, "SpinEdit1"), QStringLiteral("12"));
        EXPECT_EQ(control<TSpinEdit>(d, "SpinEdit1")->text(), QStringLiteral("12"));
        auto *weight = control<QLineEdit>(d, "GewichtEdit");
        weight->setFocus();
        weight->selectAll();
        QTest::keyClick(weight, Qt::Key_Backspace);
        // The weight is typed with a comma as decimal separator and is stored with it, as ",
        // Gewicht=71,5".
        QTest::keyClicks(weight, QStringLiteral("71,5"));
        EXPECT_EQ(weight->text(), QStringLiteral("71,5"));
        QTest::mouseClick(control<QPushButton>(d, "BitBtn1"), Qt::LeftButton);
        EXPECT_TRUE(env.dialogs.messages().isEmpty()) << env.dialogs.texts().join(u'|').toStdString();

        // "." typed for the comma, taken in by the button's shortcut.
        weight->setFocus();
        weight->selectAll();
        // A dot typed for the comma is stored as a comma ("72,4"). click() keeps the focus in the
        // weight field, as the button's shortcut does, so the text still being typed must be taken
        // in.
        QTest::keyClicks(weight, QStringLiteral("72.4"));
        control<QPushButton>(d, "BitBtn1")->click();
        EXPECT_TRUE(env.dialogs.messages().isEmpty()) << env.dialogs.texts().join(u'|').toStdString();
        QTest::mouseClick(control<QPushButton>(d, "OKBtn"), Qt::LeftButton);
    });
    control<QAction>(&program.mainForm(), "neuerstellen1")->trigger();
    ASSERT_TRUE(ran);
    // The typed year picks the file: month 12 from the fixed clock with year 2025 gives the table
    // for December 2025.
    const auto lines = ReadReadingLines(env.table(QStringLiteral("Eva"), QStringLiteral("12"), QStringLiteral("2025")));
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->size(), 2);
    EXPECT_TRUE(lines->at(0).startsWith(QStringLiteral("Morgens den 12.12.2025 "))) << lines->at(0).toStdString();
    EXPECT_TRUE(lines->at(0).endsWith(QStringLiteral(", Gewicht=71,5"))) << lines->at(0).toStdString();
    EXPECT_TRUE(lines->at(1).endsWith(QStringLiteral(", Gewicht=72,4"))) << lines->at(1).toStdString();
}

TEST(EntryCommands, CorrectingTheOnlyEntryEmptiesTheListAndKeepsTheFile)
{
    test::EntryEnv env;
    test::FixedClock today(2024, 12, 17);
    KordavoProgram program;
    AppState &state = program.state();
    TmainForm &form = program.mainForm();
    ASSERT_FALSE(test::startProgram(program));
    TEingabeDlg *d = (&program.entryDialog());
    const QString table = env.table(QStringLiteral("Eva"), QStringLiteral("12"), QStringLiteral("2024"));
    QList<int> notices;
    // Records each argument of readingNoticeRequested; the last one is expected to be 0 once the
    // list is empty.
    QObject::connect(&program.entryModel(), &EntryModel::readingNoticeRequested, [&](int n) { notices << n; });
    test::whenShown(d, [&] {
        typeReading(d, QStringLiteral("7"), QStringLiteral("141"), QStringLiteral("91"), QStringLiteral("71"));
        QTest::mouseClick(control<QPushButton>(d, "BitBtn1"), Qt::LeftButton);
        const QByteArray saved = test::readBytes(table);
        ASSERT_FALSE(saved.isEmpty());
        ASSERT_EQ(control<QListWidget>(d, "ListBox1")->currentRow(), 0);
        env.dialogs.clear();
        // Correcting the only reading shows one message and empties both the list and AppState's
        // entry list. The table file keeps its bytes, and the fields are refilled with the removed
        // reading (day 07, systolic 141).
        QTest::mouseClick(control<QPushButton>(d, "BitBtn2"), Qt::LeftButton);
        EXPECT_EQ(env.dialogs.messages().size(), 1);
        EXPECT_EQ(control<QListWidget>(d, "ListBox1")->count(), 0);
        EXPECT_TRUE(state.entryList().isEmpty());
        EXPECT_EQ(test::readBytes(table), saved);
        EXPECT_EQ(control<TSpinEdit>(d, "SpinEdit1")->text(), QStringLiteral("07"));
        EXPECT_EQ(control<TSpinEdit>(d, "SpinEdit4")->text(), QStringLiteral("141"));
        // The chart shows the notice for no reading, in red on the chart.
        ASSERT_FALSE(notices.isEmpty());
        EXPECT_EQ(notices.last(), 0);
        int red = 0;
        // Counts pure red pixels of the shown chart in a band clipped to the image size. More than
        // 20 of them is taken as the drawn notice.
        const QImage chart = kordavo::test::shownPicture(&form, "Image").convertToFormat(QImage::Format_RGB32);
        for (int y = 165; y < 195 && y < chart.height(); ++y)
            for (int x = 45; x < 400 && x < chart.width(); ++x)
                red += chart.pixelColor(x, y) == QColor(255, 0, 0);
        EXPECT_GT(red, 20);
        d->reject();
    });
    control<QAction>(&form, "neuerstellen1")->trigger();
}

// Chooses path with "Öffnen und Tabelle bearbeiten" in the started program
// and runs check on the entry dialog once it shows; false when it never did.
bool openForEditing(KordavoProgram &program, test::EntryEnv &env, const QString &path,
                    const std::function<void(TEingabeDlg *)> &check)
{
    // The file dialog's answer is scripted before the trigger, because the action asks for the
    // path first.
    TEingabeDlg *d = (&program.entryDialog());
    env.dialogs.choosePath(path);
    bool ran = false;
    test::whenShown(d, [&] {
        ran = true;
        check(d);
        // Rejected after check, so the trigger returns and ran tells whether the dialog was shown
        // at all.
        d->reject();
    });
    control<QAction>(&program.mainForm(), "OeffnenUndTabelleBearbeiten")->trigger();
    return ran;
}

TEST(EntryCommands, OpenForEditingUsesTheFileDialogInTheDataFolder)
{
    test::EntryEnv env;
    test::FixedClock today(2024, 12, 17);
    // Slot flags {M1, off, M3, off} are stored in the table header; the check boxes below must
    // mirror them.
    const QString path = env.writeTable(QStringLiteral("Eva"), QStringLiteral("03"), QStringLiteral("2024"),
                                        {true, false, true, false}, kMarch);
    KordavoProgram program;
    AppState &state = program.state();
    TmainForm &form = program.mainForm();
    ASSERT_FALSE(test::startProgram(program));
    EXPECT_TRUE(openForEditing(program, env, path, [&](TEingabeDlg *d) {
        ASSERT_EQ(control<QListWidget>(d, "ListBox1")->count(), 2);
        EXPECT_EQ(control<QListWidget>(d, "ListBox1")->item(0)->text(), SplitForDisplay(kMarch.at(0)));
        // The opened list's current row is its last row (row 1 of 2).
        EXPECT_EQ(control<QListWidget>(d, "ListBox1")->currentRow(), 1);
        EXPECT_EQ(control<TSpinEdit>(d, "SpinEdit2")->text(), QStringLiteral("03"));
        EXPECT_EQ(control<TSpinEdit>(d, "SpinEdit3")->text(), QStringLiteral("2024"));
        // An opened table's list title shows the header's month and year and the user, unlike a
        // new month's "Messwerte von Eva".
        EXPECT_EQ(control<QLabel>(d, "Label4")->text(), QStringLiteral("Messwerte März 2024  Eva"));
        EXPECT_TRUE(control<QCheckBox>(d, "CheckBoxM1")->isChecked());
        EXPECT_FALSE(control<QCheckBox>(d, "CheckBoxM2")->isChecked());
        EXPECT_TRUE(control<QCheckBox>(d, "CheckBoxM3")->isChecked());
        EXPECT_FALSE(control<QCheckBox>(d, "CheckBoxM4")->isChecked());
    }));
    // Exactly one file dialog was asked for. It opens in the data folder, with the name pattern
    // appended directly to the folder string and the filter converted from the pipe-separated form
    // by qtFileFilter.
    ASSERT_EQ(env.dialogs.fileRequests().size(), 1);
    const FileDialogRequest &r = env.dialogs.fileRequests().first();
    EXPECT_EQ(r.mode, FileDialogRequest::Mode::Open);
    EXPECT_EQ(r.directory, state.settings().dataFolder);
    EXPECT_EQ(r.fileName, state.settings().dataFolder + QStringLiteral("*.tab"));
    EXPECT_EQ(r.filter, qtFileFilter(QStringLiteral("Kordavotabellen (*.tab)|*.tab|Alle Dateien|*.*")));

    // A cancelled choice changes nothing.
    env.dialogs.choosePath(QString());
    control<QAction>(&form, "OeffnenUndTabelleBearbeiten")->trigger();
    EXPECT_EQ(state.entryList().size(), 2);
}

// The list title shows the header's date and user name as they are in the
// file: markup in them is text, never taken for rich text.
TEST(EntryCommands, TheListTitleShowsTheHeaderAsPlainText)
{
    test::EntryEnv env;
    const QString path = env.table(QStringLiteral("Eva"), QStringLiteral("03"), QStringLiteral("2024"));
    // The year folder is created here because the file is written directly, not through
    // writeTable.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // A header whose Datum holds markup, followed by one blank line and one reading.
    ASSERT_TRUE(writeTextLines(path, {QStringLiteral("[Personendaten]"), QStringLiteral("BenutzerName=Eva"),
                                      QStringLiteral("Datum=<b>März</b> <img src=x> 2024"), QStringLiteral("1M=1"),
                                      QString(), kMarch.at(0)}));
    KordavoProgram program;
    ASSERT_FALSE(test::startProgram(program));
    EXPECT_TRUE(openForEditing(program, env, path, [](TEingabeDlg *d) {
        auto *title = control<QLabel>(d, "Label4");
        EXPECT_EQ(title->text(), QStringLiteral("Messwerte <b>März</b> <img src=x> 2024  Eva"));
        // PlainText format keeps the markup shown as text.
        EXPECT_EQ(title->textFormat(), Qt::PlainText);
    }));
}

TEST(EntryCommands, OpenAndShowTableSavesAndClosesTheDialogWithCancel)
{
    test::EntryEnv env;
    const QString path = env.writeTable(QStringLiteral("Eva"), QStringLiteral("03"), QStringLiteral("2024"),
                                        {true, true, true, true}, kMarch);
    // The stored file still has a two-blank line; the save rewrites it.
    QByteArray bytes = test::readBytes(path);
    // Inserts a second blank after "den" in the first reading. The check below that "den  04" is
    // gone shows the command rewrote the file.
    bytes.replace("Morgens den 04", "Morgens den  04");
    test::writeBytes(path, bytes);
    KordavoProgram program;
    AppState &state = program.state();
    TmainForm &form = program.mainForm();
    ASSERT_FALSE(test::startProgram(program));
    env.dialogs.choosePath(path);
    // The entry dialog is opened with ShowTable pending and closed with cancel before the trigger
    // returns, so its result is Rejected and nothing is left pending.
    control<QAction>(&form, "OffnenUndTabelleAnzeigen")->trigger();
    EXPECT_EQ(program.entryDialog().result(), QDialog::Rejected);
    EXPECT_FALSE(program.entryDialog().isVisible());
    EXPECT_EQ(program.entryModel().pendingCommand(), EntryModel::PendingCommand::None);
    EXPECT_FALSE(test::readBytes(path).contains("den  04"));
    EXPECT_EQ(state.titleText(), QStringLiteral("Kordavomesswerte  März 2024  Eva"));
    // The table dialog appears after the trigger has returned, so the test waits for it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return program.tableDialog().isVisible(); }));
    EXPECT_EQ(program.tableDialog().windowTitle(), state.titleText());
    program.tableDialog().reject();
}

// A table that cannot be read when it is drawn is opened for editing with
// the table shown over the entry dialog at once.
TEST(EntryCommands, ATableThatCannotBeDrawnIsOpenedWithTheTableShown)
{
    test::EntryEnv env;
    const QString path = env.writeTable(QStringLiteral("Eva"), QStringLiteral("03"), QStringLiteral("2024"),
                                        {true, true, true, true}, kMarch);
    KordavoProgram program;
    ASSERT_FALSE(test::startProgram(program));
    int reads = 0;
    // The chart's line reader is replaced for this test. The second read of the table fails, and
    // other paths are read normally.
    program.chart().readLines = [&](const QString &p) -> std::optional<QStringList> {
        if (p == path && ++reads == 2) // the hidden line store reads first
            return std::nullopt;
        return readTextLines(p);
    };
    // The dialog comes up with the table pending; its paint shows the table
    // and closes it.
    struct OnShow : QObject {
        std::function<void()> action;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Show)
                action();
            return false;
        }
    } onShow;
    bool ran = false;
    onShow.action = [&] {
        ran = true;
        EXPECT_EQ(program.entryModel().pendingCommand(), EntryModel::PendingCommand::ShowTable);
    };
    program.entryDialog().installEventFilter(&onShow);
    env.dialogs.choosePath(path);
    // Draws the table directly. The failed read leads to opening it for editing with the table
    // shown; the scripted path answers the file dialog.
    program.commands().GrafikZeichnen(path);
    // Removed so that later shows of the dialog do not run the action.
    program.entryDialog().removeEventFilter(&onShow);
    EXPECT_TRUE(ran);
    EXPECT_EQ(program.entryDialog().result(), QDialog::Rejected);
    EXPECT_EQ(program.entryModel().pendingCommand(), EntryModel::PendingCommand::None);
    ASSERT_TRUE(QTest::qWaitFor([&] { return program.tableDialog().isVisible(); }));
    program.tableDialog().reject();
}

TEST(EntryCommands, EditCurrentWithoutAFileBeginsANewMonth)
{
    test::EntryEnv env;
    test::FixedClock today(2024, 12, 17);
    KordavoProgram program;
    AppState &state = program.state();
    TmainForm &form = program.mainForm();
    ASSERT_FALSE(test::startProgram(program));
    // Points the current table at a November file that does not exist. Editing the current table
    // then starts today's month (December, day 01) instead.
    state.setCurrentTablePath(env.table(QStringLiteral("Eva"), QStringLiteral("11"), QStringLiteral("2024")));
    bool ran = false;
    test::whenShown((&program.entryDialog()), [&] {
        ran = true;
        EXPECT_EQ(control<TSpinEdit>((&program.entryDialog()), "SpinEdit1")->text(), QStringLiteral("01"));
        EXPECT_EQ(control<TSpinEdit>((&program.entryDialog()), "SpinEdit2")->text(), QStringLiteral("12"));
        // The fields are not preset from a last reading, as no file was read.
        EXPECT_NE(program.entryModel().firstShowing(), EntryModel::FirstShowing::PresetFromLastReading);
    });
    control<QAction>(&form, "aktuellebearbeiten1")->trigger();
    EXPECT_TRUE(ran);
}

TEST(EntryCommands, MenuCommandsAreEnabled)
{
    test::EntryEnv env;
    // The program is constructed but not started; the actions must already be enabled.
    KordavoProgram program;
    TmainForm &form = program.mainForm();
    for (QAction *a :
         {control<QAction>(&form, "neuerstellen1"), control<QAction>(&form, "Tabelleneuerstellen1"),
          control<QAction>(&form, "OeffnenUndalsGrafikAnzeigen"), control<QAction>(&form, "OffnenUndTabelleAnzeigen"),
          control<QAction>(&form, "OeffnenUndTabelleBearbeiten"), control<QAction>(&form, "anzeigen1"),
          control<QAction>(&form, "aktuellebearbeiten1"), control<QAction>(&form, "Benutzernamendern1")})
        EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
}

TEST(EntryCommands, FirstStartAsksForTheNameThenDrawsTheLastTableAndOpensANewMonth)
{
    test::EntryEnv env;
    test::FixedClock today(2024, 12, 17);
    // An empty stored user name makes the start ask for the name in the name dialog.
    test::storedSettings().set(setting::BenutzerName, QString());
    // Eva's table stored under an upper-case name, as a system that ignores
    // case may have left it.
    const QString written = env.writeTable(QStringLiteral("Eva"), QStringLiteral("03"), QStringLiteral("2024"),
                                           {true, true, true, true}, kMarch);
    // Renames Eva's table to an upper-case file name and stores that path as the last table.
    const QString stored = env.dataFolder() + QStringLiteral("2024/EVA_03_2024.tab");
    ASSERT_TRUE(QFile::rename(written, stored));
    test::storedSettings().set(setting::TabellenDateiName, stored);
    KordavoProgram program;
    AppState &state = program.state();
    TmainForm &form = program.mainForm();
    bool named = false;
    bool entryShown = false;
    // The entry dialog's hook is armed inside the name dialog's action, so it applies to the entry
    // dialog shown after the name is confirmed.
    test::whenShown((&program.nameDialog()), [&] {
        named = true;
        EXPECT_TRUE(control<QLineEdit>((&program.nameDialog()), "Edit1")->text().isEmpty());
        EXPECT_TRUE(program.nameDialog().windowTitle().isEmpty());
        test::whenShown((&program.entryDialog()), [&] {
            entryShown = true;
            // The table was drawn first, then the new month emptied the list.
            EXPECT_EQ(state.titleText(), QStringLiteral("Kordavomesswerte  März 2024  Eva"));
            EXPECT_EQ(control<QListWidget>((&program.entryDialog()), "ListBox1")->count(), 0);
            EXPECT_EQ(control<TSpinEdit>((&program.entryDialog()), "SpinEdit2")->text(), QStringLiteral("12"));
            EXPECT_EQ(control<QLabel>((&program.entryDialog()), "Label4")->text(), QStringLiteral("Messwerte von Eva"));
        });
        QTest::keyClicks(control<QLineEdit>((&program.nameDialog()), "Edit1"), QStringLiteral("Eva"));
        QTest::mouseClick(control<QPushButton>((&program.nameDialog()), "OKBtn"), Qt::LeftButton);
    });
    // Showing the form starts the deferred startup work; the test waits until it is done.
    form.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.deferredStartupDone(); }));
    EXPECT_TRUE(named);
    EXPECT_TRUE(entryShown);
    EXPECT_EQ(program.nameDialog().result(), QDialog::Accepted);
    // The typed name is written to the stored settings.
    EXPECT_EQ(test::storedSettings().text(setting::BenutzerName), QStringLiteral("Eva"));
}

TEST(EntryCommands, UserNameFromTheMenuRefusesAPathAndCancelSavesPendingRemarksFirst)
{
    test::EntryEnv env;
    KordavoProgram program;
    AppState &state = program.state();
    TmainForm &form = program.mainForm();
    ASSERT_FALSE(test::startProgram(program));
    // Shown month 03/2024 and an existing year folder give the remarks a place to be saved:
    // Eva_03_2024.txt.
    state.setYearFolderName(QStringLiteral("2024"));
    state.setShownMonth(QStringLiteral("03"));
    state.setShownYear(QStringLiteral("2024"));
    QDir().mkpath(env.dataFolder() + QStringLiteral("2024"));
    // Setting the remarks text marks them as changed.
    control<QPlainTextEdit>(&form, "RichEdit1")->setPlainText(QStringLiteral("Blutdruck morgens höher"));
    ASSERT_TRUE(state.remarksChanged());
    int ended = 0;
    // Cancel on the name dialog calls terminateProgram; here it only counts, so the test keeps
    // running.
    program.nameDialog().terminateProgram = [&] { ++ended; };
    test::whenShown((&program.nameDialog()), [&] {
        // A name with a path part is refused with kUserNameRefusedMessage, and the dialog stays
        // open.
        retype(control<QLineEdit>((&program.nameDialog()), "Edit1"), QStringLiteral("../Eva"));
        env.dialogs.clear();
        QTest::mouseClick(control<QPushButton>((&program.nameDialog()), "OKBtn"), Qt::LeftButton);
        EXPECT_EQ(env.dialogs.texts(), QStringList{kUserNameRefusedMessage});
        EXPECT_TRUE(program.nameDialog().isVisible());
        QTest::mouseClick(control<QPushButton>((&program.nameDialog()), "CancelBtn"), Qt::LeftButton);
        EXPECT_EQ(ended, 1);
    });
    control<QAction>(&form, "Benutzernamendern1")->trigger();
    // The pending remarks were saved before the program would end: one line with a CRLF ending, in
    // a single-byte encoding.
    EXPECT_EQ(test::readBytes(env.dataFolder() + QStringLiteral("2024/Eva_03_2024.txt")),
              QByteArray("Blutdruck morgens h\xf6her\r\n"));
    // The refused name was not stored; the name stays Eva.
    EXPECT_EQ(test::storedSettings().text(setting::BenutzerName), QStringLiteral("Eva"));
}

// Eva's December is shown with remarks typed but not yet saved when the
// user name is changed to Max: the remarks go to Eva's December, and Max's
// new month starts without them.
TEST(EntryCommands, AChangeOfUserKeepsTheTypedRemarksWithTheUserTheyWereTypedFor)
{
    test::EntryEnv env;
    test::FixedClock today(2026, 12, 17);
    // Eva's December 2026 table with one reading, plus a remarks file next to it found through
    // RemarksPathFor.
    const QString eva =
        env.writeTable(QStringLiteral("Eva"), QStringLiteral("12"), QStringLiteral("2026"), {true, true, true, true},
                       {QStringLiteral("Morgens den 01.12.2026 Z=07:30 s=132, d=84, p=68, Gewicht=0")});
    ASSERT_TRUE(writeTextLines(RemarksPathFor(eva), {QStringLiteral("Arzt am 3.")}));
    // Stored as the last table, so the start loads Eva's remarks into RichEdit1.
    test::storedSettings().set(setting::TabellenDateiName, eva);
    KordavoProgram program;
    AppState &state = program.state();
    TmainForm &form = program.mainForm();
    ASSERT_FALSE(test::startProgram(program));
    auto *remarks = control<QPlainTextEdit>(&form, "RichEdit1");
    ASSERT_EQ(remarks->toPlainText(), QStringLiteral("Arzt am 3."));
    // Changes the remarks without saving them.
    remarks->setPlainText(QStringLiteral("Arzt am 3.\nNeue Tabletten ab 10."));
    ASSERT_TRUE(state.remarksChanged());

    bool newMonthShown = false;
    test::whenShown((&program.nameDialog()), [&] {
        // The new month for Max opens after the name is confirmed. By then the remarks field is
        // already empty.
        test::whenShown((&program.entryDialog()), [&] {
            newMonthShown = true;
            EXPECT_EQ(control<QLabel>((&program.entryDialog()), "Label4")->text(), QStringLiteral("Messwerte von Max"));
            EXPECT_TRUE(remarks->toPlainText().isEmpty());
            program.entryDialog().reject();
        });
        retype(control<QLineEdit>((&program.nameDialog()), "Edit1"), QStringLiteral("Max"));
        QTest::mouseClick(control<QPushButton>((&program.nameDialog()), "OKBtn"), Qt::LeftButton);
    });
    control<QAction>(&form, "Benutzernamendern1")->trigger();

    EXPECT_TRUE(newMonthShown);
    // Eva's remarks file now holds both lines, each ending in CRLF.
    EXPECT_EQ(test::readBytes(RemarksPathFor(eva)), QByteArray("Arzt am 3.\r\nNeue Tabletten ab 10.\r\n"));
    EXPECT_FALSE(QFileInfo::exists(env.dataFolder() + QStringLiteral("2026/Max_12_2026.txt")));
    EXPECT_EQ(state.userName(), QStringLiteral("Max"));
    EXPECT_TRUE(remarks->toPlainText().isEmpty());
    EXPECT_FALSE(state.remarksChanged());
    // Closing the program saves nothing under Max either.
    form.close();
    EXPECT_FALSE(QFileInfo::exists(env.dataFolder() + QStringLiteral("2026/Max_12_2026.txt")));
    EXPECT_TRUE(env.dialogs.messages().isEmpty());
}

TEST(EntryCommands, ATimePresetGoesIntoTheTimeFieldAndIntoTheReading)
{
    test::EntryEnv env;
    test::FixedClock today(2024, 12, 17);
    // The time presets are read from Uhrzeiten.txt in the program folder at start.
    test::writeBytes(env.env.programFolder() + QStringLiteral("Uhrzeiten.txt"), QByteArray("06:00\r\n07:30\r\n"));
    KordavoProgram program;
    TmainForm &form = program.mainForm();
    ASSERT_FALSE(test::startProgram(program));
    TEingabeDlg *d = (&program.entryDialog());
    TForm_UhrzeitDropdownMemo *presets = (&program.timePresets());
    ASSERT_EQ(presets->lines(), (QStringList{QStringLiteral("06:00"), QStringLiteral("07:30")}));
    test::whenShown(d, [&] {
        // A different time is put in first, so the preset must replace it.
        control<QLineEdit>(d, "Edit1")->setText(QStringLiteral("08:10"));
        test::whenShown(presets, [&] {
            // Puts the cursor on block 1, the second line "07:30". Calling Memo1MouseDown stands
            // for the click that picks a line, and it enables OKbtn.
            QTextCursor c(control<PresetMemo>(presets, "Memo1")->document()->findBlockByNumber(1));
            control<PresetMemo>(presets, "Memo1")->setTextCursor(c);
            presets->Memo1MouseDown();
            ASSERT_TRUE(control<QPushButton>(presets, "OKbtn")->isEnabled());
            QTest::mouseClick(control<QPushButton>(presets, "OKbtn"), Qt::LeftButton);
        });
        // SpeedButton1 opens the presets modally; its nested hook chooses the line and confirms.
        QTest::mouseClick(control<QToolButton>(d, "SpeedButton1"), Qt::LeftButton);
        EXPECT_EQ(control<QLineEdit>(d, "Edit1")->text(), QStringLiteral("07:30"));
        QTest::mouseClick(control<QPushButton>(d, "BitBtn1"), Qt::LeftButton);
        d->reject();
    });
    control<QAction>(&form, "neuerstellen1")->trigger();
    const auto lines = ReadReadingLines(env.table(QStringLiteral("Eva"), QStringLiteral("12"), QStringLiteral("2024")));
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->size(), 1);
    EXPECT_TRUE(lines->first().contains(QStringLiteral("Z=07:30 ")));
    // Choosing a preset leaves the presets file unchanged.
    EXPECT_EQ(test::readBytes(env.env.programFolder() + QStringLiteral("Uhrzeiten.txt")),
              QByteArray("06:00\r\n07:30\r\n"));
}

TEST(EntryCommands, ASaveThatFailsKeepsTheDialogOpenWithItsMessage)
{
    test::EntryEnv env;
    test::FixedClock today(2024, 12, 17);
    KordavoProgram program;
    TmainForm &form = program.mainForm();
    // The start's result is not checked in this test.
    test::startProgram(program);
    TEingabeDlg *d = &program.entryDialog();
    // The month's table cannot be written: a folder stands in its place.
    const QString table = env.table(QStringLiteral("Eva"), QStringLiteral("12"), QStringLiteral("2024"));
    // A folder at the table's path makes creating the file fail.
    QDir().mkpath(table);
    bool stayedOpen = false;
    test::whenShown(d, [&] {
        typeReading(d, QStringLiteral("5"), QStringLiteral("132"), QStringLiteral("84"), QStringLiteral("68"));
        QTest::mouseClick(control<QPushButton>(d, "BitBtn1"), Qt::LeftButton);
        // The failed save shows the error with the path, and the reading stays in the list.
        EXPECT_EQ(env.dialogs.texts(), QStringList{QStringLiteral("Fehler beim Erzeugen der Datei ") + table});
        // Both leaving buttons keep the dialog open while the reading is unsaved, each showing
        // CannotCreateTableMessage.
        for (const char *leave : {"OKBtn", "BitBtn4"}) {
            env.dialogs.clear();
            QTest::mouseClick(control<QPushButton>(d, leave), Qt::LeftButton);
            ASSERT_TRUE(d->isVisible()) << leave;
            EXPECT_EQ(env.dialogs.texts(), QStringList{CannotCreateTableMessage(
                                               QStringLiteral("Eva"), QStringLiteral("12"), QStringLiteral("2024"))})
                << leave;
        }
        stayedOpen = d->isVisible();
        // The reading is still there to be saved.
        EXPECT_EQ(control<QListWidget>(d, "ListBox1")->count(), 1);
        d->reject();
    });
    control<QAction>(&form, "neuerstellen1")->trigger();
    EXPECT_TRUE(stayedOpen);
}

TEST(EntryCommands, AStrayKeyInTheMonthLeavesNoReadingInTheListAlone)
{
    // "12." in the month field: the reading is refused with the message when
    // it is taken in, and nothing is in the list that no file holds.
    test::EntryEnv env;
    test::FixedClock today(2024, 12, 17);
    KordavoProgram program;
    TmainForm &form = program.mainForm();
    test::startProgram(program);
    TEingabeDlg *d = &program.entryDialog();
    const QString table = env.table(QStringLiteral("Eva"), QStringLiteral("12"), QStringLiteral("2024"));
    test::whenShown(d, [&] {
        typeReading(d, QStringLiteral("5"), QStringLiteral("132"), QStringLiteral("84"), QStringLiteral("68"));
        // End then "." makes the month text "12.", which is not a whole number.
        QTest::keyClick(control<TSpinEdit>(d, "SpinEdit2"), Qt::Key_End);
        QTest::keyClicks(control<TSpinEdit>(d, "SpinEdit2"), QStringLiteral("."));
        ASSERT_EQ(control<TSpinEdit>(d, "SpinEdit2")->text(), QStringLiteral("12."));
        QTest::mouseClick(control<QPushButton>(d, "BitBtn1"), Qt::LeftButton);
        // Taking the reading in is refused with the conversion message. The list and AppState hold
        // no reading, and afterwards no file exists.
        EXPECT_EQ(env.dialogs.texts(), QStringList{QStringLiteral("'12.' ist kein gültiger Ganzzahlwert.")});
        EXPECT_EQ(control<QListWidget>(d, "ListBox1")->count(), 0);
        EXPECT_TRUE(program.state().entryList().isEmpty());
        EXPECT_TRUE(d->isVisible());
        d->reject();
    });
    control<QAction>(&form, "neuerstellen1")->trigger();
    EXPECT_FALSE(QFileInfo::exists(table));
}

TEST(EntryCommands, EscapeDoesNotCloseTheDialog)
{
    test::EntryEnv env;
    test::FixedClock today(2024, 12, 17);
    KordavoProgram program;
    TmainForm &form = program.mainForm();
    test::startProgram(program);
    TEingabeDlg *d = &program.entryDialog();
    bool stayedOpen = false;
    test::whenShown(d, [&] {
        // Escape is sent to the dialog, a spin field and the list. The short wait lets any queued
        // close happen before visibility is checked.
        QTest::keyClick(d, Qt::Key_Escape);
        QTest::keyClick(control<TSpinEdit>(d, "SpinEdit4"), Qt::Key_Escape);
        QTest::keyClick(control<QListWidget>(d, "ListBox1"), Qt::Key_Escape);
        QTest::qWait(20);
        stayedOpen = d->isVisible();
        QTest::mouseClick(control<QPushButton>(d, "OKBtn"), Qt::LeftButton);
    });
    control<QAction>(&form, "neuerstellen1")->trigger();
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(d->result(), QDialog::Accepted);
}

TEST(EntryCommands, TheListHasTheKeyboardFocusWhenTheDialogFirstComesUp)
{
    test::EntryEnv env;
    test::FixedClock today(2024, 12, 17);
    KordavoProgram program;
    TmainForm &form = program.mainForm();
    test::startProgram(program);
    TEingabeDlg *d = &program.entryDialog();
    QWidget *focused = nullptr;
    test::whenShown(d, [&] {
        // The dialog is made active before its focus widget is read.
        QApplication::setActiveWindow(d);
        focused = d->focusWidget();
        control<TSpinEdit>(d, "SpinEdit4")->setFocus();
        QTest::mouseClick(control<QPushButton>(d, "OKBtn"), Qt::LeftButton);
    });
    control<QAction>(&form, "neuerstellen1")->trigger();
    EXPECT_EQ(focused, control<QListWidget>(d, "ListBox1"));
}

// A month of long readings (every slot of every day, weights of 100 kg and
// more), opened for editing through its menu entry: in both forms of the
// dialog every reading shows whole in the list, its weight at the end too,
// also with the list's scroll bar; the date label shows today's date.
TEST(EntryCommands, EveryReadingShowsWholeInTheListInBothForms)
{
    for (const bool touch : {false, true}) {
        SCOPED_TRACE(touch ? "touch form" : "normal form");
        test::EntryEnv env;
        test::FixedClock today(2024, 12, 17);
        QStringList lines;
        // 28 days times 4 slots give 112 readings, each with the longest values used here.
        const char *slotNames[] = {"Morgens", "Messung2", "Messung3", "Abends"};
        for (int day = 1; day <= 28; ++day) {
            for (const char *slot : slotNames)
                lines << QStringLiteral("%1 den %2.12.2024 Z=23:50 s=280, d=188, p=288, Gewicht=199,5")
                             .arg(QLatin1String(slot))
                             .arg(day, 2, 10, QChar(u'0'));
        }
        const QString table = env.writeTable(QStringLiteral("Eva"), QStringLiteral("12"), QStringLiteral("2024"),
                                             {true, true, true, true}, lines);
        // Touch mode is set only while the program is constructed, so the dialog form is chosen at
        // construction.
        if (touch)
            qputenv(kTouchEnvironment, "1");
        KordavoProgram program;
        qunsetenv(kTouchEnvironment);
        ASSERT_FALSE(test::startProgram(program));
        // Current table set so that editing the current table opens this month.
        program.state().setCurrentTablePath(table);
        TEingabeDlg *d = &program.entryDialog();
        bool ran = false;
        test::whenShown(d, [&] {
            ran = true;
            auto *list = control<QListWidget>(d, "ListBox1");
            ASSERT_EQ(list->count(), lines.size());
            // The list is long enough to show its vertical scroll bar, which narrows the viewport.
            EXPECT_TRUE(list->verticalScrollBar()->isVisible());
            const auto *rows = qobject_cast<TabStopDelegate *>(list->itemDelegate());
            ASSERT_TRUE(rows);
            int widest = 0;
            QString widestRow;
            for (int i = 0; i < list->count(); ++i) {
                // textEnd gives where a row's text ends when drawn with the delegate's tab stops.
                // The widest end must fit within the viewport's width.
                const int end = rows->textEnd(list->font(), list->item(i)->text());
                if (end > widest) {
                    widest = end;
                    widestRow = list->item(i)->text();
                }
            }
            EXPECT_LE(widest, list->viewport()->width()) << widestRow.toStdString();
            EXPECT_EQ(control<QLabel>(d, "Label3")->text(), QStringLiteral("Heute ist der 17.12.2024"));
        });
        control<QAction>(&program.mainForm(), "aktuellebearbeiten1")->trigger();
        EXPECT_TRUE(ran);
    }
}

namespace {

// A press and release where a user presses: at the middle of the control,
// through its window as the window system delivers it (a window blocked by
// a modal dialog does not get it).
void tapAt(QWidget *control)
{
    // Maps the control's centre into its window and clicks on the window handle. The press then
    // goes through window-level delivery, which a modal dialog can block.
    QWidget *window = control->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, control->mapTo(window, control->rect().center()));
}

} // namespace

// In touch mode the entry dialog, opened through its menu entry, runs
// modally: the keypad opens on a tap on a number, answers there, stays open
// on Escape, hands a pending value back when another field is tapped, and
// goes with the entry dialog, handing nothing back.
TEST(EntryCommands, InTouchModeTheKeypadAnswersWhileTheEntryDialogRunsModally)
{
    test::EntryEnv env;
    test::FixedClock today(2024, 12, 17);
    // Touch mode is on only while the program is constructed.
    qputenv(kTouchEnvironment, "1");
    KordavoProgram program;
    qunsetenv(kTouchEnvironment);
    ASSERT_FALSE(test::startProgram(program));
    TEingabeDlg *d = &program.entryDialog();
    TTouchEingabeDlg &keypad = program.touchKeypad();
    bool ran = false;
    test::whenShown(d, [&] {
        ran = true;
        auto *systolic = control<TSpinEdit>(d, "SpinEdit4");
        auto *pulse = control<TSpinEdit>(d, "SpinEdit6");
        systolic->setText(QStringLiteral("140"));
        pulse->setText(QStringLiteral("70"));
        // A tap on the number opens the keypad after the event is handled, so the test waits for
        // it.
        tapAt(systolic); // the press lands on its number
        ASSERT_TRUE(QTest::qWaitFor([&] { return keypad.isVisible(); }, 2000));
        EXPECT_EQ(control<QLabel>(&keypad, "Label1")->text(),
                  QStringLiteral("Geben sie den systolischen Kordavomeßwert ein:"));
        // Three up-taps step the keypad's value from 140 to 143; Button1 hands it back and closes
        // the keypad.
        for (int i = 0; i < 3; ++i)
            tapAt(control<TSpinButton>(&keypad, "SpinButton1")->upButton());
        EXPECT_EQ(control<QLineEdit>(&keypad, "Edit1")->text(), QStringLiteral("143"));
        tapAt(control<QPushButton>(&keypad, "Button1"));
        EXPECT_EQ(systolic->text(), QStringLiteral("143"));
        EXPECT_FALSE(keypad.isVisible());

        // On the arrows of a field too, a tap opens the keypad and steps nothing.
        QTest::mouseClick(d->windowHandle(), Qt::LeftButton, {},
                          pulse->mapTo(d, QPoint(pulse->width() - 4, pulse->height() / 4)));
        ASSERT_TRUE(QTest::qWaitFor([&] { return keypad.isVisible(); }, 2000));
        EXPECT_EQ(pulse->text(), QStringLiteral("70"));
        tapAt(control<TSpinButton>(&keypad, "SpinButton1")->upButton());
        // Escape leaves the keypad open with 71 pending for the pulse.
        QTest::keyClick(keypad.windowHandle(), Qt::Key_Escape);
        EXPECT_TRUE(keypad.isVisible());
        // Tapping another field hands the pending 71 back to the pulse, and the keypad now asks
        // for the day.
        tapAt(control<TSpinEdit>(d, "SpinEdit1"));
        EXPECT_EQ(pulse->text(), QStringLiteral("71"));
        EXPECT_EQ(control<QLabel>(&keypad, "Label1")->text(), QStringLiteral("Geben Sie den Tag ein:"));

        // A down-tap leaves a pending day in the keypad. Closing the entry dialog closes the
        // keypad and clears its target, and the day field keeps its value.
        tapAt(control<TSpinButton>(&keypad, "SpinButton1")->downButton());
        const QString day = control<TSpinEdit>(d, "SpinEdit1")->text();
        tapAt(control<QPushButton>(d, "OKBtn"));
        EXPECT_FALSE(d->isVisible());
        EXPECT_FALSE(keypad.isVisible());
        EXPECT_FALSE(program.keypadModel().target());
        EXPECT_EQ(control<TSpinEdit>(d, "SpinEdit1")->text(), day);
    });
    control<QAction>(&program.mainForm(), "neuerstellen1")->trigger();
    EXPECT_TRUE(ran);
}
