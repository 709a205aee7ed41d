#pragma once
#include <QColor>
#include <QString>
#include <cstdint>

namespace kordavo {

using Real = long double; // the "extended precision" of sums and means

// Integer part plus the integer part of twice the fraction.
std::int64_t RoundHalfUp(Real x);
// Integer part of x * 10^digits + 0.50000000000001, divided by 10^digits.
Real RoundToDigits(Real x, int digits);
// Nearest integer, a half going to the even neighbour.
std::int64_t RoundHalfEven(Real x);

int DaysInMonth(int month, int year);

// Colours are kept as the platform's BGR numbers ($00BBGGRR, red lowest).
using BgrColor = std::uint32_t;
QColor bgrToQColor(BgrColor bgr);
BgrColor qColorToBgr(const QColor &c);
// "#RRGGBB" with upper-case hexadecimal digits.
QString ColorToHtml(BgrColor bgr);

// Fixed-point text with `digits` decimals after rounding to `precision`
// significant digits, halves rounded away from zero on the decimal digits;
// decimal comma. FormatFixed(132.456, 7, 2) == "132,46".
QString FormatFixed(Real value, int precision, int digits);

// Formats like a picture such as "#,##0.0" or "00.0": the zeros before the
// point give the least number of integer digits, the places after it the
// decimals, a ',' asks for thousands grouping. Decimal comma, '.' groups.
QString FormatFloat(const QString &pattern, Real value);

// Shortest text of the value with up to 15 significant digits and a decimal
// comma: 70,4 or 80.
QString FloatToStr(Real value);

} // namespace kordavo
