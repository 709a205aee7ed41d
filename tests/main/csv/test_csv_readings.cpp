// Readings in the shapes that spreadsheets and the apps of blood pressure
// monitors write, and the files that cannot be read, each with its message.
#include "csv/CsvReadings.h"
#include "support/QtPrinters.h"
#include "common/Win1252.h"

#include <QTimeZone>
#include <gtest/gtest.h>
#include <cstdlib>
#include <ctime>

namespace kordavo {
namespace {

// A row as "TT.MM.JJJJ HH:MM s/d/p weight slot", or its reason.
QString describe(const CsvReading &r)
{
    // A row with a reason prints only its line and reason, so fields that were never read do not
    // show.
    if (!r.reason.isEmpty())
        return QString::number(r.line) + QStringLiteral(": ") + r.reason;
    // The weight is printed as the row holds it; minutes go through CsvClockText, so 450 prints as
    // 07:30.
    return QString::number(r.line) + QStringLiteral(": ") + r.date.toString(QStringLiteral("dd.MM.yyyy")) + u' '
           + CsvClockText(r.minutes) + u' ' + QString::number(r.systolic) + u'/' + QString::number(r.diastolic) + u'/'
           + QString::number(r.pulse) + u' ' + r.weight + (r.slot ? u' ' + CsvSlotWord(*r.slot) : QString());
}

// One line per row the reader kept; in the first shape case an all-empty row gives no line.
QStringList describeAll(const CsvReadingsFile &file)
{
    QStringList out;
    for (const CsvReading &r : file.rows)
        out << describe(r);
    return out;
}

QByteArray utf16le(const QString &text)
{
    // The two-byte mark comes first, then the string's UTF-16 code units as they lie in memory,
    // two bytes each.
    QByteArray bytes("\xFF\xFE", 2);
    bytes.append(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    return bytes;
}

struct ShapeCase {
    const char *what;
    QByteArray bytes;
    CsvEncoding encoding;
    char delimiter;
    // The file's own line number of the header, counting from 1.
    qsizetype headerLine;
    // Header names for which no column was recognized.
    QStringList ignored;
    QStringList rows;
};

TEST(CsvReadings, ReadsTheShapesRealAppsWrite)
{
    // In the first case a title line and an empty line come before the header, so headerLine is 3
    // and rows start at 4; 5.3.2024 is padded, an empty weight prints 0, and the all-empty row
    // gives nothing. In the second, 3/5 reads month first, 9:05 PM becomes 21:05 and 12:10 AM
    // 00:10, and the quoted notes keep their comma.
    const ShapeCase cases[] = {
        {"a German spreadsheet: title line, ';', Windows-1252, decimal comma",
         toWin1252(QStringLiteral("Blutdruck-Tagebuch von Eva;;;;;\r\n;;;;;\r\n"
                                  "Datum;Uhrzeit;Systolisch;Diastolisch;Puls;Gewicht;Bemerkung\r\n"
                                  "05.03.2024;07:30;132;84;68;72,5;nach dem Frühstück\r\n"
                                  "5.3.2024;20:40;128;81;72;;\r\n"
                                  ";;;;;;\r\n")),
         CsvEncoding::Windows1252,
         ';',
         3,
         {QStringLiteral("Bemerkung")},
         {QStringLiteral("4: 05.03.2024 07:30 132/84/68 72,5"), QStringLiteral("5: 05.03.2024 20:40 128/81/72 0")}},
        {"an English app with AM/PM times and a notes column",
         QByteArray("Date,Time,Systolic (mmHg),Diastolic (mmHg),Pulse (bpm),Notes\n"
                    "3/5/2024,7:30 AM,132,84,68,\"felt fine, slept well\"\n"
                    "3/5/2024,9:05 PM,128,81,72,\n"
                    "12/31/2024,12:10 AM,120,80,60,\n"),
         CsvEncoding::Utf8,
         ',',
         1,
         {QStringLiteral("Notes")},
         {QStringLiteral("2: 05.03.2024 07:30 132/84/68 0"), QStringLiteral("3: 05.03.2024 21:05 128/81/72 0"),
          QStringLiteral("4: 31.12.2024 00:10 120/80/60 0")}},
        {"ISO date-times with ',' and a decimal point",
         QByteArray("Timestamp,SYS,DIA,Heart rate,Weight,Device\n"
                    "2024-03-05T07:30:00,132,84,68,72.5,BM-54\n"
                    "2024-03-05 20:40,128,81,72,,BM-54\n"),
         CsvEncoding::Utf8,
         ',',
         1,
         {QStringLiteral("Device")},
         {QStringLiteral("2: 05.03.2024 07:30 132/84/68 72,5"), QStringLiteral("3: 05.03.2024 20:40 128/81/72 0")}},
        {"UTF-16 with its mark and TABs",
         utf16le(QStringLiteral("Datum\tZeit\tSYS\tDIA\tPuls\r\n06.03.2024\t07:45\t140\t90\t75\r\n")),
         CsvEncoding::Utf16WithMark,
         '\t',
         1,
         {},
         {QStringLiteral("2: 06.03.2024 07:45 140/90/75 0")}},
        {"units in the cells and a combined date and time",
         QByteArray("\xEF\xBB\xBF"
                    "Datum/Uhrzeit;Systolisch;Diastolisch;Puls;Gewicht\r\n"
                    "05.03.2024 07:30;135 mmHg;85 mmHg;72 bpm;80,5 kg\r\n"
                    "05.03.2024, 19:00:45;135mmHg;85 mmHg;72 1/min;80.0 kg\r\n"),
         CsvEncoding::Utf8WithMark,
         ';',
         1,
         {},
         {QStringLiteral("2: 05.03.2024 07:30 135/85/72 80,5"), QStringLiteral("3: 05.03.2024 19:00 135/85/72 80,0")}},
        {"the header in another order, with Kordavo's slot column",
         QByteArray("Puls;Gewicht;Diastolisch;Uhrzeit;Systolisch;Datum;Messung\r\n"
                    "68;0;84;07:30;132;05.03.2024;Morgens\r\n"
                    "72;70,5;81;20:40;128;05.03.2024;Messung 3\r\n"),
         CsvEncoding::Utf8,
         ';',
         1,
         {},
         {QStringLiteral("2: 05.03.2024 07:30 132/84/68 0 Morgens"),
          QStringLiteral("3: 05.03.2024 20:40 128/81/72 70,5 Messung3")}},
    };
    // Later cases: T or a blank may join date and time, a decimal point prints as a comma, units
    // are stripped, 19:00:45 loses its seconds, columns are found by name in any order and
    // "Messung 3" reads as Messung3.
    for (const ShapeCase &c : cases) {
        const Result<CsvReadingsFile> file = ReadReadingsCsv(c.bytes);
        ASSERT_TRUE(file.ok()) << c.what << ": " << file.texts().join(u'\n').toStdString();
        EXPECT_EQ(file.value().encoding, c.encoding) << c.what;
        EXPECT_EQ(file.value().delimiter, QChar::fromLatin1(c.delimiter)) << c.what;
        EXPECT_EQ(file.value().headerLine, c.headerLine) << c.what;
        EXPECT_EQ(file.value().ignoredColumns, c.ignored) << c.what;
        EXPECT_EQ(describeAll(file.value()), c.rows) << c.what;
    }
}

TEST(CsvReadings, ARowThatCannotBeTakenSaysWhy)
{
    // Each row but the last breaks one rule; the file itself is still readable.
    const QByteArray bytes("Datum;Uhrzeit;Systolisch;Diastolisch;Puls;Gewicht;Messung\r\n"
                           "05.03.2024;07:30;300;84;68;;\r\n"
                           "05.03.1899;07:30;132;84;68;;\r\n"
                           "31.02.2024;07:30;132;84;68;;\r\n"
                           "05.03.2024;;132;84;68;;\r\n"
                           "05.03.2024;7:30 XM;132;84;68;;\r\n"
                           "05.03.2024;25:00;132;84;68;;\r\n"
                           "05.03.2024;07:30;abc;84;68;;\r\n"
                           "05.03.2024;07:30;132;;68;;\r\n"
                           "05.03.2024;07:30;132;84;68;80 lbs;\r\n"
                           "05.03.2024;07:30;132;84;68;;Mittags\r\n"
                           "05.03.24;07:30;132;84;68;;\r\n"
                           "05.03.2024;07:30;132;84;-5;;\r\n"
                           "05.03.2024;24:00;132;84;68;;\r\n");
    // Bad rows carry reasons instead of failing the whole file.
    const Result<CsvReadingsFile> file = ReadReadingsCsv(bytes);
    ASSERT_TRUE(file.ok());
    // The limits traced: systolic up to 280, years 1900 to 9999, no 31 February, no 25:00, no
    // two-digit year; "-5" counts as no number. 24:00 is read as 1440 minutes and prints back as
    // 24:00.
    const QStringList expected = {
        QStringLiteral("2: Systolisch 300 liegt außerhalb von 0 bis 280"),
        QStringLiteral("3: Datum \"05.03.1899\" liegt außerhalb von 1900 bis 9999"),
        QStringLiteral("4: Datum \"31.02.2024\" gibt es nicht"),
        QStringLiteral("5: Uhrzeit fehlt"),
        QStringLiteral("6: Uhrzeit \"7:30 XM\" ist nicht lesbar"),
        QStringLiteral("7: Uhrzeit \"25:00\" ist nicht lesbar"),
        QStringLiteral("8: Systolisch \"abc\" ist keine Zahl"),
        QStringLiteral("9: Diastolisch fehlt"),
        QStringLiteral("10: Gewicht \"80 lbs\" ist keine Zahl in kg"),
        QStringLiteral("11: Messung \"Mittags\" ist keine von Morgens, Messung2, Messung3 und Abends"),
        QStringLiteral("12: Datum \"05.03.24\" ist nicht lesbar"),
        QStringLiteral("13: Puls \"-5\" ist keine Zahl"),
        QStringLiteral("14: 05.03.2024 24:00 132/84/68 0"),
    };
    EXPECT_EQ(describeAll(file.value()), expected);
    // The preview shows what could be read in Kordavo's form, the rest as
    // the file has it.
    const CsvReading &bad = file.value().rows.at(6);
    // The raw text is kept for a field that failed, while the readable date and time come back in
    // the program's form.
    EXPECT_EQ(bad.systolicText(), QStringLiteral("abc"));
    EXPECT_EQ(bad.dateText(), QStringLiteral("05.03.2024"));
    EXPECT_EQ(bad.timeText(), QStringLiteral("07:30"));
}

TEST(CsvReadings, AnIsoTimeWithAZoneIsTheLocalTime)
{
    // Kept so it can be restored; isNull tells an unset TZ from an empty one.
    const QByteArray oldTz = qgetenv("TZ");
    qputenv("TZ", "Europe/Berlin");
    // tzset makes the C library read TZ again.
    tzset();
    const Result<CsvReadingsFile> file =
        ReadReadingsCsv("Timestamp,SYS,DIA,Pulse\n2024-03-05T06:30:00Z,132,84,68\n"
                        "2024-07-01T23:30:00+00:00,120,80,60\n2024-03-05T07:30:00.250+01:00,118,79,61\n");
    // Restored before any assertion, so a failing check cannot leave the zone changed for later
    // tests.
    oldTz.isNull() ? qunsetenv("TZ") : qputenv("TZ", oldTz);
    tzset();
    ASSERT_TRUE(file.ok());
    // Trace: 06:30Z plus one hour in March is 07:30; 23:30 UTC on 1 July plus two summer hours is
    // 01:30 on 2 July; 07:30+01:00 already has Berlin's offset, and the .250 fraction is dropped.
    EXPECT_EQ(describeAll(file.value()), (QStringList{QStringLiteral("2: 05.03.2024 07:30 132/84/68 0"),
                                                      QStringLiteral("3: 02.07.2024 01:30 120/80/60 0"),
                                                      QStringLiteral("4: 05.03.2024 07:30 118/79/61 0")}));
}

TEST(CsvReadings, HeaderNamesInGermanAndEnglish)
{
    using C = CsvColumn;
    // Case and surrounding blanks are ignored, and units in brackets or after a blank are allowed;
    // an extra character, as in Systolisch2, or an empty name gives None.
    const std::pair<const char *, CsvColumn> names[] = {
        {"Datum", C::Date},
        {"DATE", C::Date},
        {"Messdatum", C::Date},
        {"Uhrzeit", C::Time},
        {"Zeit", C::Time},
        {" time ", C::Time},
        {"Datum/Uhrzeit", C::DateTime},
        {"Date Time", C::DateTime},
        {"Date & Time", C::DateTime},
        {"Timestamp", C::DateTime},
        {"Systolisch", C::Systolic},
        {"SYS (mmHg)", C::Systolic},
        {"Systolic [mmHg]", C::Systolic},
        {"sys mmHg", C::Systolic},
        {"Diastolisch", C::Diastolic},
        {"DIA", C::Diastolic},
        {"Diastolic", C::Diastolic},
        {"Puls", C::Pulse},
        {"Pulse (bpm)", C::Pulse},
        {"Heart rate", C::Pulse},
        {"Heart_Rate", C::Pulse},
        {"Puls 1/min", C::Pulse},
        {"Gewicht", C::Weight},
        {"Weight (kg)", C::Weight},
        {"Messung", C::Slot},
        {"Notes", C::None},
        {"", C::None},
        {"Systolisch2", C::None},
    };
    for (const auto &[text, column] : names)
        EXPECT_EQ(CsvColumnOfHeader(QString::fromUtf8(text)), column) << text;
}

TEST(CsvReadings, DatesAndTimesInTheirForms)
{
    struct Case {
        const char *text;
        const char *read; // "Y-M-D[ minutes]" or "" when not readable
    };
    // Trace: 07:30 gives 450, 12:00 AM 0, 12:30 pm 750, 1:15 p.m. 13*60+15 = 795, and 24:00 gives
    // 1440 while 24:01 fails. 07:30:59.9 still gives 450, since seconds never round the minute up.
    // Compact and dashed day-first dates, two-digit years, 0730, 13:00 PM and an offset of +25:00
    // are all rejected.
    const Case cases[] = {
        {"05.03.2024", "2024-3-5"},
        {"5.3.2024", "2024-3-5"},
        {"2024-03-05", "2024-3-5"},
        {"2024/03/05", "2024-3-5"},
        {"3/5/2024", "2024-3-5"},
        {"05.03.2024 07:30", "2024-3-5 450"},
        {"2024-03-05T07:30", "2024-3-5 450"},
        {"2024-03-05T07:30:59.9Z", "2024-3-5 450"},
        {"3/5/2024 12:00 AM", "2024-3-5 0"},
        {"3/5/2024 12:30 pm", "2024-3-5 750"},
        {"3/5/2024, 1:15 p.m.", "2024-3-5 795"},
        {"05.03.2024 24:00", "2024-3-5 1440"},
        {"05.03.2024 24:01", ""},
        {"2024-3-5x", ""},
        {"20240305", ""},
        {"05-03-2024", ""},
        {"5.3.24", ""},
        {"05.03.2024 0730", ""},
        {"3/5/2024 13:00 PM", ""},
        {"2024-03-05T07:30+25:00", ""},
    };
    for (const Case &c : cases) {
        const std::optional<CsvDateTime> d = ParseCsvDateTime(QString::fromUtf8(c.text));
        QString read;
        // An empty string stands for text that cannot be read; a date without a time adds no
        // minutes part.
        if (d) {
            read = QStringLiteral("%1-%2-%3").arg(d->year).arg(d->month).arg(d->day);
            if (d->time)
                read += u' ' + QString::number(d->time->minutes);
        }
        EXPECT_EQ(read, QString::fromUtf8(c.read)) << c.text;
    }
}

TEST(CsvReadings, AFileThatCannotBeReadNamesItsLineAndWhy)
{
    struct Case {
        const char *what;
        QByteArray bytes;
        const char *message;
    };
    const Case cases[] = {
        {"empty", QByteArray("\r\n \r\n"), "Die Datei ist leer."},
        {"no header", QByteArray("05.03.2024;07:30;132;84;68\r\n"),
         "Zeile 1 bis 20: Keine Kopfzeile gefunden. Die Datei braucht eine Zeile mit den Namen der Spalten, "
         "zum Beispiel Datum;Uhrzeit;Systolisch;Diastolisch;Puls."},
        {"no pulse column", QByteArray("Titel\r\nDatum;Uhrzeit;SYS;DIA\r\n05.03.2024;07:30;132;84\r\n"),
         "Zeile 2: In der Kopfzeile fehlt die Spalte Puls (Puls, Pulse oder Heart rate)."},
        {"binary garbage", QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16),
         "Zeile 2: Die Datei enthält das Steuerzeichen 0x1A und ist keine Textdatei."},
        {"an unbalanced quote",
         QByteArray("Datum;Uhrzeit;SYS;DIA;Puls\r\n05.03.2024;07:30;132;84;68\r\n\"06.03.2024;07:30;1;2;3\r\n"),
         "Zeile 3: Ein Feld in Anführungszeichen wird bis zum Ende der Datei nicht geschlossen."},
    };
    for (const Case &c : cases) {
        const Result<CsvReadingsFile> file = ReadReadingsCsv(c.bytes);
        EXPECT_FALSE(file.ok()) << c.what;
        // A file that fails this way has no value at all, unlike a file with bad rows.
        EXPECT_FALSE(file.hasValue()) << c.what;
        EXPECT_EQ(file.texts(), QStringList{QString::fromUtf8(c.message)}) << c.what;
    }
}

// Hostile sizes are made here, never kept in the sources.
TEST(CsvReadings, AHugeFieldAndTooManyRowsEndAtTheirLine)
{
    // The third line ends in a 10 MiB field appended below.
    QByteArray huge("Datum;Uhrzeit;SYS;DIA;Puls;Notiz\r\n05.03.2024;07:30;132;84;68;kurz\r\n"
                    "06.03.2024;07:30;132;84;68;");
    huge.append(QByteArray(10 * 1024 * 1024, 'x'));
    huge.append("\r\n");
    const Result<CsvReadingsFile> field = ReadReadingsCsv(huge);
    EXPECT_EQ(field.texts(), QStringList{QStringLiteral("Zeile 3: Ein Feld ist länger als 4096 Zeichen.")});

    QByteArray many("Datum;Uhrzeit;SYS;DIA;Puls\r\n");
    const QByteArray row("05.03.2024;07:30;132;84;68\r\n");
    // Reserving first keeps the million appends from reallocating again and again.
    many.reserve(many.size() + row.size() * 1000000);
    for (int i = 0; i < 1000000; ++i)
        many.append(row);
    const Result<CsvReadingsFile> rows = ReadReadingsCsv(many);
    EXPECT_EQ(rows.texts(),
              QStringList{QStringLiteral("Zeile 100002: Die Datei hat mehr als 100.000 Zeilen mit Messwerten. So "
                                         "viele übernimmt Kordavo nicht auf einmal; bitte teilen Sie die Datei auf.")});

    // Exactly the most rows there may be are read.
    QByteArray most("Datum;Uhrzeit;SYS;DIA;Puls\r\n");
    // Exactly kCsvMaxRows rows, which must all be read without an error.
    for (qsizetype i = 0; i < kCsvMaxRows; ++i)
        most.append(row);
    const Result<CsvReadingsFile> all = ReadReadingsCsv(most);
    ASSERT_TRUE(all.ok());
    EXPECT_EQ(all.value().rows.size(), kCsvMaxRows);
}

} // namespace
} // namespace kordavo
