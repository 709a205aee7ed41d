#include "data/ReadingLine.h"

#include <array>

namespace kordavo {
namespace {

const QString kDen = QStringLiteral("den");
const QString kTime = QStringLiteral("Z=");
const QString kSystolic = QStringLiteral("s=");
const QString kDiastolic = QStringLiteral("d=");
const QString kPulse = QStringLiteral("p=");
const QString kWeight = QStringLiteral("Gewicht=");

// The first place of a short marker at or after from, as indexOf finds it:
// its first character is looked for with the fast character search and the
// rest compared there (the charts and the CSV export read every line).
qsizetype findMarker(const QString &text, QStringView marker, qsizetype from = 0)
{
    for (qsizetype k = text.indexOf(marker.front(), from); k >= 0; k = text.indexOf(marker.front(), k + 1)) {
        if (QStringView(text).mid(k, marker.size()) == marker)
            return k;
    }
    return -1;
}

// The text behind marker up to the next stop (or the end); unset when the
// marker is missing.
std::optional<QString> textBehind(const QString &text, const QString &marker, QChar stop)
{
    const qsizetype m = findMarker(text, marker);
    if (m < 0)
        return std::nullopt;
    const qsizetype from = m + marker.size();
    const qsizetype end = text.indexOf(stop, from);
    return end < 0 ? text.mid(from) : text.mid(from, end - from);
}

// Blanks and control characters, as the table's line reader treats them.
bool isPad(QChar c)
{
    return c.unicode() <= u' ';
}

QString trimPadLeft(const QString &s)
{
    qsizetype i = 0;
    while (i < s.size() && isPad(s.at(i)))
        ++i;
    return s.mid(i);
}

QString trimPad(const QString &s)
{
    qsizetype end = s.size();
    while (end > 0 && isPad(s.at(end - 1)))
        --end;
    return trimPadLeft(s.left(end));
}

LineParts readValues(const QString &line)
{
    LineParts p;
    QString rest = line;
    // Where each slot's prefix first stands: every prefix ends in "den ",
    // so the line is searched for that once, not for each prefix.
    std::array<qsizetype, 4> firstAt = {-1, -1, -1, -1};
    static const QString den = kDen + u' ';
    for (qsizetype k = findMarker(line, den); k >= 0; k = findMarker(line, den, k + 1)) {
        for (const ReadingSlot s : kAllSlots) {
            const QString prefix = slotPrefix(s);
            const qsizetype word = prefix.size() - den.size();
            qsizetype &at = firstAt[static_cast<size_t>(slotIndex(s))];
            if (at < 0 && k >= word && QStringView(line).mid(k - word, prefix.size()) == prefix)
                at = k - word;
        }
    }
    // In slot order; were two prefixes in one line, the later slot wins.
    for (const ReadingSlot s : kAllSlots) {
        const qsizetype at = firstAt[static_cast<size_t>(slotIndex(s))];
        if (at >= 0) {
            p.slot = s;
            rest = line.mid(at + slotPrefix(s).size());
        }
    }
    const qsizetype dot = rest.indexOf(u'.');
    p.day = dot < 0 ? rest : rest.left(dot);
    p.dayDigits = DayDigits(line);
    const qsizetype first = line.indexOf(u'.');
    if (first >= 0) {
        p.month = line.mid(first + 1, 2);
        const qsizetype second = line.indexOf(u'.', first + 1);
        if (second >= 0) {
            const qsizetype blank = line.indexOf(u' ', second + 1);
            p.year = blank < 0 ? line.mid(second + 1) : line.mid(second + 1, blank - second - 1);
        }
    }
    p.systolic = textBehind(rest, kSystolic, u',');
    p.diastolic = textBehind(rest, kDiastolic, u',');
    p.pulse = textBehind(rest, kPulse, u',');
    if (p.pulse)
        p.pulse = p.pulse->trimmed();
    const qsizetype w = findMarker(rest, kWeight);
    if (w >= 0)
        p.weight = rest.mid(w + kWeight.size());
    return p;
}

LineParts readFields(const QString &line)
{
    LineParts p;
    QString s = line;

    // Takes the trimmed text before the next sep and removes it with sep;
    // without sep the step has nothing to take.
    auto before = [&s](QChar sep) -> std::optional<QString> {
        const qsizetype i = s.indexOf(sep);
        if (i < 0)
            return std::nullopt;
        QString part = s.left(i).trimmed();
        s.remove(0, i + 1);
        return part;
    };
    // Removes the text through marker; false when it is missing.
    auto through = [&s](const QString &marker) {
        const qsizetype i = s.indexOf(marker);
        if (i < 0)
            return false;
        s.remove(0, i + marker.size());
        return true;
    };
    // A value runs to the next ","; a hand-made line without the comma
    // gives its trimmed rest.
    auto valueUpToComma = [&](std::optional<QString> &target) {
        target = before(u',');
        if (!target)
            target = s.trimmed();
    };

    const qsizetype den = s.indexOf(kDen + u' ');
    if (den >= 0) {
        p.slot = SlotOfPrefix(s.left(den + 4));
        s.remove(0, den + 4);
    }
    p.day = before(u'.');
    p.month = before(u'.');
    p.year = before(u' ');
    const qsizetype z = s.indexOf(kTime);
    if (z >= 0) {
        p.time = s.mid(z + 2, 5);
        // The marker, the five characters of the time and the blank after it.
        s.remove(0, z + 8);
    }
    if (through(kSystolic))
        valueUpToComma(p.systolic);
    if (through(kDiastolic))
        valueUpToComma(p.diastolic);
    if (through(kPulse)) {
        p.pulse = before(u',');
        if (!p.pulse) {
            p.pulse = s.trimmed();
            p.pulseEndsLine = true;
        }
    }
    if (through(kWeight))
        p.weight = s.trimmed();
    return p;
}

// When marker occurs in rest, the text before it becomes piece and rest,
// trimmed on the left, goes on from the marker.
void cutBefore(QString &rest, const QString &marker, QString &piece)
{
    const qsizetype at = rest.indexOf(marker);
    if (at < 0)
        return;
    piece = rest.left(at);
    rest = trimPadLeft(rest.mid(at));
}

void removeThroughFirst(QString &s, QChar c)
{
    const qsizetype at = s.indexOf(c);
    if (at >= 0)
        s.remove(0, at + 1);
}

void removeFirst(QString &s, QChar c)
{
    const qsizetype at = s.indexOf(c);
    if (at >= 0)
        s.remove(at, 1);
}

LineParts readCells(const QString &line)
{
    LineParts p;
    const qsizetype den = line.indexOf(kDen);
    if (den < 0)
        return p;
    // Every line starts from empty parts, so a marker missing from one line
    // never lends it the values of the line before.
    QString date, time, systolic, diastolic, pulse, weight;
    QString rest = trimPadLeft(line.mid(den + 4));
    cutBefore(rest, kTime, date);
    cutBefore(rest, kSystolic, time);
    cutBefore(rest, kDiastolic, systolic);
    cutBefore(rest, kPulse, diastolic);
    const qsizetype w = rest.indexOf(kWeight);
    if (w >= 0) {
        pulse = rest.left(w);
        weight = trimPad(rest.mid(w));
    } else {
        pulse = trimPad(rest);
    }
    for (QString *piece : {&time, &systolic, &diastolic, &pulse, &weight})
        removeThroughFirst(*piece, u'=');
    for (QString *piece : {&systolic, &diastolic, &pulse})
        removeFirst(*piece, u',');
    if (weight == QStringLiteral("0"))
        weight.clear();

    p.slotText = line.left(den + 4);
    p.day = date.left(2);
    p.date = date;
    p.time = time;
    p.systolic = systolic;
    p.diastolic = diastolic;
    p.pulse = pulse;
    p.weight = weight;
    return p;
}

// Blanks as the entry dialog's list drops them after "den".
QString trimSpaceLeft(const QString &s)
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

// The markers are spelled out here: display lines are made while tables of
// test cases and fixtures are initialised, possibly before this file's
// constants are.
LineParts readDisplay(const QString &line)
{
    LineParts p;
    QString rest = line;
    const qsizetype den = line.indexOf(QStringLiteral("den"));
    if (den < 0) {
        p.slotText = QString();
    } else {
        p.slotText = line.left(den + 4);
        rest = trimSpaceLeft(line.mid(den + 4));
    }
    p.date = takeUpTo(rest, QStringLiteral("Z="));
    p.time = takeUpTo(rest, QStringLiteral("s="));
    p.systolic = takeUpTo(rest, QStringLiteral("d="));
    p.diastolic = takeUpTo(rest, QStringLiteral("p="));
    const QString weightMarker = QStringLiteral("Gewicht=");
    if (rest.contains(weightMarker)) {
        p.pulse = takeUpTo(rest, weightMarker);
        p.weight = rest.trimmed();
    } else {
        p.pulse = rest.trimmed();
        p.weight = QString();
    }
    return p;
}

LineParts readOrder(const QString &line)
{
    LineParts p;
    if (line.contains(u'.'))
        p.dayDigits = DayDigits(line);
    for (const ReadingSlot s : kAllSlots) {
        if (line.contains(QStringView(slotPrefix(s)).chopped(1)))
            p.slot = s;
    }
    return p;
}

LineParts readPeriod(const QString &line)
{
    LineParts p;
    QString rest = line;
    const qsizetype den = rest.indexOf(kDen + u' ');
    if (den >= 0)
        rest.remove(0, den + 4);
    rest.remove(0, rest.indexOf(u'.') + 1);
    const qsizetype next = rest.indexOf(u'.');
    p.month = next < 0 ? QString() : rest.left(next);
    QString year = next < 0 ? rest : rest.mid(next + 1);
    const qsizetype blank = year.indexOf(u' ');
    if (blank >= 0)
        year.truncate(blank);
    p.year = year;
    return p;
}

} // namespace

LineParts SplitReadingLine(const QString &line, LineReading how)
{
    switch (how) {
    case LineReading::Values: return readValues(line);
    case LineReading::Fields: return readFields(line);
    case LineReading::Cells: return readCells(line);
    case LineReading::Period: return readPeriod(line);
    case LineReading::Display: return readDisplay(line);
    case LineReading::Order: return readOrder(line);
    }
    return {};
}

QString DayDigits(const QString &line)
{
    const qsizetype dot = line.indexOf(u'.');
    if (dot < 0)
        return {};
    return dot < 2 ? line.left(dot) : line.mid(dot - 2, 2);
}

} // namespace kordavo
