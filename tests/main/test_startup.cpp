#include "AppState.h"
#include "ScriptedDialogs.h"
#include "SettingsStore.h"
#include "Startup.h"
#include "TestEnv.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace kordavo;
using Type = SettingsStore::ValueType;

namespace {
QString read(const char *name)
{
    return SettingsStore::Lies_String_aus_Registry(QString::fromUtf8(name));
}
} // namespace

TEST(Startup, FirstRunDefaultsInTableOrderWithTheirTypes)
{
    const QStringList expectedOrder = {
        "StiftBreite", "InstallOrt", "DatenSpeicherOrt", "BenutzerName", "TabellenDateiName", "Header",
        "Grafik", "GewichtGrafik", "UhrzeitMorgens", "UhrzeitMessung2", "UhrzeitMessung3", "UhrzeitAbends",
        "GalerieVerzeichnisName", "HtmlVerzeichnisName", "CloudGalerieVerzeichnisName",
        "SystolischKurvenFarbe", "DiastolischKurvenFarbe", "PulsKurvenFarbe", "GewichtsKurvenFarbe",
        "PulsdruckFarbe", "DatenwerteOberhalbFarbe", "Gewicht=", "Grafikformat", "Browser",
        "FarbkurveGewichtAnzeigen", "BemerkungenAnzeigen", "LinieBeiNullUnterbrechen",
        "WerteOberhalbKurveAnzeigen"};
    QStringList order;
    for (const SettingDefault &d : FirstRunDefaults(QStringLiteral("/p/")))
        order << d.name;
    EXPECT_EQ(order, expectedOrder);
}

TEST(Startup, FirstStartWritesEveryDefault)
{
    test::TestEnv env;
    test::ScriptedDialogs dialogs;
    const QString prog = env.programFolder();
    StartupDecision(prog);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    struct Expect {
        const char *name;
        Type type;
        QString value;
    };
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
        const QString name = QString::fromUtf8(e.name);
        EXPECT_EQ(SettingsStore::valueType(name), e.type) << e.name;
        const QString v = e.type == Type::Integer ? SettingsStore::Lies_Integer_aus_Registry(name)
                                                  : SettingsStore::Lies_String_aus_Registry(name);
        EXPECT_EQ(v, e.value) << e.name;
    }
    EXPECT_EQ(SettingsStore::valueNames().size(), static_cast<qsizetype>(expected.size()));
    EXPECT_EQ(read("Gewicht"), QString());
}

// Ends the read-only use of the store however a test ends.
struct BackToReadWrite {
    ~BackToReadWrite() { SettingsStore::useReadWrite(); }
};

TEST(Startup, ReadOnlyStartWithoutSettingsReadsTheFirstRunValuesAndWritesNothing)
{
    BackToReadWrite after;
    test::TestEnv env;
    test::ScriptedDialogs dialogs;
    const QString prog = env.programFolder();
    ReadOnlyStartupDecision(prog);
    EXPECT_TRUE(SettingsStore::isReadOnly());
    EXPECT_EQ(SettingsStore::Lies_String_aus_Registry("DatenSpeicherOrt"), prog);
    EXPECT_EQ(SettingsStore::Lies_Integer_aus_Registry("LinieBeiNullUnterbrechen"), "1");
    EXPECT_EQ(SettingsStore::valueType("StiftBreite"), SettingsStore::ValueType::Integer);
    EXPECT_EQ(SettingsStore::valueType("Grafik"), SettingsStore::ValueType::String);
    EXPECT_EQ(SettingsStore::valueNames().size(), FirstRunDefaults(prog).size());
    AppState state;
    state.changeSettings([&](ProgramSettings &ps) { ps.programFolder = prog; });
    ReadFoldersAndColours(state);
    EXPECT_EQ(state.settings().dataFolder, prog + "Kordavo-Daten-Galerie/");
    EXPECT_EQ(state.settings().chartTemplatePath, prog + "Vorlage.bmp");

    SettingsStore::createKey();
    SettingsStore::Schreib_String_in_Registry("BenutzerName", "Eva");
    EXPECT_FALSE(SettingsStore::keyExists());
    EXPECT_TRUE(dialogs.messages().isEmpty());
    SettingsStore::useReadWrite();
    EXPECT_EQ(SettingsStore::Lies_String_aus_Registry("DatenSpeicherOrt"), QString());
}

TEST(Startup, ReadOnlyStartKeepsTheStoredValuesAndAsksNothing)
{
    BackToReadWrite after;
    test::TestEnv env;
    test::ScriptedDialogs dialogs;
    SettingsStore::createKey();
    SettingsStore::Schreib_String_in_Registry("InstallOrt", "/anderswo/");
    SettingsStore::Schreib_String_in_Registry("DatenSpeicherOrt", "/daten/");
    const QByteArray before = test::readBytes(SettingsStore::fileName());
    ReadOnlyStartupDecision(env.programFolder());
    // A stored value wins; one that is missing stays missing.
    EXPECT_EQ(SettingsStore::Lies_String_aus_Registry("DatenSpeicherOrt"), "/daten/");
    EXPECT_EQ(SettingsStore::Lies_String_aus_Registry("Browser"), QString());
    SettingsStore::Schreib_String_in_Registry("Browser", "standard");
    SettingsStore::Schreib_Integer_in_Registry("StiftBreite", "3");
    SettingsStore::useReadWrite();
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(test::readBytes(SettingsStore::fileName()), before);
}

TEST(Startup, AnotherFolderAsksAndNoResets)
{
    test::TestEnv env;
    test::ScriptedDialogs dialogs;
    StartupDecision(QStringLiteral("/alt/Kordavo/"));
    SettingsStore::Schreib_Integer_in_Registry(QStringLiteral("StiftBreite"), QStringLiteral("5"));
    SettingsStore::Schreib_String_in_Registry(QStringLiteral("BenutzerName"), QStringLiteral("Eva"));

    dialogs.answer(MsgResult::No);
    StartupDecision(QStringLiteral("/neu/Kordavo/"));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages().at(0).type, MsgType::Confirmation);
    EXPECT_EQ(dialogs.messages().at(0).buttons, MsgButtons::YesNo);
    EXPECT_EQ(dialogs.texts().at(0),
              QStringLiteral("Sie haben für das Programm \"Kordavo\" bereits in einem anderen Ordner Daten "
                             "angelegt:\n\r\"/alt/Kordavo/\"\n\rMöchten Sie diesen Speicherort für Ihre "
                             "Kordavodaten beibehalten?"));
    EXPECT_EQ(read("InstallOrt"), QStringLiteral("/neu/Kordavo/"));
    EXPECT_EQ(read("DatenSpeicherOrt"), QStringLiteral("/neu/Kordavo/"));
    EXPECT_EQ(SettingsStore::Lies_Integer_aus_Registry(QStringLiteral("StiftBreite")), QStringLiteral("2"));
    EXPECT_EQ(read("BenutzerName"), QString());
}

TEST(Startup, AnotherFolderAnsweredYesKeepsEverything)
{
    test::TestEnv env;
    test::ScriptedDialogs dialogs;
    StartupDecision(QStringLiteral("/alt/Kordavo/"));
    SettingsStore::Schreib_String_in_Registry(QStringLiteral("BenutzerName"), QStringLiteral("Eva"));
    dialogs.answer(MsgResult::Yes);
    StartupDecision(QStringLiteral("/neu/Kordavo/"));
    EXPECT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(read("InstallOrt"), QStringLiteral("/alt/Kordavo/"));
    EXPECT_EQ(read("BenutzerName"), QStringLiteral("Eva"));
}

TEST(Startup, ASubfolderOfTheInstallFolderDoesNotAsk)
{
    test::TestEnv env;
    test::ScriptedDialogs dialogs;
    StartupDecision(QStringLiteral("/alt/Kordavo/"));
    StartupDecision(QStringLiteral("/ALT/Kordavo/bin/"));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST(Startup, AMissingBrowserIsWrittenBack)
{
    test::TestEnv env;
    test::ScriptedDialogs dialogs;
    StartupDecision(QStringLiteral("/alt/Kordavo/"));
    SettingsStore::Schreib_String_in_Registry(QStringLiteral("Browser"), QString());
    StartupDecision(QStringLiteral("/alt/Kordavo/"));
    EXPECT_EQ(read("Browser"), QStringLiteral("standard"));
}

TEST(Startup, FoldersAndColoursComeFromTheSettings)
{
    test::TestEnv env;
    test::ScriptedDialogs dialogs;
    AppState state;
    state.changeSettings([&](ProgramSettings &ps) { ps.programFolder = env.programFolder(); });
    const ProgramSettings &s = state.settings();
    StartupDecision(s.programFolder);
    SettingsStore::Schreib_String_in_Registry(QStringLiteral("PulsKurvenFarbe"), QStringLiteral("255"));
    SettingsStore::Schreib_String_in_Registry(QStringLiteral("GewichtsKurvenFarbe"), QStringLiteral("braun"));
    SettingsStore::Schreib_String_in_Registry(QStringLiteral("HtmlVerzeichnisName"), QString());
    int announced = 0;
    QObject::connect(&state, &AppState::settingsChanged, [&] { ++announced; });
    ReadFoldersAndColours(state);
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(s.dataFolder, s.programFolder + QStringLiteral("Kordavo-Daten-Galerie/"));
    EXPECT_EQ(s.browserFolder, s.programFolder + QStringLiteral("Kordavo-Daten im Browser/"));
    EXPECT_EQ(s.chartTemplatePath, s.programFolder + QStringLiteral("Vorlage.bmp"));
    EXPECT_EQ(s.colors.pulse, 255u);
    EXPECT_EQ(s.colors.weight, 16512u); // not a number: the built-in colour stays
    EXPECT_EQ(s.colors.systolic, 16711680u);
    EXPECT_TRUE(s.lineBreakAtZero);
    EXPECT_TRUE(EnsureProgramFolders(state));
    EXPECT_TRUE(QDir(s.dataFolder).exists());
    EXPECT_TRUE(QDir(s.browserFolder).exists());
}

TEST(Startup, ADataFolderThatCannotBeMadeEndsTheProgram)
{
    test::TestEnv env;
    test::ScriptedDialogs dialogs;
    test::writeBytes(env.path(QStringLiteral("datei")), "x");
    AppState s;
    s.changeSettings([&](ProgramSettings &ps) {
        ps.dataFolderName = QStringLiteral("Kordavo-Daten-Galerie/");
        ps.dataFolder = env.path(QStringLiteral("datei/Kordavo-Daten-Galerie/"));
    });
    const Outcome made = EnsureProgramFolders(s);
    EXPECT_FALSE(made.ok());
    EXPECT_EQ(made.texts(),
              (QStringList{QStringLiteral("Ordner \"Kordavo-Daten-Galerie/\" konnte nicht erstellt werden! "),
                           QStringLiteral("Ordner: ") + s.settings().dataFolder +
                               QStringLiteral("\" existiert nicht!  Das Programm wird beendet.")}));
    EXPECT_EQ(made.notices().at(0).type, MsgType::Plain);
    EXPECT_EQ(made.notices().at(1).type, MsgType::Information);
    EXPECT_TRUE(dialogs.messages().isEmpty()); // the program shows them
}

TEST(Startup, YearFromTheTitleText)
{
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
    s.editRemarks(QStringLiteral("Zeile 1\nSchwindel ä"));
    int replaced = 0;
    QObject::connect(&s, &AppState::remarksReplaced, [&] { ++replaced; });
    EXPECT_TRUE(s.savePendingRemarks());
    EXPECT_EQ(test::readBytes(s.settings().dataFolder + QStringLiteral("2024/Eva_03_2024.txt")),
              QByteArray("Zeile 1\r\nSchwindel \xE4\r\n"));
    EXPECT_FALSE(s.remarksChanged());
    EXPECT_EQ(s.remarks(), QString());
    EXPECT_EQ(replaced, 1);
}

TEST(AppState, SettersAnnounceWhatChangedOnce)
{
    AppState s;
    QStringList heard;
    QObject::connect(&s, &AppState::monthChanged, [&] { heard << "month"; });
    QObject::connect(&s, &AppState::titleChanged, [&] { heard << "title"; });
    QObject::connect(&s, &AppState::entriesChanged, [&] { heard << "entries"; });
    QObject::connect(&s, &AppState::flagsChanged, [&] { heard << "flags"; });
    QObject::connect(&s, &AppState::settingsChanged, [&] { heard << "settings"; });
    s.setShownMonth(QStringLiteral("03"));
    s.setShownMonth(QStringLiteral("03")); // the same value: nothing to announce
    s.setTitleText(QStringLiteral("Kordavomesswerte  März 2024  Eva"));
    s.setEntryList({QStringLiteral("a")});
    s.setSlotFlags({true, false, true, true});
    s.setEntryYearField(QStringLiteral("2024"));
    s.setMeanMode(true);
    s.changeSettings([](ProgramSettings &ps) { ps.penWidth = QStringLiteral("3"); });
    s.changeSettings([](ProgramSettings &ps) { ps.penWidth = QStringLiteral("3"); });
    EXPECT_EQ(heard, (QStringList{"month", "title", "entries", "entries", "entries", "flags", "settings"}));
    EXPECT_EQ(s.penWidthValue(), 3);
}
