/*
 * Reads a CSV file of blood-pressure readings into CsvReading rows. ReadReadingsCsvFile bounds the
 * file size, and ReadReadingsCsv decodes the bytes and tries semicolon, tab and comma in turn
 * until a header among the first records names a date and both pressures. It then requires a pulse
 * column and passes each non-empty record after the header through readRow. readRow picks cells by
 * the HeaderMap positions, parses date and time (moving a time given with a zone to local time),
 * the three values, the weight and the slot, and records in row.read which parts parsed and in
 * row.reason the first fault. The text accessors show the parsed value for a read part and the
 * quoted raw cell otherwise.
 */
#include "csv/CsvReadings.h"

#include "common/Dialogs.h"
#include "data/MonthTable.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QTimeZone>
#include <algorithm>
#include <array>
#include <utility>

namespace kordavo {

namespace {

// --- Header ---------------------------------------------------------------

bool isUnitWord(const QString &word)
{
    // Units dropped from the end of a header; "1" and "s" cover "1/min" and "s/min" once "/" has
    // become a blank, so "Puls 1/min" gives "puls 1 min", then "puls".
    static const QStringList units = {QStringLiteral("mmhg"), QStringLiteral("bpm"), QStringLiteral("kg"),
                                      QStringLiteral("min"),  QStringLiteral("1"),   QStringLiteral("s")};
    return units.contains(word);
}

QString headerKey(const QString &text)
{
    // A byte-order mark left on the first header cell is dropped after lowercasing.
    QString s = text.trimmed().toLower();
    if (s.startsWith(QChar(0xFEFF)))
        s.remove(0, 1);
    // A unit in brackets at the end: "sys (mmhg)", "weight [kg]".
    if (s.endsWith(u')') || s.endsWith(u']')) {
        // Only cut when the opening bracket comes after the first character, so a header that is
        // all bracket, such as "(kg)", or one without an opening bracket, keeps its text.
        const qsizetype open = s.lastIndexOf(s.endsWith(u')') ? u'(' : u'[');
        if (open > 0)
            s.truncate(open);
    }
    // Punctuation becomes blanks, so "Datum/Uhrzeit", "date_time" and "Messzeit:" give the keys
    // "datum uhrzeit", "date time" and "messzeit".
    for (QChar &c : s) {
        if (c == u'_' || c == u'-' || c == u'.' || c == u'/' || c == u'\\' || c == u':')
            c = u' ';
    }
    QStringList words = s.simplified().split(u' ', Qt::SkipEmptyParts);
    // Unit words are stripped only while another word remains, so "Gewicht kg" gives "gewicht" but
    // a header of just "kg" stays "kg" and matches no column.
    while (words.size() > 1 && isUnitWord(words.last()))
        words.removeLast();
    return words.join(u' ');
}

CsvColumn columnOfKey(const QString &key)
{
    using C = CsvColumn;
    // Keys are in the form headerKey gives: lowercase, single blanks, no trailing units; "&" is
    // not turned into a blank, hence "date & time".
    static const QHash<QString, C> names = {
        {QStringLiteral("datum"), C::Date},
        {QStringLiteral("date"), C::Date},
        {QStringLiteral("messdatum"), C::Date},
        {QStringLiteral("measurement date"), C::Date},
        {QStringLiteral("uhrzeit"), C::Time},
        {QStringLiteral("zeit"), C::Time},
        {QStringLiteral("time"), C::Time},
        {QStringLiteral("messzeit"), C::Time},
        {QStringLiteral("measurement time"), C::Time},
        {QStringLiteral("datum uhrzeit"), C::DateTime},
        {QStringLiteral("datum und uhrzeit"), C::DateTime},
        {QStringLiteral("datum zeit"), C::DateTime},
        {QStringLiteral("date time"), C::DateTime},
        {QStringLiteral("datetime"), C::DateTime},
        {QStringLiteral("date and time"), C::DateTime},
        {QStringLiteral("date & time"), C::DateTime},
        {QStringLiteral("zeitpunkt"), C::DateTime},
        {QStringLiteral("messzeitpunkt"), C::DateTime},
        {QStringLiteral("timestamp"), C::DateTime},
        {QStringLiteral("zeitstempel"), C::DateTime},
        {QStringLiteral("systolisch"), C::Systolic},
        {QStringLiteral("systole"), C::Systolic},
        {QStringLiteral("systolic"), C::Systolic},
        {QStringLiteral("sys"), C::Systolic},
        {QStringLiteral("systolischer blutdruck"), C::Systolic},
        {QStringLiteral("systolic pressure"), C::Systolic},
        {QStringLiteral("diastolisch"), C::Diastolic},
        {QStringLiteral("diastole"), C::Diastolic},
        {QStringLiteral("diastolic"), C::Diastolic},
        {QStringLiteral("dia"), C::Diastolic},
        {QStringLiteral("diastolischer blutdruck"), C::Diastolic},
        {QStringLiteral("diastolic pressure"), C::Diastolic},
        {QStringLiteral("puls"), C::Pulse},
        {QStringLiteral("pulse"), C::Pulse},
        {QStringLiteral("heart rate"), C::Pulse},
        {QStringLiteral("heartrate"), C::Pulse},
        {QStringLiteral("pulse rate"), C::Pulse},
        {QStringLiteral("pulsfrequenz"), C::Pulse},
        {QStringLiteral("herzfrequenz"), C::Pulse},
        {QStringLiteral("hr"), C::Pulse},
        {QStringLiteral("gewicht"), C::Weight},
        {QStringLiteral("weight"), C::Weight},
        {QStringLiteral("körpergewicht"), C::Weight},
        {QStringLiteral("body weight"), C::Weight},
        {QStringLiteral("messung"), C::Slot},
    };
    return names.value(key, C::None);
}

// The array below is indexed by the CsvColumn value, None included (mapHeader takes a reference to
// None's entry), so this must stay above the value of every enumerator.
constexpr int kColumnKinds = 9;

// Where each kind of column stands in the header (-1: not there).
struct HeaderMap {
    std::array<qsizetype, kColumnKinds> at{};
    // Header cells that map to no column or repeat a kind, trimmed, for reporting to the user.
    QStringList ignored;
    HeaderMap() { at.fill(-1); }
    qsizetype of(CsvColumn c) const { return at[static_cast<size_t>(c)]; }
    bool hasDate() const { return of(CsvColumn::Date) >= 0 || of(CsvColumn::DateTime) >= 0; }
    // A header names a date and both pressures; the rest is checked once it
    // has been found.
    bool isHeader() const { return hasDate() && of(CsvColumn::Systolic) >= 0 && of(CsvColumn::Diastolic) >= 0; }
};

HeaderMap mapHeader(const QStringList &fields)
{
    HeaderMap map;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const CsvColumn c = columnOfKey(headerKey(fields.at(i)));
        // A reference is taken even for None, but it is only written for a known kind not yet
        // found.
        qsizetype &slot = map.at[static_cast<size_t>(c)];
        // The first column of a kind wins; blank header cells are not listed as ignored.
        if (c == CsvColumn::None || slot >= 0) {
            // Unknown, or a second column of a kind already found.
            if (!fields.at(i).trimmed().isEmpty())
                map.ignored << fields.at(i).trimmed();
            continue;
        }
        slot = i;
    }
    return map;
}

// --- Cells ----------------------------------------------------------------

// A small scanner over a cell's text.
class Scan
{
public:
    // The scanner keeps only a reference, so the text must outlive it; the callers scan a local
    // trimmed copy.
    explicit Scan(const QString &text) : m_s(text) {}
    bool atEnd() const { return m_i >= m_s.size(); }
    // A null QChar at the end makes every character comparison fail without extra checks.
    QChar peek() const { return atEnd() ? QChar() : m_s.at(m_i); }
    qsizetype pos() const { return m_i; }
    void setPos(qsizetype i) { m_i = i; }
    bool take(QChar c)
    {
        if (peek() != c)
            return false;
        ++m_i;
        return true;
    }
    // Between min and max ASCII digits.
    bool digits(int min, int max, int &value, int *count = nullptr)
    {
        // The position advances over the digits read even when fewer than min were found; at most
        // max digits are consumed, so callers follow with moreDigits to reject a longer run, e.g.
        // "123" read with max 2 gives 12 with a digit left.
        int n = 0;
        int v = 0;
        while (n < max && !atEnd() && peek() >= u'0' && peek() <= u'9') {
            v = v * 10 + (peek().unicode() - u'0');
            ++m_i;
            ++n;
        }
        if (count)
            *count = n;
        value = v;
        return n >= min;
    }
    bool moreDigits() const { return !atEnd() && peek() >= u'0' && peek() <= u'9'; }
    void blanks()
    {
        // Non-breaking spaces count as blanks too.
        while (!atEnd() && (peek() == u' ' || peek() == u'\t' || peek() == QChar(0xA0)))
            ++m_i;
    }
    QString rest() const { return m_s.mid(m_i); }
    const QString &text() const { return m_s; }

private:
    const QString &m_s;
    qsizetype m_i = 0;
};

// "AM", "PM", "a.m.", "p.m." (any case); nullopt when none follows.
std::optional<bool> takeMeridiem(Scan &scan)
{
    if (scan.atEnd())
        return std::nullopt;
    const QStringView rest = QStringView(scan.text()).mid(scan.pos());
    // Matched case-insensitively at the current position; on a match the scanner moves past the
    // word.
    for (const auto &[word, pm] :
         {std::pair{u"a.m.", false}, std::pair{u"p.m.", true}, std::pair{u"am", false}, std::pair{u"pm", true}}) {
        const QStringView w(word);
        if (rest.startsWith(w, Qt::CaseInsensitive)) {
            scan.setPos(scan.pos() + w.size());
            return pm;
        }
    }
    return std::nullopt;
}

std::optional<CsvTime> scanTime(Scan &scan)
{
    int h = 0;
    int m = 0;
    int sec = 0;
    // Hour of one or two digits, ":" or "." as separator and exactly two minute digits: "7:30" and
    // "07.30" pass, "7:3" and "07:300" fail.
    if (!scan.digits(1, 2, h) || (!scan.take(u':') && !scan.take(u'.')) || !scan.digits(2, 2, m) || scan.moreDigits())
        return std::nullopt;
    // Seconds are optional and checked, then dropped; a fraction of seconds needs at least one
    // digit and any digits past nine are skipped.
    if (scan.take(u':')) {
        if (!scan.digits(2, 2, sec) || sec > 59)
            return std::nullopt;
        if (scan.take(u'.') || scan.take(u',')) {
            int fraction = 0;
            if (!scan.digits(1, 9, fraction))
                return std::nullopt;
            while (scan.moreDigits())
                scan.take(scan.peek());
        }
    }
    scan.blanks();
    const std::optional<bool> pm = takeMeridiem(scan);
    // The minute range is checked only after the meridiem has been taken.
    if (m > 59)
        return std::nullopt;
    if (pm) {
        if (h < 1 || h > 12)
            return std::nullopt;
        // Twelve-hour clock: 12 AM gives 0, 12 PM gives 12, 1 PM gives 1 + 12 = 13; an hour
        // outside 1 to 12 with AM/PM is refused.
        h = h % 12 + (*pm ? 12 : 0);
    } else if (h > 24 || (h == 24 && (m > 0 || sec > 0))) {
        return std::nullopt;
    }
    CsvTime time;
    time.minutes = h * 60 + m;
    scan.blanks();
    // "Z" means UTC; otherwise a sign, two hour digits, an optional colon and two minute digits
    // unless the text ends there: "+01", "+0100" and "+01:00" all give 3600 seconds.
    if (scan.take(u'Z') || scan.take(u'z')) {
        time.utcOffsetSeconds = 0;
    } else if (scan.peek() == u'+' || scan.peek() == u'-') {
        const int sign = scan.peek() == u'-' ? -1 : 1;
        scan.take(scan.peek());
        int oh = 0;
        int om = 0;
        if (!scan.digits(2, 2, oh))
            return std::nullopt;
        scan.take(u':');
        if (!scan.atEnd() && !scan.digits(2, 2, om))
            return std::nullopt;
        // Offsets above 14 hours or with minutes above 59 are refused.
        if (oh > 14 || om > 59)
            return std::nullopt;
        // "-05:30" gives -1 * (5 * 3600 + 30 * 60) = -19800 seconds.
        time.utcOffsetSeconds = sign * (oh * 3600 + om * 60);
    }
    scan.blanks();
    // Anything left over, even a word after the time, makes the whole time unreadable.
    if (!scan.atEnd())
        return std::nullopt;
    return time;
}

bool scanDate(Scan &scan, CsvDateTime &out)
{
    const qsizetype start = scan.pos();
    int a = 0;
    int b = 0;
    int c = 0;
    int count = 0;
    // Year first: JJJJ-MM-TT or JJJJ/MM/TT.
    if (scan.digits(4, 4, a, &count) && !scan.moreDigits()) {
        const QChar sep = scan.peek();
        if ((sep == u'-' || sep == u'/') && scan.take(sep) && scan.digits(1, 2, b) && scan.take(sep)
            && scan.digits(1, 2, c) && !scan.moreDigits()) {
            out.year = a;
            out.month = b;
            out.day = c;
            return true;
        }
        return false;
    }
    scan.setPos(start);
    // The day-first and month-first forms need a four-digit year; two-digit years are refused.
    if (!scan.digits(1, 2, a) || scan.moreDigits())
        return false;
    const QChar sep = scan.peek();
    if ((sep != u'.' && sep != u'/') || !scan.take(sep) || !scan.digits(1, 2, b) || !scan.take(sep)
        || !scan.digits(4, 4, c) || scan.moreDigits())
        return false;
    out.year = c;
    // TT.MM.JJJJ in the German way, M/D/YYYY in the American one.
    out.day = sep == u'.' ? a : b;
    out.month = sep == u'.' ? b : a;
    return true;
}

// A whole number with a unit that the column allows behind it ("135 mmHg",
// "72 bpm"); a zero fraction ("135.0") is allowed. nullopt when the cell
// holds something else.
std::optional<int> wholeValue(const QString &cell, const QStringList &units)
{
    const QString text = cell.trimmed();
    Scan scan(text);
    int value = 0;
    // Up to six digits; a fraction must be all zeros ("135.0", "135,00"), so "135.5" is refused.
    // The unit may follow with or without blanks and is compared lowercased.
    if (!scan.digits(1, 6, value) || scan.moreDigits())
        return std::nullopt;
    if (scan.take(u'.') || scan.take(u',')) {
        int zero = 0;
        int count = 0;
        if (!scan.digits(1, 3, zero, &count) || zero != 0 || scan.moreDigits())
            return std::nullopt;
    }
    scan.blanks();
    const QString unit = scan.rest().trimmed().toLower();
    if (!unit.isEmpty() && !units.contains(unit))
        return std::nullopt;
    return value;
}

// A weight in kilograms ("80,5 kg", "80.5", "72") as a table line holds it:
// whole kilograms, a comma and the decimals as written, "0" for none.
std::optional<QString> weightValue(const QString &cell, double *kilograms = nullptr)
{
    const QString text = cell.trimmed();
    // An empty weight cell is no weight, held as "0".
    if (text.isEmpty())
        return QStringLiteral("0");
    Scan scan(text);
    int whole = 0;
    // Up to four whole digits and up to three decimals.
    if (!scan.digits(1, 4, whole) || scan.moreDigits())
        return std::nullopt;
    QString decimals;
    if (scan.take(u'.') || scan.take(u',')) {
        int fraction = 0;
        int count = 0;
        const qsizetype at = scan.pos();
        if (!scan.digits(1, 3, fraction, &count) || scan.moreDigits())
            return std::nullopt;
        // The decimals are kept as written, trailing zeros included: "80.50" keeps "50".
        decimals = text.mid(at, count);
    }
    scan.blanks();
    const QString unit = scan.rest().trimmed().toLower();
    if (!unit.isEmpty() && unit != QStringLiteral("kg"))
        return std::nullopt;
    // A weight that is all zeros ("0,0") also becomes "0", and kilograms is then left untouched.
    bool allZero = whole == 0;
    for (const QChar c : decimals)
        allZero = allZero && c == u'0';
    if (allZero)
        return QStringLiteral("0");
    if (kilograms) {
        double fraction = 0;
        // Built from the last decimal to the first so each digit is divided down once: "505" gives
        // 0.5, then 0.05, then 0.505.
        for (qsizetype i = decimals.size() - 1; i >= 0; --i)
            fraction = (fraction + (decimals.at(i).unicode() - u'0')) / 10;
        *kilograms = whole + fraction;
    }
    // A cell already in the tables' form, such as "80,5", is returned unchanged; otherwise it is
    // rebuilt, so "80.5 kg" and "080,5" both give "80,5".
    const bool asTablesHoldIt = unit.isEmpty() && text.front() != u'0' && !text.contains(u'.') && !text.contains(u' ');
    if (asTablesHoldIt)
        return text;
    return QString::number(whole) + (decimals.isEmpty() ? QString() : u',' + decimals);
}

std::optional<ReadingSlot> slotOfWord(const QString &cell)
{
    QString word = cell.trimmed();
    // Blanks are removed so the caption form "Messung 2" matches the word "Messung2".
    if (word.contains(u' '))
        word.remove(u' ');
    static const std::array<QString, 4> words = {CsvSlotWord(ReadingSlot::Morgens), CsvSlotWord(ReadingSlot::Messung2),
                                                 CsvSlotWord(ReadingSlot::Messung3), CsvSlotWord(ReadingSlot::Abends)};
    for (const ReadingSlot s : kAllSlots) {
        const QString &w = words[static_cast<size_t>(slotIndex(s))];
        // The exact comparison is tried before the case-insensitive one.
        if (word == w || word.compare(w, Qt::CaseInsensitive) == 0)
            return s;
    }
    return std::nullopt;
}

QString quoted(const QString &text)
{
    return u'"' + QuotedForMessage(text) + u'"';
}

const QStringList kPressureUnits = {QStringLiteral("mmhg"), QStringLiteral("mm hg")};
const QStringList kPulseUnits = {QStringLiteral("bpm"), QStringLiteral("/min"), QStringLiteral("1/min"),
                                 QStringLiteral("s/min"), QStringLiteral("schläge/min")};

// Reads one value column; false (with the row's reason) when it cannot be
// taken. A number out of range is read all the same.
bool readValue(CsvReading &row, const QString &cellText, const QString &name, const QStringList &units, unsigned part,
               int &value)
{
    // An empty cell is reported as missing rather than as no number.
    if (cellText.isEmpty()) {
        row.reason = name + QStringLiteral(" fehlt");
        return false;
    }
    const std::optional<int> v = wholeValue(cellText, units);
    if (!v) {
        row.reason = name + u' ' + quoted(cellText) + QStringLiteral(" ist keine Zahl");
        return false;
    }
    // Value and read flag are set before the range check, so an out-of-range number still shows as
    // a number in the preview while the row carries the reason.
    value = *v;
    row.read |= part;
    // Only an upper bound is checked, since wholeValue accepts no sign.
    if (*v > 280) {
        row.reason = name + u' ' + QString::number(*v) + QStringLiteral(" liegt außerhalb von 0 bis 280");
        return false;
    }
    return true;
}

// Date and time of the row, moved to the local time when the file gives
// them with a time zone.
void readWhen(CsvReading &row)
{
    const QString &dateText = row.dateCell;
    const QString &timeText = row.timeCell;
    if (dateText.isEmpty()) {
        row.reason = QStringLiteral("Datum fehlt");
        return;
    }
    const std::optional<CsvDateTime> when = ParseCsvDateTime(dateText);
    if (!when) {
        row.reason = QStringLiteral("Datum ") + quoted(dateText) + QStringLiteral(" ist nicht lesbar");
        return;
    }
    std::optional<CsvTime> time = when->time;
    // A separate time cell overrides any time written in the date cell.
    if (!timeText.isEmpty()) {
        time = ParseCsvTime(timeText);
        if (!time) {
            row.reason = QStringLiteral("Uhrzeit ") + quoted(timeText) + QStringLiteral(" ist nicht lesbar");
            return;
        }
    }
    // The year range is checked on the parsed numbers before a QDate is built.
    if (when->year < 1900 || when->year > 9999) {
        row.reason = QStringLiteral("Datum ") + quoted(dateText) + QStringLiteral(" liegt außerhalb von 1900 bis 9999");
        return;
    }
    QDate date(when->year, when->month, when->day);
    if (!date.isValid()) {
        row.reason = QStringLiteral("Datum ") + quoted(dateText) + QStringLiteral(" gibt es nicht");
        return;
    }
    int year = when->year;
    int month = when->month;
    int day = when->day;
    // Without a time the date is still stored and marked read, so the preview shows it, but the
    // row is incomplete with "Uhrzeit fehlt".
    if (!time) {
        row.date = date;
        row.year = year;
        row.month = month;
        row.day = day;
        row.read |= CsvReading::DatePart;
        row.reason = QStringLiteral("Uhrzeit fehlt");
        return;
    }
    int minutes = time->minutes;
    // Only a time given with an offset is moved, and not 24:00, which QTime cannot hold; on a
    // system at UTC+1, "2024-03-05T23:30Z" becomes 06.03.2024 00:30, so a reading can move to
    // another day or month.
    if (time->utcOffsetSeconds && minutes < 1440) {
        const QDateTime there(date, QTime(minutes / 60, minutes % 60), QTimeZone(*time->utcOffsetSeconds));
        const QDateTime here = there.toLocalTime();
        date = here.date();
        date.getDate(&year, &month, &day);
        minutes = here.time().hour() * 60 + here.time().minute();
    }
    row.date = date;
    row.minutes = minutes;
    row.read |= CsvReading::DatePart | CsvReading::TimePart;
    // The move to local time can push the year out of range; date and minutes are kept for
    // display, but year, month and day stay unset.
    if (year < 1900 || year > 9999) {
        row.reason =
            QStringLiteral("Datum ") + CsvDateText(date) + QStringLiteral(" liegt außerhalb von 1900 bis 9999");
        return;
    }
    row.year = year;
    row.month = month;
    row.day = day;
}

// The cell without blanks at either end; a cell without them is shared,
// not copied.
QString cellOf(const QStringList &fields, qsizetype at)
{
    if (at < 0 || at >= fields.size())
        return {};
    const QString &cell = fields.at(at);
    // A cell without surrounding white space is returned as is; trimmed() is called only when
    // needed.
    if (cell.isEmpty() || (!cell.front().isSpace() && !cell.back().isSpace()))
        return cell;
    return cell.trimmed();
}

CsvReading readRow(const CsvRecord &record, const HeaderMap &map)
{
    using C = CsvColumn;
    CsvReading row;
    row.line = record.line;
    const QStringList &f = record.fields;
    // A date-time column is read when there is one; a time column beside it
    // gives the time.
    const qsizetype dateAt = map.of(C::DateTime) >= 0 ? map.of(C::DateTime) : map.of(C::Date);
    row.dateCell = cellOf(f, dateAt);
    row.timeCell = cellOf(f, map.of(C::Time));
    row.systolicCell = cellOf(f, map.of(C::Systolic));
    row.diastolicCell = cellOf(f, map.of(C::Diastolic));
    row.pulseCell = cellOf(f, map.of(C::Pulse));
    row.weightCell = cellOf(f, map.of(C::Weight));
    row.slotCell = cellOf(f, map.of(C::Slot));
    readWhen(row);

    // Every part is read; the first fault is the reason.
    QString reason = row.reason;
    // The reason is cleared before each value so its own fault can be told apart; only the first
    // fault is kept, after any from the date and time.
    auto value = [&](const QString &text, const QString &name, const QStringList &units, unsigned part, int &target) {
        row.reason.clear();
        if (!readValue(row, text, name, units, part, target) && reason.isEmpty())
            reason = row.reason;
    };
    value(row.systolicCell, QStringLiteral("Systolisch"), kPressureUnits, CsvReading::SystolicPart, row.systolic);
    value(row.diastolicCell, QStringLiteral("Diastolisch"), kPressureUnits, CsvReading::DiastolicPart, row.diastolic);
    value(row.pulseCell, QStringLiteral("Puls"), kPulseUnits, CsvReading::PulsePart, row.pulse);
    row.reason = reason;

    // The weight is parsed whatever came before; a bad weight becomes the reason only when there
    // is no earlier fault.
    if (const std::optional<QString> w = weightValue(row.weightCell, &row.kilograms)) {
        row.weight = *w;
        row.read |= CsvReading::WeightPart;
    } else if (row.reason.isEmpty()) {
        row.reason = QStringLiteral("Gewicht ") + quoted(row.weightCell) + QStringLiteral(" ist keine Zahl in kg");
    }
    // An empty slot cell leaves slot unset, so the import chooses the nearest free slot itself.
    if (!row.slotCell.isEmpty()) {
        row.slot = slotOfWord(row.slotCell);
        if (!row.slot && row.reason.isEmpty())
            row.reason = QStringLiteral("Messung ") + quoted(row.slotCell)
                         + QStringLiteral(" ist keine von Morgens, Messung2, Messung3 und Abends");
    }
    return row;
}

bool emptyRecord(const CsvRecord &record)
{
    // A record of only blanks or delimiters counts as empty and is skipped.
    for (const QString &field : record.fields) {
        if (!field.trimmed().isEmpty())
            return false;
    }
    return true;
}

// The header with this delimiter among the first records; -1 when there is
// none. error receives the reader's message when it failed before.
qsizetype findHeader(const QString &text, QChar delimiter, HeaderMap &map, QString &error)
{
    CsvReader reader(text, delimiter);
    CsvRecord record;
    // At most kCsvHeaderSearchRecords records are tried; map is overwritten for each, so on
    // failure it holds the last record's mapping.
    for (qsizetype n = 0; n < kCsvHeaderSearchRecords && reader.next(record); ++n) {
        map = mapHeader(record.fields);
        if (map.isHeader())
            return record.line;
    }
    // Set only when no header was found with this delimiter.
    error = reader.error();
    return -1;
}

} // namespace

QString CsvReading::dateText() const
{
    return read & DatePart ? CsvDateText(date) : QuotedForMessage(dateCell);
}

QString CsvReading::timeText() const
{
    return read & TimePart ? CsvClockText(minutes) : QuotedForMessage(timeCell);
}

QString CsvReading::systolicText() const
{
    return read & SystolicPart ? QString::number(systolic) : QuotedForMessage(systolicCell);
}

QString CsvReading::diastolicText() const
{
    return read & DiastolicPart ? QString::number(diastolic) : QuotedForMessage(diastolicCell);
}

QString CsvReading::pulseText() const
{
    return read & PulsePart ? QString::number(pulse) : QuotedForMessage(pulseCell);
}

QString CsvReading::weightText() const
{
    // A weight read as "0" is no weight and shows as an empty cell.
    if (read & WeightPart)
        return weight == QStringLiteral("0") ? QString() : weight;
    return QuotedForMessage(weightCell);
}

QString CsvReading::slotText() const
{
    return slot ? CsvSlotCaption(*slot) : QuotedForMessage(slotCell);
}

CsvColumn CsvColumnOfHeader(const QString &text)
{
    return columnOfKey(headerKey(text));
}

std::optional<CsvTime> ParseCsvTime(const QString &text)
{
    // The trimmed copy is kept in a local so the scanner's reference stays valid.
    const QString t = text.trimmed();
    Scan scan(t);
    return scanTime(scan);
}

std::optional<CsvDateTime> ParseCsvDateTime(const QString &text)
{
    const QString t = text.trimmed();
    Scan scan(t);
    CsvDateTime out;
    if (!scanDate(scan, out))
        return std::nullopt;
    if (scan.atEnd())
        return out;
    // An ISO date-time has a "T"; other forms put blanks (and maybe a comma)
    // between date and time.
    if (!scan.take(u'T') && !scan.take(u't')) {
        const qsizetype before = scan.pos();
        scan.take(u',');
        scan.blanks();
        if (scan.pos() == before)
            return std::nullopt;
    }
    out.time = scanTime(scan);
    if (!out.time)
        return std::nullopt;
    return out;
}

QString CsvClockText(int minutes)
{
    // Made by hand: the import makes two of these texts for every row.
    const int h = minutes / 60;
    const int m = minutes % 60;
    const QChar text[5] = {QChar(u'0' + h / 10 % 10), QChar(u'0' + h % 10), QChar(u':'), QChar(u'0' + m / 10),
                           QChar(u'0' + m % 10)};
    return QString(text, 5);
}

QString CsvDateText(const QDate &date)
{
    int y = 0;
    int m = 0;
    int d = 0;
    date.getDate(&y, &m, &d);
    return CsvDateText(y, m, d);
}

QString CsvDateText(int y, int m, int d)
{
    // Always ten characters: two digits of day and month and the year's last four digits.
    const QChar text[10] = {QChar(u'0' + d / 10),        QChar(u'0' + d % 10),       QChar(u'.'),
                            QChar(u'0' + m / 10),        QChar(u'0' + m % 10),       QChar(u'.'),
                            QChar(u'0' + y / 1000 % 10), QChar(u'0' + y / 100 % 10), QChar(u'0' + y / 10 % 10),
                            QChar(u'0' + y % 10)};
    return QString(text, 10);
}

QString CsvSlotCaption(ReadingSlot slot)
{
    switch (slot) {
    case ReadingSlot::Morgens: return QStringLiteral("Morgens");
    case ReadingSlot::Messung2: return QStringLiteral("Messung 2");
    case ReadingSlot::Messung3: return QStringLiteral("Messung 3");
    case ReadingSlot::Abends: return QStringLiteral("Abends");
    }
    return {};
}

QString CsvSlotWord(ReadingSlot slot)
{
    switch (slot) {
    case ReadingSlot::Morgens: return QStringLiteral("Morgens");
    case ReadingSlot::Messung2: return QStringLiteral("Messung2");
    case ReadingSlot::Messung3: return QStringLiteral("Messung3");
    case ReadingSlot::Abends: return QStringLiteral("Abends");
    }
    return {};
}

Result<CsvReadingsFile> ReadReadingsCsv(const QByteArray &bytes)
{
    CsvReadingsFile file;
    const Result<QString> decoded = DecodeCsvText(bytes, &file.encoding);
    if (!decoded.hasValue())
        return Result<CsvReadingsFile>(static_cast<const Outcome &>(decoded));
    const QString &text = decoded.value();
    if (text.trimmed().isEmpty())
        return Outcome::failure(QStringLiteral("Die Datei ist leer."));

    HeaderMap map;
    qsizetype headerLine = -1;
    QString firstError;
    // Semicolon first, then tab, then comma; the first delimiter with which a header is found is
    // used.
    for (const QChar delimiter : {QChar(u';'), QChar(u'\t'), QChar(u',')}) {
        QString error;
        headerLine = findHeader(text, delimiter, map, error);
        if (headerLine > 0) {
            file.delimiter = delimiter;
            break;
        }
        // The reader error of the first delimiter tried is the one reported.
        if (firstError.isEmpty())
            firstError = error;
    }
    if (headerLine < 0) {
        if (!firstError.isEmpty())
            return Outcome::failure(firstError);
        return Outcome::failure(
            QStringLiteral("Zeile 1 bis %1: Keine Kopfzeile gefunden. Die Datei braucht eine Zeile mit den Namen der "
                           "Spalten, zum Beispiel Datum;Uhrzeit;Systolisch;Diastolisch;Puls.")
                .arg(kCsvHeaderSearchRecords));
    }
    // The pulse column is required here although isHeader does not check it.
    if (map.of(CsvColumn::Pulse) < 0)
        return Outcome::failure(CsvLineMessage(
            headerLine, QStringLiteral("In der Kopfzeile fehlt die Spalte Puls (Puls, Pulse oder Heart rate).")));
    file.headerLine = headerLine;
    file.ignoredColumns = map.ignored;

    // Room for a row a line (a quoted line end only makes it more).
    file.rows.reserve(std::min<qsizetype>(text.count(u'\n') + text.count(u'\r') / 2 + 1, kCsvMaxRows));
    CsvReader reader(text, file.delimiter);
    CsvRecord record;
    while (reader.next(record)) {
        // The header and every record before it, and blank records, are not rows.
        if (record.line <= headerLine || emptyRecord(record))
            continue;
        // More than kCsvMaxRows rows fail the whole file; nothing is returned partly read.
        if (file.rows.size() >= kCsvMaxRows)
            return Outcome::failure(CsvLineMessage(
                record.line, QStringLiteral("Die Datei hat mehr als %1 Zeilen mit Messwerten. So viele "
                                            "übernimmt Kordavo nicht auf einmal; bitte teilen Sie die Datei auf.")
                                 .arg(QLocale(QLocale::German).toString(kCsvMaxRows))));
        file.rows.append(readRow(record, map));
    }
    // A reader failure during the rows fails the whole file too, even though rows were read.
    if (reader.failed())
        return Outcome::failure(reader.error());
    return Result<CsvReadingsFile>(std::move(file));
}

Result<CsvReadingsFile> ReadReadingsCsvFile(const QString &path)
{
    const QFileInfo info(path);
    // The size is checked before the file is opened, and again on the bytes read.
    if (info.isFile() && info.size() > kCsvMaxFileBytes)
        return Outcome::failure(QStringLiteral("Die Datei ") + path
                                + QStringLiteral(" ist größer als 64 MB und wird nicht gelesen."));
    QFile f(path);
    // A path that is not a regular file fails with the same read error as a failed open.
    if (!info.isFile() || !f.open(QIODevice::ReadOnly))
        return Outcome::failure(TableReadErrorText(path));
    // Read one byte beyond the limit: a file that grew meanwhile is still
    // refused rather than read in full.
    const QByteArray bytes = f.read(kCsvMaxFileBytes + 1);
    if (f.error() != QFileDevice::NoError)
        return Outcome::failure(TableReadErrorText(path));
    if (bytes.size() > kCsvMaxFileBytes)
        return Outcome::failure(QStringLiteral("Die Datei ") + path
                                + QStringLiteral(" ist größer als 64 MB und wird nicht gelesen."));
    return ReadReadingsCsv(bytes);
}

} // namespace kordavo
