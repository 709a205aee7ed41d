#pragma once
#include "common/Outcome.h"

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>

namespace kordavo {

// Delimited text as spreadsheets and the apps of blood pressure monitors
// write it: RFC 4180 quoting, with the delimiter, the line ends and the
// character set left to the writer. Reading is bounded, so a hostile file
// ends with a message that names its line instead of taking the program's
// memory.

enum class CsvEncoding { Utf8, Utf8WithMark, Utf16WithMark, Windows1252 };
// "UTF-8", "UTF-8 mit BOM", "UTF-16", "Windows-1252".
QString CsvEncodingName(CsvEncoding encoding);
// "Semikolon", "Komma", "Tabulator".
QString CsvDelimiterName(QChar delimiter);

// A file beyond this size is not read at all.
inline constexpr qint64 kCsvMaxFileBytes = 64LL * 1024 * 1024;
// A longer field ends the reading (no column of a reading needs more).
inline constexpr qsizetype kCsvMaxFieldChars = 4096;
// A record with more fields ends the reading.
inline constexpr qsizetype kCsvMaxFields = 256;

// "Zeile <line>: <text>", the form of every message about a file's content.
QString CsvLineMessage(qsizetype line, const QString &text);

// The bytes as text. A byte-order mark decides the character set; without
// one, valid UTF-8 is UTF-8 and anything else Windows-1252. Fails, naming the
// line, for a control character other than TAB, CR and LF (a binary file, or
// UTF-16 without its mark), and for UTF-16 that is not valid.
Result<QString> DecodeCsvText(const QByteArray &bytes, CsvEncoding *encoding = nullptr);

// One record: its fields, and the line of the text on which it begins.
struct CsvRecord {
    qsizetype line = 0; // 1 for the first line
    QStringList fields;
};

// Takes a text apart into records, one at a time:
// - fields are separated by the delimiter, records by CR LF, LF or CR;
// - a field that begins with '"' (blanks in front of it are dropped) is
//   quoted: it runs to the next '"' that is not doubled, may hold the
//   delimiter and line ends (a CR LF inside becomes LF), and "" stands for
//   one '"'; text between the closing quote and the next delimiter is kept;
// - a '"' inside an unquoted field is an ordinary character;
// - an empty line is a record with one empty field.
// Fails, naming the line, for a quoted field that is never closed, a field
// longer than kCsvMaxFieldChars and a record of more than kCsvMaxFields
// fields.
class CsvReader
{
public:
    CsvReader(const QString &text, QChar delimiter);

    // The next record; false at the end of the text or on a failure (then
    // failed() is true and error() holds the message).
    bool next(CsvRecord &record);
    bool failed() const { return !m_error.isEmpty(); }
    const QString &error() const { return m_error; }

private:
    bool fail(qsizetype line, const QString &text);

    QString m_text; // shared with the caller's text, never copied
    QChar m_delimiter;
    qsizetype m_pos = 0;
    qsizetype m_line = 1;
    QString m_error;
};

// A field as written: quoted when it holds the delimiter, '"', CR or LF or
// begins or ends with a blank, with every '"' doubled.
QString CsvField(const QString &text, QChar delimiter);
// The fields of one record joined by the delimiter (without a line end).
QString CsvRecordText(const QStringList &fields, QChar delimiter);

} // namespace kordavo
