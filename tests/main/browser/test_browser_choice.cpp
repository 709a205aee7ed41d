/*
 * Tests how a web browser is chosen and started. Desktop entries found in XDG data folders give
 * the installed browsers, their names turn into selectable symbols with a current choice, and a
 * symbol click stores that choice. OpenPageInBrowser then either hands the page to the default
 * handler or starts a program, built from an entry's Exec line by ExpandDesktopExec or from a
 * fixed file name. The BrowserLaunch fixture answers every shell request through flags, so a test
 * can make programs or documents fail. Tests that change XDG variables put them back afterwards,
 * and the last test starts a real script and waits for the file it writes.
 */
#include "browser/BrowserChoice.h"
#include "common/OpenWithShell.h"
#include "support/ScriptedDialogs.h"
#include "support/Seams.h"
#include "common/Settings.h"
#include "app/Startup.h"
#include "support/TestEnv.h"
#include "support/TestSettings.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <gtest/gtest.h>

using namespace kordavo;
using namespace kordavo::test;

namespace {

// Puts a desktop entry under the applications subfolder of a data folder, which is where the entry
// search reads from, as the paths expected further down show.
void desktopEntry(const QString &dataFolder, const QString &file, const QByteArray &text)
{
    writeBytes(dataFolder + QStringLiteral("/applications/") + file, text);
}

// Installed browsers known by name only (no Exec line to start them by).
QList<InstalledBrowser> named(const QStringList &names)
{
    QList<InstalledBrowser> out;
    // The fields are, in order, name, Exec line, icon and entry path. With an empty Exec line, the
    // launch cases expect a fixed program file name to be used instead (Chromium gives chromium).
    for (const QString &n : names)
        out << InstalledBrowser{n, {}, {}, {}};
    return out;
}

} // namespace

// Only entries listing exactly WebBrowser in Categories count, so WebBrowserHelper, gedit and the
// .txt file are left out. The untranslated Name key is used, not Name[de] or the action's Name,
// and spaces around '=' are allowed.
TEST(InstalledBrowsers, WebBrowserDesktopEntriesOfTheDataFolders)
{
    TestEnv env;
    const QString home = env.path("home-share");
    const QString system = env.path("usr-share");
    desktopEntry(system, "firefox-esr.desktop",
                 "[Desktop Entry]\nType=Application\nName=Firefox ESR\nName[de]=Firefox ESR (de)\n"
                 "Categories=Network;WebBrowser;\n\n[Desktop Action new-window]\nName=Neues Fenster\n");
    desktopEntry(system, "chromium.desktop",
                 "# comment\n[Desktop Entry]\nName = Chromium\nCategories=Network;WebBrowser\n");
    desktopEntry(system, "gedit.desktop", "[Desktop Entry]\nName=Texteditor\nCategories=Utility;\n");
    desktopEntry(system, "browserish.desktop",
                 "[Desktop Entry]\nName=Nicht ganz\nCategories=Network;WebBrowserHelper;\n");
    desktopEntry(system, "opera.desktop", "[Desktop Entry]\nName=Opera\nCategories=Network;WebBrowser;\n");
    // The user's own entry of the same file name removes Opera.
    desktopEntry(home, "opera.desktop", "[Desktop Entry]\nName=Opera\nCategories=WebBrowser;\nHidden=true\n");
    desktopEntry(home, "safari.desktop", "[Desktop Entry]\nName=Safari Tech\nCategories=WebBrowser;\n");
    writeBytes(system + "/applications/readme.txt", "Name=Kein Eintrag\nCategories=WebBrowser;\n");

    // The home folder comes first, and its Hidden=true entry with the same file name hides the
    // system Opera. The missing folder is skipped rather than failing.
    EXPECT_EQ(InstalledBrowserNames({home, system, env.path("missing")}),
              (QStringList{"Safari Tech", "Chromium", "Firefox ESR"}));
    // A list made only of folders that do not exist gives an empty result, not an error.
    EXPECT_TRUE(InstalledBrowserNames({env.path("missing")}).isEmpty());
}

TEST(InstalledBrowsers, TheXdgFoldersComeFromTheEnvironment)
{
    const QByteArray oldHome = qgetenv("XDG_DATA_HOME");
    const QByteArray oldDirs = qgetenv("XDG_DATA_DIRS");
    qputenv("XDG_DATA_HOME", "/h/share");
    qputenv("XDG_DATA_DIRS", "/a/share:/b/share");
    EXPECT_EQ(XdgDataFolders(), (QStringList{"/h/share", "/a/share", "/b/share"}));
    qunsetenv("XDG_DATA_DIRS");
    // With XDG_DATA_DIRS unset, the fallback folders /usr/local/share and /usr/share follow
    // XDG_DATA_HOME.
    EXPECT_EQ(XdgDataFolders(), (QStringList{"/h/share", "/usr/local/share", "/usr/share"}));
    // qputenv with an empty value leaves the variable set but empty, so an empty old value is
    // turned back into an unset variable. A variable that was set but empty before the test also
    // ends up unset.
    qputenv("XDG_DATA_HOME", oldHome);
    qputenv("XDG_DATA_DIRS", oldDirs);
    if (oldHome.isEmpty())
        qunsetenv("XDG_DATA_HOME");
    if (oldDirs.isEmpty())
        qunsetenv("XDG_DATA_DIRS");
}

TEST(BrowserDetection, OnlyFirefoxInstalled)
{
    // The second argument says whether Edge's program is present. The third is the stored choice:
    // "standard" makes Standard current.
    const BrowserSymbols s = PruefeWelcheBrowserInstalliert({"Firefox ESR"}, false, "standard");
    EXPECT_EQ(s.hint(BrowserSymbol::Standard), "Standard Browser");
    EXPECT_EQ(s.hint(BrowserSymbol::Firefox), "FireFox");
    // Every symbol with no matching installed name must not be selectable.
    for (BrowserSymbol b : {BrowserSymbol::InternetExplorer, BrowserSymbol::Edge, BrowserSymbol::Chrome,
                            BrowserSymbol::Opera, BrowserSymbol::Safari})
        EXPECT_FALSE(s.selectable(b)) << BrowserValue(b).toStdString();
    EXPECT_EQ(s.current, BrowserSymbol::Standard);
}

TEST(BrowserDetection, NamesAreMatchedByContainmentInLowerCase)
{
    // Names are lower-cased and searched for each browser's text. "OPERA Stable" therefore gives
    // Opera and "Chromium" gives Chrome, whose hint still reads Google Chrome.
    const BrowserSymbols s =
        PruefeWelcheBrowserInstalliert({"Internet Explorer", "Chromium", "OPERA Stable", "Safari"}, false, "");
    EXPECT_EQ(s.hint(BrowserSymbol::InternetExplorer), "Microsoft Internet Explorer");
    // Internet Explorer brings Edge along, even without Edge's program.
    EXPECT_EQ(s.hint(BrowserSymbol::Edge), "Microsoft Edge");
    EXPECT_EQ(s.hint(BrowserSymbol::Chrome), "Google Chrome");
    EXPECT_EQ(s.hint(BrowserSymbol::Opera), "Opera");
    EXPECT_EQ(s.hint(BrowserSymbol::Safari), "Safari");
    EXPECT_FALSE(s.selectable(BrowserSymbol::Firefox));
    // An empty stored choice leaves no current symbol.
    EXPECT_FALSE(s.current.has_value());

    EXPECT_TRUE(PruefeWelcheBrowserInstalliert({"Google Chrome"}, false, "").selectable(BrowserSymbol::Chrome));
    // The Edge flag alone makes Edge selectable, while Internet Explorer stays off.
    const BrowserSymbols edge = PruefeWelcheBrowserInstalliert({}, true, "");
    EXPECT_TRUE(edge.selectable(BrowserSymbol::Edge));
    EXPECT_FALSE(edge.selectable(BrowserSymbol::InternetExplorer));
}

TEST(BrowserDetection, TheLastStoredValueThatOccursIsTheCurrentChoice)
{
    struct Case {
        const char *stored;
        std::optional<BrowserSymbol> current;
    };
    // The stored text is checked for each value in a fixed order, and the last one found wins.
    // "standard firefox" gives Firefox and "chrome edge" gives Chrome, so Chrome is checked after
    // Edge. The search is case-sensitive, so "Firefox" matches nothing.
    for (const Case &k :
         {Case{"firefox", BrowserSymbol::Firefox}, Case{"opera", BrowserSymbol::Opera},
          Case{"internet explorer", BrowserSymbol::InternetExplorer}, Case{"standard firefox", BrowserSymbol::Firefox},
          Case{"chrome edge", BrowserSymbol::Chrome}, Case{"Firefox", std::nullopt}, Case{"", std::nullopt}})
        EXPECT_EQ(PruefeWelcheBrowserInstalliert({}, false, k.stored).current, k.current) << k.stored;
}

TEST(BrowserDetection, ASymbolClickStoresTheValueOfAFoundBrowserOnly)
{
    TestEnv env;
    // The stored settings are set up before any setting is read or written, as
    // BrowserLaunch::SetUp also does.
    Wenn_Noch_Nicht_Installiert_SchreibRegistryEintraege(test::storedSettings(), env.programFolder());
    BrowserSymbols s = PruefeWelcheBrowserInstalliert({"Firefox"}, false, "standard");
    // Opera was not found, so the click returns false and leaves both the stored text and the
    // current symbol as they were.
    EXPECT_FALSE(BrowserSymbolClick(test::storedSettings(), s, BrowserSymbol::Opera));
    EXPECT_EQ(test::storedSettings().text(setting::Browser), "standard");
    EXPECT_EQ(s.current, BrowserSymbol::Standard);
    // A found browser stores its lower-case value and becomes current.
    EXPECT_TRUE(BrowserSymbolClick(test::storedSettings(), s, BrowserSymbol::Firefox));
    EXPECT_EQ(test::storedSettings().text(setting::Browser), "firefox");
    EXPECT_EQ(s.current, BrowserSymbol::Firefox);
    // Standard needs no installed browser and can always be clicked back.
    EXPECT_TRUE(BrowserSymbolClick(test::storedSettings(), s, BrowserSymbol::Standard));
    EXPECT_EQ(test::storedSettings().text(setting::Browser), "standard");
}

class BrowserLaunch : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Wenn_Noch_Nicht_Installiert_SchreibRegistryEintraege(test::storedSettings(), env.programFolder());
        // Program starts succeed or fail by programsStart, and documents opened by the default
        // handler succeed or fail by documentsOpen. Tests flip these to make one kind of start
        // fail.
        shell.answerWith([this](const ShellRequest &r) { return r.isProgram ? programsStart : documentsOpen; });
    }

    TestEnv env;
    ScriptedDialogs dialogs;
    ShellRecorder shell;
    bool programsStart = true;
    bool documentsOpen = true;
    // The space in the path checks that the page reaches a started program as a single argument.
    const QString page = QStringLiteral("/daten/Kordavo-Daten im Browser/2017/Eva_01_2017.html");
};

TEST_F(BrowserLaunch, EachChoiceStartsItsBrowserWithThePathAsOneArgument)
{
    struct Case {
        const char *choice;
        QList<InstalledBrowser> installed;
        bool program;
        const char *file;
    };
    // With no Exec line to use, firefox, edge and chrome start fixed file names. Chrome prefers
    // google-chrome whenever Google Chrome is among the names, and uses chromium only when
    // Chromium is found alone. Standard, Internet Explorer, Opera, Safari and unknown values go to
    // the default handler with the page as the file.
    const Case cases[] = {
        {"standard", {}, false, nullptr},
        {"firefox", {}, true, "firefox"},
        {"edge", {}, true, "microsoft-edge"},
        {"chrome", named({"Google Chrome"}), true, "google-chrome"},
        {"chrome", named({"Chromium"}), true, "chromium"},
        {"chrome", named({"Chromium", "Google Chrome"}), true, "google-chrome"},
        {"chrome", {}, true, "google-chrome"},
        {"internet explorer", {}, false, nullptr},
        {"opera", {}, false, nullptr},
        {"safari", {}, false, nullptr},
        {"irgendwas", {}, false, nullptr},
        // The first test that holds decides.
        {"standard firefox", {}, false, nullptr},
        {"firefox chrome", {}, true, "firefox"},
    };
    for (const Case &k : cases) {
        // Cleared so that each case is checked against its own single request.
        shell.clear();
        test::storedSettings().set(setting::Browser, k.choice);
        OpenPageInBrowser(test::storedSettings(), page, k.installed);
        // ASSERT ends the loop at the first choice that makes no request or more than one.
        ASSERT_EQ(shell.requests().size(), 1) << k.choice;
        EXPECT_EQ(shell.requests().at(0).isProgram, k.program) << k.choice;
        if (k.program) {
            EXPECT_EQ(shell.requests().at(0).file, k.file) << k.choice;
            EXPECT_EQ(shell.requests().at(0).arguments, QStringList{page}) << k.choice;
        } else {
            EXPECT_EQ(shell.requests().at(0).file, page) << k.choice;
        }
    }
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(BrowserLaunch, AnEmptyChoiceBecomesStandardAndIsStored)
{
    // An empty stored choice is rewritten to "standard" and saved before the page is opened
    // through the default handler.
    test::storedSettings().set(setting::Browser, "");
    OpenPageInBrowser(test::storedSettings(), page, {});
    EXPECT_EQ(test::storedSettings().text(setting::Browser), "standard");
    ASSERT_EQ(shell.requests().size(), 1);
    EXPECT_FALSE(shell.requests().at(0).isProgram);
}

TEST_F(BrowserLaunch, ABrowserThatCannotStartIsNamedInAWarning)
{
    programsStart = false;
    test::storedSettings().set(setting::Browser, "firefox");
    // The failing start comes back as a warning notice in the Outcome, naming the program file.
    Outcome opened = OpenPageInBrowser(test::storedSettings(), page, {});
    ASSERT_EQ(opened.notices().size(), 1);
    EXPECT_EQ(opened.notices().at(0).text, "Datei: firefox kann nicht geöffnet werden");
    EXPECT_EQ(opened.notices().at(0).type, MsgType::Warning);

    test::storedSettings().set(setting::Browser, "chrome");
    // With only Chromium installed, the warning names chromium, the file that was actually tried.
    opened = OpenPageInBrowser(test::storedSettings(), page, named({"Chromium"}));
    ASSERT_EQ(opened.notices().size(), 1);
    EXPECT_EQ(opened.notices().at(0).text, "Datei: chromium kann nicht geöffnet werden");
    EXPECT_TRUE(dialogs.messages().isEmpty()); // the window shows them
}

TEST_F(BrowserLaunch, TheDefaultHandlerFailsSilently)
{
    documentsOpen = false;
    // Opera also goes to the default handler, so each choice makes exactly one request (two in
    // all), and neither failure gives a notice.
    for (const char *choice : {"standard", "opera"}) {
        test::storedSettings().set(setting::Browser, choice);
        EXPECT_TRUE(OpenPageInBrowser(test::storedSettings(), page, {}).notices().isEmpty()) << choice;
    }
    EXPECT_EQ(shell.requests().size(), 2);
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST(DesktopExec, QuotingEscapesAndFieldCodes)
{
    // The apostrophe, double quotes and $HOME in the page name must come through unchanged.
    const QString page = QStringLiteral("/daten/Kordavo-Daten im Browser/2017/Eva's \"$HOME\".html");
    // The name Web, icon web-browser and entry path are what %c, %i and %k expand to.
    const InstalledBrowser base{"Web", {}, "web-browser", "/usr/share/applications/web.desktop"};
    struct Case {
        const char *exec;
        std::optional<QStringList> expected;
    };
    // %u, %U, %f and %F become the page as one argument, even inside a word such as --file=%f. %i
    // gives two arguments, --icon and the icon name. Without a file code the page is appended at
    // the end. A backslash in quotes escapes ", $ and \, and "" stays as an empty argument. An
    // unknown code, a lone %, an unclosed quote, a blank line, or a line starting with a removed
    // code gives no result.
    const Case cases[] = {
        {"firefox-esr %u", QStringList{"firefox-esr", page}},
        {"/usr/bin/flatpak run --branch=stable --arch=x86_64 --command=firefox --file-forwarding "
         "org.mozilla.firefox @@u %u @@",
         QStringList{"/usr/bin/flatpak", "run", "--branch=stable", "--arch=x86_64", "--command=firefox",
                     "--file-forwarding", "org.mozilla.firefox", "@@u", page, "@@"}},
        {"\"/opt/Mein Browser/browser\"  --new-window %U",
         QStringList{"/opt/Mein Browser/browser", "--new-window", page}},
        {"chromium %F", QStringList{"chromium", page}},
        {"browser --file=%f", QStringList{"browser", "--file=" + page}},
        // No file code: the page goes last.
        {"browser %i --class=%c %k",
         QStringList{"browser", "--icon", "web-browser", "--class=Web", "/usr/share/applications/web.desktop", page}},
        {"browser", QStringList{"browser", page}},
        // %% is a percent sign; inside quotes nothing is a field code.
        {"browser %%u %f", QStringList{"browser", "%u", page}},
        {"browser \"100% %u\" %f", QStringList{"browser", "100% %u", page}},
        {"browser \"a \\\"b\\\" \\$c \\\\d\" %u", QStringList{"browser", "a \"b\" $c \\d", page}},
        {"browser \"\" %u", QStringList{"browser", "", page}},
        // Deprecated codes are removed.
        {"browser %d %m %u", QStringList{"browser", page}},
        // Not valid: nothing is started from them.
        {"browser %x %u", std::nullopt},
        {"browser %", std::nullopt},
        {"\"browser %u", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"%d %u", std::nullopt},
    };
    for (const Case &c : cases) {
        // Each case starts from a fresh copy of base, so only the Exec line differs between cases.
        InstalledBrowser b = base;
        b.exec = QString::fromUtf8(c.exec);
        EXPECT_EQ(ExpandDesktopExec(b, page), c.expected) << c.exec;
    }
    // Without an icon, %i gives nothing.
    InstalledBrowser noIcon = base;
    noIcon.icon.clear();
    noIcon.exec = QStringLiteral("browser %i %u");
    // With the icon empty, %i adds neither --icon nor a name.
    EXPECT_EQ(ExpandDesktopExec(noIcon, page), (QStringList{"browser", page}));
}

TEST(InstalledBrowsers, EntriesKeepTheirExecLineWithItsEscapesUndone)
{
    TestEnv env;
    const QString share = env.path("share");
    desktopEntry(share, "firefox-esr.desktop",
                 "[Desktop Entry]\nName=Firefox ESR\nExec=firefox-esr %u\nIcon=firefox-esr\n"
                 "Categories=Network;WebBrowser;\n\n[Desktop Action new-window]\nExec=firefox-esr --new-window\n");
    desktopEntry(share, "mein.desktop",
                 "[Desktop Entry]\nName=Mein Chromium\nExec=\"/opt/Mein\\sBrowser/run\" \"a\\\\\\\\b\" %U\n"
                 "Categories=WebBrowser;\n");
    // entryPath is the folder plus /applications/ plus the file name.
    const QList<InstalledBrowser> browsers = InstalledBrowsers({share});
    ASSERT_EQ(browsers.size(), 2);
    EXPECT_EQ(browsers.at(0).name, "Firefox ESR");
    EXPECT_EQ(browsers.at(0).exec, "firefox-esr %u");
    EXPECT_EQ(browsers.at(0).icon, "firefox-esr");
    EXPECT_EQ(browsers.at(0).entryPath, share + "/applications/firefox-esr.desktop");
    // The entry file holds \s and four backslashes. Reading the entry turns \s into a space and
    // the four backslashes into two. The quoting rules then turn the two into one, giving a\b.
    EXPECT_EQ(ExpandDesktopExec(browsers.at(1), "/p.html"), (QStringList{"/opt/Mein Browser/run", "a\\b", "/p.html"}));
}

TEST_F(BrowserLaunch, ANamedBrowserStartsThroughTheEntryThatMadeItsSymbolAppear)
{
    const QString page2 = QStringLiteral("/daten/x.html");
    InstalledBrowser esr{"Firefox ESR", "firefox-esr --new-window %u", {}, {}};
    InstalledBrowser chrome{"Google Chrome (Beta)", "/usr/bin/google-chrome-beta %U", {}, {}};
    InstalledBrowser chromium{"Chromium", "flatpak run org.chromium.Chromium @@u %U @@", {}, {}};
    InstalledBrowser broken{"Firefox kaputt", "firefox %x", {}, {}};
    struct Case {
        const char *choice;
        QList<InstalledBrowser> installed;
        QStringList started; // program first
    };
    // The first entry whose Exec line expands is used, and the broken one is passed over. With
    // only broken entries, the fixed firefox file name is used. For Chrome, the Google Chrome
    // entry wins over Chromium even though Chromium is listed first.
    const Case cases[] = {
        {"firefox", {esr}, {"firefox-esr", "--new-window", page2}},
        // An entry whose Exec line is not valid is passed over.
        {"firefox", {broken, esr}, {"firefox-esr", "--new-window", page2}},
        {"firefox", {broken}, {"firefox", page2}},
        {"chrome", {chromium, chrome}, {"/usr/bin/google-chrome-beta", page2}},
        {"chrome", {chromium}, {"flatpak", "run", "org.chromium.Chromium", "@@u", page2, "@@"}},
        {"edge",
         {InstalledBrowser{"Microsoft Edge", "/opt/microsoft/msedge/microsoft-edge %U", {}, {}}},
         {"/opt/microsoft/msedge/microsoft-edge", page2}},
    };
    for (const Case &c : cases) {
        shell.clear();
        test::storedSettings().set(setting::Browser, c.choice);
        OpenPageInBrowser(test::storedSettings(), page2, c.installed);
        ASSERT_EQ(shell.requests().size(), 1) << c.choice;
        EXPECT_TRUE(shell.requests().at(0).isProgram);
        // The program and its arguments are compared as one list, with the program first.
        EXPECT_EQ(QStringList{shell.requests().at(0).file} + shell.requests().at(0).arguments, c.started) << c.choice;
    }
    // A program that cannot be started is named in the warning.
    programsStart = false;
    test::storedSettings().set(setting::Browser, "firefox");
    const Outcome opened = OpenPageInBrowser(test::storedSettings(), page2, {esr});
    ASSERT_EQ(opened.notices().size(), 1);
    // The warning names the program from the Exec line, firefox-esr, not the fixed name.
    EXPECT_EQ(opened.notices().at(0).text, "Datei: firefox-esr kann nicht geöffnet werden");
}

TEST(BrowserStart, TheDesktopEntrysExecLineStartsTheBrowserWithThePageAsOneArgument)
{
    // A fake browser: a desktop entry whose Exec names a script that writes
    // down the arguments it was given, one a line.
    TestEnv env;
    ScriptedDialogs dialogs;
    Wenn_Noch_Nicht_Installiert_SchreibRegistryEintraege(test::storedSettings(), env.programFolder());
    const QString share = env.path("share");
    const QString script = env.path("bin/mein firefox");
    const QString record = env.path("aufgerufen.txt");
    // The script writes to a .tmp file and then moves it into place. The record file therefore
    // appears only when complete, and the polling loop never reads half an output.
    writeBytes(script, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" + record.toUtf8()
                           + ".tmp\"\nmv \"" + record.toUtf8() + ".tmp\" \"" + record.toUtf8() + "\"\n");
    // The owner must be allowed to run the script, or the start fails.
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    desktopEntry(share, "firefox-esr.desktop",
                 "[Desktop Entry]\nType=Application\nName=Firefox ESR\nCategories=Network;WebBrowser;\n"
                 "Exec=\""
                     + script.toUtf8() + "\" --new-window %u\n");
    const QByteArray oldHome = qgetenv("XDG_DATA_HOME");
    const QByteArray oldDirs = qgetenv("XDG_DATA_DIRS");
    qputenv("XDG_DATA_HOME", share.toUtf8());
    // The XDG folders are pointed at the test share and an empty folder, so the only browser found
    // is this entry.
    qputenv("XDG_DATA_DIRS", env.path("leer").toUtf8());

    // This overload looks for the installed browsers itself, through the XDG variables set above.
    const BrowserSymbols symbols = PruefeWelcheBrowserInstalliert(test::storedSettings());
    EXPECT_TRUE(symbols.selectable(BrowserSymbol::Firefox));
    test::storedSettings().set(setting::Browser, "firefox");
    // The apostrophe, quotes and $(touch x) must reach the script as one literal argument. Any
    // shell expansion would change what gets recorded.
    const QString page = env.path("Kordavo-Daten im Browser/2017/Eva's \"$(touch x)\".html");
    const Outcome opened = OpenPageInBrowser(test::storedSettings(), page);
    EXPECT_TRUE(opened.ok()) << opened.texts().join(u'|').toStdString();

    qputenv("XDG_DATA_HOME", oldHome);
    qputenv("XDG_DATA_DIRS", oldDirs);
    if (oldHome.isEmpty())
        qunsetenv("XDG_DATA_HOME");
    if (oldDirs.isEmpty())
        qunsetenv("XDG_DATA_DIRS");

    // The script runs separately from the test, so the test polls every 20 ms for up to 20 s until
    // the record file appears.
    QElapsedTimer waited;
    waited.start();
    while (!QFile::exists(record) && waited.elapsed() < 20000)
        QThread::msleep(20);
    // The script records only its arguments: --new-window, then the page where %u stood.
    EXPECT_EQ(readBytes(record), "--new-window\n" + page.toUtf8() + "\n");
    EXPECT_TRUE(dialogs.messages().isEmpty());
}
