/*
 * Keeps the programs' settings in a registry-export-style text file that QSettings reads and
 * writes through a custom format: ParseSettingsFile and SettingsFileText turn the file into a
 * name-to-value map and back, and readRegFile and writeRegFile hand these to QSettings. Every read
 * or write of a Settings object opens the file again, so objects share nothing but the file. A
 * read-only view answers from its whenMissing map while the file is missing and sends every write
 * to refuse. Writes need the file to exist, and only createKey makes it.
 */
#include "common/Settings.h"

#include "common/Convert.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QSettings>

namespace kordavo {
namespace {

// Every file starts with these two lines; createKey writes only them, so a new file parses to an
// empty map.
const char kHeader[] = "Windows Registry Editor Version 5.00";
const char kKeyLine[] = "[HKEY_CURRENT_USER\\Software\\Marvolt\\Kordavo]";

// Puts a backslash before backslash and quote and writes line breaks as \n and \r, so a value
// stays on one line within its quotes; a"b becomes a\"b, and unquote reverses this.
QString escape(const QString &s)
{
    QString out;
    out.reserve(s.size());
    for (const QChar c : s) {
        if (c == u'\\' || c == u'"')
            out += u'\\';
        if (c == u'\n')
            out += QStringLiteral("\\n");
        else if (c == u'\r')
            out += QStringLiteral("\\r");
        else
            out += c;
    }
    return out;
}

// Reads a quoted text starting at pos (at the opening quote); pos ends after
// the closing quote. False when the quote is not closed.
bool unquote(const QString &line, qsizetype &pos, QString &out)
{
    if (pos >= line.size() || line.at(pos) != u'"')
        return false;
    ++pos;
    out.clear();
    while (pos < line.size()) {
        const QChar c = line.at(pos++);
        if (c == u'"')
            return true;
        // Any other escaped character, a quote included, is taken literally, so an escaped quote
        // does not end the text.
        if (c == u'\\' && pos < line.size()) {
            const QChar e = line.at(pos++);
            out += e == u'n' ? QChar(u'\n') : e == u'r' ? QChar(u'\r') : e;
        } else {
            out += c;
        }
    }
    return false;
}

} // namespace

// Lines may end in LF or CRLF; only "name"=dword:hex and "name"="text" lines become entries, and
// when a name repeats, the last line wins. The header and key lines are skipped.
QMap<QString, QVariant> ParseSettingsFile(const QByteArray &bytes)
{
    QMap<QString, QVariant> map;
    const QString text = QString::fromUtf8(bytes);
    for (QString line : text.split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (!line.startsWith(u'"'))
            continue;
        qsizetype pos = 0;
        QString name;
        if (!unquote(line, pos, name) || pos >= line.size() || line.at(pos) != u'=')
            continue;
        ++pos;
        if (line.mid(pos).startsWith(QStringLiteral("dword:"))) {
            bool ok = false;
            // Text after the hex digits makes toUInt fail and drops the entry. The cast keeps all
            // 32 bits: dword:ffffffff reads as -1.
            const quint32 v = line.mid(pos + 6).toUInt(&ok, 16);
            if (ok)
                map.insert(name, QVariant::fromValue(static_cast<qint32>(v)));
        } else {
            QString value;
            if (unquote(line, pos, value))
                map.insert(name, value);
        }
    }
    return map;
}

// Entries follow the QMap's order, sorted by name. An int becomes eight lowercase hex digits of
// its 32 bits (2 gives dword:00000002, -1 gives dword:ffffffff), any other value quoted text, so
// ParseSettingsFile reads QString and int values back unchanged.
QByteArray SettingsFileText(const QMap<QString, QVariant> &map)
{
    QByteArray out;
    out += kHeader;
    out += "\n\n";
    out += kKeyLine;
    out += "\n";
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        out += '"' + escape(it.key()).toUtf8() + "\"=";
        if (it.value().typeId() == QMetaType::Int) {
            out += "dword:" + QByteArray::number(static_cast<quint32>(it.value().toInt()), 16).rightJustified(8, '0');
        } else {
            out += '"' + escape(it.value().toString()).toUtf8() + '"';
        }
        out += '\n';
    }
    return out;
}

namespace {

// Always reports success; lines that cannot be read just leave their values out.
bool readRegFile(QIODevice &device, QSettings::SettingsMap &map)
{
    map = ParseSettingsFile(device.readAll());
    return true;
}

bool writeRegFile(QIODevice &device, const QSettings::SettingsMap &map)
{
    const QByteArray out = SettingsFileText(map);
    return device.write(out) == out.size();
}

// The function-local static registers the format once, on first use, and every later call reuses
// it.
QSettings::Format regFormat()
{
    static const QSettings::Format format = QSettings::registerFormat(QStringLiteral("reg"), readRegFile, writeRegFile);
    return format;
}

QSettings open()
{
    return QSettings(regFormat(), QSettings::UserScope, QStringLiteral("Marvolt"), QStringLiteral("Kordavo"));
}

// Equal only when a value is stored and type and content both match: a stored int 2 and the text
// "2" differ, so write stores it again, and a missing value never matches.
bool sameStoredValue(const QVariant &a, const QVariant &b)
{
    return a.isValid() && a.typeId() == b.typeId() && a == b;
}

} // namespace

QList<SettingDefault> FirstRunDefaults(const QString &programFolder)
{
    using namespace setting;
    return {
        {StiftBreite, QStringLiteral("2")},
        {InstallOrt, programFolder},
        {DatenSpeicherOrt, programFolder},
        {BenutzerName, QString()},
        {TabellenDateiName, QString()},
        {Header, QStringLiteral("Header.bmp")},
        {Grafik, QStringLiteral("Vorlage.bmp")},
        {GewichtGrafik, QStringLiteral("GewichtVorlage.bmp")},
        {UhrzeitMorgens, QStringLiteral("07:30")},
        {UhrzeitMessung2, QStringLiteral("13:00")},
        {UhrzeitMessung3, QStringLiteral("15:30")},
        {UhrzeitAbends, QStringLiteral("20:40")},
        {GalerieVerzeichnisName, QStringLiteral("Kordavo-Daten-Galerie")},
        {HtmlVerzeichnisName, QStringLiteral("Kordavo-Daten im Browser")},
        {CloudGalerieVerzeichnisName, QStringLiteral("Cloud-Kordavo-Daten-Galerie")},
        {SystolischKurvenFarbe, QStringLiteral("16711680")},
        {DiastolischKurvenFarbe, QStringLiteral("32768")},
        {PulsKurvenFarbe, QStringLiteral("8388863")},
        {GewichtsKurvenFarbe, QStringLiteral("16512")},
        {PulsdruckFarbe, QStringLiteral("33023")},
        {DatenwerteOberhalbFarbe, QStringLiteral("128")},
        {GewichtErsteinrichtung, QString()},
        {Grafikformat, QStringLiteral("DINA4")},
        {Browser, QStringLiteral("standard")},
        {FarbkurveGewichtAnzeigen, QStringLiteral("0")},
        {BemerkungenAnzeigen, QStringLiteral("1")},
        {LinieBeiNullUnterbrechen, QStringLiteral("1")},
        {WerteOberhalbKurveAnzeigen, QStringLiteral("0")},
    };
}

// Linear search comparing stored names exactly: "Gewicht=" finds GewichtErsteinrichtung, "Gewicht"
// finds Gewicht, and an unknown name gives nullopt.
std::optional<SettingKey> CatalogueSetting(const QString &name)
{
    using namespace setting;
    for (const SettingKey key : std::initializer_list<SettingKey>{StiftBreite,
                                                                  InstallOrt,
                                                                  DatenSpeicherOrt,
                                                                  BenutzerName,
                                                                  TabellenDateiName,
                                                                  Header,
                                                                  Grafik,
                                                                  GewichtGrafik,
                                                                  UhrzeitMorgens,
                                                                  UhrzeitMessung2,
                                                                  UhrzeitMessung3,
                                                                  UhrzeitAbends,
                                                                  GalerieVerzeichnisName,
                                                                  HtmlVerzeichnisName,
                                                                  CloudGalerieVerzeichnisName,
                                                                  SystolischKurvenFarbe,
                                                                  DiastolischKurvenFarbe,
                                                                  PulsKurvenFarbe,
                                                                  GewichtsKurvenFarbe,
                                                                  PulsdruckFarbe,
                                                                  DatenwerteOberhalbFarbe,
                                                                  GewichtErsteinrichtung,
                                                                  Gewicht,
                                                                  Grafikformat,
                                                                  Browser,
                                                                  FarbkurveGewichtAnzeigen,
                                                                  BemerkungenAnzeigen,
                                                                  LinieBeiNullUnterbrechen,
                                                                  WerteOberhalbKurveAnzeigen}) {
        if (key.nameText() == name)
            return key;
    }
    return std::nullopt;
}

Settings::Settings(QObject *parent) : Settings(false, {}, parent) {}

Settings::Settings(bool readOnly, QMap<QString, QVariant> whenMissing, QObject *parent)
    : QObject(parent),
      m_readOnly(readOnly),
      m_whenMissing(std::move(whenMissing))
{
}

// With a parent the view is deleted with it; with nullptr the caller owns it.
Settings *Settings::readOnlyView(const QMap<QString, QVariant> &whenMissing, QObject *parent)
{
    return new Settings(true, whenMissing, parent);
}

Settings *Settings::readOnlyViewWithFirstRun(const QString &programFolder, QObject *parent)
{
    QMap<QString, QVariant> firstRun;
    // Integer defaults are stored as int, as the file parser would give them, so StiftBreite "2"
    // becomes the int 2 and valueType reports Integer.
    for (const SettingDefault &d : FirstRunDefaults(programFolder))
        firstRun.insert(d.key.nameText(),
                        d.key.type == SettingType::Integer ? QVariant(StrToInt(d.value)) : QVariant(d.value));
    return readOnlyView(firstRun, parent);
}

QString Settings::fileName()
{
    return open().fileName();
}

// The path applies to every QSettings of this format and scope opened afterwards, so it redirects
// all Settings objects and must come before the reads and writes it should affect.
void Settings::setConfigFolder(const QString &folder)
{
    QSettings::setPath(regFormat(), QSettings::UserScope, folder);
}

bool Settings::keyExists() const
{
    return QFileInfo::exists(fileName());
}

void Settings::createKey()
{
    // Creating the key counts as a write, so the read-only view refuses it.
    if (m_readOnly) {
        refuse(SettingKey{"", SettingType::String});
        return;
    }
    if (keyExists())
        return;
    const QString path = fileName();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) {
        f.write(QByteArray(kHeader) + "\n\n" + kKeyLine + "\n");
    }
}

// While the file exists it alone answers; otherwise the read-only view answers from whenMissing
// and the writable store gives an invalid QVariant.
QVariant Settings::stored(SettingKey key) const
{
    if (keyExists())
        return open().value(key.nameText());
    return m_readOnly ? m_whenMissing.value(key.nameText()) : QVariant();
}

QString Settings::text(StringSetting key) const
{
    const QVariant v = stored(key);
    return v.isValid() ? v.toString() : QString();
}

QString Settings::text(IntegerSetting key) const
{
    const QVariant v = stored(key);
    if (!v.isValid())
        return {};
    // An int becomes decimal text; a value kept as text, such as a whenMissing string, comes back
    // unchanged.
    return v.typeId() == QMetaType::Int ? QString::number(v.toInt()) : v.toString();
}

bool Settings::isOn(IntegerSetting key) const
{
    // Only the first character counts: "1" and "10" are on, "0", "01" and empty text are off.
    return text(key).startsWith(u'1');
}

bool Settings::refuse(SettingKey key) const
{
#ifdef NDEBUG
    qWarning("Settings: \"%s\" not written: the settings are read-only here", key.name);
#else
    qFatal("Settings: \"%s\" written through the read-only view", key.name);
#endif
    return false;
}

// Read-only is refused before anything is touched, a missing file is not created here, and an
// unchanged value neither rewrites the file nor emits changed.
bool Settings::write(SettingKey key, const QVariant &value)
{
    if (m_readOnly)
        return refuse(key);
    if (!keyExists())
        return false;
    QSettings s = open();
    if (sameStoredValue(s.value(key.nameText()), value))
        return true;
    s.setValue(key.nameText(), value);
    // sync writes the file before changed is emitted, so slots that read the setting again see the
    // new value.
    s.sync();
    emit changed(key);
    return true;
}

bool Settings::set(StringSetting key, const QString &value)
{
    return write(key, value);
}

bool Settings::set(IntegerSetting key, const QString &decimalText)
{
    // StrToInt runs before write, so text that is not a whole number throws even on the read-only
    // view.
    return write(key, StrToInt(decimalText));
}

Settings::ValueType Settings::valueType(SettingKey key) const
{
    const QVariant v = stored(key);
    if (!v.isValid())
        return ValueType::Missing;
    return v.typeId() == QMetaType::Int ? ValueType::Integer : ValueType::String;
}

QStringList Settings::valueNames() const
{
    // Without the file, the read-only view lists its whenMissing names and the writable store
    // lists none.
    if (!keyExists())
        return m_readOnly ? m_whenMissing.keys() : QStringList();
    return open().allKeys();
}

} // namespace kordavo
