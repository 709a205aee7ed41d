#include "BrowserChoice.h"
#include "OpenWithShell.h"
#include "ScriptedDialogs.h"
#include "SettingsStore.h"
#include "Startup.h"
#include "TestEnv.h"

#include <gtest/gtest.h>

using namespace kordavo;
using namespace kordavo::test;

namespace {

void desktopEntry(const QString &dataFolder, const QString &file, const QByteArray &text)
{
    writeBytes(dataFolder + QStringLiteral("/applications/") + file, text);
}

} // namespace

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

    EXPECT_EQ(InstalledBrowserNames({home, system, env.path("missing")}),
              (QStringList{"Safari Tech", "Chromium", "Firefox ESR"}));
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
    EXPECT_EQ(XdgDataFolders(), (QStringList{"/h/share", "/usr/local/share", "/usr/share"}));
    qputenv("XDG_DATA_HOME", oldHome);
    qputenv("XDG_DATA_DIRS", oldDirs);
    if (oldHome.isEmpty())
        qunsetenv("XDG_DATA_HOME");
    if (oldDirs.isEmpty())
        qunsetenv("XDG_DATA_DIRS");
}

TEST(BrowserDetection, OnlyFirefoxInstalled)
{
    const BrowserSymbols s = PruefeWelcheBrowserInstalliert({"Firefox ESR"}, false, "standard");
    EXPECT_EQ(s.hint(BrowserSymbol::Standard), "Standard Browser");
    EXPECT_EQ(s.hint(BrowserSymbol::Firefox), "FireFox");
    for (BrowserSymbol b : {BrowserSymbol::InternetExplorer, BrowserSymbol::Edge, BrowserSymbol::Chrome,
                            BrowserSymbol::Opera, BrowserSymbol::Safari})
        EXPECT_FALSE(s.selectable(b)) << BrowserValue(b).toStdString();
    EXPECT_EQ(s.current, BrowserSymbol::Standard);
}

TEST(BrowserDetection, NamesAreMatchedByContainmentInLowerCase)
{
    const BrowserSymbols s = PruefeWelcheBrowserInstalliert(
        {"Internet Explorer", "Chromium", "OPERA Stable", "Safari"}, false, "");
    EXPECT_EQ(s.hint(BrowserSymbol::InternetExplorer), "Microsoft Internet Explorer");
    // Internet Explorer brings Edge along, even without Edge's program.
    EXPECT_EQ(s.hint(BrowserSymbol::Edge), "Microsoft Edge");
    EXPECT_EQ(s.hint(BrowserSymbol::Chrome), "Google Chrome");
    EXPECT_EQ(s.hint(BrowserSymbol::Opera), "Opera");
    EXPECT_EQ(s.hint(BrowserSymbol::Safari), "Safari");
    EXPECT_FALSE(s.selectable(BrowserSymbol::Firefox));
    EXPECT_FALSE(s.current.has_value());

    EXPECT_TRUE(PruefeWelcheBrowserInstalliert({"Google Chrome"}, false, "").selectable(BrowserSymbol::Chrome));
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
    for (const Case &k : {Case{"firefox", BrowserSymbol::Firefox}, Case{"opera", BrowserSymbol::Opera},
                          Case{"internet explorer", BrowserSymbol::InternetExplorer},
                          Case{"standard firefox", BrowserSymbol::Firefox},
                          Case{"chrome edge", BrowserSymbol::Chrome}, Case{"Firefox", std::nullopt},
                          Case{"", std::nullopt}})
        EXPECT_EQ(PruefeWelcheBrowserInstalliert({}, false, k.stored).current, k.current) << k.stored;
}

TEST(BrowserDetection, ASymbolClickStoresTheValueOfAFoundBrowserOnly)
{
    TestEnv env;
    Wenn_Noch_Nicht_Installiert_SchreibRegistryEintraege(env.programFolder());
    BrowserSymbols s = PruefeWelcheBrowserInstalliert({"Firefox"}, false, "standard");
    EXPECT_FALSE(BrowserSymbolClick(s, BrowserSymbol::Opera));
    EXPECT_EQ(SettingsStore::Lies_String_aus_Registry("Browser"), "standard");
    EXPECT_EQ(s.current, BrowserSymbol::Standard);
    EXPECT_TRUE(BrowserSymbolClick(s, BrowserSymbol::Firefox));
    EXPECT_EQ(SettingsStore::Lies_String_aus_Registry("Browser"), "firefox");
    EXPECT_EQ(s.current, BrowserSymbol::Firefox);
    EXPECT_TRUE(BrowserSymbolClick(s, BrowserSymbol::Standard));
    EXPECT_EQ(SettingsStore::Lies_String_aus_Registry("Browser"), "standard");
}

class BrowserLaunch : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Wenn_Noch_Nicht_Installiert_SchreibRegistryEintraege(env.programFolder());
        setShellHandler([this](const ShellRequest &r) {
            requests.append(r);
            return r.isProgram ? programsStart : documentsOpen;
        });
    }
    void TearDown() override { setShellHandler({}); }

    TestEnv env;
    ScriptedDialogs dialogs;
    QList<ShellRequest> requests;
    bool programsStart = true;
    bool documentsOpen = true;
    const QString page = QStringLiteral("/daten/Kordavo-Daten im Browser/2017/Eva_01_2017.html");
};

TEST_F(BrowserLaunch, EachChoiceStartsItsBrowserWithThePathAsOneArgument)
{
    struct Case {
        const char *choice;
        QStringList installed;
        bool program;
        const char *file;
    };
    const Case cases[] = {
        {"standard", {}, false, nullptr},
        {"firefox", {}, true, "firefox"},
        {"edge", {}, true, "microsoft-edge"},
        {"chrome", {"Google Chrome"}, true, "google-chrome"},
        {"chrome", {"Chromium"}, true, "chromium"},
        {"chrome", {"Chromium", "Google Chrome"}, true, "google-chrome"},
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
        requests.clear();
        SettingsStore::Schreib_String_in_Registry("Browser", k.choice);
        OpenPageInBrowser(page, k.installed);
        ASSERT_EQ(requests.size(), 1) << k.choice;
        EXPECT_EQ(requests.at(0).isProgram, k.program) << k.choice;
        if (k.program) {
            EXPECT_EQ(requests.at(0).file, k.file) << k.choice;
            EXPECT_EQ(requests.at(0).arguments, QStringList{page}) << k.choice;
        } else {
            EXPECT_EQ(requests.at(0).file, page) << k.choice;
        }
    }
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(BrowserLaunch, AnEmptyChoiceBecomesStandardAndIsStored)
{
    SettingsStore::Schreib_String_in_Registry("Browser", "");
    OpenPageInBrowser(page, {});
    EXPECT_EQ(SettingsStore::Lies_String_aus_Registry("Browser"), "standard");
    ASSERT_EQ(requests.size(), 1);
    EXPECT_FALSE(requests.at(0).isProgram);
}

TEST_F(BrowserLaunch, ABrowserThatCannotStartIsNamedInAWarning)
{
    programsStart = false;
    SettingsStore::Schreib_String_in_Registry("Browser", "firefox");
    Outcome opened = OpenPageInBrowser(page, {});
    ASSERT_EQ(opened.notices().size(), 1);
    EXPECT_EQ(opened.notices().at(0).text, "Datei: firefox kann nicht geöffnet werden");
    EXPECT_EQ(opened.notices().at(0).type, MsgType::Warning);

    SettingsStore::Schreib_String_in_Registry("Browser", "chrome");
    opened = OpenPageInBrowser(page, {"Chromium"});
    ASSERT_EQ(opened.notices().size(), 1);
    EXPECT_EQ(opened.notices().at(0).text, "Datei: chromium kann nicht geöffnet werden");
    EXPECT_TRUE(dialogs.messages().isEmpty()); // the window shows them
}

TEST_F(BrowserLaunch, TheDefaultHandlerFailsSilently)
{
    documentsOpen = false;
    for (const char *choice : {"standard", "opera"}) {
        SettingsStore::Schreib_String_in_Registry("Browser", choice);
        EXPECT_TRUE(OpenPageInBrowser(page, {}).notices().isEmpty()) << choice;
    }
    EXPECT_EQ(requests.size(), 2);
    EXPECT_TRUE(dialogs.messages().isEmpty());
}
