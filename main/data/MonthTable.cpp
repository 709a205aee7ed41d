/*
 * Reads and writes the month table files. These are an INI-like "[Personendaten]" header followed
 * by a blank line and the reading lines. The header is read through a small emulation of the
 * platform's private-profile lookup, and the reading lines are filtered by their first letter. A
 * path is built from the data folder, year, safe user name and month, and TableUserName decides
 * which user name a file found elsewhere is filed under. Tables and remarks are written atomically
 * as CRLF lines. Month, year and user name are checked before they may form a path.
 */
#include "data/MonthTable.h"

#include "common/TextFile.h"
#include "common/Win1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace kordavo {

QString GetPrivateProfileString(const QString &section, const QString &key, const QString &def, const QString &path,
                                int bufferSize)
{
    const auto lines = readTextLines(path);
    if (!lines)
        return def;
    return ProfileStringFromLines(section, key, def, *lines, bufferSize);
}

QString ProfileStringFromLines(const QString &section, const QString &key, const QString &def, const QStringList &lines,
                               int bufferSize)
{
    // Lines are trimmed before matching, so indented keys and section headers still count. A ";"
    // line is treated as a comment only inside the matched section.
    bool inSection = false;
    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        if (line.startsWith(u'[')) {
            if (inSection)
                break; // the first section of that name is the one read
            const qsizetype close = line.indexOf(u']');
            // A header without "]" takes the rest of the line as its name.
            const QString name = (close < 0 ? line.mid(1) : line.mid(1, close - 1)).trimmed();
            inSection = name.compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!inSection || line.startsWith(u';'))
            continue;
        // Only the first "=" splits, so a value may itself contain "=". Example: " datum = März
        // 2024 " under key "Datum" gives "März 2024".
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0 || line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) != 0)
            continue;
        QString value = line.mid(eq + 1).trimmed();
        // Quotes are removed only when both ends carry the same quote character, so a lone quote
        // stays part of the value.
        if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
            value = value.mid(1, value.size() - 2);
        // A bufferSize of 255 returns at most 254 characters. A bufferSize of 1 or less returns an
        // empty text rather than def.
        return value.left(std::max(0, bufferSize - 1));
    }
    return def;
}

MonthTableHeader ReadMonthTableHeader(const QString &path)
{
    // An unreadable file reads as no lines, so every header field comes back empty.
    return ReadMonthTableHeader(readTextLines(path).value_or(QStringList()));
}

MonthTableHeader ReadMonthTableHeader(const QStringList &lines)
{
    const QString section = QStringLiteral("Personendaten");
    MonthTableHeader h;
    for (const ReadingSlot s : kAllSlots)
        h.slotKeys[static_cast<size_t>(slotIndex(s))] = ProfileStringFromLines(section, slotHeaderKey(s), {}, lines);
    h.datum = ProfileStringFromLines(section, QStringLiteral("Datum"), {}, lines);
    h.userName = ProfileStringFromLines(section, QStringLiteral("BenutzerName"), {}, lines);
    return h;
}

void ApplySlotKeys(const MonthTableHeader &header, SlotFlags &flags)
{
    for (size_t i = 0; i < flags.size(); ++i) {
        const QString &v = header.slotKeys[i];
        if (v.contains(u'1'))
            flags[i] = true;
        if (v.contains(u'0'))
            flags[i] = false;
    }
}

std::optional<QStringList> ReadReadingLines(const QString &path)
{
    // Keeps "cannot be opened" (nullopt) apart from "no reading lines" (an empty list).
    const auto lines = readTextLines(path);
    if (!lines)
        return std::nullopt;
    return ReadingLinesOf(*lines);
}

QStringList ReadingLinesOf(const QStringList &lines)
{
    QStringList out;
    for (const QString &line : lines) {
        if (isReadingLine(line))
            out.append(line);
    }
    return out;
}

bool IsAcceptableUserName(const QString &userName)
{
    return SafeUserNameForPath(userName) == userName && CharactersOutsideCodePage(userName).isEmpty();
}

QString CharactersOutsideCodePage(const QString &name)
{
    QString out;
    for (qsizetype i = 0; i < name.size(); ++i) {
        QString c(name.at(i));
        // A surrogate pair is taken as one character and always counts as outside the single-byte
        // Windows-1252 code page. Repeated characters are listed once, because of the check
        // against out.
        if (name.at(i).isHighSurrogate() && i + 1 < name.size() && name.at(i + 1).isLowSurrogate())
            c += name.at(++i);
        if ((c.size() > 1 || !isWin1252Representable(c.front())) && !out.contains(c))
            out += c;
    }
    return out;
}

QString TableUserName(const QString &path, const QString &headerUserName, const QString &dataFolder)
{
    // The greedy first group lets the name itself hold underscores: "x_y_03_2024.tab" gives the
    // name "x_y".
    static const QRegularExpression canonicalName(QStringLiteral("^(.*)_(\\d\\d)_(\\d{4})\\.tab$"),
                                                  QRegularExpression::CaseInsensitiveOption);
    const QFileInfo file(path);
    const QRegularExpressionMatch m = canonicalName.match(file.fileName());
    if (!m.hasMatch())
        return headerUserName;
    const QString nameInFile = m.captured(1);
    const QString year = m.captured(3);
    // Names that differ in case only are one name, as the paths compare.
    if (nameInFile.compare(SafeUserNameForPath(headerUserName), Qt::CaseInsensitive) == 0)
        return headerUserName;
    const bool filedInDataFolder =
        !dataFolder.isEmpty()
        && QDir::cleanPath(file.absolutePath()) == QDir::cleanPath(QFileInfo(dataFolder + year).absoluteFilePath());
    // This is true when the header holds what the file name's user name becomes after a round trip
    // through Windows-1252.
    const bool lossyCopy = fromWin1252(toWin1252(nameInFile)) == headerUserName;
    return filedInDataFolder || lossyCopy ? nameInFile : headerUserName;
}

QString MonthTablePath(const QString &dataFolder, const QString &userName, const QString &month, const QString &year)
{
    // The month and year go into the path unchecked. Callers use IsMonthForPath and IsYearForPath
    // to keep ".." and separators out.
    return dataFolder + year + QDir::separator() + SafeUserNameForPath(userName) + u'_' + month + u'_' + year
           + QStringLiteral(".tab");
}

QString RemarksPathFor(const QString &tablePath)
{
    // ".TAB" is replaced as well, while a path with any other ending simply gets ".txt" appended.
    if (tablePath.endsWith(QStringLiteral(".tab"), Qt::CaseInsensitive))
        return tablePath.left(tablePath.size() - 4) + QStringLiteral(".txt");
    return tablePath + QStringLiteral(".txt");
}

namespace {

// Only '0' to '9' count, unlike QChar::isDigit, which also accepts digits of other scripts that
// toInt could read.
bool asciiDigits(const QString &text, qsizetype count)
{
    return text.size() == count
           && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

bool IsMonthForPath(const QString &month)
{
    // "00" and "13" have two digits but are refused by the range check.
    return asciiDigits(month, 2) && month.toInt() >= 1 && month.toInt() <= 12;
}

bool IsYearForPath(const QString &year)
{
    return asciiDigits(year, 4);
}

QString TableDateRefusalText(const QString &path, const QString &line)
{
    return QStringLiteral("Die Tabelle ") + path
           + QStringLiteral(" wird nicht geöffnet: Ihre letzte Messwertzeile hat kein gültiges Datum "
                            "(Monat 01 bis 12, Jahr mit vier Ziffern):\n")
           + line;
}

QString TableReadErrorText(const QString &path)
{
    return QStringLiteral("Fehler beim Lesen der Datei: ") + path;
}

QString RemarksText(const QStringList &fileLines)
{
    return fileLines.join(u'\n');
}

QByteArray RemarksFileBytes(const QString &text)
{
    // Every LF of the text ends a line, so the file reads back as the same
    // text: an empty last line and a CR at the end of a line survive.
    if (text.isEmpty())
        return {};
    // Splitting an empty text would yield one empty line, which is why an empty text is handled
    // before this and gives zero bytes.
    return encodeCrLfLines(text.split(u'\n'));
}

bool WriteRemarksFile(const QString &path, const QString &text, QString *error)
{
    return writeFileAtomic(path, RemarksFileBytes(text), error);
}

QByteArray MonthTableBytes(const QString &userName, const QString &monthName, const QString &year,
                           const SlotFlags &flags, const QStringList &lines)
{
    QStringList out;
    // Example header: "BenutzerName=" + user, "Datum=März 2024", then "1M=1" to "4M=0" from the
    // flags. An empty line separates the header from the reading lines.
    out << QStringLiteral("[Personendaten]") << QStringLiteral("BenutzerName=") + userName
        << QStringLiteral("Datum=") + monthName + u' ' + year;
    for (const ReadingSlot s : kAllSlots)
        out << slotHeaderKey(s)
                   + (flags[static_cast<size_t>(slotIndex(s))] ? QStringLiteral("=1") : QStringLiteral("=0"));
    out << QString();
    for (const QString &line : lines)
        out << JoinDisplay(line);
    return encodeCrLfLines(out);
}

bool WriteMonthTable(const QString &path, const QString &userName, const QString &monthName, const QString &year,
                     const SlotFlags &flags, const QStringList &lines)
{
    return writeFileAtomic(path, MonthTableBytes(userName, monthName, year, flags, lines));
}

Outcome EnsureYearFolder(const QString &folder, const QString &yearForMessage)
{
    // An existing folder succeeds without calling mkpath. A default Outcome stands for success.
    if (QDir(folder).exists() || QDir().mkpath(folder))
        return {};
    return Outcome::failure(QStringLiteral("Ordner \"") + QuotedForMessage(yearForMessage)
                                + QStringLiteral("\" konnte nicht erstellt werden! "),
                            MsgType::Plain);
}

} // namespace kordavo
