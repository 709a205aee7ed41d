// The Windows-1252 codec: every byte string decodes and encodes back to the
// same bytes, the bytes the code page defines decode to the characters an
// independent converter gives, and any text encodes to one byte per
// character, '?' for what the code page cannot hold.
#include "FuzzCheck.h"
#include "common/Win1252.h"

#include <QStringDecoder>

using namespace kordavo;
using namespace kordavo::fuzz;

namespace {

bool definedByCodePage(unsigned char b)
{
    return b != 0x81 && b != 0x8D && b != 0x8F && b != 0x90 && b != 0x9D;
}

// The code page as the system's converter (ICU) knows it, byte by byte.
QString referenceTable()
{
    QStringDecoder decoder("windows-1252");
    FUZZ_CHECK(decoder.isValid());
    QByteArray all(256, 0);
    for (int b = 0; b < 256; ++b)
        all[b] = static_cast<char>(b);
    const QString table = decoder.decode(all);
    FUZZ_CHECK_EQ(table.size(), 256);
    return table;
}

// Our own decoding of every byte, made once: a character is checked
// against its byte here instead of decoding a one-byte string per character.
const QString &ownTable()
{
    static const QString table = [] {
        QByteArray all(256, 0);
        for (int b = 0; b < 256; ++b)
            all[b] = static_cast<char>(b);
        return fromWin1252(all);
    }();
    return table;
}

void bytesRoundTrip(const QByteArray &bytes)
{
    const QString text = fromWin1252(bytes);
    FUZZ_CHECK_EQ(text.size(), bytes.size());
    FUZZ_CHECK_EQ(toWin1252(text), bytes);
    static const QString reference = referenceTable();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes.at(i));
        FUZZ_CHECK(isWin1252Representable(text.at(i)));
        // Each byte decodes alone, whatever stands around it.
        FUZZ_CHECK_EQ(text.at(i), ownTable().at(b));
        if (definedByCodePage(b))
            FUZZ_CHECK_EQ(text.at(i), reference.at(b));
    }
}

void textEncodes(const QString &text)
{
    const QByteArray bytes = toWin1252(text);
    const QString &decoded = ownTable();
    qsizetype j = 0;
    for (qsizetype i = 0; i < text.size(); ++i, ++j) {
        FUZZ_CHECK(j < bytes.size());
        const QChar c = text.at(i);
        const bool pair = c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        if (pair) {
            ++i;
            FUZZ_CHECK_EQ(bytes.at(j), '?');
        } else if (isWin1252Representable(c)) {
            FUZZ_CHECK_EQ(decoded.at(static_cast<unsigned char>(bytes.at(j))), c);
        } else {
            FUZZ_CHECK_EQ(bytes.at(j), '?');
        }
    }
    FUZZ_CHECK_EQ(j, bytes.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = bytesOf(data, size);
    bytesRoundTrip(bytes);
    // The same bytes taken as UTF-16 text, lone surrogates included.
    QString text(static_cast<qsizetype>(size / 2), Qt::Uninitialized);
    for (size_t i = 0; i + 1 < size; i += 2)
        text[static_cast<qsizetype>(i / 2)] = QChar(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
    textEncodes(text);
    return 0;
}
