#include "Reading.h"

#include "Convert.h"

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

namespace {

// The text between marker and the next stop (or the end when stop is empty
// or missing); empty when the marker is missing.
QString between(const QString &text, const QString &marker, QChar stop)
{
    const qsizetype m = text.indexOf(marker);
    if (m < 0)
        return {};
    const qsizetype from = m + marker.size();
    const qsizetype end = text.indexOf(stop, from);
    return end < 0 ? text.mid(from) : text.mid(from, end - from);
}

QString trimLeft(const QString &s)
{
    qsizetype i = 0;
    while (i < s.size() && s.at(i).isSpace())
        ++i;
    return s.mid(i);
}

} // namespace

ParsedReading ParseReadingLine(const QString &line)
{
    ParsedReading r;
    QString rest = line;
    for (const ReadingSlot s : kAllSlots) {
        const qsizetype at = line.indexOf(slotPrefix(s));
        if (at >= 0) {
            r.slot = s;
            rest = line.mid(at + slotPrefix(s).size());
        }
    }
    const qsizetype dot = rest.indexOf(u'.');
    r.day = StrToInt(dot < 0 ? rest : rest.left(dot));
    r.systolic = StrToInt(between(rest, QStringLiteral("s="), u','));
    r.diastolic = StrToInt(between(rest, QStringLiteral("d="), u','));
    r.pulse = StrToInt(between(rest, QStringLiteral("p="), u',').trimmed());
    const qsizetype g = rest.indexOf(QStringLiteral("Gewicht="));
    if (g >= 0) {
        const QString w = rest.mid(g + 8);
        if (w != QStringLiteral("0"))
            r.weight = StrToFloat(w);
    }
    return r;
}

QString lineMonthText(const QString &line)
{
    const qsizetype dot = line.indexOf(u'.');
    return dot < 0 ? QString() : line.mid(dot + 1, 2);
}

QString lineYearText(const QString &line)
{
    const qsizetype first = line.indexOf(u'.');
    if (first < 0)
        return {};
    const qsizetype second = line.indexOf(u'.', first + 1);
    if (second < 0)
        return {};
    const qsizetype blank = line.indexOf(u' ', second + 1);
    return blank < 0 ? line.mid(second + 1) : line.mid(second + 1, blank - second - 1);
}

namespace {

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
    const qsizetype dot = line.indexOf(u'.');
    const QString day = dot < 2 ? line.left(std::max<qsizetype>(dot, 0)) : line.mid(dot - 2, 2);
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
