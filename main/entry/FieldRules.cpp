/*
 * Holds the entry dialog's field rules as free functions over plain texts, so each takes a field's
 * text, and for month and year the reading list and a DateCheck, and returns the text that stands.
 * MonthRule and YearRule also write the mismatch flags and the last list entry's month or year
 * into the DateCheck they are given, which the mismatch messages then report. The key and
 * character filters, the time and weight steppers, the duplicate and weight checks and the slot
 * helpers share no state and can be called in any order.
 */
#include "entry/FieldRules.h"

#include "common/Convert.h"
#include "data/ReadingLine.h"

namespace kordavo {

bool KeyDownPasses(int virtualKey)
{
    return virtualKey < 10 || virtualKey == kVkLeft || virtualKey == kVkRight || virtualKey == kVkDelete;
}

bool CharacterPasses(QChar c)
{
    return (c >= u'0' && c <= u'9') || c == u'.' || c == QChar(kVkBack);
}

bool WeightCharacterPasses(QChar c)
{
    return CharacterPasses(c) || c == u',';
}

QChar WeightCharacterTyped(QChar c)
{
    return c == u'.' ? QChar(u',') : c;
}

QString DayRule(const QString &text)
{
    // An empty or overlong day becomes "1", returned unpadded; only a single character gets the
    // leading zero, so "7" gives "07".
    if (text.isEmpty() || text.size() > 3)
        return QStringLiteral("1");
    if (text.size() == 1)
        return u'0' + text;
    return text;
}

QString ValueRule(const QString &text)
{
    return text.isEmpty() ? QStringLiteral("1") : text;
}

QString WeightRule(const QString &text)
{
    return text.isEmpty() ? QStringLiteral("1") : text;
}

QString MonthRule(const QString &text, const QStringList &entryList, DateCheck &check)
{
    QString t = text;
    if (t.isEmpty() || t.size() > 3)
        t = QStringLiteral("1");
    // With an empty list nothing is compared and lastSetMonth keeps its earlier value.
    if (entryList.isEmpty()) {
        check.MonthMismatch = false;
    } else {
        const QString &last = entryList.constLast();
        const qsizetype dot = last.indexOf(u'.');
        // Without a "." in the last entry, lastSetMonth also keeps its earlier value and the typed
        // month is compared with that.
        if (dot >= 0)
            check.lastSetMonth = last.mid(dot + 1, 2);
        // The comparison uses the padded text, so a typed "3" matches a list month of "03".
        const QString padded = t.size() == 1 ? u'0' + t : t;
        check.MonthMismatch = padded != check.lastSetMonth;
    }
    if (t.size() == 1)
        t = u'0' + t;
    return t;
}

QString YearRule(const QString &text, const QStringList &entryList, DateCheck &check)
{
    QString t = text;
    if (t.isEmpty())
        t = QStringLiteral("1");
    // Every text that is not four characters long, the "1" given for an empty text included, ends
    // as "1900".
    if (t.size() != 4)
        t = QStringLiteral("1900");
    if (entryList.isEmpty()) {
        check.YearMismatch = false;
    } else {
        QString rest = entryList.constLast();
        const qsizetype dot = rest.indexOf(u'.');
        if (dot >= 0)
            rest = rest.mid(dot + 1);
        // Without a second "." the year is read from the start, as a
        // position search that finds nothing would have it.
        const qsizetype next = rest.indexOf(u'.');
        // With the entry's second "." two characters before the year, as in "03.2024", next is 2
        // and mid(3, 4) yields "2024".
        check.lastSetYear = rest.mid(next + 1, 4);
        check.YearMismatch = t != check.lastSetYear;
    }
    return t;
}

namespace {

QString mismatchMessage(const QString &what, const QString &value, const QString &beginWhat)
{
    const QString q = QStringLiteral("\"");
    const QString crlf = QStringLiteral("\r\n");
    return QStringLiteral("Überprüfen Sie bitte die ") + what + u' ' + q + value + q
           + QStringLiteral(" sie stimmt nicht ") + QStringLiteral("mit den bisherigen Eintragungen überein!") + crlf
           + QStringLiteral("Wenn Sie eine Tabelle für ") + beginWhat
           + QStringLiteral(" beginnen möchten, dann betätigen Sie den Schalter ") + crlf + q
           + QStringLiteral("OK/Grafik zeigen") + q + QStringLiteral(" und wählen den Menüpunkt ") + q
           + QStringLiteral("Tabelle|neu erstellen (neuer Monat oder Jahr)") + q + crlf
           + QStringLiteral("oder den Menüpunkt ") + q + QStringLiteral("Datei|neu erstellen (neuer Monat oder Jahr)")
           + q;
}

} // namespace

QString MonthMismatchMessage(const QString &monthText)
{
    return mismatchMessage(QStringLiteral("Monatsangabe"), monthText, QStringLiteral("einen neuen Monat"));
}

QString YearMismatchMessage(const QString &yearText)
{
    return mismatchMessage(QStringLiteral("Jahresangabe"), yearText, QStringLiteral("ein neues Jahr"));
}

std::optional<QString> DuplicateMessage(const QStringList &entryList, const QString &slotPrefix, const QString &day,
                                        const QString &month, const QString &year)
{
    const QString date = slotPrefix + day + u'.' + month + u'.' + year;
    for (const QString &entry : entryList) {
        QString plain = entry;
        // Tabs are dropped first, so a date split by tabs in the list row still matches.
        plain.remove(u'\t');
        if (plain.contains(date))
            return QStringLiteral("Ein Eintrag mit dem Datum: ") + date
                   + QStringLiteral(" existiert schon in der Liste!");
    }
    return std::nullopt;
}

bool WeightRefused(const QString &weightText, Real weightDifference)
{
    // A weight text of zero or below is never refused, whatever the difference.
    return StrToFloat(weightText) > 0 && weightDifference >= kWeightDifferenceLimit;
}

QString MeanWeightLabelText(Real meanWeight)
{
    return QStringLiteral("Monatlicher Mittelwert: ") + FormatFloat(QStringLiteral("#,##0.0"), meanWeight)
           + QStringLiteral(" Kg");
}

namespace {

struct HoursMinutes {
    int h = 0;
    int m = 0;
};

HoursMinutes splitTime(const QString &time)
{
    // A time without ":" is handled as "24:00".
    const QString t = time.contains(u':') ? time : QStringLiteral("24:00");
    const qsizetype colon = t.indexOf(u':');
    return {StrToInt(t.left(colon)), StrToInt(t.mid(colon + 1))};
}

QString joinTime(HoursMinutes t)
{
    // "24" with minutes above zero wraps to "00", so stepping up from "24:00" gives "00:10".
    if (t.h == 24 && t.m > 0)
        t.h = 0;
    auto two = [](int v) {
        const QString s = QString::number(v);
        return s.size() == 1 ? u'0' + s : s;
    };
    return two(t.h) + u':' + two(t.m);
}

} // namespace

QString TimeStepUp(const QString &time)
{
    HoursMinutes t = splitTime(time);
    t.m += 10;
    // Minutes are not rounded: "07:55" gives 65 and becomes "08:00"; "23:50" becomes "24:00"
    // because the hour stops at 24.
    if (t.m >= 60) {
        t.m = 0;
        if (t.h < 24)
            ++t.h;
    }
    return joinTime(t);
}

QString TimeStepDown(const QString &time)
{
    HoursMinutes t = splitTime(time);
    t.m -= 10;
    if (t.m < 0) {
        // Below "00:00" the time wraps to "24:00"; from "24:00" it goes to "23:50".
        if (t.h > 0) {
            --t.h;
            t.m = 50;
        } else {
            t.h = 24;
            t.m = 0;
        }
    }
    return joinTime(t);
}

std::optional<Real> WeightStep(Real weightValue, int radioIndex, bool up)
{
    // Index 0 steps by 10, index 1 by 1, and every other index by 0.1.
    const Real step = radioIndex == 0 ? 10.0L : radioIndex == 1 ? 1.0L : 0.1L;
    if (up) {
        // The bound is tested before the step, so 500 still rises to 510.
        if (weightValue <= 500)
            return weightValue + step;
        return std::nullopt;
    }
    // A weight below nothing would be handed on and saved as it stands.
    if (weightValue >= 1 && weightValue - step >= 0)
        return weightValue - step;
    return std::nullopt;
}

QString SlotCaption(ReadingSlot s)
{
    switch (s) {
    case ReadingSlot::Morgens: return QStringLiteral("Morgens");
    case ReadingSlot::Messung2: return QStringLiteral("Messung 2");
    case ReadingSlot::Messung3: return QStringLiteral("Messung 3");
    case ReadingSlot::Abends: return QStringLiteral("Abends");
    }
    // A value outside the four slots gets an empty caption.
    return {};
}

StringSetting TimePresetKey(ReadingSlot s)
{
    switch (s) {
    case ReadingSlot::Morgens: return setting::UhrzeitMorgens;
    case ReadingSlot::Messung2: return setting::UhrzeitMessung2;
    case ReadingSlot::Messung3: return setting::UhrzeitMessung3;
    // Abends, and any value outside the switch, uses the evening preset.
    case ReadingSlot::Abends: break;
    }
    return setting::UhrzeitAbends;
}

ReadingSlot NextSlot(ReadingSlot current, const std::array<bool, 4> &checked)
{
    const int from = slotIndex(current);
    // The current slot itself is never tested: from slot 3 with only slot 1 checked, step 1 tests
    // slot 0 and step 2 returns slot 1.
    for (int step = 1; step < 4; ++step) {
        const int i = (from + step) % 4;
        if (checked[static_cast<size_t>(i)])
            return static_cast<ReadingSlot>(i);
    }
    return current;
}

FieldsFromLine ReadFieldsFromLine(const QString &line)
{
    const LineParts p = SplitReadingLine(line, LineReading::Fields);
    FieldsFromLine f;
    f.slot = p.slot;
    f.day = p.day;
    f.month = p.month;
    f.year = p.year;
    f.time = p.time;
    f.systolic = p.systolic;
    f.diastolic = p.diastolic;
    f.pulse = p.pulse;
    f.weight = p.weight;
    // Tells the caller that the weight was taken from the end of the pulse text, as
    // SplitReadingLine reports it.
    f.weightFromPulseEnd = p.pulseEndsLine;
    return f;
}

QString TodayLabelText(const QString &dateText)
{
    return QStringLiteral("Heute ist der ") + dateText;
}

} // namespace kordavo
