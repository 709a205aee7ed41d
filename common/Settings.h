#pragma once
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace kordavo {

// How a value is kept in the settings file: as text or as a registry
// integer ("dword").
enum class SettingType { String, Integer };

// A value of the settings by its stored name. The names are the ones in
// users' settings files and never change.
struct SettingKey {
    const char *name;
    SettingType type;

    QString nameText() const { return QString::fromLatin1(name); }
    friend bool operator==(const SettingKey &a, const SettingKey &b)
    {
        return a.type == b.type && qstrcmp(a.name, b.name) == 0;
    }
};

template <SettingType T>
struct TypedSetting : SettingKey {
    constexpr explicit TypedSetting(const char *n) : SettingKey{n, T} {}
};
using StringSetting = TypedSetting<SettingType::String>;
using IntegerSetting = TypedSetting<SettingType::Integer>;

// The catalogue: every value the programs read or write. Code names a
// setting only through these.
namespace setting {
inline constexpr IntegerSetting StiftBreite{"StiftBreite"};
inline constexpr StringSetting InstallOrt{"InstallOrt"};
inline constexpr StringSetting DatenSpeicherOrt{"DatenSpeicherOrt"};
inline constexpr StringSetting BenutzerName{"BenutzerName"};
inline constexpr StringSetting TabellenDateiName{"TabellenDateiName"};
inline constexpr StringSetting Header{"Header"};
inline constexpr StringSetting Grafik{"Grafik"};
inline constexpr StringSetting GewichtGrafik{"GewichtGrafik"};
inline constexpr StringSetting UhrzeitMorgens{"UhrzeitMorgens"};
inline constexpr StringSetting UhrzeitMessung2{"UhrzeitMessung2"};
inline constexpr StringSetting UhrzeitMessung3{"UhrzeitMessung3"};
inline constexpr StringSetting UhrzeitAbends{"UhrzeitAbends"};
inline constexpr StringSetting GalerieVerzeichnisName{"GalerieVerzeichnisName"};
inline constexpr StringSetting HtmlVerzeichnisName{"HtmlVerzeichnisName"};
inline constexpr StringSetting CloudGalerieVerzeichnisName{"CloudGalerieVerzeichnisName"};
inline constexpr StringSetting SystolischKurvenFarbe{"SystolischKurvenFarbe"};
inline constexpr StringSetting DiastolischKurvenFarbe{"DiastolischKurvenFarbe"};
inline constexpr StringSetting PulsKurvenFarbe{"PulsKurvenFarbe"};
inline constexpr StringSetting GewichtsKurvenFarbe{"GewichtsKurvenFarbe"};
inline constexpr StringSetting PulsdruckFarbe{"PulsdruckFarbe"};
inline constexpr StringSetting DatenwerteOberhalbFarbe{"DatenwerteOberhalbFarbe"};
// The first-run setup has always written this value under a name with a
// trailing "="; the last weight itself is read from "Gewicht".
inline constexpr StringSetting GewichtErsteinrichtung{"Gewicht="};
inline constexpr StringSetting Gewicht{"Gewicht"};
inline constexpr StringSetting Grafikformat{"Grafikformat"};
inline constexpr StringSetting Browser{"Browser"};
inline constexpr IntegerSetting FarbkurveGewichtAnzeigen{"FarbkurveGewichtAnzeigen"};
inline constexpr IntegerSetting BemerkungenAnzeigen{"BemerkungenAnzeigen"};
inline constexpr IntegerSetting LinieBeiNullUnterbrechen{"LinieBeiNullUnterbrechen"};
inline constexpr IntegerSetting WerteOberhalbKurveAnzeigen{"WerteOberhalbKurveAnzeigen"};
} // namespace setting

// The catalogue entry stored under name, when there is one.
std::optional<SettingKey> CatalogueSetting(const QString &name);

struct SettingDefault {
    SettingKey key;
    QString value; // decimal text for an integer
};

// The values of the first-run setup in the order they are written.
QList<SettingDefault> FirstRunDefaults(const QString &programFolder);

// The lasting settings of the programs: one key of the current user,
// "Software\Marvolt\Kordavo", kept in a registry-style file under
// $XDG_CONFIG_HOME/Marvolt/. Values are strings or integers, as in a
// registry. Each operation opens the key, does one thing and closes it, so
// every Settings object on the same file sees the others' writes.
//
// A program makes one in its composition root and passes it to what reads
// or writes settings. kordavo-cli and the galleries make the read-only view:
// they must leave the settings exactly as they are, so a write through it is
// a fault in the program (fatal in a debug build; refused and reported in a
// release build) instead of being dropped unnoticed.
class Settings : public QObject
{
    Q_OBJECT
public:
    enum class ValueType { Missing, String, Integer };

    explicit Settings(QObject *parent = nullptr);
    // The read-only view. While the key does not exist, reads answer from
    // whenMissing (a QString for a string value, an int for an integer
    // value) by stored name.
    static Settings *readOnlyView(const QMap<QString, QVariant> &whenMissing = {}, QObject *parent = nullptr);
    // The read-only view of a store that, while never set up, reads as the
    // first-run setup would leave it for programFolder.
    static Settings *readOnlyViewWithFirstRun(const QString &programFolder, QObject *parent = nullptr);

    bool isReadOnly() const { return m_readOnly; }

    // Empty text when the key or the value is missing.
    QString text(StringSetting key) const;
    // Decimal text of the integer; empty when the key or value is missing.
    QString text(IntegerSetting key) const;
    // A switch is on when its decimal text begins with "1".
    bool isOn(IntegerSetting key) const;

    // Both writes do nothing when the key does not exist (only the first-run
    // setup creates it) or when the value is stored already. True when the
    // value is stored afterwards; false when the view is read-only.
    bool set(StringSetting key, const QString &value);
    // Throws ConversionError when decimalText is not a whole number.
    bool set(IntegerSetting key, const QString &decimalText);

    bool keyExists() const;
    // Opens the key with creation (the first-run setup only).
    void createKey();

    ValueType valueType(SettingKey key) const;
    QStringList valueNames() const;

    static QString fileName();
    // Tests point the store at a folder of their own (instead of
    // $XDG_CONFIG_HOME); the file is <folder>/Marvolt/Kordavo.reg.
    static void setConfigFolder(const QString &folder);

signals:
    // A value was stored with a new content.
    void changed(kordavo::SettingKey key);

private:
    Settings(bool readOnly, QMap<QString, QVariant> whenMissing, QObject *parent);
    QVariant stored(SettingKey key) const;
    bool write(SettingKey key, const QVariant &value);
    bool refuse(SettingKey key) const;

    bool m_readOnly = false;
    QMap<QString, QVariant> m_whenMissing;
};

// The registry-style file: its values by name, a QString for a string value
// and an int for an integer value. Lines that are not a value are skipped.
QMap<QString, QVariant> ParseSettingsFile(const QByteArray &bytes);
QByteArray SettingsFileText(const QMap<QString, QVariant> &values);

} // namespace kordavo
