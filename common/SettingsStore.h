#pragma once
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace kordavo {

// The lasting settings of the programs: one key of the current user,
// "Software\Marvolt\Kordavo", kept in a registry-style file under
// $XDG_CONFIG_HOME/Marvolt/. Values are strings or integers, as in a registry.
//
// Each operation opens the key, does one thing and closes it again.
class SettingsStore
{
public:
    // Empty text when the key or the value is missing.
    static QString Lies_String_aus_Registry(const QString &name);
    // Decimal text of the integer; empty when the key or value is missing.
    static QString Lies_Integer_aus_Registry(const QString &name);
    // Both writes do nothing when the key does not exist: only the first-run
    // setup creates it.
    static void Schreib_String_in_Registry(const QString &name, const QString &value);
    // Throws ConversionError when decimalText is not a whole number.
    static void Schreib_Integer_in_Registry(const QString &name, const QString &decimalText);

    static bool keyExists();
    // Opens the key with creation (the first-run setup only).
    static void createKey();

    enum class ValueType { Missing, String, Integer };
    static ValueType valueType(const QString &name);
    static QStringList valueNames();
    static QString fileName();

    // Read-only use, for a tool that must leave the settings exactly as they
    // are: every write is dropped and the key is never created. While the key
    // does not exist, reads answer from `whenMissing` (a QString for a string
    // value, an int for an integer value).
    static void useReadOnly(const QMap<QString, QVariant> &whenMissing = {});
    // Back to normal use.
    static void useReadWrite();
    static bool isReadOnly();

    // Tests point the store at a folder of their own (instead of
    // $XDG_CONFIG_HOME); the file is <folder>/Marvolt/Kordavo.reg.
    static void setConfigFolder(const QString &folder);
};

// The registry-style file: its values by name, a QString for a string value
// and an int for an integer value. Lines that are not a value are skipped.
QMap<QString, QVariant> ParseSettingsFile(const QByteArray &bytes);
QByteArray SettingsFileText(const QMap<QString, QVariant> &values);

} // namespace kordavo
