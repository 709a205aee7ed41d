/*
 * Shares one writable settings store and one read-only view for the whole test program, and seeds
 * catalogued settings by their value's type.
 */
#include "support/TestSettings.h"

#include <gtest/gtest.h>
#include <memory>

namespace kordavo::test {

Settings &storedSettings()
{
    // Made on first use and kept for the whole run, so every test in the process uses the same
    // store.
    static Settings settings;
    return settings;
}

const Settings &readOnlySettings()
{
    static const std::unique_ptr<Settings> view(Settings::readOnlyView());
    return *view;
}

void seedSetting(const QString &name, const QVariant &value)
{
    const std::optional<SettingKey> key = CatalogueSetting(name);
    // An unknown name fails the test and writes nothing.
    ASSERT_TRUE(key.has_value()) << "no such setting: " << name.toStdString();
    // An int value is stored as an integer setting in decimal text; every other type goes in as a
    // string.
    if (value.typeId() == QMetaType::Int)
        storedSettings().set(IntegerSetting(key->name), QString::number(value.toInt()));
    else
        storedSettings().set(StringSetting(key->name), value.toString());
}

} // namespace kordavo::test
