#include "common/Win1252.h"

#include <array>

namespace kordavo {
namespace {

// 0x80..0x9F; the five holes of the code page map to the C1 control of the
// same number, as the platform's converter does, so they survive a round trip.
constexpr std::array<char16_t, 32> kHighTable = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                                 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

int encodeChar(char16_t u)
{
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (int i = 0; i < 32; ++i) {
        if (kHighTable[static_cast<size_t>(i)] == u)
            return 0x80 + i;
    }
    return -1;
}

} // namespace

bool isWin1252Representable(QChar c)
{
    return encodeChar(c.unicode()) >= 0;
}

QByteArray toWin1252(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A surrogate pair is one character that the code page lacks.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        const int b = encodeChar(c.unicode());
        out.append(b < 0 ? '?' : static_cast<char>(b));
    }
    return out;
}

QString fromWin1252(const QByteArray &bytes)
{
    // One character for every byte, written in place: every table and text
    // file of the program is read through here.
    QString out(bytes.size(), Qt::Uninitialized);
    QChar *to = out.data();
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        *to++ = QChar(b >= 0x80 && b < 0xA0 ? kHighTable[b - 0x80u] : static_cast<char16_t>(b));
    }
    return out;
}

} // namespace kordavo
