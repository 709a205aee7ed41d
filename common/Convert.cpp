/*
 * Parses integers and decimal-comma floats from text. The Try functions return false and leave the
 * out value untouched on bad input. The StrTo functions wrap them and throw ConversionError, whose
 * German message quotes the text and names the kind.
 */
#include "common/Convert.h"

#include "common/Dialogs.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace kordavo {

// The UTF-8 message is built once here, so what() can hand out a pointer that lives as long as the
// error.
ConversionError::ConversionError(QString text, Kind kind) : m_text(std::move(text)), m_kind(kind)
{
    m_what = message().toUtf8();
}

QString ConversionError::message() const
{
    const QString quoted = QuotedForMessage(m_text);
    switch (m_kind) {
    case Kind::Integer: return QStringLiteral("'%1' ist kein gültiger Ganzzahlwert.").arg(quoted);
    case Kind::Date: return QStringLiteral("'%1' ist kein gültiges Datum.").arg(quoted);
    // Float ends the switch, and so does any kind without its own case; both get the
    // floating-point text below.
    case Kind::Float: break;
    }
    return QStringLiteral("'%1' ist kein gültiger Gleitkommawert.").arg(quoted);
}

const char *ConversionError::what() const noexcept
{
    return m_what.constData();
}

// Accepts only leading spaces (not tabs), an optional sign, then ASCII digits up to the end. For
// example " -12" gives -12, while "12 ", "" and "-" fail.
bool TryStrToInt(const QString &text, int &out)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text.at(i) == u' ')
        ++i;
    bool negative = false;
    if (i < n && (text.at(i) == u'-' || text.at(i) == u'+')) {
        negative = text.at(i) == u'-';
        ++i;
    }
    if (i >= n)
        return false;
    long long value = 0;
    for (; i < n; ++i) {
        const QChar c = text.at(i);
        if (c < u'0' || c > u'9')
            return false;
        value = value * 10 + (c.unicode() - u'0');
        // The limit is INT_MAX + 1, so "-2147483648" can accumulate before the sign is applied;
        // stopping here also keeps long digit strings from overflowing long long.
        if (value > static_cast<long long>(std::numeric_limits<int>::max()) + 1)
            return false;
    }
    if (negative)
        value = -value;
    // Rejects +2147483648, which passed the loop only for the negative case.
    if (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min())
        return false;
    out = static_cast<int>(value);
    return true;
}

int StrToInt(const QString &text)
{
    int v = 0;
    if (!TryStrToInt(text, v))
        throw ConversionError(text, ConversionError::Kind::Integer);
    return v;
}

// The text is trimmed, and a comma is the only decimal mark: "1,5" becomes "1.5" for parsing,
// while "1.5" stops at the dot and fails the end check.
bool TryStrToFloat(const QString &text, long double &out)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    QByteArray ascii;
    qsizetype i = 0;
    const qsizetype n = t.size();
    if (t.at(i) == u'-' || t.at(i) == u'+')
        ascii.append(static_cast<char>(t.at(i++).unicode()));
    bool digits = false;
    while (i < n && t.at(i).isDigit() && t.at(i).unicode() < 128) {
        ascii.append(static_cast<char>(t.at(i++).unicode()));
        digits = true;
    }
    if (i < n && t.at(i) == u',') {
        ascii.append('.');
        ++i;
        while (i < n && t.at(i).unicode() >= u'0' && t.at(i).unicode() <= u'9') {
            ascii.append(static_cast<char>(t.at(i++).unicode()));
            digits = true;
        }
    }
    // At least one digit is needed on either side of the comma: ",5" and "5," pass, but "," and
    // "-" fail.
    if (!digits)
        return false;
    if (i < n && (t.at(i) == u'e' || t.at(i) == u'E')) {
        ascii.append('e');
        ++i;
        if (i < n && (t.at(i) == u'-' || t.at(i) == u'+'))
            ascii.append(static_cast<char>(t.at(i++).unicode()));
        bool expDigits = false;
        while (i < n && t.at(i).unicode() >= u'0' && t.at(i).unicode() <= u'9') {
            ascii.append(static_cast<char>(t.at(i++).unicode()));
            expDigits = true;
        }
        // An exponent mark needs digits after it, so "1e" and "1e+" fail.
        if (!expDigits)
            return false;
    }
    if (i != n)
        return false;
    // from_chars does not depend on the C locale the application set.
    const char *begin = ascii.constData();
    // from_chars takes no leading '+', so it is stepped over here.
    if (*begin == '+')
        ++begin;
    long double v = 0;
    const auto res = std::from_chars(begin, ascii.constData() + ascii.size(), v);
    // Rejects out-of-range results and anything not finite.
    if (res.ec != std::errc() || !std::isfinite(v))
        return false;
    out = v;
    return true;
}

long double StrToFloat(const QString &text)
{
    long double v = 0;
    if (!TryStrToFloat(text, v))
        throw ConversionError(text, ConversionError::Kind::Float);
    return v;
}

} // namespace kordavo
