// The delimited-text layer: character sets, records and fields as writers
// put them, and the bounds that stop a hostile file at a named line.
#include "csv/CsvText.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace kordavo {
namespace {

// The records of a text, each as its line and its fields in brackets.
QString records(const QString &text, QChar delimiter)
{
    // The reader is driven with next() until it returns false, and failed() is checked only
    // afterwards. So an expected string lists the records read before a failure, then "ERROR" and
    // the message.
    CsvReader reader(text, delimiter);
    CsvRecord record;
    QStringList out;
    while (reader.next(record)) {
        // A record carries the line it starts on. After a quoted field that spans two lines, the
        // next record is numbered 3, as the fifth split case expects with "3:[nächste]".
        QString r = QString::number(record.line) + u':';
        for (const QString &f : record.fields)
            r += u'[' + QString(f).replace(u'\n', QStringLiteral("\\n")) + u']';
        out << r;
    }
    if (reader.failed())
        out << QStringLiteral("ERROR ") + reader.error();
    return out.join(u' ');
}

// One table row: a label printed on failure, the input as UTF-8, the delimiter, and the expected
// output of records(), with records separated by blanks.
struct SplitCase {
    const char *what;
    const char *text; // UTF-8
    char delimiter;
    const char *records;
};

const SplitCase kSplitCases[] = {
    {"fields and CR LF", "a;b;c\r\n1;2;3\r\n", ';', "1:[a][b][c] 2:[1][2][3]"},
    {"LF and a last line without end", "a,b\n1,2", ',', "1:[a][b] 2:[1][2]"},
    {"a lone CR ends a record", "a\tb\r1\t2\r", '\t', "1:[a][b] 2:[1][2]"},
    {"empty fields and an empty line", ";;\r\n\r\nx", ';', "1:[][][] 2:[] 3:[x]"},
    {"the delimiter, a line end and doubled quotes inside quotes",
     "\"a;b\";\"zwei\r\nZeilen\";\"sagt \"\"hallo\"\"\"\r\nn\xC3\xA4"
     "chste\r\n",
     ';', "1:[a;b][zwei\\nZeilen][sagt \"hallo\"] 3:[nächste]"},
    {"a quote inside an unquoted field is a character", "12\"3;x\"\r\n", ';', "1:[12\"3][x\"]"},
    {"blanks in front of an opening quote are dropped", "a,  \"b,c\"\n", ',', "1:[a][b,c]"},
    {"text after the closing quote is kept", "\"ab\"cd;e\n", ';', "1:[abcd][e]"},
    {"an empty quoted field", "\"\";\"\"\n", ';', "1:[][]"},
    {"a quote left open runs to the end and names its line",
     "Datum;Uhrzeit\r\n01.03.2024;\"07:30\r\n02.03.2024;08:00\r\n", ';',
     "1:[Datum][Uhrzeit] ERROR Zeile 2: Ein Feld in Anführungszeichen wird bis zum Ende der Datei nicht "
     "geschlossen."},
};

TEST(CsvReader, TakesRecordsAndFieldsApartAsWritersPutThem)
{
    for (const SplitCase &c : kSplitCases) {
        // Each case's UTF-8 text is decoded and its delimiter widened from Latin-1, so ';', ','
        // and the tab all arrive as QChar.
        EXPECT_EQ(records(QString::fromUtf8(c.text), QChar::fromLatin1(c.delimiter)), QString::fromUtf8(c.records))
            << c.what;
    }
}

TEST(CsvReader, StopsAtAFieldTooLongAndAtTooManyFields)
{
    const QString longField = QStringLiteral("a;b\r\nx;") + QString(kCsvMaxFieldChars + 1, u'7');
    EXPECT_EQ(records(longField, u';'),
              QStringLiteral("1:[a][b] ERROR Zeile 2: Ein Feld ist länger als 4096 Zeichen."));
    const QString quotedLong = QStringLiteral("\"") + QString(kCsvMaxFieldChars + 1, u'7') + u'"';
    EXPECT_EQ(records(quotedLong, u';'), QStringLiteral("ERROR Zeile 1: Ein Feld ist länger als 4096 Zeichen."));
    const QString exactly = QString(kCsvMaxFieldChars, u'7');
    EXPECT_EQ(records(exactly, u';'), QStringLiteral("1:[") + exactly + u']');

    // kCsvMaxFields delimiters make kCsvMaxFields + 1 fields, one too many, and the message counts
    // them as columns.
    const QString wide = QString(kCsvMaxFields, u';');
    EXPECT_EQ(records(wide, u';'), QStringLiteral("ERROR Zeile 1: Die Zeile hat mehr als 256 Spalten."));
}

struct DecodeCase {
    const char *what;
    QByteArray bytes;
    CsvEncoding encoding;
    const char *text; // UTF-8; for a failure the message
    // ok defaults to true, so only the failure cases set it.
    bool ok = true;
};

TEST(CsvDecode, TheMarkDecidesThenUtf8ThenWindows1252)
{
    // The mark FF FE is followed by the raw bytes of the char16_t literal: 9 code units of 2 bytes
    // each give the 18 bytes.
    const QByteArray utf16le =
        QByteArray("\xFF\xFE", 2) + QByteArray(reinterpret_cast<const char *>(u"Gr\u00f6\u00dfe;1\r\n"), 18);
    QByteArray utf16be("\xFE\xFF", 2);
    // The big-endian text is built unit by unit, high byte first, after the mark FE FF.
    for (const char16_t c : std::u16string_view(u"M\u00e4rz")) {
        utf16be.append(char(c >> 8));
        utf16be.append(char(c & 0xFF));
    }
    const DecodeCase cases[] = {
        {"UTF-8 with mark", QByteArray("\xEF\xBB\xBFM\xC3\xA4rz"), CsvEncoding::Utf8WithMark, "März"},
        {"UTF-8 without mark", QByteArray("M\xC3\xA4rz"), CsvEncoding::Utf8, "März"},
        {"Windows-1252", QByteArray("M\xE4rz \x80"), CsvEncoding::Windows1252, "März €"},
        {"UTF-16 LE with mark", utf16le, CsvEncoding::Utf16WithMark, "Größe;1\r\n"},
        {"UTF-16 BE with mark", utf16be, CsvEncoding::Utf16WithMark, "März"},
        {"a NUL byte on the third line", QByteArray("a\r\nb\nc\0d", 8), CsvEncoding::Utf8,
         "Zeile 3: Die Datei enthält das Steuerzeichen 0x00 und ist keine Textdatei (oder in UTF-16 ohne "
         "Kennzeichnung gespeichert).",
         false},
        {"an escape character", QByteArray("a;b\r\x1B"), CsvEncoding::Utf8,
         "Zeile 2: Die Datei enthält das Steuerzeichen 0x1B und ist keine Textdatei.", false},
        {"UTF-16 with an odd length",
         QByteArray("\xFF\xFE"
                    "a\0b",
                    5),
         CsvEncoding::Utf16WithMark, "Die Datei ist als UTF-16 gekennzeichnet, enthält aber kein gültiges UTF-16.",
         false},
    };
    for (const DecodeCase &c : cases) {
        // encoding is reset to Utf8 before each call, so a case that expects another encoding
        // shows that the decoder wrote it.
        CsvEncoding encoding = CsvEncoding::Utf8;
        const Result<QString> text = DecodeCsvText(c.bytes, &encoding);
        EXPECT_EQ(text.ok(), c.ok) << c.what;
        if (c.ok) {
            EXPECT_EQ(text.value(), QString::fromUtf8(c.text)) << c.what;
            EXPECT_EQ(encoding, c.encoding) << c.what;
        } else {
            // A failed Result holds its messages in texts(). Here each failure carries exactly one
            // message, which names the line where one applies. Lines are counted over CR LF, a
            // lone LF and a lone CR alike.
            EXPECT_EQ(text.texts(), QStringList{QString::fromUtf8(c.text)}) << c.what;
        }
    }
}

TEST(CsvWriter, QuotesOnlyWhereAFieldNeedsIt)
{
    // No field needs quotes here, and the empty last field leaves a trailing delimiter. With ','
    // as the delimiter, "70,5" is quoted. So are the field with a quote (whose quote is doubled),
    // the one with a line end, and the one starting with a blank.
    EXPECT_EQ(CsvRecordText({QStringLiteral("05.03.2024"), QStringLiteral("70,5"), QString()}, u';'),
              QStringLiteral("05.03.2024;70,5;"));
    EXPECT_EQ(
        CsvRecordText(
            {QStringLiteral("70,5"), QStringLiteral("a\"b"), QStringLiteral("x\r\ny"), QStringLiteral(" lead")}, u','),
        QStringLiteral("\"70,5\",\"a\"\"b\",\"x\r\ny\",\" lead\""));
    // What is written reads back as the same fields.
    const QStringList fields = {QStringLiteral("a;b"), QStringLiteral("\"q\""), QStringLiteral("z\nw"), QString(),
                                QStringLiteral(" x ")};
    // The round trip must keep the delimiter, the quotes, the LF, the empty field and the blanks
    // around " x " exactly.
    CsvReader reader(CsvRecordText(fields, u';'), u';');
    CsvRecord record;
    ASSERT_TRUE(reader.next(record));
    EXPECT_EQ(record.fields, fields);
}

} // namespace
} // namespace kordavo
