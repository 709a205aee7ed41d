/*
 * Tests of the start-up path and of AppState. Each test makes its own TestEnv. StartupDecision
 * fills or checks test::storedSettings() against a program folder, and the ScriptedDialogs object
 * records every message shown and gives the answer set with answer(). ReadFoldersAndColours and
 * EnsureProgramFolders then turn the stored names into the folders and colours held in AppState.
 * The last tests drive AppState directly: saving edited remarks to the shown month's file, and
 * which setters announce a change.
 */
#include "app/AppState.h"
#include "support/ScriptedDialogs.h"
#include "common/Settings.h"
#include "app/Startup.h"
#include "support/TestEnv.h"
#include "support/TestSettings.h"

#include <QDir>
#include <gtest/gtest.h>
#include <memory>

using namespace kordavo;
using Type = Settings::ValueType;

namespace {
// Reads a value by name as text from the test store; an unknown name gives an empty string, as the
// check on "Gewicht" relies on.
QString read(const char *name)
{
    return test::storedSettings().text(StringSetting(name));
}

// A write through the read-only view is a fault of the program: a debug
// build stops at it, a release build refuses it (and says so).
template <class Write>
void expectRefused(Write write)
{
#ifdef NDEBUG
    // In a release build the refused write must report false; for the createKey lambda that result
    // is keyExists(), which stays false only if the key was not made.
    EXPECT_FALSE(write());
#else
    // In a debug build the write must end the process, and the death message must match "read-only
    // view".
    EXPECT_DEATH(write(), "read-only view");
#endif
}
} // namespace

TEST(Startup, FirstRunDefaultsInTableOrderWithTheirTypes)
{
    // The names are compared as one list, so a missing, extra or swapped default fails the test,
    // not just a wrong value.
    const QStringList expectedOrder = {"StiftBreite",
                                       "InstallOrt",
                                       "DatenSpeicherOrt",
                                       "BenutzerName",
                                       "TabellenDateiName",
                                       "Header",
                                       "Grafik",
                                       "GewichtGrafik",
                                       "UhrzeitMorgens",
                                       "UhrzeitMessung2",
                                       "UhrzeitMessung3",
                                       "UhrzeitAbends",
                                       "GalerieVerzeichnisName",
                                       "HtmlVerzeichnisName",
                                       "CloudGalerieVerzeichnisName",
                                       "SystolischKurvenFarbe",
                                       "DiastolischKurvenFarbe",
                                       "PulsKurvenFarbe",
                                       "GewichtsKurvenFarbe",
                                       "PulsdruckFarbe",
                                       "DatenwerteOberhalbFarbe",
                                       "Gewicht=",
                                       "Grafikformat",
                                       "Browser",
                                       "FarbkurveGewichtAnzeigen",
                                       "BemerkungenAnzeigen",
                                       "LinieBeiNullUnterbrechen",
                                       "WerteOberhalbKurveAnzeigen"};
    QStringList order;
    // The folder "/p/" only feeds folder values; this test reads only the key names.
    for (const SettingDefault &d : FirstRunDefaults(QStringLiteral("/p/")))
        order << d.key.nameText();
    EXPECT_EQ(order, expectedOrder);
}

TEST(Startup, FirstStartWritesEveryDefault)
{
    test::TestEnv env;
    test::ScriptedDialogs dialogs;
    const QString prog = env.programFolder();
    // A first start on an empty store asks nothing: no message may be recorded.
    StartupDecision(test::storedSettings(), prog);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    struct Expect {
        const char *name;
        Type type;
        QString value;
    };
    // Each expected value is read back with its stored type, and "Gewicht=" keeps its "=" as part
    // of the name.
    const std::vector<Expect> expected = {
        {"StiftBreite", Type::Integer, "2"},
        {"InstallOrt", Type::String, prog},
        {"DatenSpeicherOrt", Type::String, prog},
        {"BenutzerName", Type::String, ""},
        {"TabellenDateiName", Type::String, ""},
        {"Header", Type::String, "Header.bmp"},
        {"Grafik", Type::String, "Vorlage.bmp"},
        {"GewichtGrafik", Type::String, "GewichtVorlage.bmp"},
        {"UhrzeitMorgens", Type::String, "07:30"},
        {"UhrzeitMessung2", Type::String, "13:00"},
        {"UhrzeitMessung3", Type::String, "15:30"},
        {"UhrzeitAbends", Type::String, "20:40"},
        {"GalerieVerzeichnisName", Type::String, "Kordavo-Daten-Galerie"},
        {"HtmlVerzeichnisName", Type::String, "Kordavo-Daten im Browser"},
        {"CloudGalerieVerzeichnisName", Type::String, "Cloud-Kordavo-Daten-Galerie"},
        {"SystolischKurvenFarbe", Type::String, "16711680"},
        {"DiastolischKurvenFarbe", Type::String, "32768"},
        {"PulsKurvenFarbe", Type::String, "8388863"},
        {"GewichtsKurvenFarbe", Type::String, "16512"},
        {"PulsdruckFarbe", Type::String, "33023"},
        {"DatenwerteOberhalbFarbe", Type::String, "128"},
        {"Gewicht=", Type::String, ""},
        {"Grafikformat", Type::String, "DINA4"},
        {"Browser", Type::String, "standard"},
        {"FarbkurveGewichtAnzeigen", Type::Integer, "0"},
        {"BemerkungenAnzeigen", Type::Integer, "1"},
        {"LinieBeiNullUnterbrechen", Type::Integer, "1"},
        {"WerteOberhalbKurveAnzeigen", Type::Integer, "0"},
    };
    for (const Expect &e : expected) {
        // The type is looked up through a StringSetting, so the check goes by name and does not
        // depend on the key's declared kind.
        EXPECT_EQ(test::storedSettings().valueType(StringSetting(e.name)), e.type) << e.name;
        // Integer values are read through IntegerSetting so their text is the number as stored,
        // e.g. "2" for StiftBreite.
        const QString v = e.type == Type::Integer ? test::storedSettings().text(IntegerSetting(e.name))
                                                  : test::storedSettings().text(StringSetting(e.name));
        EXPECT_EQ(v, e.value) << e.name;
    }
    // The count must equal the list, so StartupDecision writes no value beyond these 28.
    EXPECT_EQ(test::storedSettings().valueNames().size(), static_cast<qsizetype>(expected.size()));
    // "Gewicht" without "=" is a different name and must stay absent.
    EXPECT_EQ(read("Gewicht"), QString());
}

TEST(Startup, ReadOnlyStartWithoutSettingsReadsTheFirstRunValuesAndWritesNothing)
{
    test::TestEnv env;
    test::ScriptedDialogs dialogs;
    const QString prog = env.programFolder();
    // With no stored settings, the view must answer every first-run default for this folder
    // without a store behind it.
    const std::unique_ptr<Settings> view(Settings::readOnlyViewWithFirstRun(prog));
    EXPECT_TRUE(view->isReadOnly());
    EXPECT_EQ(view->text(setting::DatenSpeicherOrt), prog);
    EXPECT_EQ(view->text(setting::LinieBeiNullUnterbrechen), "1");
    EXPECT_EQ(view->valueType(setting::StiftBreite), Settings::ValueType::Integer);
    EXPECT_EQ(view->valueType(setting::Grafik), Settings::ValueType::String);
    // The view holds exactly the first-run defaults for this folder, one value per default.
    EXPECT_EQ(view->valueNames().size(), FirstRunDefaults(prog).size());
    AppState state;
    state.changeSettings([&](ProgramSettings &ps) { ps.programFolder = prog; });
    // ReadFoldersAndColours works on the view as on the store: the data folder is the program
    // folder plus GalerieVerzeichnisName and a slash.
    ReadFoldersAndColours(*view, state);
    EXPECT_EQ(state.settings().dataFolder, prog + "Kordavo-Daten-Galerie/");
    EXPECT_EQ(state.settings().chartTemplatePath, prog + "Vorlage.bmp");

    // createKey is refused; in a release build the lambda then reports whether the key exists,
    // which must be false.
    expectRefused([&] {
        view->createKey();
        return view->keyExists();
    });
    expectRefused([&] { return view->set(setting::BenutzerName, "Eva"); });
    EXPECT_FALSE(view->keyExists());
    EXPECT_TRUE(dialogs.messages().isEmpty());
    // Nothing reached the store: its data folder is still empty after both refused writes.
    EXPECT_EQ(test::storedSettings().text(setting::DatenSpeicherOrt), QString());
}

TEST(Startup, ReadOnlyStartKeepsTheStoredValuesAndAsksNothing)
{
    test::TestEnv env;
    test::ScriptedDialogs dialogs;
    test::storedSettings().createKey();
    test::storedSettings().set(setting::InstallOrt, "/anderswo/");
    test::storedSettings().set(setting::DatenSpeicherOrt, "/daten/");
    // The settings file's bytes before the view is made; they must match afterwards, so the view
    // writes nothing to disk.
    const QByteArray before = test::readBytes(Settings::fileName());
    const std::unique_ptr<Settings> view(Settings::readOnlyViewWithFirstRun(env.programFolder()));
    // A stored value wins; one that is missing stays missing.
    EXPECT_EQ(view->text(setting::DatenSpeicherOrt), "/daten/");
    // Once a store exists, a value it lacks is not filled from the first-run defaults: Browser
    // reads empty.
    EXPECT_EQ(view->text(setting::Browser), QString());
    expectRefused([&] { return view->set(setting::Browser, "standard"); });
    expectRefused([&] { return view->set(setting::StiftBreite, "3"); });
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(test::readBytes(Settings::fileName()), before);
}

TEST(Startup, AnotherFolderAsksAndNoResets)
{
    test::TestEnv env;
    test::ScriptedDialogs dialogs;
    StartupDecision(test::storedSettings(), QStringLiteral("/alt/Kordavo/"));
    test::storedSettings().set(setting::StiftBreite, QStringLiteral("5"));
    test::storedSettings().set(setting::BenutzerName, QStringLiteral("Eva"));

    // Answering No to the question about the other folder keeps the new folder and resets the
    // other values.
    dialogs.answer(MsgResult::No);
    StartupDecision(test::storedSettings(), QStringLiteral("/neu/Kordavo/"));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages().at(0).type, MsgType::Confirmation);
    EXPECT_EQ(dialogs.messages().at(0).buttons, MsgButtons::YesNo);
    // The text is compared whole, including the "\n\r" line breaks in this order.
    EXPECT_EQ(dialogs.texts().at(0),
              QStringLiteral("Sie haben für das Programm \"Kordavo\" bereits in einem anderen Ordner Daten "
                             "angelegt:\n\r\"/alt/Kordavo/\"\n\rMöchten Sie diesen Speicherort für Ihre "
                             "Kordavodaten beibehalten?"));
    EXPECT_EQ(read("InstallOrt"), QStringLiteral("/neu/Kordavo/"));
    EXPECT_EQ(read("DatenSpeicherOrt"), QStringLiteral("/neu/Kordavo/"));
    // StiftBreite was set to 5 before the second start; the reset brings back the default 2, and
    // BenutzerName goes back to empty.
    EXPECT_EQ(test::storedSettings().text(setting::StiftBreite), QStringLiteral("2"));
    EXPECT_EQ(read("BenutzerName"), QString());
}

TEST(Startup, AnotherFolderAnsweredYesKeepsEverything)
{
    test::TestEnv env;
    test::ScriptedDialogs dialogs;
    StartupDecision(test::storedSettings(), QStringLiteral("/alt/Kordavo/"));
    test::storedSettings().set(setting::BenutzerName, QStringLiteral("Eva"));
    dialogs.answer(MsgResult::Yes);
    StartupDecision(test::storedSettings(), QStringLiteral("/neu/Kordavo/"));
    EXPECT_EQ(dialogs.messages().size(), 1);
    // Yes keeps the stored install folder "/alt/Kordavo/" and every other stored value.
    EXPECT_EQ(read("InstallOrt"), QStringLiteral("/alt/Kordavo/"));
    EXPECT_EQ(read("BenutzerName"), QStringLiteral("Eva"));
}

TEST(Startup, ASubfolderOfTheInstallFolderDoesNotAsk)
{
    test::TestEnv env;
    test::ScriptedDialogs dialogs;
    StartupDecision(test::storedSettings(), QStringLiteral("/alt/Kordavo/"));
    // "/ALT/Kordavo/bin/" differs in letter case and lies below the stored folder; this case must
    // not ask.
    StartupDecision(test::storedSettings(), QStringLiteral("/ALT/Kordavo/bin/"));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST(Startup, AMissingBrowserIsWrittenBack)
{
    test::TestEnv env;
    test::ScriptedDialogs dialogs;
    StartupDecision(test::storedSettings(), QStringLiteral("/alt/Kordavo/"));
    // An empty Browser value counts as missing and the next start in the same folder writes
    // "standard" back.
    test::storedSettings().set(setting::Browser, QString());
    StartupDecision(test::storedSettings(), QStringLiteral("/alt/Kordavo/"));
    EXPECT_EQ(read("Browser"), QStringLiteral("standard"));
}

TEST(Startup, FoldersAndColoursComeFromTheSettings)
{
    test::TestEnv env;
    test::ScriptedDialogs dialogs;
    AppState state;
    state.changeSettings([&](ProgramSettings &ps) { ps.programFolder = env.programFolder(); });
    // A reference, so the checks below see what ReadFoldersAndColours stores into the state.
    const ProgramSettings &s = state.settings();
    StartupDecision(test::storedSettings(), s.programFolder);
    test::storedSettings().set(setting::PulsKurvenFarbe, QStringLiteral("255"));
    test::storedSettings().set(setting::GewichtsKurvenFarbe, QStringLiteral("braun"));
    // An empty folder name must not give an empty folder: the browser folder below still ends in
    // "Kordavo-Daten im Browser/".
    test::storedSettings().set(setting::HtmlVerzeichnisName, QString());
    ReadFoldersAndColours(test::storedSettings(), state);
    EXPECT_EQ(s.dataFolder, s.programFolder + QStringLiteral("Kordavo-Daten-Galerie/"));
    EXPECT_EQ(s.browserFolder, s.programFolder + QStringLiteral("Kordavo-Daten im Browser/"));
    EXPECT_EQ(s.chartTemplatePath, s.programFolder + QStringLiteral("Vorlage.bmp"));
    EXPECT_EQ(s.colors.pulse, 255u);
    EXPECT_EQ(s.colors.weight, 16512u); // not a number: the built-in colour stays
    EXPECT_EQ(s.colors.systolic, 16711680u);
    EXPECT_TRUE(test::storedSettings().isOn(setting::LinieBeiNullUnterbrechen));
    // EnsureProgramFolders makes both folders that ReadFoldersAndColours derived.
    EXPECT_TRUE(EnsureProgramFolders(state));
    EXPECT_TRUE(QDir(s.dataFolder).exists());
    EXPECT_TRUE(QDir(s.browserFolder).exists());
}

TEST(Startup, ADataFolderThatCannotBeMadeEndsTheProgram)
{
    test::TestEnv env;
    test::ScriptedDialogs dialogs;
    // A plain file named "datei" blocks making any folder below it.
    test::writeBytes(env.path(QStringLiteral("datei")), "x");
    AppState s;
    s.changeSettings([&](ProgramSettings &ps) {
        ps.dataFolderName = QStringLiteral("Kordavo-Daten-Galerie/");
        ps.dataFolder = env.path(QStringLiteral("datei/Kordavo-Daten-Galerie/"));
    });
    const Outcome made = EnsureProgramFolders(s);
    EXPECT_FALSE(made.ok());
    // Two texts come back in order: the folder that could not be made, then the notice that the
    // program ends.
    EXPECT_EQ(made.texts(),
              (QStringList{QStringLiteral("Ordner \"Kordavo-Daten-Galerie/\" konnte nicht erstellt werden! "),
                           QStringLiteral("Ordner: ") + s.settings().dataFolder
                               + QStringLiteral("\" existiert nicht!  Das Programm wird beendet.")}));
    EXPECT_EQ(made.notices().at(0).type, MsgType::Plain);
    EXPECT_EQ(made.notices().at(1).type, MsgType::Information);
    // The Outcome only carries the notices; nothing is shown through the dialogs here.
    EXPECT_TRUE(dialogs.messages().isEmpty()); // the program shows them
}

TEST(Startup, YearFromTheTitleText)
{
    // The year follows the month name: "Bob2000" must not give "2000", and a title without a month
    // gives an empty year.
    const std::vector<std::pair<const char *, const char *>> cases = {
        {"Kordavomesswerte  März 2024  Eva", "2024"},
        {"Kordavomesswerte  Januar 1999  Eva", "1999"},
        {"von Eva", ""},
        {"Kordavomesswerte  Mai 2031  Bob2000", "2031"},
    };
    for (const auto &[title, year] : cases)
        EXPECT_EQ(YearFromTitle(QString::fromUtf8(title)), QString::fromUtf8(year)) << title;
}

TEST(AppState, PendingRemarksGoToTheShownMonth)
{
    test::TestEnv env;
    AppState s;
    s.changeSettings([&](ProgramSettings &ps) { ps.dataFolder = env.path(QStringLiteral("daten/")); });
    s.setYearFolderName(QStringLiteral("2024"));
    s.setUserName(QStringLiteral("Eva"));
    s.setShownMonth(QStringLiteral("03"));
    s.setShownYear(QStringLiteral("2024"));
    QDir().mkpath(s.settings().dataFolder + QStringLiteral("2024"));
    // The pending remarks use "\n" and contain "ä"; the file must hold CRLF line ends, a final
    // CRLF and the single byte 0xE4 for "ä".
    s.editRemarks(QStringLiteral("Zeile 1\nSchwindel ä"));
    int replaced = 0;
    // Connected after editRemarks, so only the announcement made by the save itself is counted.
    QObject::connect(&s, &AppState::remarksReplaced, [&] { ++replaced; });
    EXPECT_TRUE(s.savePendingRemarks());
    // The file lies in the year folder and is named user_month_year.txt.
    EXPECT_EQ(test::readBytes(s.settings().dataFolder + QStringLiteral("2024/Eva_03_2024.txt")),
              QByteArray("Zeile 1\r\nSchwindel \xE4\r\n"));
    // After a successful save the remarks count as unchanged and the held text is cleared.
    EXPECT_FALSE(s.remarksChanged());
    EXPECT_EQ(s.remarks(), QString());
    EXPECT_EQ(replaced, 1);
}

TEST(AppState, SettersAnnounceWhatChangedOnce)
{
    AppState s;
    QStringList heard;
    QObject::connect(&s, &AppState::monthChanged, [&] { heard << "month"; });
    QObject::connect(&s, &AppState::entriesChanged, [&] { heard << "entries"; });
    s.setShownMonth(QStringLiteral("03"));
    // An unchanged value must not announce again, so "month" is heard once.
    s.setShownMonth(QStringLiteral("03")); // the same value: nothing to announce
    s.setTitleText(QStringLiteral("Kordavomesswerte  März 2024  Eva"));
    s.setEntryList({QStringLiteral("a")});
    s.setSlotFlags({true, false, true, true});
    s.setEntryYearField(QStringLiteral("2024"));
    s.changeSettings([](ProgramSettings &ps) { ps.penWidth = QStringLiteral("3"); });
    s.changeSettings([](ProgramSettings &ps) { ps.penWidth = QStringLiteral("3"); });
    // Only what a window shows is announced; the month's other parts and
    // the settings are read where they are used.
    EXPECT_EQ(heard, (QStringList{"month", "entries", "entries", "entries"}));
    EXPECT_EQ(s.shownMonth(), "03");
    // penWidthValue turns the stored text "3" into the number 3.
    EXPECT_EQ(s.penWidthValue(), 3);
}
