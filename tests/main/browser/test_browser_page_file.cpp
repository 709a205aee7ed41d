// The page command over the program state: file, folder, library copy,
// messages and the hand-over to the browser.
#include "browser/BrowserCommand.h"
#include "BrowserFixtures.h"
#include "browser/BrowserPage.h"
#include "common/Convert.h"
#include "data/MonthTable.h"
#include "common/OpenWithShell.h"
#include "support/ScriptedDialogs.h"
#include "support/Seams.h"
#include "common/Settings.h"
#include "app/Startup.h"
#include "support/TestEnv.h"
#include "support/TestSettings.h"
#include "common/TextFile.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace kordavo;
using namespace kordavo::test;

namespace {

// Each test starts from a stored program state with January 2017 open, one reading a day on all 31
// days (128, 84, 66) and a library file in the program's scripts folder.
class PageFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // ASSERT stops the test here if the state cannot be filled, rather than running the later
        // steps on an empty state.
        ASSERT_TRUE(ProgramBefore(env).fill(state));
        openMonth(state, 1, QStringLiteral("Januar"), 2017);
        collectInto(sameEveryDay(1, 31, 1, 2017, 128, 84, 66));
        writeBytes(env.programFolder() + "scripts/Chart.min.js", "/* chart library */");
    }

    // Works on a local MeanCollectors and sets it back, so the added lines reach the state only
    // through setCollectors.
    void collectInto(const QStringList &lines)
    {
        MeanCollectors c = state.collectors();
        collect(c, lines);
        state.setCollectors(c);
    }

    // browserFolder is joined to the year with no separator, so it must end in a slash.
    // AFolderThatCannotBeMadeIsReportedAndNothingOpens adds "/" for this reason.
    QString pageFolder() const { return state.settings().browserFolder + QStringLiteral("2017"); }
    // The page takes the month table's name with .html, as the PageFileName test shows for
    // Eva_01_2017.
    QString pagePath() const { return pageFolder() + QStringLiteral("/Eva_01_2017.html"); }

    // Tests read dialogs.messages() and shell.requests() to see which messages were shown and what
    // was handed to the shell.
    TestEnv env;
    ScriptedDialogs dialogs;
    ShellRecorder shell;
    AppState state;
};

} // namespace

// Builds the expected bytes independently of the command: a fresh collector with the same 31
// readings goes through GibDieTagesMittelwerte, pageMonth and BrowserPageLines, then
// encodeCrLfLines. The file must match byte for byte, so the test passes only while the stored
// settings give the same page as firstRunSettings().
TEST_F(PageFile, WritesTheLinesInWindows1252WithCrLfBesideACopyOfTheLibrary)
{
    const Result<QString> path = WriteBrowserPage(test::storedSettings(), state);
    ASSERT_TRUE(path.hasValue());
    EXPECT_TRUE(path.ok());
    EXPECT_EQ(path.value(), pagePath());
    // Compares absolute paths, so a browserFolder given as a relative path still matches the year
    // folder.
    EXPECT_EQ(QFileInfo(path.value()).absolutePath(), QDir(state.settings().browserFolder).absoluteFilePath("2017"));

    const QByteArray bytes = readBytes(path.value());
    MeanCollectors c;
    collect(c, sameEveryDay(1, 31, 1, 2017, 128, 84, 66));
    const QStringList lines =
        BrowserPageLines(GibDieTagesMittelwerte(c), pageMonth(c, "01", "Januar", "2017"), firstRunSettings());
    EXPECT_EQ(bytes, encodeCrLfLines(lines));
    EXPECT_TRUE(bytes.endsWith("</div></body></html>\r\n"));
    // With equal counts of CRLF and of LF, every line ends in CRLF and no bare LF sits inside a
    // line, the last line included.
    EXPECT_EQ(bytes.count("\r\n"), lines.size());
    EXPECT_EQ(bytes.count('\n'), lines.size());
    // The ä is the single byte E4, so the page is not UTF-8 encoded; the next check also rules out
    // a UTF-8 byte order mark.
    EXPECT_TRUE(bytes.contains("text: 'Die n\xE4"
                               "chsten 14 Tage'"));
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
    // The library copy beside the page has the exact text written to the scripts folder in SetUp.
    EXPECT_EQ(readBytes(pageFolder() + "/Chart.min.js"), "/* chart library */");
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.texts().join('\n').toStdString();
}

// The switches come from the settings store at each write, not from the state. Changing the store
// between two writes changes the page, with no other step in between.
TEST_F(PageFile, TheSwitchesAreReadWhenThePageIsWritten)
{
    test::storedSettings().set(setting::LinieBeiNullUnterbrechen, "0");
    test::storedSettings().set(setting::WerteOberhalbKurveAnzeigen, "1");
    collectInto(sameEveryDay(1, 1, 1, 2017, 128, 84, 66));
    ASSERT_TRUE(WriteBrowserPage(test::storedSettings(), state).hasValue());
    const QByteArray bytes = readBytes(pagePath());
    // Only day 1 carries 128, so with LinieBeiNullUnterbrechen at "0" the other 13 days of the
    // first window stay 0. WerteOberhalbKurveAnzeigen at "1" puts the hover and animation line
    // into the script.
    EXPECT_TRUE(bytes.contains("\r\ndata: [128,0,0,0,0,0,0,0,0,0,0,0,0,0] , }, \r\n"));
    EXPECT_TRUE(bytes.contains("\r\nhover:{animationDuration: 0},animation:{"));

    test::storedSettings().set(setting::LinieBeiNullUnterbrechen, "1");
    ASSERT_TRUE(WriteBrowserPage(test::storedSettings(), state).hasValue());
    // The same readings with the break on turn each of those 13 zeros into NaN.
    EXPECT_TRUE(readBytes(pagePath())
                    .contains("\r\ndata: [128,NaN,NaN,NaN,NaN,NaN,NaN,NaN,NaN,NaN,NaN,NaN,NaN,NaN] , }, \r\n"));
}

// The library is copied only when no copy is in the page folder yet, so an older copy there is
// kept unchanged.
TEST_F(PageFile, AnExistingLibraryCopyStays)
{
    writeBytes(pageFolder() + "/Chart.min.js", "/* older copy */");
    ASSERT_TRUE(WriteBrowserPage(test::storedSettings(), state).hasValue());
    EXPECT_EQ(readBytes(pageFolder() + "/Chart.min.js"), "/* older copy */");
}

// A missing library comes back as one notice in the Outcome, not as a dialog. The page is still
// written and handed to the shell once.
TEST_F(PageFile, AMissingLibraryIsReportedAndThePageStillOpens)
{
    QFile::remove(env.programFolder() + "scripts/Chart.min.js");
    const Outcome outcome = DiagrammimBrowseranzeigen(test::storedSettings(), state);
    EXPECT_TRUE(dialogs.messages().isEmpty()); // the window shows what comes back
    ASSERT_EQ(outcome.notices().size(), 1);
    // The expected text keeps its trailing space and the missing space after the colon, so it must
    // be compared literally.
    EXPECT_EQ(outcome.notices().at(0).text, "Datei \"" + env.programFolder()
                                                + "scripts/Chart.min.js\" konnte nicht in den Ordner:\"" + pageFolder()
                                                + "\" kopiert werden! ");
    EXPECT_TRUE(QFileInfo::exists(pagePath()));
    EXPECT_FALSE(QFileInfo::exists(pageFolder() + "/Chart.min.js"));
    ASSERT_EQ(shell.requests().size(), 1);
    EXPECT_EQ(shell.requests().at(0).file, pagePath());
}

// An empty shown month gives one Information notice. No year folder is created and nothing goes to
// the shell.
TEST_F(PageFile, NoMonthOpenWritesNothing)
{
    state.setShownMonth(QString());
    const Outcome outcome = DiagrammimBrowseranzeigen(test::storedSettings(), state);
    ASSERT_EQ(outcome.notices().size(), 1);
    EXPECT_EQ(outcome.notices().at(0).text, "Es wurden noch keine Daten eingegeben!");
    EXPECT_EQ(outcome.notices().at(0).type, MsgType::Information);
    EXPECT_FALSE(QFileInfo::exists(pageFolder()));
    EXPECT_TRUE(shell.requests().isEmpty());
}

// Unsaved remarks are saved before the page is written. The file gets CRLF and the single byte C4
// for Ä, remarksChanged() turns false, and the text in memory keeps its LF. On the page a TAB
// becomes four &nbsp;, markup is escaped and the line of three blanks is left out.
TEST_F(PageFile, UnsavedRemarksAreSavedFirstAndStayShown)
{
    state.editRemarks(QStringLiteral("Kopf\tweh\n<b>fett</b>\n   \nÄrger"));
    ASSERT_TRUE(WriteBrowserPage(test::storedSettings(), state).hasValue());
    EXPECT_FALSE(state.remarksChanged());
    EXPECT_EQ(state.remarks(), QStringLiteral("Kopf\tweh\n<b>fett</b>\n   \nÄrger"));
    EXPECT_EQ(readBytes(state.shownRemarksPath()), "Kopf\tweh\r\n<b>fett</b>\r\n   \r\n\xC4rger\r\n");
    EXPECT_TRUE(readBytes(pagePath())
                    .endsWith("<h1><u>Meine Bemerkung:</u><br><h1><div>\r\nKopf&nbsp;&nbsp;&nbsp;&nbsp;weh <br>\r\n"
                              "&lt;b&gt;fett&lt;/b&gt; <br>\r\n\xC4rger <br>\r\n</div></body></html>\r\n"));
}

// A remarks file with no bytes leaves out the whole remark block, heading included.
TEST_F(PageFile, AnEmptyRemarksFileGivesNoRemarkBlock)
{
    writeBytes(state.shownRemarksPath(), "");
    ASSERT_TRUE(WriteBrowserPage(test::storedSettings(), state).hasValue());
    EXPECT_FALSE(readBytes(pagePath()).contains("Meine Bemerkung"));
}

// The appended systolic entry "31_1x8" holds no number, so the command ends with one Error notice
// and an outcome that is not ok. No page file exists and no shell request is made.
TEST_F(PageFile, AValueThatIsNoNumberEndsTheCommandBeforeAnythingIsWritten)
{
    MeanCollectors c = state.collectors();
    c.dailySystolic.append(QStringLiteral("31_1x8"));
    state.setCollectors(c);
    const Outcome outcome = DiagrammimBrowseranzeigen(test::storedSettings(), state);
    EXPECT_FALSE(outcome.ok());
    ASSERT_EQ(outcome.notices().size(), 1);
    EXPECT_TRUE(outcome.notices().at(0).text.contains(QStringLiteral("' ist kein gültiger ")));
    EXPECT_EQ(outcome.notices().at(0).type, MsgType::Error);
    EXPECT_FALSE(QFileInfo::exists(pagePath()));
    EXPECT_TRUE(shell.requests().isEmpty());
}

// A plain file named blocker sits where the year folder's parent must be, so blocker/2017 cannot
// be made. Two notices come back in order, first the folder and then the page file, and nothing is
// opened.
TEST_F(PageFile, AFolderThatCannotBeMadeIsReportedAndNothingOpens)
{
    writeBytes(env.path("blocker"), "a file where a folder should be");
    state.changeSettings([&](ProgramSettings &ps) { ps.browserFolder = env.path("blocker") + QStringLiteral("/"); });
    const Outcome outcome = DiagrammimBrowseranzeigen(test::storedSettings(), state);
    ASSERT_EQ(outcome.notices().size(), 2);
    EXPECT_EQ(outcome.notices().at(0).text,
              "Ordner \"" + env.path("blocker") + "/2017\" konnte nicht erstellt werden! ");
    EXPECT_TRUE(outcome.notices().at(1).text.startsWith("Die Datei \"" + env.path("blocker")
                                                        + "/2017/Eva_01_2017.html\" kann nicht erstellt werden."));
    EXPECT_TRUE(shell.requests().isEmpty());
}

// With a browser set, the request starts that program (isProgram) with the page path as its only
// argument.
TEST_F(PageFile, TheChosenBrowserGetsThePage)
{
    test::storedSettings().set(setting::Browser, "firefox");
    DiagrammimBrowseranzeigen(test::storedSettings(), state);
    ASSERT_EQ(shell.requests().size(), 1);
    EXPECT_TRUE(shell.requests().at(0).isProgram);
    EXPECT_EQ(shell.requests().at(0).file, "firefox");
    EXPECT_EQ(shell.requests().at(0).arguments, QStringList{pagePath()});
}

TEST(PageFileName, TheTableNameWithHtmlForTab)
{
    EXPECT_EQ(BrowserPageFileName("/daten/Kordavo-Daten-Galerie/2017/Eva_01_2017.tab"), "Eva_01_2017.html");
    EXPECT_EQ(BrowserPageFileName("/daten/2017/Eva_01_2017.TAB"), "Eva_01_2017.html");
    EXPECT_EQ(BrowserPageFileName("C:\\Daten\\2017\\Eva_01_2017.tab"), "Eva_01_2017.html");
    EXPECT_EQ(BrowserPageFileName("Eva_01_2017.tab"), "Eva_01_2017.html");
    // A folder whose name holds ".tab" keeps it; only the file name counts.
    EXPECT_EQ(BrowserPageFileName("/home/eva/.tabellen/Kordavo-Daten-Galerie/2017/Eva_01_2017.tab"),
              "Eva_01_2017.html");
    EXPECT_EQ(BrowserPageFileName("/daten/Alte.Tabellen/2017/Eva_01_2017.tab"), "Eva_01_2017.html");
    EXPECT_EQ(BrowserPageFolder("/daten/Kordavo-Daten im Browser/", "2017"), "/daten/Kordavo-Daten im Browser/2017");
}
