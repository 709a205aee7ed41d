/*
 * Names the four daily slots and derives their prefixes, sort letters, header keys and chart
 * offsets from the slot index. It builds new reading lines from entered texts and reads existing
 * lines back through SplitReadingLine: numbers for ParseReadingLine, month and year texts, and
 * TAB-joined display parts, which JoinDisplay turns back into the stored text. SortReadingLines
 * orders lines by day digits, then slot letter, then the whole line.
 */
#include "data/Reading.h"

#include "common/Convert.h"
#include "data/ReadingLine.h"

#include <algorithm>
#include <map>

namespace kordavo {

QString slotPrefix(ReadingSlot s)
{
    switch (s) {
    case ReadingSlot::Morgens: return QStringLiteral("Morgens den ");
    case ReadingSlot::Messung2: return QStringLiteral("Messung2 den ");
    case ReadingSlot::Messung3: return QStringLiteral("Messung3 den ");
    case ReadingSlot::Abends: return QStringLiteral("Abends den ");
    }
    // This is reached only for a value outside the four enumerators and gives an empty prefix.
    return {};
}

std::optional<ReadingSlot> SlotOfPrefix(const QString &prefix)
{
    for (const ReadingSlot s : kAllSlots) {
        if (slotPrefix(s) == prefix)
            return s;
    }
    return std::nullopt;
}

QChar slotSortLetter(ReadingSlot s)
{
    // The letters a to d make SortKey order a day's slots from Morgens to Abends.
    return QChar(u'a' + slotIndex(s));
}

QString slotHeaderKey(ReadingSlot s)
{
    return QString::number(slotIndex(s) + 1) + u'M';
}

int slotOffset(ReadingSlot s)
{
    return 4 * slotIndex(s);
}

int dayX(int day)
{
    // Day 1 is at x 41 and day 31 at 41 + 480 = 521.
    return 41 + 16 * (day - 1);
}

QString FormatNewReadingLine(const QString &prefix, const QString &day, const QString &month, const QString &year,
                             const QString &time, const QString &systolic, const QString &diastolic,
                             const QString &pulse, const QString &weight)
{
    // Example: "Morgens den " with day 05.03.2024, time 07:30, values 130/85/70 and weight "0"
    // gives "Morgens den  05.03.2024 Z=07:30 s=130, d=85, p=70, Gewicht=0".
    return prefix + u' ' + day + u'.' + month + u'.' + year + QStringLiteral(" Z=") + time + QStringLiteral(" s=")
           + systolic + QStringLiteral(", d=") + diastolic + QStringLiteral(", p=") + pulse
           + QStringLiteral(", Gewicht=") + weight;
}

QString FormatNewReadingLine(const Reading &r)
{
    return FormatNewReadingLine(slotPrefix(r.slot), r.day, r.month, r.year, r.time, r.systolic, r.diastolic, r.pulse,
                                r.weight);
}

bool isReadingLine(const QString &line)
{
    return !line.isEmpty() && (line.at(0) == u'M' || line.at(0) == u'A');
}

ParsedReading ParseReadingLine(const QString &line)
{
    const LineParts p = SplitReadingLine(line, LineReading::Values);
    ParsedReading r;
    // A line with no slot prefix is read as Morgens.
    r.slot = p.slot.value_or(ReadingSlot::Morgens);
    r.day = StrToInt(*p.day);
    r.systolic = StrToInt(p.systolic.value_or(QString()));
    r.diastolic = StrToInt(p.diastolic.value_or(QString()));
    r.pulse = StrToInt(p.pulse.value_or(QString()));
    // A weight of "0" or a missing weight leaves 0, which callers take as no weight.
    if (p.weight && *p.weight != QStringLiteral("0"))
        r.weight = StrToFloat(*p.weight);
    return r;
}

QString lineMonthText(const QString &line)
{
    return SplitReadingLine(line, LineReading::Values).month.value_or(QString());
}

QString lineYearText(const QString &line)
{
    return SplitReadingLine(line, LineReading::Values).year.value_or(QString());
}

QString SplitForDisplay(const QString &line)
{
    const LineParts p = SplitReadingLine(line, LineReading::Display);
    const QChar tab(u'\t');
    // Display mode always sets all seven parts, so each one can be dereferenced here.
    return *p.slotText + tab + *p.date + tab + *p.time + tab + *p.systolic + tab + *p.diastolic + tab + *p.pulse + tab
           + *p.weight;
}

QString JoinDisplay(const QString &displayLine)
{
    QString s = displayLine;
    s.remove(u'\t');
    return s;
}

QString SortKey(const QString &line)
{
    const LineParts p = SplitReadingLine(line, LineReading::Order);
    QString key = p.dayDigits.value_or(QString());
    if (p.slot)
        key += slotSortLetter(*p.slot);
    // Example: Abends on the 5th gives "05d" followed by the line. A line without a "." has no day
    // digits and sorts by slot letter and text alone.
    return key + line;
}

QStringList SortReadingLines(const QStringList &lines)
{
    // A sorted, case-insensitive list that ignores a key it already holds.
    struct CaseLess {
        bool operator()(const QString &a, const QString &b) const
        {
            return QString::compare(a, b, Qt::CaseInsensitive) < 0;
        }
    };
    std::map<QString, QString, CaseLess> sorted;
    for (const QString &line : lines)
        sorted.emplace(SortKey(line), line);
    QStringList out;
    out.reserve(static_cast<qsizetype>(sorted.size()));
    for (const auto &entry : sorted)
        out.append(entry.second);
    return out;
}

QString GibMonatLang(int month)
{
    static const char16_t *const names[] = {u"Januar", u"Februar", u"März",      u"April",   u"Mai",      u"Juni",
                                            u"Juli",   u"August",  u"September", u"Oktober", u"November", u"Dezember"};
    if (month < 1 || month > 12)
        return {};
    return QString::fromUtf16(names[month - 1]);
}

} // namespace kordavo
