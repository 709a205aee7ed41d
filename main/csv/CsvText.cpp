/*
 * Turns a file's bytes into text, the text into records, and fields back into text. DecodeCsvText
 * picks the character set from a byte-order mark or from whether the bytes are valid UTF-8, and
 * refuses control characters. A CsvReader built on the decoded text hands out one record per
 * next() call; its position, line counter and first error persist between calls, and once an error
 * is set every later call returns false. CsvField and CsvRecordText do the reverse, quoting a
 * field only where reading it back would otherwise split or change it.
 */
#include "csv/CsvText.h"

#include "common/Win1252.h"

#include <QStringDecoder>

namespace kordavo {

QString CsvEncodingName(CsvEncoding encoding)
{
    switch (encoding) {
    case CsvEncoding::Utf8: return QStringLiteral("UTF-8");
    case CsvEncoding::Utf8WithMark: return QStringLiteral("UTF-8 mit BOM");
    case CsvEncoding::Utf16WithMark: return QStringLiteral("UTF-16");
    case CsvEncoding::Windows1252: return QStringLiteral("Windows-1252");
    }
    // Reached only for a value outside the four enumerators.
    return {};
}

QString CsvDelimiterName(QChar delimiter)
{
    if (delimiter == u';')
        return QStringLiteral("Semikolon");
    if (delimiter == u',')
        return QStringLiteral("Komma");
    if (delimiter == u'\t')
        return QStringLiteral("Tabulator");
    // Any other delimiter is shown in quotes, so '|' gives "|" with its quotes.
    return QStringLiteral("\"") + delimiter + u'"';
}

QString CsvLineMessage(qsizetype line, const QString &text)
{
    return QStringLiteral("Zeile %1: ").arg(line) + text;
}

Result<QString> DecodeCsvText(const QByteArray &bytes, CsvEncoding *encoding)
{
    CsvEncoding found = CsvEncoding::Utf8;
    QString text;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        found = CsvEncoding::Utf8WithMark;
        // The three mark bytes are skipped; with the mark, the rest is taken as UTF-8 without a
        // validity check, so an invalid sequence becomes a replacement character rather than a
        // failure.
        text = QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
    } else if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        found = CsvEncoding::Utf16WithMark;
        // FF FE marks little-endian and FE FF big-endian; the two mark bytes are sliced off before
        // decoding.
        QStringDecoder decoder(bytes.at(0) == '\xFF' ? QStringConverter::Utf16LE : QStringConverter::Utf16BE,
                               QStringConverter::Flag::Stateless);
        text = decoder.decode(QByteArrayView(bytes).sliced(2));
        // An odd byte count leaves half a code unit, and that is refused even when the decoder
        // reports no error.
        if (decoder.hasError() || bytes.size() % 2 != 0)
            return Outcome::failure(
                QStringLiteral("Die Datei ist als UTF-16 gekennzeichnet, enthält aber kein gültiges UTF-16."));
    } else {
        QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        text = utf8.decode(bytes);
        // Without a mark, a single invalid UTF-8 sequence switches the whole file to Windows-1252;
        // plain ASCII stays Utf8.
        if (utf8.hasError()) {
            found = CsvEncoding::Windows1252;
            text = fromWin1252(bytes);
        }
    }
    // A control character never stands in a table of readings: the file is
    // a program, a picture, or text in a character set that needs a mark.
    qsizetype line = 1;
    const qsizetype n = text.size();
    const QChar *s = text.constData();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = s[i].unicode();
        if (c == u'\n') {
            ++line;
        } else if (c == u'\r') {
            if (i + 1 >= n || s[i + 1] != u'\n')
                ++line;
        } else if (c < 0x20 && c != u'\t') {
            // ASCII text saved as UTF-16 has a zero in every other byte, so a NUL gets the extra
            // hint.
            const QString hint =
                c == 0 ? QStringLiteral(" (oder in UTF-16 ohne Kennzeichnung gespeichert)") : QString();
            // Two hex digits at least: 7 gives "0x07", 27 gives "0x1B".
            const QString code = QStringLiteral("0x") + QString::number(c, 16).toUpper().rightJustified(2, u'0');
            return Outcome::failure(CsvLineMessage(
                line,
                QStringLiteral("Die Datei enthält das Steuerzeichen %1 und ist keine Textdatei%2.").arg(code, hint)));
        }
    }
    // The encoding is written only on success, and a null pointer is allowed.
    if (encoding)
        *encoding = found;
    return Result<QString>(text);
}

CsvReader::CsvReader(const QString &text, QChar delimiter) : m_text(text), m_delimiter(delimiter) {}

bool CsvReader::fail(qsizetype line, const QString &text)
{
    // Once set, the error makes failed() true, and next() returns false at once from then on.
    m_error = CsvLineMessage(line, text);
    return false;
}

namespace {

// Only U+0020 counts; a TAB ahead of a quote keeps the quote as ordinary text.
bool blanksOnly(const QString &s)
{
    for (const QChar c : s) {
        if (c != u' ')
            return false;
    }
    return true;
}

const QString kTooLong = QStringLiteral("Ein Feld ist länger als %1 Zeichen.").arg(kCsvMaxFieldChars);

} // namespace

bool CsvReader::next(CsvRecord &record)
{
    const qsizetype n = m_text.size();
    // The record is left untouched here. A text that ends with a line end therefore yields no
    // extra empty record after it.
    if (failed() || m_pos >= n)
        return false;
    const QChar *s = m_text.constData();
    const char16_t delimiter = m_delimiter.unicode();
    // A record's line is where it begins; m_line can move on inside a quoted field.
    record.line = m_line;
    record.fields.clear();
    QString field;
    bool quoted = false;
    qsizetype fieldLine = m_line;

    // Appends the ordinary characters from here up to the next stop
    // character (a line end, or `stop`) at once; false when the field grew
    // too long.
    auto appendRun = [&](char16_t stop) {
        qsizetype end = m_pos + 1;
        // The run stops after kCsvMaxFieldChars + 1 characters at most, so an overlong field fails
        // without scanning the rest of the text.
        while (end < n && s[end] != stop && s[end] != u'\r' && s[end] != u'\n' && end - m_pos <= kCsvMaxFieldChars)
            ++end;
        // Most fields are one run: made at their size, not grown.
        if (field.isEmpty())
            field = QString(s + m_pos, end - m_pos);
        else
            field.append(s + m_pos, end - m_pos);
        m_pos = end;
        return field.size() <= kCsvMaxFieldChars;
    };
    auto endField = [&]() {
        // The check comes before the append, so a record holds at most kCsvMaxFields fields and
        // the one after that fails.
        if (record.fields.size() >= kCsvMaxFields)
            return fail(m_line, QStringLiteral("Die Zeile hat mehr als %1 Spalten.").arg(kCsvMaxFields));
        record.fields.append(field);
        field.clear();
        quoted = false;
        fieldLine = m_line;
        return true;
    };

    while (true) {
        // The end of the text ends the last field: "a;b" gives ["a", "b"], and "a;" gives ["a",
        // ""].
        if (m_pos >= n)
            return endField();
        const char16_t c = s[m_pos].unicode();
        if (c == delimiter) {
            ++m_pos;
            if (!endField())
                return false;
            continue;
        }
        if (c == u'\r' || c == u'\n') {
            ++m_pos;
            if (c == u'\r' && m_pos < n && s[m_pos] == u'\n')
                ++m_pos;
            // endField runs before the line count moves on, so a too-many-columns message names
            // the line that holds this line end.
            const bool ok = endField();
            ++m_line;
            return ok;
        }
        // Blanks are dropped only when a quote follows them; otherwise they fall through to
        // appendRun and stay in the field.
        if (c == u' ' && !quoted && blanksOnly(field)) {
            // Blanks in front of an opening quote are dropped.
            qsizetype j = m_pos;
            while (j < n && s[j] == u' ')
                ++j;
            if (j < n && s[j] == u'"') {
                field.clear();
                m_pos = j;
                continue;
            }
        }
        // A quote opens a quoted field only at the field's start; a quote later in an unquoted
        // field is taken by appendRun as text.
        if (c == u'"' && !quoted && blanksOnly(field)) {
            field.clear();
            quoted = true;
            fieldLine = m_line;
            ++m_pos;
            while (true) {
                if (m_pos >= n)
                    return fail(fieldLine, QStringLiteral("Ein Feld in Anführungszeichen wird bis zum Ende "
                                                          "der Datei nicht geschlossen."));
                const char16_t q = s[m_pos].unicode();
                if (q == u'"') {
                    // A doubled quote stands for one quote and does not close the field.
                    if (m_pos + 1 < n && s[m_pos + 1] == u'"') {
                        field += u'"';
                        m_pos += 2;
                    } else {
                        ++m_pos;
                        break;
                    }
                } else if (q == u'\r' || q == u'\n') {
                    // A line end inside quotes becomes one LF and advances the line count, so the
                    // next record starts on the right line.
                    ++m_pos;
                    if (q == u'\r' && m_pos < n && s[m_pos] == u'\n')
                        ++m_pos;
                    ++m_line;
                    field += u'\n';
                } else if (!appendRun(u'"')) {
                    return fail(fieldLine, kTooLong);
                }
                // Doubled quotes and line ends grow the field without appendRun's check, so the
                // limit is checked again here.
                if (field.size() > kCsvMaxFieldChars)
                    return fail(fieldLine, kTooLong);
            }
            // quoted stays true, so after the closing quote a further '"' is plain text and the
            // rest up to the delimiter is appended: "ab"c gives abc.
            continue;
        }
        if (!appendRun(delimiter))
            return fail(fieldLine, kTooLong);
    }
}

QString CsvField(const QString &text, QChar delimiter)
{
    // For example, " a" becomes " a" in quotes, and x"y becomes "x""y" with its quote doubled; an
    // empty text stays unquoted and reads back as an empty field.
    const bool needsQuotes = text.contains(delimiter) || text.contains(u'"') || text.contains(u'\r')
                             || text.contains(u'\n') || text.startsWith(u' ') || text.endsWith(u' ');
    if (!needsQuotes)
        return text;
    QString quoted = text;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

// An empty list gives an empty line, which CsvReader reads back as one empty field.
QString CsvRecordText(const QStringList &fields, QChar delimiter)
{
    QString out;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out += delimiter;
        out += CsvField(fields.at(i), delimiter);
    }
    return out;
}

} // namespace kordavo
