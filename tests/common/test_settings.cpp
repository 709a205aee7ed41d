/*
 * Tests the settings store against the private configuration folder that TestEnv sets up. The
 * tests cover reading and writing typed values, the rule that writes only reach disk after
 * createKey, a file format that records each value's type, the changed signal, and the read-only
 * view. Each test makes its own TestEnv, and the first test shows that the key is absent right
 * after that.
 */
#include "common/Convert.h"
#include "common/Settings.h"
#include "support/TestEnv.h"
#include "support/TestSettings.h"

#include <QFile>
#include <QList>
#include <gtest/gtest.h>
#include <memory>

using namespace kordavo;

TEST(Settings, AMissingKeyReadsEmptyAndWritesDoNotCreateIt)
{
    kordavo::test::TestEnv env;
    EXPECT_FALSE(test::storedSettings().keyExists());
    EXPECT_EQ(test::storedSettings().text(setting::Browser), QString());
    EXPECT_EQ(test::storedSettings().text(setting::StiftBreite), QString());
    test::storedSettings().set(setting::Browser, QStringLiteral("firefox"));
    test::storedSettings().set(setting::StiftBreite, QStringLiteral("3"));
    // Both writes were dropped: neither the key nor the file exists afterwards.
    EXPECT_FALSE(test::storedSettings().keyExists());
    EXPECT_FALSE(QFile::exists(Settings::fileName()));
}

TEST(Settings, StringsAndIntegersKeepTheirTypes)
{
    kordavo::test::TestEnv env;
    test::storedSettings().createKey();
    // SystolischKurvenFarbe is kept as a string even though its text is a number. StiftBreite is
    // an integer setting, so "3" is stored as an integer.
    test::storedSettings().set(setting::SystolischKurvenFarbe, QStringLiteral("16711680"));
    test::storedSettings().set(setting::StiftBreite, QStringLiteral("3"));
    // An ad hoc StringSetting holding a backslash, quotes, a newline and umlauts checks that such
    // text is stored and read back exactly.
    test::storedSettings().set(StringSetting("Pfad"), QStringLiteral("C:\\a \"b\"\nüß"));
    EXPECT_EQ(test::storedSettings().valueType(StringSetting("SystolischKurvenFarbe")), Settings::ValueType::String);
    EXPECT_EQ(test::storedSettings().valueType(StringSetting("StiftBreite")), Settings::ValueType::Integer);
    // A name that was never written reports Missing and reads as an empty string.
    EXPECT_EQ(test::storedSettings().valueType(StringSetting("Fehlt")), Settings::ValueType::Missing);
    EXPECT_EQ(test::storedSettings().text(setting::StiftBreite), QStringLiteral("3"));
    EXPECT_EQ(test::storedSettings().text(StringSetting("Pfad")), QStringLiteral("C:\\a \"b\"\nüß"));
    EXPECT_EQ(test::storedSettings().text(StringSetting("Fehlt")), QString());
    // The file itself says which value is an integer.
    const QByteArray file = kordavo::test::readBytes(Settings::fileName());
    // The integer is written as dword with eight hexadecimal digits, so 3 becomes 00000003, while
    // the string keeps its quotes.
    EXPECT_TRUE(file.contains("\"StiftBreite\"=dword:00000003")) << file.constData();
    EXPECT_TRUE(file.contains("\"SystolischKurvenFarbe\"=\"16711680\"")) << file.constData();
}

TEST(Settings, AnIntegerWriteNeedsANumber)
{
    kordavo::test::TestEnv env;
    test::storedSettings().createKey();
    // An integer setting given text that is not a number throws ConversionError, and no value is
    // left behind afterwards.
    EXPECT_THROW(test::storedSettings().set(setting::StiftBreite, QStringLiteral("zwei")), ConversionError);
    EXPECT_EQ(test::storedSettings().text(setting::StiftBreite), QString());
}

TEST(Settings, HonoursXdgConfigHomeByDefault)
{
    // The test main points XDG_CONFIG_HOME at a private folder before the
    // store is first used; the store's file lies below it.
    kordavo::test::TestEnv env;
    // The file lies below the cfg folder inside the test's root, which shows that the store
    // follows XDG_CONFIG_HOME.
    EXPECT_TRUE(Settings::fileName().startsWith(env.root() + QStringLiteral("/cfg/Marvolt/Kordavo")));
}

TEST(Settings, AChangeIsAnnouncedAndWrittenOnce)
{
    kordavo::test::TestEnv env;
    Settings settings;
    settings.createKey();
    QList<SettingKey> announced;
    QObject::connect(&settings, &Settings::changed, [&](SettingKey key) { announced << key; });
    // set returns true both for a real change and for an unchanged value, but only these first two
    // calls emit changed.
    EXPECT_TRUE(settings.set(setting::BenutzerName, QStringLiteral("Eva")));
    EXPECT_TRUE(settings.set(setting::StiftBreite, QStringLiteral("3")));
    // The file's bytes after the first writes are kept, so the test can show that repeating the
    // same values leaves the file byte for byte the same.
    const QByteArray once = kordavo::test::readBytes(Settings::fileName());
    // The same values again change nothing and are not written again.
    EXPECT_TRUE(settings.set(setting::BenutzerName, QStringLiteral("Eva")));
    EXPECT_TRUE(settings.set(setting::StiftBreite, QStringLiteral("3")));
    EXPECT_EQ(announced, (QList<SettingKey>{setting::BenutzerName, setting::StiftBreite}));
    EXPECT_EQ(kordavo::test::readBytes(Settings::fileName()), once);
    // The same text under the other type is a change of the stored value.
    EXPECT_TRUE(settings.set(StringSetting("StiftBreite"), QStringLiteral("3")));
    EXPECT_EQ(settings.valueType(setting::StiftBreite), Settings::ValueType::String);
    EXPECT_EQ(announced.size(), 3);
}

TEST(Settings, TheReadOnlyViewRefusesEveryWrite)
{
    kordavo::test::TestEnv env;
    Settings settings;
    settings.createKey();
    settings.set(setting::BenutzerName, QStringLiteral("Eva"));
    const QByteArray before = kordavo::test::readBytes(Settings::fileName());
    // The view is a separate Settings object over the same store, and the unique_ptr deletes it at
    // the end of the test.
    const std::unique_ptr<Settings> view(Settings::readOnlyView());
    int announced = 0;
    QObject::connect(view.get(), &Settings::changed, [&] { ++announced; });
    // The view reads what the writable store wrote before it was made.
    EXPECT_EQ(view->text(setting::BenutzerName), QStringLiteral("Eva"));
    // A debug build stops at the write; a release build refuses it.
#ifdef NDEBUG
    EXPECT_FALSE(view->set(setting::BenutzerName, QStringLiteral("Adam")));
    EXPECT_FALSE(view->set(setting::StiftBreite, QStringLiteral("3")));
#else
    // In a debug build the write aborts with a message containing "read-only view", so each write
    // runs in a death-test child process.
    EXPECT_DEATH(view->set(setting::BenutzerName, QStringLiteral("Adam")), "read-only view");
    EXPECT_DEATH(view->set(setting::StiftBreite, QStringLiteral("3")), "read-only view");
#endif
    // In either build, no signal is emitted, the file is unchanged, and the writable store still
    // reads Eva.
    EXPECT_EQ(announced, 0);
    EXPECT_EQ(kordavo::test::readBytes(Settings::fileName()), before);
    EXPECT_EQ(settings.text(setting::BenutzerName), QStringLiteral("Eva"));
}
