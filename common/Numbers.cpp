/*
 * Rounds numbers, counts days and converts colours and numbers to German-style text. FormatFixed
 * and FormatFloat share one path: toDecimal turns the value into up to 18 significant digits and a
 * decimal exponent, roundDigits cuts those digits half away from zero, and layout pads, groups and
 * punctuates them.
 */
#include "common/Numbers.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace kordavo {

std::int64_t RoundHalfUp(Real x)
{
    const Real ip = std::trunc(x);
    const Real frac = x - ip;
    // Halves round away from zero: -2.5 gives -2 + trunc(-1.0) = -3, and 2.4 gives 2 + trunc(0.8)
    // = 2.
    return static_cast<std::int64_t>(ip) + static_cast<std::int64_t>(std::trunc(2 * frac));
}

Real RoundToDigits(Real x, int digits)
{
    const Real scale = std::pow(10.0L, digits);
    return std::trunc(x * scale + 0.50000000000001L) / scale;
}

std::int64_t RoundHalfEven(Real x)
{
    // nearbyint follows the current rounding mode, which is to-nearest-even.
    return static_cast<std::int64_t>(std::nearbyint(x));
}

int DaysInMonth(int month, int year)
{
    switch (month) {
    case 2: {
        const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        return leap ? 29 : 28;
    }
    case 1:
    case 3:
    case 5:
    case 7:
    case 8:
    case 10:
    case 12: return 31;
    default: return 30;
    }
}

QColor bgrToQColor(BgrColor bgr)
{
    // Red is the lowest byte, so 0x00336699 gives red 0x99, green 0x66 and blue 0x33.
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

BgrColor qColorToBgr(const QColor &c)
{
    return static_cast<BgrColor>(c.red()) | (static_cast<BgrColor>(c.green()) << 8)
           | (static_cast<BgrColor>(c.blue()) << 16);
}

QString ColorToHtml(BgrColor bgr)
{
    const QColor c = bgrToQColor(bgr);
    return QStringLiteral("#%1%2%3")
        .arg(c.red(), 2, 16, QLatin1Char('0'))
        .arg(c.green(), 2, 16, QLatin1Char('0'))
        .arg(c.blue(), 2, 16, QLatin1Char('0'))
        .toUpper();
}

namespace {

// The value as decimal digits: value = 0.d1d2d3... * 10^exponent.
struct Decimal {
    bool negative = false;
    QByteArray digits; // no leading zeros; empty for zero
    int exponent = 0;
};

Decimal toDecimal(Real value)
{
    Decimal d;
    // Zero, infinities and NaN all give empty digits, so they are formatted as zero.
    if (value == 0 || !std::isfinite(value))
        return d;
    d.negative = value < 0;
    char buf[64] = {};
    // 18 significant digits, as much as the extended type carries. to_chars
    // does not depend on the C locale the application set.
    std::to_chars(buf, buf + sizeof buf - 1, std::fabs(value), std::chars_format::scientific, 17);
    const char *e = std::strchr(buf, 'e');
    for (const char *p = buf; p < e; ++p) {
        if (*p >= '0' && *p <= '9')
            d.digits.append(*p);
    }
    // The digits before 'e' are kept without their point, which puts the point in front of all of
    // them, hence the +1. For example, 132.456 prints as 1.32456...e+02, giving digits 132456...
    // and exponent 3.
    d.exponent = std::atoi(e + 1) + 1;
    return d;
}

// Keeps `count` significant digits, rounding half away from zero.
void roundDigits(Decimal &d, int count)
{
    if (count >= d.digits.size())
        return;
    if (count < 0) {
        d.digits.clear();
        return;
    }
    // With digits 995 and count 2, the 5 rounds up and 99 carries to 00. A 1 is put in front, the
    // digits are cut back to 10, the exponent grows by one and the trailing zero goes, so 0.995
    // becomes 0.1e1.
    const bool up = d.digits.at(count) >= '5';
    d.digits.truncate(count);
    if (up) {
        int i = count - 1;
        while (i >= 0 && d.digits[i] == '9') {
            d.digits[i] = '0';
            --i;
        }
        if (i < 0) {
            d.digits.prepend('1');
            d.digits.truncate(count == 0 ? 1 : count);
            d.exponent += 1;
        } else {
            d.digits[i] = static_cast<char>(d.digits[i] + 1);
        }
    }
    while (!d.digits.isEmpty() && d.digits.endsWith('0'))
        d.digits.chop(1);
}

QString layout(const Decimal &d, int decimals, int minIntDigits, bool grouping)
{
    QString intPart;
    QString fracPart;
    for (int i = 0; i < d.exponent; ++i)
        intPart.append(i < d.digits.size() ? QChar(d.digits.at(i)) : QChar(u'0'));
    for (int i = 0; i < decimals; ++i) {
        const int pos = d.exponent + i;
        fracPart.append(pos >= 0 && pos < d.digits.size() ? QChar(d.digits.at(pos)) : QChar(u'0'));
    }
    while (intPart.size() < minIntDigits)
        intPart.prepend(u'0');
    if (grouping) {
        // Dots go in from the right end leftwards, so an insert never moves the positions still to
        // come: 1234567 becomes 1.234.567.
        for (qsizetype i = intPart.size() - 3; i > 0; i -= 3)
            intPart.insert(i, u'.');
    }
    QString out = intPart;
    if (decimals > 0)
        out += u',' + fracPart;
    // A value rounded to empty digits gets no sign, so -0.004 with two decimals prints 0,00.
    if (d.negative && !d.digits.isEmpty())
        out.prepend(u'-');
    return out;
}

} // namespace

QString FormatFixed(Real value, int precision, int digits)
{
    Decimal d = toDecimal(value);
    // Digits are cut at whichever comes first, the precision or the last decimal place: for
    // 132.456 with 7 and 2 that is min(7, 3 + 2) = 5.
    if (!d.digits.isEmpty())
        roundDigits(d, std::min(precision, d.exponent + digits));
    return layout(d, digits, 1, false);
}

QString FormatFloat(const QString &pattern, Real value)
{
    const qsizetype point = pattern.indexOf(u'.');
    const QString intPattern = point < 0 ? pattern : pattern.left(point);
    // For "#,##0.0" this gives one decimal, at least one integer digit and grouping. A pattern
    // without a 0 before the point prints 0.5 as ",5".
    const int decimals = point < 0 ? 0 : static_cast<int>(pattern.size() - point - 1);
    const int minInt = static_cast<int>(intPattern.count(u'0'));
    const bool grouping = intPattern.contains(u',');
    Decimal d = toDecimal(value);
    if (!d.digits.isEmpty())
        roundDigits(d, std::min(18, d.exponent + decimals));
    return layout(d, decimals, minInt, grouping);
}

QString FloatToStr(Real value)
{
    char buf[64] = {};
    // The general format drops trailing zeros and switches to e-notation once the exponent reaches
    // 15, as in "1e+15"; only the point is then replaced.
    std::to_chars(buf, buf + sizeof buf - 1, value, std::chars_format::general, 15);
    QString s = QString::fromLatin1(buf);
    s.replace(u'.', u',');
    return s;
}

} // namespace kordavo
