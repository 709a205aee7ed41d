// A CSV file of readings, as the import reads it: it is either read, with
// every row taken or refused with a reason, or refused as a whole with one
// message that names its line; a row that can be taken becomes a reading
// line that the month table's readers give back unchanged; the records the
// reader finds are written by the writer and read again as the same fields;
// and what the export writes of the rows read is read back as the same
// readings, in both formats.
#include "csv/CsvExport.h"
#include "csv/CsvImport.h"
#include "csv/CsvReadings.h"
#include "csv/CsvText.h"
#include "FuzzCheck.h"
#include "data/Reading.h"

using namespace kordavo;
using namespace kordavo::fuzz;

namespace {

bool isWeightText(const QString &w)
{
    if (w == QStringLiteral("0"))
        return true;
    const qsizetype comma = w.indexOf(u',');
    const QString whole = comma < 0 ? w : w.left(comma);
    if (whole.isEmpty() || whole.size() > 4 || (whole.size() > 1 && whole.front() == u'0'))
        return false;
    for (const QChar c : w) {
        if (c != u',' && (c < u'0' || c > u'9'))
            return false;
    }
    return comma < 0 || (w.size() - comma - 1 >= 1 && w.size() - comma - 1 <= 3);
}

void checkRecordsRoundTrip(const QString &text, QChar delimiter)
{
    CsvReader reader(text, delimiter);
    CsvRecord record;
    QList<QStringList> read;
    qsizetype lastLine = 0;
    while (reader.next(record)) {
        FUZZ_CHECK(record.line > lastLine);
        FUZZ_CHECK(!record.fields.isEmpty() && record.fields.size() <= kCsvMaxFields);
        for (const QString &f : record.fields)
            FUZZ_CHECK(f.size() <= kCsvMaxFieldChars && !f.contains(u'\r'));
        lastLine = record.line;
        read << record.fields;
    }
    if (reader.failed()) {
        FUZZ_CHECK(reader.error().startsWith(QStringLiteral("Zeile ")));
        return;
    }
    QString written;
    for (const QStringList &fields : read)
        written += CsvRecordText(fields, delimiter) + QStringLiteral("\r\n");
    CsvReader again(written, delimiter);
    qsizetype i = 0;
    while (again.next(record)) {
        FUZZ_CHECK(i < read.size());
        FUZZ_CHECK_EQ(record.fields, read.at(i));
        ++i;
    }
    FUZZ_CHECK(!again.failed());
    FUZZ_CHECK_EQ(i, read.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = bytesOf(data, size);

    CsvEncoding encoding = CsvEncoding::Utf8;
    const Result<QString> text = DecodeCsvText(bytes, &encoding);
    if (text.hasValue()) {
        for (const QChar delimiter : {QChar(u';'), QChar(u','), QChar(u'\t')})
            checkRecordsRoundTrip(text.value(), delimiter);
    } else {
        FUZZ_CHECK_EQ(text.texts().size(), 1);
    }

    const Result<CsvReadingsFile> file = ReadReadingsCsv(bytes);
    if (!file.ok()) {
        FUZZ_CHECK(!file.hasValue());
        FUZZ_CHECK_EQ(file.texts().size(), 1);
        const QString &message = file.texts().first();
        FUZZ_CHECK(message.startsWith(QStringLiteral("Zeile ")) || message.startsWith(QStringLiteral("Die Datei")));
        return 0;
    }
    const CsvReadingsFile &f = file.value();
    FUZZ_CHECK(f.rows.size() <= kCsvMaxRows);
    QList<ExportRow> exported;
    for (const CsvReading &r : f.rows) {
        FUZZ_CHECK(r.line > f.headerLine);
        if (!r.reason.isEmpty())
            continue;
        FUZZ_CHECK(r.date.isValid() && r.date.year() >= 1900 && r.date.year() <= 9999);
        FUZZ_CHECK(r.date == QDate(r.year, r.month, r.day));
        FUZZ_CHECK(r.minutes >= 0 && r.minutes <= 1440);
        FUZZ_CHECK(r.systolic >= 0 && r.systolic <= 280 && r.diastolic >= 0 && r.diastolic <= 280 && r.pulse >= 0
                   && r.pulse <= 280);
        FUZZ_CHECK(isWeightText(r.weight));
        // The line the table gets reads back as the reading.
        const ReadingSlot slot = r.slot.value_or(ReadingSlot::Abends);
        const QString line = ImportedReadingLine(r, slot);
        const ParsedReading parsed = ParseReadingLine(line);
        FUZZ_CHECK(parsed.slot == slot && parsed.day == r.date.day() && parsed.systolic == r.systolic
                   && parsed.diastolic == r.diastolic && parsed.pulse == r.pulse);
        FUZZ_CHECK_EQ(JoinDisplay(SplitForDisplay(line)), line);
        // It is the line the entry dialog leaves in the table.
        const auto two = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
        FUZZ_CHECK_EQ(line, JoinDisplay(SplitForDisplay(FormatNewReadingLine(
                                slotPrefix(slot), two(r.date.day()), two(r.date.month()),
                                QString::number(r.date.year()), CsvClockText(r.minutes), QString::number(r.systolic),
                                QString::number(r.diastolic), QString::number(r.pulse), r.weight))));
        FUZZ_CHECK_EQ(lineMonthText(line).toInt(), r.date.month());
        FUZZ_CHECK_EQ(lineYearText(line).toInt(), r.date.year());

        ExportRow row;
        row.year = r.year;
        row.month = r.month;
        row.day = r.day;
        row.slot = slot;
        row.time = CsvClockText(r.minutes);
        row.systolic = r.systolic;
        row.diastolic = r.diastolic;
        row.pulse = r.pulse;
        row.weight = r.weight == QStringLiteral("0") ? QString() : r.weight;
        exported << row;
    }
    // The export of what was read is read back as the same readings.
    for (const CsvFormat format : {CsvFormat::German, CsvFormat::Iso}) {
        const Result<CsvReadingsFile> back = ReadReadingsCsv(FormatReadingsCsv(exported, format));
        FUZZ_CHECK(back.ok());
        FUZZ_CHECK_EQ(back.value().rows.size(), exported.size());
        for (qsizetype i = 0; i < exported.size(); ++i) {
            const CsvReading &b = back.value().rows.at(i);
            const ExportRow &e = exported.at(i);
            FUZZ_CHECK(b.reason.isEmpty());
            FUZZ_CHECK(b.date == QDate(e.year, e.month, e.day) && b.slot == e.slot && CsvClockText(b.minutes) == e.time
                       && b.systolic == e.systolic && b.diastolic == e.diastolic && b.pulse == e.pulse);
            FUZZ_CHECK_EQ(b.weight == QStringLiteral("0") ? QString() : b.weight, e.weight);
        }
    }
    return 0;
}
