/*
 * Keeps the settings in a registry-export-style text file through a custom QSettings format, with
 * static functions that address values by name. A process-wide ReadOnlyMode, set by useReadOnly
 * and useReadWrite, decides for every caller at once whether writes and createKey are dropped and
 * what reads answer while the file is missing. Each call opens the file again; apart from that
 * mode, nothing is kept between calls.
 */
#include "SettingsStore.h"

#include "Convert.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QSettings>

namespace kordavo {
namespace {

const char kHeader[] = "Windows Registry Editor Version 5.00";
const char kKeyLine[] = "[HKEY_CURRENT_USER\\Software\\Marvolt\\Kordavo]";

// Puts a backslash before backslash and quote and writes line breaks as \n and \r, so a value
// stays on one line; unquote reverses it.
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

// Only "name"=dword:hex and "name"="text" lines become entries, whether LF or CRLF ended;
// malformed lines are skipped and a repeated name keeps its last value.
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
            // Text after the hex digits drops the entry; the cast keeps 32 bits, so ffffffff reads
            // as -1.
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

// Entries come out sorted by name; an int as eight lowercase hex digits (2 gives dword:00000002),
// anything else as quoted text.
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
            out += "dword:" + QByteArray::number(static_cast<quint32>(it.value().toInt()), 16)
                                  .rightJustified(8, '0');
        } else {
            out += '"' + escape(it.value().toString()).toUtf8() + '"';
        }
        out += '\n';
    }
    return out;
}

namespace {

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

QSettings::Format regFormat()
{
    // Registered once, on first use, by the function-local static.
    static const QSettings::Format format =
        QSettings::registerFormat(QStringLiteral("reg"), readRegFile, writeRegFile);
    return format;
}

struct ReadOnlyMode {
    bool on = false;
    QMap<QString, QVariant> whenMissing;
};

// One mode shared by the whole process, read-write until useReadOnly is called.
ReadOnlyMode &readOnlyMode()
{
    static ReadOnlyMode mode;
    return mode;
}

// What a read of a value answers while the key does not exist.
QVariant missingKeyValue(const QString &name)
{
    // In read-write mode a missing file gives an invalid QVariant, which the readers turn into
    // empty text.
    const ReadOnlyMode &mode = readOnlyMode();
    return mode.on ? mode.whenMissing.value(name) : QVariant();
}

QString asDecimalText(const QVariant &v)
{
    if (!v.isValid())
        return {};
    // An int becomes decimal text and a value kept as text comes back unchanged.
    return v.typeId() == QMetaType::Int ? QString::number(v.toInt()) : v.toString();
}

QSettings open()
{
    return QSettings(regFormat(), QSettings::UserScope, QStringLiteral("Marvolt"),
                     QStringLiteral("Kordavo"));
}

} // namespace

QString SettingsStore::fileName()
{
    return open().fileName();
}

void SettingsStore::setConfigFolder(const QString &folder)
{
    QSettings::setPath(regFormat(), QSettings::UserScope, folder);
}

bool SettingsStore::keyExists()
{
    return QFileInfo::exists(fileName());
}

void SettingsStore::useReadOnly(const QMap<QString, QVariant> &whenMissing)
{
    readOnlyMode() = ReadOnlyMode{true, whenMissing};
}

void SettingsStore::useReadWrite()
{
    readOnlyMode() = ReadOnlyMode{};
}

bool SettingsStore::isReadOnly()
{
    return readOnlyMode().on;
}

void SettingsStore::createKey()
{
    // Read-only mode never creates the file, and an existing file is left as it is.
    if (isReadOnly() || keyExists())
        return;
    const QString path = fileName();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) {
        f.write(QByteArray(kHeader) + "\n\n" + kKeyLine + "\n");
    }
}

QString SettingsStore::Lies_String_aus_Registry(const QString &name)
{
    const QVariant v = keyExists() ? open().value(name) : missingKeyValue(name);
    return v.isValid() ? v.toString() : QString();
}

QString SettingsStore::Lies_Integer_aus_Registry(const QString &name)
{
    return asDecimalText(keyExists() ? open().value(name) : missingKeyValue(name));
}

void SettingsStore::Schreib_String_in_Registry(const QString &name, const QString &value)
{
    // Writes are dropped without notice in read-only mode or while the file is missing.
    if (isReadOnly() || !keyExists())
        return;
    QSettings s = open();
    s.setValue(name, value);
    s.sync();
}

void SettingsStore::Schreib_Integer_in_Registry(const QString &name, const QString &decimalText)
{
    // The text is converted before the mode check, so a non-number throws even in read-only mode.
    const int v = StrToInt(decimalText);
    if (isReadOnly() || !keyExists())
        return;
    QSettings s = open();
    s.setValue(name, v);
    s.sync();
}

SettingsStore::ValueType SettingsStore::valueType(const QString &name)
{
    const QVariant v = keyExists() ? open().value(name) : missingKeyValue(name);
    if (!v.isValid())
        return ValueType::Missing;
    // Anything but an int, digits in text included, reports String.
    return v.typeId() == QMetaType::Int ? ValueType::Integer : ValueType::String;
}

QStringList SettingsStore::valueNames()
{
    // Without the file, read-only mode lists its whenMissing names and read-write mode lists none.
    if (!keyExists())
        return isReadOnly() ? readOnlyMode().whenMissing.keys() : QStringList();
    return open().allKeys();
}

} // namespace kordavo
