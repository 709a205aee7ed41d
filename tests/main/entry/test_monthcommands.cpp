/*
 * Checks the month commands of the entry model against files in a test data folder: opening a
 * table for editing or as a chart, beginning a new month, confirming a user name, and reading or
 * saving time presets. Most tests build a Commands fixture, which fills an AppState from the test
 * environment, binds an EntryModel to it and records the model's chart-draw and template-load
 * signals. Each test then calls a free command such as LoadForEditing, BeginNewMonth or
 * OpenAsChart with that model. Results are read back from the state, from the model's fields and
 * labels, from the returned Outcome or Result, and from the bytes left on disk. A fixed clock
 * makes date labels and new-month fields predictable.
 */
#include "EntryFixture.h"
#include "entry/MonthCommands.h"
#include "support/TestSettings.h"
#include "common/TextFile.h"
#include "entry/TimePresets.h"
#include "entry/UserName.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace kordavo;

namespace {

// Three stored reading lines of March 2024: morning and evening of the 4th, then the morning of
// the 5th. Tests write them with writeTable and compare the displayed list against SplitForDisplay
// of each line.
const QStringList kMarch = {
    QStringLiteral("Morgens den 04.03.2024 Z=07:30 s=132, d=84, p=68, Gewicht=0"),
    QStringLiteral("Abends den 04.03.2024 Z=20:40 s=128, d=81, p=72, Gewicht=70,5"),
    QStringLiteral("Morgens den 05.03.2024 Z=07:35 s=135, d=85, p=69, Gewicht=0"),
};

// Shared fixture. state is declared before model, so the model is bound to a state that is already
// constructed; the constructor then fills the state and records the model's signals instead of
// drawing.
struct Commands {
    test::EntryEnv env;
    AppState state;
    EntryModel model{state, test::storedSettings()};
    // Every path sent by drawChartRequested, in order; an empty list shows that nothing was drawn.
    QStringList drawn;
    // Counts chartTemplateRequested signals; opening a table for editing or as a chart is expected
    // to raise it exactly once.
    int templateLoads = 0;

    Commands()
    {
        // Fills the state before any test touches the model; the tests below rely on this leaving
        // the user name Eva.
        env.fill(state);
        QObject::connect(&model, &EntryModel::drawChartRequested, [this](const QString &p) { drawn << p; });
        QObject::connect(&model, &EntryModel::chartTemplateRequested, [this] { ++templateLoads; });
    }
};

} // namespace

// A table edited from elsewhere keeps its remarks beside it: typed remarks
// never make up a file in the data folder from the name of the folder the
// table came from.
TEST(OpenForEditing, RemarksTypedForATableFromElsewhereGoBesideIt)
{
    Commands c;
    test::FixedClock today(2024, 12, 17);
    // The table is first written into its own place in the data folder. The steps below copy it to
    // a folder outside and delete the original, so the only copy lies outside the data folder.
    const QString filed = c.env.writeTable(QStringLiteral("Eva"), QStringLiteral("03"), QStringLiteral("2024"),
                                           {true, false, true, false}, kMarch);
    const QString outside = c.env.env.path(QStringLiteral("stick/Eva_03_2024.tab"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(outside).path()));
    ASSERT_TRUE(QFile::copy(filed, outside));
    // With the filed copy gone, any remarks file that later appears in the data folder could only
    // have been built from the outside table's name.
    ASSERT_TRUE(QFile::remove(filed));
    ASSERT_TRUE(LoadForEditing(c.model, outside));
    c.state.editRemarks(QStringLiteral("Arzt am 4."));

    // Remarks are saved with a CRLF line end, at the path RemarksPathFor gives for the outside
    // table.
    ASSERT_TRUE(c.state.savePendingRemarks());
    EXPECT_EQ(test::readBytes(RemarksPathFor(outside)), QByteArray("Arzt am 4.\r\n"));
    // Searches the whole data folder, subfolders included, for any .txt file; if one exists,
    // next() puts its path in the failure message.
    QDirIterator written(c.env.dataFolder(), {QStringLiteral("*.txt")}, QDir::Files, QDirIterator::Subdirectories);
    EXPECT_FALSE(written.hasNext()) << written.next().toStdString();
}

TEST(OpenForEditing, EvasMarchFillsListFieldsTitleAndSlotBoxes)
{
    Commands c;
    test::FixedClock today(2024, 12, 17);
    const QString path = c.env.writeTable(QStringLiteral("Eva"), QStringLiteral("03"), QStringLiteral("2024"),
                                          {true, false, true, false}, kMarch);
    // A mean weight for another user is set up and checked first, so the later checks prove that
    // loading Eva's table replaces the name and clears both the mean weight and its label.
    c.state.setUserName(QStringLiteral("Anna"));
    c.state.setMeanWeight(70);
    c.state.setEntryList({SplitForDisplay(kMarch.first())});
    ASSERT_TRUE(c.model.ZeigGewichtInfo().ok());
    ASSERT_FALSE(c.model.meanWeightLabel().isEmpty());
    // The list is emptied and the month set to 07, which differs from the table's 03, so the load
    // itself must set the month field.
    c.state.setEntryList({});
    c.model.setMonth(QStringLiteral("07"));
    ASSERT_TRUE(LoadForEditing(c.model, path));
    QStringList display;
    for (const QString &l : kMarch)
        display << SplitForDisplay(l);
    EXPECT_EQ(c.state.entryList(), display);
    EXPECT_EQ(c.model.fields().month, QStringLiteral("03"));
    EXPECT_EQ(c.model.yearText(), QStringLiteral("2024"));
    // The title is the German month name, the year and the user name, all taken from the loaded
    // table.
    EXPECT_EQ(c.model.listTitle(), QStringLiteral("Messwerte März 2024  Eva"));
    // The slot boxes take the four flags written into the table's header, not any flags held in
    // the state beforehand.
    EXPECT_EQ(c.state.slotFlags(), (SlotFlags{true, false, true, false}));
    EXPECT_EQ(c.state.userName(), QStringLiteral("Eva"));
    EXPECT_EQ(c.state.currentTablePath(), path);
    EXPECT_EQ(c.state.yearFolderName(), QStringLiteral("2024"));
    EXPECT_EQ(c.state.shownMonth(), QStringLiteral("03"));
    EXPECT_EQ(c.state.shownYear(), QStringLiteral("2024"));
    EXPECT_EQ(c.state.meanWeight(), 0);
    EXPECT_TRUE(c.model.meanWeightLabel().isEmpty());
    // The date label comes from the fixed clock, not from the table's month.
    EXPECT_EQ(c.model.dateLabel(), QStringLiteral("Heute ist der 17.12.2024"));
    // Month and year fields and the shown month and year all come from the table, so neither
    // mismatch is reported.
    EXPECT_FALSE(c.model.MonthMismatch());
    EXPECT_FALSE(c.model.YearMismatch());
    EXPECT_EQ(c.templateLoads, 1);
    EXPECT_TRUE(c.drawn.isEmpty()); // nothing is drawn until the dialog saves
    EXPECT_TRUE(c.env.dialogs.messages().isEmpty());
}

TEST(OpenForEditing, HeaderGapsAndUserNames)
{
    Commands c;
    // table only builds the path. The year folder is made by hand and the file is written line by
    // line, so the header can lack entries.
    const QString path = c.env.table(QStringLiteral("Eva"), QStringLiteral("03"), QStringLiteral("2024"));
    QDir().mkpath(c.env.dataFolder() + QStringLiteral("2024"));
    // No "3M" and no "BenutzerName".
    ASSERT_TRUE(writeTextLines(path, {QStringLiteral("[Personendaten]"), QStringLiteral("Datum=März 2024"),
                                      QStringLiteral("1M=0"), QStringLiteral("2M=1"), QStringLiteral("4M=0"), QString(),
                                      kMarch.first()}));
    // These flags are in place before the load and must not survive it.
    c.state.setSlotFlags({true, false, true, true});
    ASSERT_TRUE(LoadForEditing(c.model, path));
    // Worked trace: 1M=0 gives false, 2M=1 gives true, the missing 3M comes out true, and 4M=0
    // gives false.
    EXPECT_EQ(c.state.slotFlags(), (SlotFlags{false, true, true, false}));
    // The file lies in its place in the data folder: the name in its file
    // name is taken, so the next save goes to this very file and not to a
    // second one named "_03_2024.tab".
    EXPECT_EQ(c.state.userName(), QStringLiteral("Eva"));

    // Edited as the current month, the same file keeps the user name.
    c.state.setUserName(QStringLiteral("Eva"));
    // The earlier load made this path the current table, so loading the current month reopens the
    // same file.
    EXPECT_EQ(LoadCurrentForEditing(c.model).value(), CurrentMonthLoad::Loaded);
    EXPECT_EQ(c.state.userName(), QStringLiteral("Eva"));
    // The one reading line written into the file is the one listed.
    EXPECT_EQ(c.state.entryList().size(), 1);
}

TEST(OpenForEditing, AnUnreadableFileWarnsAndLeavesTheListEmpty)
{
    Commands c;
    const QString path = c.env.dataFolder() + QStringLiteral("2024/Eva_03_2024.tab");
    QDir().mkpath(path); // a folder cannot be read as a table
    // A line is put in the list beforehand, so the test shows that a failed read clears the list
    // rather than leaving old lines.
    c.state.setEntryList({SplitForDisplay(kMarch.first())});
    const Outcome loaded = LoadForEditing(c.model, path);
    EXPECT_FALSE(loaded.ok());
    // The warning comes back inside the Outcome as a Warning notice, and the command shows no
    // dialog of its own.
    EXPECT_EQ(loaded.texts(), QStringList{QStringLiteral("Fehler Lesen der Datei!")});
    EXPECT_EQ(loaded.notices().first().type, MsgType::Warning);
    EXPECT_TRUE(c.env.dialogs.messages().isEmpty());
    EXPECT_TRUE(c.state.entryList().isEmpty());
}

// The last line's month and year name the file the dialog saves to: a date
// that is no month 01 to 12 and four-digit year refuses the table, and the
// next save writes nothing outside the data folder.
TEST(OpenForEditing, ATableWhoseLastLineHasNoDateForAPathIsRefused)
{
    Commands c;
    // The second line's date is cut to "05.03...", so the last line carries no month 01 to 12 and
    // no four-digit year.
    const QString path = c.env.writeTable(QStringLiteral("Eva"), QStringLiteral("03"), QStringLiteral("2024"),
                                          {true, false, true, false},
                                          {kMarch.first(), QStringLiteral("Abends den 05.03... Z=20:40 s=128, d=81, "
                                                                          "p=72, Gewicht=0")});
    // Snapshot of every file under the test root. It is compared after the refused load and a
    // chart request, to show that neither wrote or removed anything.
    const QMap<QString, QByteArray> before = test::filesBelow(c.env.env.root());
    const Outcome loaded = LoadForEditing(c.model, path);
    EXPECT_FALSE(loaded.ok());
    EXPECT_EQ(loaded.texts(),
              QStringList{QStringLiteral("Die Tabelle ") + path
                          + QStringLiteral(" wird nicht geöffnet: Ihre letzte Messwertzeile hat kein gültiges Datum "
                                           "(Monat 01 bis 12, Jahr mit vier Ziffern):\nAbends den 05.03... Z=20:40 "
                                           "s=128, d=81, p=72, Gewicht=0")});
    EXPECT_TRUE(c.state.entryList().isEmpty());
    // A chart request after the refusal still reports success; the snapshot below shows it wrote
    // nothing.
    EXPECT_TRUE(c.model.GrafikZeigen().ok());
    EXPECT_EQ(test::filesBelow(c.env.env.root()), before);
}

TEST(NewMonth, SeventeenthOfDecemberGivesTheFirstAndNoFile)
{
    Commands c;
    test::FixedClock today(2024, 12, 17);
    // The list, the page collectors and the Abends slot all hold values, so the reset done by the
    // new month is visible.
    c.state.setEntryList({SplitForDisplay(kMarch.first())});
    MeanCollectors collectors;
    collectors.pageSystolic = {QStringLiteral("132")};
    c.state.setCollectors(collectors);
    c.model.setCurrentSlot(ReadingSlot::Abends);
    // A month field of 04 makes the model report a mismatch before the command runs.
    c.model.setMonth(QStringLiteral("04"));
    ASSERT_TRUE(c.model.MonthMismatch());
    // Slot flags set here are expected to come through the new month unchanged.
    c.state.setSlotFlags({true, false, true, true});
    BeginNewMonth(c.model);
    // Worked trace with the clock at 17.12.2024: the day becomes 01, the month 12 and the year
    // 2024, and the slot switches to Morgens with the time 07:30.
    EXPECT_EQ(c.model.fields().day, QStringLiteral("01"));
    EXPECT_EQ(c.model.fields().month, QStringLiteral("12"));
    EXPECT_EQ(c.model.yearText(), QStringLiteral("2024"));
    EXPECT_EQ(c.model.currentSlot(), ReadingSlot::Morgens);
    EXPECT_EQ(c.model.fields().time, QStringLiteral("07:30"));
    EXPECT_TRUE(c.state.entryList().isEmpty());
    EXPECT_TRUE(c.state.collectors().pageSystolic.isEmpty());
    EXPECT_EQ(c.model.firstShowing(), EntryModel::FirstShowing::KeepNewMonth);
    EXPECT_FALSE(c.model.MonthMismatch());
    // With no table loaded, the title names only the user.
    EXPECT_EQ(c.model.listTitle(), QStringLiteral("Messwerte von Eva"));
    EXPECT_EQ(c.model.dateLabel(), QStringLiteral("Heute ist der 17.12.2024"));
    EXPECT_EQ(c.state.slotFlags(), (SlotFlags{true, false, true, true}));
    // Fails only if both the 2024 folder and Eva's December table exist, so beginning a month must
    // not create the table file.
    EXPECT_FALSE(
        QDir(c.env.dataFolder() + QStringLiteral("2024")).exists()
        && QFileInfo::exists(c.env.table(QStringLiteral("Eva"), QStringLiteral("12"), QStringLiteral("2024"))));

    // March: the month field shows 03.
    today.set(QDateTime(QDate(2025, 3, 9), QTime(9, 0)));
    // A second call with the clock at 9 March 2025 shows that the month keeps its leading zero and
    // the year follows the clock.
    BeginNewMonth(c.model);
    EXPECT_EQ(c.model.fields().month, QStringLiteral("03"));
    EXPECT_EQ(c.model.yearText(), QStringLiteral("2025"));
}

// "Neu erstellen" for a month that has a table already (begun on another
// day, or by another program): its first save keeps what the file holds.
TEST(NewMonth, BegunOverAMonthThatHasATableKeepsItsReadings)
{
    Commands c;
    test::FixedClock today(2024, 12, 17);
    const QStringList december = {
        QStringLiteral("Morgens den 03.12.2024 Z=07:30 s=132, d=84, p=68, Gewicht=0"),
        QStringLiteral("Abends den 09.12.2024 Z=20:40 s=128, d=81, p=72, Gewicht=0"),
    };
    // Eva's December table already exists on disk, with two readings and all four slot flags set.
    const QString path = c.env.writeTable(QStringLiteral("Eva"), QStringLiteral("12"), QStringLiteral("2024"),
                                          {true, true, true, true}, december);
    BeginNewMonth(c.model);
    // Beginning the month does not list the readings the file already holds.
    ASSERT_TRUE(c.state.entryList().isEmpty());
    c.model.setSystolic(QStringLiteral("140"));
    // A reading is taken with only the systolic value set. The expected stored line has d=90 and
    // p=70, which the model fills in itself, and the date and time come from the new-month fields.
    const Outcome taken = c.model.BitBtn1Click();
    ASSERT_TRUE(taken.ok()) << taken.texts().join(u'|').toStdString();
    EXPECT_TRUE(taken.notices().isEmpty());
    // The new reading comes first and the two readings from the file follow unchanged, so the
    // first save merges into the existing table instead of replacing it.
    EXPECT_EQ(ReadReadingLines(path).value(),
              (QStringList{QStringLiteral("Morgens den 01.12.2024 Z=07:30 s=140, d=90, p=70, Gewicht=0"),
                           december.at(0), december.at(1)}));
    // After the save, the list shows all three readings.
    EXPECT_EQ(c.state.entryList().size(), 3);
}

TEST(NewMonth, PendingRemarksAreSavedToTheMonthShownBefore)
{
    Commands c;
    // The year folder and the shown month and year are set by hand, as an earlier load would set
    // them; the remarks are an unsaved edit.
    c.state.setYearFolderName(QStringLiteral("2024"));
    c.state.setShownMonth(QStringLiteral("03"));
    c.state.setShownYear(QStringLiteral("2024"));
    QDir().mkpath(c.env.dataFolder() + QStringLiteral("2024"));
    c.state.editRemarks(QStringLiteral("Neue Tabletten"));
    // BeginNewMonth saves the pending remarks under the month shown before, as Eva_03_2024.txt in
    // the 2024 folder, and clears the changed flag.
    BeginNewMonth(c.model);
    EXPECT_EQ(test::readBytes(c.env.dataFolder() + QStringLiteral("2024/Eva_03_2024.txt")),
              QByteArray("Neue Tabletten\r\n"));
    EXPECT_FALSE(c.state.remarksChanged());
}

TEST(EditCurrent, AMissingCurrentFileAsksForANewMonth)
{
    Commands c;
    // The current table path points at a file that was never written.
    c.state.setCurrentTablePath(c.env.table(QStringLiteral("Eva"), QStringLiteral("03"), QStringLiteral("2024")));
    // A missing current file comes back as a value and raises no dialog.
    EXPECT_EQ(LoadCurrentForEditing(c.model).value(), CurrentMonthLoad::NewMonthNeeded);
    EXPECT_TRUE(c.env.dialogs.messages().isEmpty());
}

TEST(OpenAsChart, DrawsTheChosenFileOnAFreshChart)
{
    Commands c;
    // Filled page collectors and a mean weight, so the reset done by opening a chart is visible.
    MeanCollectors collectors;
    collectors.pageSystolic = {QStringLiteral("132")};
    collectors.pageSystolicMean = QStringLiteral("132,00");
    c.state.setCollectors(collectors);
    c.state.setMeanWeight(71);
    // No file exists at this path; the test checks only that the path is handed on unchanged in
    // drawChartRequested.
    OpenAsChart(c.model, QStringLiteral("/x/2024/Eva_03_2024.tab"));
    EXPECT_EQ(c.drawn, QStringList{QStringLiteral("/x/2024/Eva_03_2024.tab")});
    // The browser page's lists were reset.
    EXPECT_TRUE(c.state.collectors().pageSystolic.isEmpty());
    // After the reset the mean text is "0", not an empty string.
    EXPECT_EQ(c.state.collectors().pageSystolicMean, QStringLiteral("0"));
    EXPECT_EQ(c.templateLoads, 1);
}

TEST(UserName, ConfirmDrawsTheMatchingLastTableOnly)
{
    test::EntryEnv env;
    AppState state;
    env.fill(state);
    // The stored last table is spelled in upper case: EVA.
    const QString stored = env.dataFolder() + QStringLiteral("2024/EVA_03_2024.tab");
    // Stores the last-table setting, which the confirm step reads.
    test::storedSettings().set(setting::TabellenDateiName, stored);
    Result<QString> confirmed = ConfirmUserName(test::storedSettings(), state, QStringLiteral("Eva"));
    ASSERT_TRUE(confirmed.ok());
    // Eva is expected to match the stored EVA table despite the different letter case, and the
    // stored path comes back so it can be drawn.
    EXPECT_EQ(confirmed.value(), stored);
    EXPECT_EQ(test::storedSettings().text(setting::BenutzerName), QStringLiteral("Eva"));
    // The title text is " von " followed by the name.
    EXPECT_EQ(state.titleText(), QStringLiteral(" von Eva"));

    // Otto is accepted but matches no stored table, so the returned path is empty.
    confirmed = ConfirmUserName(test::storedSettings(), state, QStringLiteral("Otto"));
    ASSERT_TRUE(confirmed.ok());
    EXPECT_TRUE(confirmed.value().isEmpty());
    // An empty name is taken and draws nothing.
    confirmed = ConfirmUserName(test::storedSettings(), state, QString());
    ASSERT_TRUE(confirmed.ok());
    EXPECT_TRUE(confirmed.value().isEmpty());
    // The empty name is stored as well.
    EXPECT_TRUE(test::storedSettings().text(setting::BenutzerName).isEmpty());
    EXPECT_TRUE(env.dialogs.messages().isEmpty());
}

TEST(UserName, NamesThatWouldLeaveTheYearFolderAreRefused)
{
    test::EntryEnv env;
    AppState state;
    env.fill(state);
    // Dot names, either kind of slash and a tab are each refused with the same Information notice,
    // and the state and the stored setting keep the name Eva.
    for (const char *name : {"..", ".", "../Eva", "a/b", "a\\b", "x\ty"}) {
        const Result<QString> refused = ConfirmUserName(test::storedSettings(), state, QString::fromLatin1(name));
        EXPECT_FALSE(refused.ok()) << name;
        EXPECT_EQ(refused.texts(), QStringList{kUserNameRefusedMessage}) << name;
        EXPECT_EQ(refused.notices().first().type, MsgType::Information) << name;
        EXPECT_EQ(state.userName(), QStringLiteral("Eva"));
        EXPECT_EQ(test::storedSettings().text(setting::BenutzerName), QStringLiteral("Eva"));
    }
    // Blanks before and after the name are kept exactly as typed.
    EXPECT_TRUE(ConfirmUserName(test::storedSettings(), state, QStringLiteral(" Eva Maria ")));
    EXPECT_EQ(state.userName(), QStringLiteral(" Eva Maria "));
}

TEST(UserName, NamesTheTableFilesCannotHoldAreRefused)
{
    test::EntryEnv env;
    AppState state;
    env.fill(state);
    // Ł is the refused character, and the message names it.
    const Result<QString> refused = ConfirmUserName(test::storedSettings(), state, QString::fromUtf8("Łukasz"));
    EXPECT_FALSE(refused.ok());
    EXPECT_EQ(refused.texts(),
              QStringList{QString::fromUtf8("Der Name enthält Zeichen, die in den Tabellen-Dateien nicht "
                                            "gespeichert werden können: Ł\nBitte geben Sie den Namen "
                                            "ohne diese Zeichen ein.")});
    EXPECT_EQ(refused.notices().first().type, MsgType::Information);
    EXPECT_EQ(state.userName(), QStringLiteral("Eva"));
    EXPECT_EQ(test::storedSettings().text(setting::BenutzerName), QStringLiteral("Eva"));
    // The ü in Müller passes where Ł did not, so the refusal depends on the particular characters,
    // not on every letter outside ASCII.
    const Result<QString> taken = ConfirmUserName(test::storedSettings(), state, QString::fromUtf8("Lukasz Müller"));
    EXPECT_TRUE(taken.ok());
    EXPECT_TRUE(taken.notices().isEmpty());
}

TEST(OpenForEditing, ATableWhoseHeaderLostItsNameIsSavedUnderItsOwnName)
{
    // A table of a name taken before such names were refused: its header
    // holds the code page's "?ukasz".
    Commands c;
    const QString user = QString::fromUtf8("Łukasz");
    const QString path =
        c.env.writeTable(user, QStringLiteral("03"), QStringLiteral("2024"), {true, false, false, true}, kMarch);
    // Before loading, the test confirms that the header really holds a question mark in place of
    // Ł.
    ASSERT_TRUE(test::readBytes(path).contains("BenutzerName=?ukasz\r\n"));
    ASSERT_TRUE(LoadForEditing(c.model, path));
    // The load gives back Łukasz, so the user name is not taken from the damaged header as
    // written.
    EXPECT_EQ(c.state.userName(), user);
    // The path the shown month resolves to is the loaded file itself, so the next save goes to
    // that same file.
    EXPECT_EQ(ShownMonthTablePath(c.state), path);
}

TEST(TimePresets, LineRulesAndTheFile)
{
    // Take requires two digits, a colon and two digits: 7:30 lacks the leading zero and 07:3a
    // contains a letter.
    EXPECT_TRUE(TakeEnabledFor(QStringLiteral("07:30")));
    EXPECT_FALSE(TakeEnabledFor(QStringLiteral("7:30")));
    EXPECT_FALSE(TakeEnabledFor(QStringLiteral("07:3a")));
    // IsPresetTime checks only the shape, so 99:99 passes, while a colon in the wrong place or a
    // missing digit fails.
    EXPECT_TRUE(IsPresetTime(QStringLiteral("99:99")));
    EXPECT_FALSE(IsPresetTime(QStringLiteral("073:0")));
    EXPECT_FALSE(IsPresetTime(QStringLiteral("7:30")));
    // Worked trace: the index counts across the whole text, the line break included, so in
    // "06:00\n07x30" the x is at index 8. CR and LF are allowed, so the second text gives -1.
    EXPECT_EQ(FirstDisallowedPresetChar(QStringLiteral("06:00\n07x30")), 8);
    EXPECT_EQ(FirstDisallowedPresetChar(QStringLiteral("06:00\r\n07:30")), -1);
    EXPECT_EQ(SelectedTimeCaption(QStringLiteral("07:30")), QStringLiteral("Ausgewählte Uhrzeit: 07:30"));

    test::TestEnv env;
    test::ScriptedDialogs dialogs;
    // No preset file exists yet, so loading yields nothing.
    EXPECT_FALSE(LoadTimePresets(env.programFolder()));
    ASSERT_TRUE(SaveTimePresets(env.programFolder(), {QStringLiteral("06:00"), QStringLiteral("07:30")}));
    // Saved as Uhrzeiten.txt in the program folder, one time per line with CRLF.
    EXPECT_EQ(test::readBytes(env.programFolder() + QStringLiteral("Uhrzeiten.txt")), QByteArray("06:00\r\n07:30\r\n"));
    EXPECT_EQ(*LoadTimePresets(env.programFolder()), (QStringList{QStringLiteral("06:00"), QStringLiteral("07:30")}));
}
