/*
 * Turns a user's month tables into a CSV file of readings. UserMonthTables picks the tables in the
 * span. ExportRowsOf reads each table's reading lines into ExportRow values and collects a German
 * message for every line it leaves out. FormatReadingsCsv writes the header and rows in the chosen
 * format. MakeReadingsCsv runs these in that order: it warns about left-out lines, fails on an
 * unreadable table or an empty result, and sorts rows by date and slot. ExportReadingsCsv adds the
 * refusal of ".tab" targets and the atomic write.
 */
#include "csv/CsvExport.h"

#include "csv/CsvReadings.h"
#include "csv/CsvText.h"
#include "common/Dialogs.h"
#include "data/MonthTable.h"
#include "data/ReadingLine.h"
#include "common/TextFile.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <charconv>
#include <tuple>

namespace kordavo {

namespace {

// Reads a trimmed run of ASCII digits. A sign, an inner blank, any other character, or empty or
// missing text gives nullopt.
std::optional<int> naturalNumber(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    const QStringView t = QStringView(*text).trimmed();
    // Nine digits at most keep the value below 1,000,000,000, so the running sum can never
    // overflow an int.
    if (t.isEmpty() || t.size() > 9)
        return std::nullopt;
    int value = 0;
    for (const QChar c : t) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

// Writes n in decimal through to_chars; twelve chars are enough for any int, sign included.
void appendNumber(QString &text, int n)
{
    char digits[12];
    const char *end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    text.append(QLatin1StringView(digits, end - digits));
}

// Only the last two decimal digits are written, with a leading zero: 7 gives "07", and 2024 would
// give "24".
void appendTwoDigits(QString &text, int n)
{
    text.append(QChar(u'0' + n / 10 % 10));
    text.append(QChar(u'0' + n % 10));
}

// A time as typed into the entry dialog: digits with ":" or "." between.
// Nothing else goes into a spreadsheet cell, where a leading "=" would be
// taken for a formula.
bool plainTime(const QString &time)
{
    // The longest text accepted has eight characters, as in "12:30:45".
    if (time.isEmpty() || time.size() > 8)
        return false;
    for (const QChar c : time) {
        if (!((c >= u'0' && c <= u'9') || c == u':' || c == u'.'))
            return false;
    }
    return true;
}

// "70,5" as the table holds it; empty for no weight; nullopt for a text
// that is no weight.
std::optional<QString> exportWeight(const std::optional<QString> &text)
{
    // Missing text and blank text both export as an empty weight cell.
    if (!text)
        return QString();
    const QString t = text->trimmed();
    if (t.isEmpty())
        return QString();
    const qsizetype comma = t.indexOf(u',');
    const QString whole = comma < 0 ? t : t.left(comma);
    const QString decimals = comma < 0 ? QString() : t.mid(comma + 1);
    // At most four whole digits and, after a comma, one to six decimals. "70,5" passes, while
    // ",5", "70," and "12345" give nullopt. A point is no separator here, so "70.5" fails the
    // digit check below.
    if (whole.isEmpty() || whole.size() > 4 || (comma >= 0 && (decimals.isEmpty() || decimals.size() > 6)))
        return std::nullopt;
    bool zero = true;
    for (const QChar c : whole + decimals) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        zero = zero && c == u'0';
    }
    // A weight of only zeros, such as "0" or "0,00", counts as no weight. Any other weight goes
    // out as the trimmed text, unchanged.
    return zero ? QString() : t;
}

QString notExported(const QString &label, qsizetype line, const QString &why)
{
    return label + QStringLiteral(", Zeile %1: nicht exportiert, ").arg(line) + why + u'.';
}

} // namespace

QStringList UserMonthTables(const CsvExportSource &source)
{
    // Year folders are walked in name order and months 1 to 12 within each, so the list comes out
    // oldest first.
    QStringList years = QDir(source.dataFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    QStringList out;
    for (const QString &yearName : years) {
        // Only folder names of exactly four ASCII digits count as years; any other folder is
        // passed over.
        if (yearName.size() != 4
            || !std::all_of(yearName.begin(), yearName.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
            continue;
        const int year = yearName.toInt();
        for (int month = 1; month <= 12; ++month) {
            if (!source.span.contains(year, month))
                continue;
            // The month is padded to two digits for the path, so 3 becomes "03". Only table files
            // that exist are listed.
            const QString path = MonthTablePath(source.dataFolder, source.userName,
                                                QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0')), yearName);
            if (QFileInfo::exists(path))
                out << path;
        }
    }
    return out;
}

QList<ExportRow> ExportRowsOf(const QStringList &fileLines, const QString &label, QStringList &leftOut)
{
    QList<ExportRow> rows;
    rows.reserve(fileLines.size());
    // Message line numbers are one-based positions in fileLines. Lines that are no reading lines
    // are skipped without a message.
    for (qsizetype i = 0; i < fileLines.size(); ++i) {
        const QString &line = fileLines.at(i);
        if (!isReadingLine(line))
            continue;
        const qsizetype lineNo = i + 1;
        const LineParts p = SplitReadingLine(line, LineReading::Values);
        if (!p.slot) {
            leftOut << notExported(label, lineNo, QStringLiteral("weil sie keine Messung nennt"));
            continue;
        }
        ExportRow row;
        row.slot = *p.slot;
        const std::optional<int> day = naturalNumber(p.day);
        const std::optional<int> month = naturalNumber(p.month);
        const std::optional<int> year = naturalNumber(p.year);
        // The year is held to 1900 to 9999, the range of MonthSpan's defaults. QDate also rejects
        // dates such as 31.04 or 29.02 of a non-leap year.
        if (!day || !month || !year || *year < 1900 || *year > 9999 || !QDate::isValid(*year, *month, *day)) {
            leftOut << notExported(label, lineNo, QStringLiteral("weil ihr Datum keines ist"));
            continue;
        }
        row.year = *year;
        row.month = *month;
        row.day = *day;
        // Finds the first "Z" directly followed by "=", skipping a Z elsewhere on the line. It
        // takes the text after "=" up to the next blank or the line's end, so "Z=7:30 s=..."
        // yields "7:30". Without "Z=" the time stays empty, which plainTime refuses.
        qsizetype z = line.indexOf(u'Z');
        while (z >= 0 && (z + 1 >= line.size() || line.at(z + 1) != u'='))
            z = line.indexOf(u'Z', z + 1);
        if (z >= 0) {
            const qsizetype blank = line.indexOf(u' ', z + 2);
            row.time = line.mid(z + 2, blank < 0 ? -1 : blank - z - 2);
        }
        if (!plainTime(row.time)) {
            leftOut << notExported(label, lineNo,
                                   QStringLiteral("weil ihre Uhrzeit \"") + QuotedForMessage(row.time)
                                       + QStringLiteral("\" keine ist"));
            continue;
        }
        const std::optional<int> s = naturalNumber(p.systolic);
        const std::optional<int> d = naturalNumber(p.diastolic);
        const std::optional<int> pu = naturalNumber(p.pulse);
        const std::optional<QString> weight = exportWeight(p.weight);
        // Each row is checked whole before it is appended, so a bad value leaves out the whole
        // line and no partial row reaches the list.
        if (!s || !d || !pu || !weight) {
            leftOut << notExported(label, lineNo, QStringLiteral("weil einer ihrer Werte keine Zahl ist"));
            continue;
        }
        row.systolic = *s;
        row.diastolic = *d;
        row.pulse = *pu;
        row.weight = *weight;
        rows << row;
    }
    return rows;
}

QByteArray FormatReadingsCsv(const QList<ExportRow> &rows, CsvFormat format)
{
    // The whole file is built as one QString and converted to UTF-8 once at the end.
    const bool german = format == CsvFormat::German;
    const QChar delimiter = german ? u';' : u',';
    QString text;
    // Reserves about 48 characters per record, header included.
    text.reserve((rows.size() + 1) * 48);
    text += CsvRecordText({QStringLiteral("Datum"), QStringLiteral("Uhrzeit"), QStringLiteral("Messung"),
                           QStringLiteral("Systolisch"), QStringLiteral("Diastolisch"), QStringLiteral("Puls"),
                           QStringLiteral("Gewicht")},
                          delimiter);
    text += QLatin1String("\r\n");
    // Field by field into one text: dates, numbers and slot words never
    // need quotes; time and weight are quoted when they would.
    for (const ExportRow &row : rows) {
        const int y = row.year;
        const int m = row.month;
        const int d = row.day;
        if (german) {
            appendTwoDigits(text, d);
            text += u'.';
            appendTwoDigits(text, m);
            text += u'.';
            appendNumber(text, y);
        } else {
            appendNumber(text, y);
            text += u'-';
            appendTwoDigits(text, m);
            text += u'-';
            appendTwoDigits(text, d);
        }
        text += delimiter;
        text += CsvField(row.time, delimiter);
        text += delimiter;
        text += CsvSlotWord(row.slot);
        // The three values are plain integers, so they go out without quotes.
        for (const int value : {row.systolic, row.diastolic, row.pulse}) {
            text += delimiter;
            appendNumber(text, value);
        }
        text += delimiter;
        if (german) {
            text += CsvField(row.weight, delimiter);
        } else {
            // The ISO format turns the decimal comma into a point, so "70,5" becomes "70.5". Only
            // the copy is changed, and row.weight stays as it was.
            QString weight = row.weight;
            text += CsvField(weight.replace(u',', u'.'), delimiter);
        }
        text += QLatin1String("\r\n");
    }
    // Only the German format starts with the UTF-8 byte-order mark; the ISO bytes begin directly
    // with the header.
    QByteArray bytes = german ? QByteArray("\xEF\xBB\xBF") : QByteArray();
    bytes += text.toUtf8();
    return bytes;
}

Result<CsvExport> MakeReadingsCsv(const CsvExportSource &source, CsvFormat format)
{
    Outcome outcome;
    QList<ExportRow> rows;
    QStringList leftOut;
    const QStringList tables = UserMonthTables(source);
    for (const QString &path : tables) {
        // A path that is no regular file is treated like a read failure. The first failure ends
        // the export before any warning about left-out lines is told.
        const std::optional<QStringList> lines = QFileInfo(path).isFile() ? readTextLines(path) : std::nullopt;
        if (!lines)
            return Outcome::failure(TableReadErrorText(path));
        const QString label = QDir(source.dataFolder).relativeFilePath(path);
        // When the current table's lines don't fit, room is reserved as if each table still to
        // come, this one included, had as many lines. With three tables and 200 lines in the
        // first, rows gets room for 600.
        if (rows.capacity() - rows.size() < lines->size())
            rows.reserve(rows.size() + lines->size() * (tables.size() - (&path - tables.constData())));
        rows += ExportRowsOf(*lines, label, leftOut);
    }
    if (!leftOut.isEmpty()) {
        // The message names at most ten lines and counts the rest. With 13 left out it gives the
        // count line, ten named lines and "... und 3 weitere.".
        constexpr qsizetype kNamed = 10;
        QString text = leftOut.size() == 1 ? QStringLiteral("Eine Zeile wurde nicht exportiert:")
                                           : QStringLiteral("%1 Zeilen wurden nicht exportiert:").arg(leftOut.size());
        for (qsizetype i = 0; i < std::min(kNamed, leftOut.size()); ++i)
            text += u'\n' + leftOut.at(i);
        if (leftOut.size() > kNamed)
            text += QStringLiteral("\n... und %1 weitere.").arg(leftOut.size() - kNamed);
        outcome.tell(text, MsgType::Warning);
    }
    // The warning about left-out lines stays in outcome even when the export then fails for lack
    // of rows.
    if (rows.isEmpty())
        return outcome.fail(QStringLiteral("Im gewählten Zeitraum gibt es keine Messwerte von ") + source.userName
                            + u'.');
    // Oldest first; a table's own order within a reading's day and slot.
    // Tables as the entry dialog writes them are in that order already.
    const auto earlier = [](const ExportRow &a, const ExportRow &b) {
        // The key ends with the slot, not the time, so two readings of one day are ordered by
        // their slot.
        return std::tuple(a.year, a.month, a.day, slotIndex(a.slot))
               < std::tuple(b.year, b.month, b.day, slotIndex(b.slot));
    };
    // The is_sorted check skips the sort for tables that are already in order. stable_sort keeps
    // file order among rows with equal keys.
    if (!std::is_sorted(rows.begin(), rows.end(), earlier))
        std::stable_sort(rows.begin(), rows.end(), earlier);
    CsvExport out;
    out.bytes = FormatReadingsCsv(rows, format);
    out.rows = static_cast<int>(rows.size());
    // This counts every table found in the span, including tables that gave no row.
    out.tables = static_cast<int>(tables.size());
    Result<CsvExport> result(outcome);
    result.setValue(std::move(out));
    return result;
}

Result<CsvExport> ExportReadingsCsv(const QString &path, const CsvExportSource &source, CsvFormat format)
{
    // The check runs before any table is read. It ignores case, so ".TAB" is refused as well.
    if (path.endsWith(QStringLiteral(".tab"), Qt::CaseInsensitive))
        return Outcome::failure(QStringLiteral("Eine Monatstabelle (.tab) wird nie mit einer CSV-Datei "
                                               "überschrieben: ")
                                + path);
    Result<CsvExport> made = MakeReadingsCsv(source, format);
    if (!made)
        return made;
    QString error;
    // A failed write adds its error to the Result that already holds the made bytes and any
    // warning.
    if (!writeFileAtomic(path, made.value().bytes, &error))
        return made.fail(QStringLiteral("Die Datei \"") + path + QStringLiteral("\" kann nicht erstellt werden. ")
                             + error,
                         MsgType::Error);
    return made;
}

} // namespace kordavo
