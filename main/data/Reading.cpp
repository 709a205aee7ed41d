#include "Reading.h"

#include "Convert.h"
#include "ReadingLine.h"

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
    return 41 + 16 * (day - 1);
}

QString FormatNewReadingLine(const QString &prefix, const QString &day, const QString &month,
                             const QString &year, const QString &time, const QString &systolic,
                             const QString &diastolic, const QString &pulse,
                             const QString &weight)
{
    return prefix + u' ' + day + u'.' + month + u'.' + year + QStringLiteral(" Z=") + time
           + QStringLiteral(" s=") + systolic + QStringLiteral(", d=") + diastolic
           + QStringLiteral(", p=") + pulse + QStringLiteral(", Gewicht=") + weight;
}

QString FormatNewReadingLine(const Reading &r)
{
    return FormatNewReadingLine(slotPrefix(r.slot), r.day, r.month, r.year, r.time, r.systolic,
                                r.diastolic, r.pulse, r.weight);
}

bool isReadingLine(const QString &line)
{
    return !line.isEmpty() && (line.at(0) == u'M' || line.at(0) == u'A');
}

ParsedReading ParseReadingLine(const QString &line)
{
    const LineParts p = SplitReadingLine(line, LineReading::Values);
    ParsedReading r;
    r.slot = p.slot.value_or(ReadingSlot::Morgens);
    r.day = StrToInt(*p.day);
    r.systolic = StrToInt(p.systolic.value_or(QString()));
    r.diastolic = StrToInt(p.diastolic.value_or(QString()));
    r.pulse = StrToInt(p.pulse.value_or(QString()));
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

namespace {

QString trimLeft(const QString &s)
{
    qsizetype i = 0;
    while (i < s.size() && s.at(i).isSpace())
        ++i;
    return s.mid(i);
}

// Cuts the front of rest up to marker (exclusive). When the marker is
// missing, everything that is left is taken.
QString takeUpTo(QString &rest, const QString &marker)
{
    const qsizetype at = rest.indexOf(marker);
    if (at < 0) {
        QString all = rest;
        rest.clear();
        return all;
    }
    QString part = rest.left(at);
    rest = rest.mid(at);
    return part;
}

} // namespace

QString SplitForDisplay(const QString &line)
{
    QString part1;
    QString rest;
    const qsizetype den = line.indexOf(QStringLiteral("den"));
    if (den < 0) {
        rest = line;
    } else {
        part1 = line.left(den + 4);
        rest = trimLeft(line.mid(den + 4));
    }
    const QString part2 = takeUpTo(rest, QStringLiteral("Z="));
    const QString part3 = takeUpTo(rest, QStringLiteral("s="));
    const QString part4 = takeUpTo(rest, QStringLiteral("d="));
    const QString part5 = takeUpTo(rest, QStringLiteral("p="));
    QString part6;
    QString part7;
    if (rest.contains(QStringLiteral("Gewicht="))) {
        part6 = takeUpTo(rest, QStringLiteral("Gewicht="));
        part7 = rest.trimmed();
    } else {
        part6 = rest.trimmed();
    }
    const QChar tab(u'\t');
    return part1 + tab + part2 + tab + part3 + tab + part4 + tab + part5 + tab + part6 + tab + part7;
}

QString JoinDisplay(const QString &displayLine)
{
    QString s = displayLine;
    s.remove(u'\t');
    return s;
}

QString SortKey(const QString &line)
{
    const QString day = DayDigits(line);
    QString letter;
    const std::array<const char16_t *, 4> words = {u"Morgens den", u"Messung2 den",
                                                   u"Messung3 den", u"Abends den"};
    for (size_t i = 0; i < words.size(); ++i) {
        if (line.contains(QString::fromUtf16(words[i])))
            letter = slotSortLetter(static_cast<ReadingSlot>(i));
    }
    return day + letter + line;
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
    static const char16_t *const names[] = {u"Januar", u"Februar", u"März", u"April",
                                            u"Mai", u"Juni", u"Juli", u"August",
                                            u"September", u"Oktober", u"November",
                                            u"Dezember"};
    if (month < 1 || month > 12)
        return {};
    return QString::fromUtf16(names[month - 1]);
}

} // namespace kordavo
