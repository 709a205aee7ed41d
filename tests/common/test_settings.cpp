#include "Convert.h"
#include "SettingsStore.h"
#include "TestEnv.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace kordavo;

TEST(SettingsStore, AMissingKeyReadsEmptyAndWritesDoNotCreateIt)
{
    kordavo::test::TestEnv env;
    EXPECT_FALSE(SettingsStore::keyExists());
    EXPECT_EQ(SettingsStore::Lies_String_aus_Registry(QStringLiteral("Browser")), QString());
    EXPECT_EQ(SettingsStore::Lies_Integer_aus_Registry(QStringLiteral("StiftBreite")), QString());
    SettingsStore::Schreib_String_in_Registry(QStringLiteral("Browser"), QStringLiteral("firefox"));
    SettingsStore::Schreib_Integer_in_Registry(QStringLiteral("StiftBreite"), QStringLiteral("3"));
    EXPECT_FALSE(SettingsStore::keyExists());
    EXPECT_FALSE(QFile::exists(SettingsStore::fileName()));
}

TEST(SettingsStore, StringsAndIntegersKeepTheirTypes)
{
    kordavo::test::TestEnv env;
    SettingsStore::createKey();
    SettingsStore::Schreib_String_in_Registry(QStringLiteral("SystolischKurvenFarbe"), QStringLiteral("16711680"));
    SettingsStore::Schreib_Integer_in_Registry(QStringLiteral("StiftBreite"), QStringLiteral("3"));
    SettingsStore::Schreib_String_in_Registry(QStringLiteral("Pfad"), QStringLiteral("C:\\a \"b\"\nüß"));
    EXPECT_EQ(SettingsStore::valueType(QStringLiteral("SystolischKurvenFarbe")), SettingsStore::ValueType::String);
    EXPECT_EQ(SettingsStore::valueType(QStringLiteral("StiftBreite")), SettingsStore::ValueType::Integer);
    EXPECT_EQ(SettingsStore::valueType(QStringLiteral("Fehlt")), SettingsStore::ValueType::Missing);
    EXPECT_EQ(SettingsStore::Lies_Integer_aus_Registry(QStringLiteral("StiftBreite")), QStringLiteral("3"));
    EXPECT_EQ(SettingsStore::Lies_String_aus_Registry(QStringLiteral("Pfad")), QStringLiteral("C:\\a \"b\"\nüß"));
    EXPECT_EQ(SettingsStore::Lies_String_aus_Registry(QStringLiteral("Fehlt")), QString());
    // The file itself says which value is an integer.
    const QByteArray file = kordavo::test::readBytes(SettingsStore::fileName());
    EXPECT_TRUE(file.contains("\"StiftBreite\"=dword:00000003")) << file.constData();
    EXPECT_TRUE(file.contains("\"SystolischKurvenFarbe\"=\"16711680\"")) << file.constData();
}

TEST(SettingsStore, AnIntegerWriteNeedsANumber)
{
    kordavo::test::TestEnv env;
    SettingsStore::createKey();
    EXPECT_THROW(SettingsStore::Schreib_Integer_in_Registry(QStringLiteral("StiftBreite"), QStringLiteral("zwei")),
                 ConversionError);
    EXPECT_EQ(SettingsStore::Lies_Integer_aus_Registry(QStringLiteral("StiftBreite")), QString());
}

TEST(SettingsStore, HonoursXdgConfigHomeByDefault)
{
    // The test main points XDG_CONFIG_HOME at a private folder before the
    // store is first used; the store's file lies below it.
    kordavo::test::TestEnv env;
    EXPECT_TRUE(SettingsStore::fileName().startsWith(env.root() + QStringLiteral("/cfg/Marvolt/Kordavo")));
}
