// The patient data file, whose lines go unchanged into the PDF documents.
// Whatever it holds: the lines are the file's Windows-1252 bytes cut at its
// line ends (CR LF or LF, a final one starts no line), so they encode back
// to exactly those bytes; and each line goes into the document as a PDF
// literal string that a reader takes back as exactly the line's bytes and
// that ends where the writer ends it.
#include "FuzzCheck.h"
#include "export/PatientData.h"
#include "common/Win1252.h"
#include "export/mypdf/mypdf.h"

#include <optional>

using namespace kordavo;
using namespace kordavo::fuzz;

namespace {

// A PDF reader's view of a literal string at the start of text: its bytes,
// and how far it reaches (up to and including its closing parenthesis);
// nullopt when it never closes.
struct Literal {
    QByteArray bytes;
    qsizetype end = 0;
};

bool isOctal(char c)
{
    return c >= '0' && c <= '7';
}

std::optional<Literal> readLiteral(const QByteArray &text)
{
    if (!text.startsWith('('))
        return std::nullopt;
    Literal out;
    int depth = 1;
    for (qsizetype i = 1; i < text.size(); ++i) {
        const char c = text.at(i);
        if (c == '\\') {
            if (++i >= text.size())
                return std::nullopt;
            const char e = text.at(i);
            switch (e) {
            case 'n': out.bytes += '\n'; break;
            case 'r': out.bytes += '\r'; break;
            case 't': out.bytes += '\t'; break;
            case 'b': out.bytes += '\b'; break;
            case 'f': out.bytes += '\f'; break;
            case '\r': // a line continuation: no byte
                if (i + 1 < text.size() && text.at(i + 1) == '\n')
                    ++i;
                break;
            case '\n': break;
            default:
                if (isOctal(e)) {
                    int value = e - '0';
                    for (int k = 0; k < 2 && i + 1 < text.size() && isOctal(text.at(i + 1)); ++k)
                        value = value * 8 + (text.at(++i) - '0');
                    out.bytes += static_cast<char>(value & 0xFF);
                } else {
                    out.bytes += e; // "\(", "\)", "\\"; any other: the byte
                }
            }
            continue;
        }
        if (c == '\r' || c == '\n') {
            // Any end of line in a literal is one LF to the reader.
            if (c == '\r' && i + 1 < text.size() && text.at(i + 1) == '\n')
                ++i;
            out.bytes += '\n';
            continue;
        }
        if (c == '(')
            ++depth;
        if (c == ')' && --depth == 0) {
            out.end = i + 1;
            return out;
        }
        out.bytes += c;
    }
    return std::nullopt;
}

// The bytes the lines stand for: every CR LF as LF, and the final line end
// (LF, or a CR that ends the file) dropped.
QByteArray withoutLineEnds(QByteArray bytes)
{
    bytes.replace("\r\n", "\n");
    if (bytes.endsWith('\n') || bytes.endsWith('\r'))
        bytes.chop(1);
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = bytesOf(data, size);
    const QStringList lines = PatientDataLines(bytes);
    FUZZ_CHECK_EQ(lines.isEmpty(), bytes.isEmpty());
    for (const QString &line : lines)
        FUZZ_CHECK(!line.contains(u'\n'));
    FUZZ_CHECK_EQ(toWin1252(lines.join(u'\n')), withoutLineEnds(bytes));

    for (const QString &line : lines) {
        const QByteArray literal = PdfLiteral(line);
        const std::optional<Literal> read = readLiteral(literal);
        FUZZ_CHECK(read.has_value());
        FUZZ_CHECK_EQ(read->end, literal.size());
        FUZZ_CHECK_EQ(read->bytes, toWin1252(line));
    }
    return 0;
}
