// The documents of every kind with the patient data at every place, judged
// by qpdf and poppler: the page sequence and numbers, the patient lines with
// their umlauts, the chart at its place and the table turned, not mirrored.
#include "export/Composition.h"
#include "export/ExportDocument.h"
#include "ExportFixtures.h"
#include "ExportTools.h"
#include "export/PatientData.h"
#include "support/TestEnv.h"
#include "common/Win1252.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace kordavo;
using namespace kordavo::test;

namespace {

// Builds export documents of every kind and patient-data place with WriteExportDocument and checks
// the finished files from outside with qpdf and the poppler tools. The fixture Documents writes a
// patient file, reads it back through ReadPatientData and writes the PDF in SetUp, so each
// parameterised test only inspects one file, led by the page string of its DocumentCase.
// LongPatientData feeds numbered lines that overflow a page and follows them across pages by their
// word positions. The single tests compare content streams that qpdf writes out uncompressed
// against the exact text operators expected, and the last ones cover failed writes, reading
// patient files and the proposed document name.
const QStringList kPatientLines = {
    QStringLiteral("Name: Erika Müller"),
    QStringLiteral("Geburtsdatum: 03.05.1941"),
    QStringLiteral("Größe: 1,68 m (gemessen)"),
    QStringLiteral("Medikament: Ramipril 5 mg \\ morgens"),
};

// A page of a document: 'C' the chart page, 'c' the chart page with the
// patient data under the chart, 'D' a page of patient data, 'T' the table.
struct DocumentCase {
    const char *name;
    DocumentKind kind;
    PatientPlace place;
    // When true the patient file gets zero bytes; the page strings of these cases show that even
    // with data asked for, no data page and no lines under the chart appear.
    bool emptyFile;
    // One character per page in order, so its length is the expected page count and character n -
    // 1 is the kind of page n.
    const char *pages;
};

// Lets gtest print a case by its name in failure messages instead of as raw bytes.
void PrintTo(const DocumentCase &c, std::ostream *os)
{
    *os << c.name;
}

// PageBeforeTable and PageAfterTable appear only with a table; each empty-file case expects the
// same pages that PatientPlace::None gives for its kind.
const DocumentCase kCases[] = {
    {"chart", DocumentKind::ChartOnly, PatientPlace::None, false, "C"},
    {"chart_data_below", DocumentKind::ChartOnly, PatientPlace::BelowChart, false, "c"},
    {"chart_data_below_empty_file", DocumentKind::ChartOnly, PatientPlace::BelowChart, true, "C"},
    {"table", DocumentKind::TableOnly, PatientPlace::None, false, "T"},
    {"table_data_before", DocumentKind::TableOnly, PatientPlace::PageBeforeTable, false, "DT"},
    {"table_data_after", DocumentKind::TableOnly, PatientPlace::PageAfterTable, false, "TD"},
    {"table_data_before_empty_file", DocumentKind::TableOnly, PatientPlace::PageBeforeTable, true, "T"},
    {"both", DocumentKind::ChartAndTable, PatientPlace::None, false, "CT"},
    {"both_data_below", DocumentKind::ChartAndTable, PatientPlace::BelowChart, false, "cT"},
    {"both_data_before", DocumentKind::ChartAndTable, PatientPlace::PageBeforeTable, false, "CDT"},
    {"both_data_after", DocumentKind::ChartAndTable, PatientPlace::PageAfterTable, false, "CTD"},
    {"both_data_after_empty_file", DocumentKind::ChartAndTable, PatientPlace::PageAfterTable, true, "CT"},
};

// The chart picture: a red block in its top left corner on blue.
QImage chartPicture(int height = 742)
{
    // The default 570 x 742 is the size the rendering test expects at (60, 40); the 60-pixel red
    // square gives a corner that renderings and extractions can find.
    QImage img = filled(570, height, qRgb(40, 60, 200));
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x)
            img.setPixel(x, y, kRed);
    return img;
}

QImage tablePicture()
{
    // The same picture for every document, so tests can rebuild the expected numbered and turned
    // table from content.tablePicture.
    return ExportTablePicture(plainGridPicture(), exampleTitle());
}

// A document of the kind with the patient lines at the place.
DocumentContent withPatientLines(DocumentKind kind, PatientPlace place, const QStringList &lines, int chartHeight = 742)
{
    DocumentContent content;
    content.kind = kind;
    // chartHeight pushes the data under a tall chart further down or onto a page of its own.
    content.chartPicture = chartPicture(chartHeight);
    content.tablePicture = tablePicture();
    content.insertPatientData = true;
    content.place = place;
    content.patientLines = lines;
    return content;
}

class Documents : public ::testing::TestWithParam<DocumentCase>
{
protected:
    void SetUp() override
    {
        const DocumentCase &c = GetParam();
        const QString patientFile = env.path(QStringLiteral("Patientendaten.txt"));
        writeBytes(patientFile,
                   c.emptyFile ? QByteArray() : toWin1252(kPatientLines.join(QStringLiteral("\r\n")) + "\r\n"));
        // Must succeed even for the empty file; an ASSERT failing in SetUp ends the test before
        // any PDF is written.
        const Result<QStringList> read = ReadPatientData(patientFile);
        ASSERT_TRUE(read.hasValue()) << read.texts().join(u'\n').toStdString();
        content.kind = c.kind;
        content.chartPicture = chartPicture();
        content.tablePicture = tablePicture();
        // Data is asked for only when the case names a place.
        content.insertPatientData = c.place != PatientPlace::None;
        content.place = c.place;
        // The lines as read from the file, not kPatientLines, so the page checks also cover
        // reading the file.
        content.patientLines = read.value();
        const Outcome written = WriteExportDocument(content, path);
        ASSERT_TRUE(written) << written.texts().join(u'\n').toStdString();
    }

    int pageCount() const { return int(std::strlen(GetParam().pages)); }
    // Pages count from 1, as the -f and -l options of the poppler tools and pdftoppm's file names
    // do.
    char pageAt(int page) const { return GetParam().pages[page - 1]; }

    // The text of one page as pdftotext reads it.
    QString pageText(int page) const
    {
        // -raw keeps the text in content-stream order, -f and -l with the same number limit output
        // to that one page, and "-" sends it to stdout, captured in r.out.
        const ToolRun r =
            runTool(QStringLiteral("pdftotext"),
                    {QStringLiteral("-raw"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), QStringLiteral("-f"),
                     QString::number(page), QStringLiteral("-l"), QString::number(page), path, QStringLiteral("-")});
        // EXPECT rather than ASSERT, since gtest's ASSERT only works in functions returning void;
        // the caller still gets whatever text came out.
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        return QString::fromUtf8(r.out);
    }

    TestEnv env;
    // The name holds blanks and an umlaut, so every tool is run on such a path.
    QString path = env.path(QStringLiteral("März 2024 Eva.pdf"));
    DocumentContent content;
};

TEST_P(Documents, QpdfFindsNoFault)
{
    KORDAVO_REQUIRE_TOOL("qpdf");
    const ToolRun r = runTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), path});
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("No syntax or stream encoding errors found")) << r.out.toStdString();
    // Besides the exit code and the success sentence, stderr must be empty, so warnings printed
    // there also fail the case.
    EXPECT_EQ(r.err, QString());
}

TEST_P(Documents, PagesComeInTheirOrderWithTheirNumbers)
{
    KORDAVO_REQUIRE_TOOL("pdftotext");
    KORDAVO_REQUIRE_TOOL("pdfinfo");
    const ToolRun info = runTool(QStringLiteral("pdfinfo"), {path});
    ASSERT_EQ(info.exitCode, 0);
    // pdfinfo pads its field names with blanks to a fixed column, so the whole padded line is
    // matched; the newline keeps a count of 1 from matching 10 or more.
    EXPECT_TRUE(info.out.contains(QStringLiteral("Pages:           %1\n").arg(pageCount()).toUtf8()))
        << info.out.toStdString();
    EXPECT_TRUE(info.out.contains("Title:           Kordavomesswerte\n"));
    EXPECT_TRUE(info.out.contains("Page size:       596 x 842 pts (A4)")) << info.out.toStdString();

    for (int page = 1; page <= pageCount(); ++page) {
        const QString text = pageText(page);
        const char kind = pageAt(page);
        const QString header = QStringLiteral("Seite ") + QString::number(page);
        if (kind == 'T') {
            // The table page carries its number in the picture, no text.
            EXPECT_EQ(text.trimmed(), QString()) << "page " << page;
            continue;
        }
        // Every other page begins with "Seite n" on a line of its own, n being the place in the
        // document, not in its kind.
        EXPECT_TRUE(text.startsWith(header + u'\n')) << "page " << page << ": " << text.toStdString();
        // The patient lines, with umlauts, a ß, parentheses and a backslash, must appear on
        // exactly the 'c' and 'D' pages and nowhere else, which catches data written twice or on
        // the wrong page.
        const bool data = kind == 'c' || kind == 'D';
        for (const QString &line : kPatientLines)
            EXPECT_EQ(text.contains(line), data)
                << "page " << page << ": " << line.toStdString() << "\nin: " << text.toStdString();
    }
}

// Pictures as the document holds them, extracted losslessly.
QList<QImage> picturesOfPage(const QString &pdf, int page, const QString &prefix)
{
    // pdfimages -png writes each picture of the page range as a PNG file named after prefix; these
    // are collected below in name order.
    const ToolRun r =
        runTool(QStringLiteral("pdfimages"), {QStringLiteral("-png"), QStringLiteral("-f"), QString::number(page),
                                              QStringLiteral("-l"), QString::number(page), pdf, prefix});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    QList<QImage> out;
    const QFileInfo base(prefix);
    // Only files of this prefix are read, so callers pass a new prefix per page to keep pictures
    // of earlier pages in the same folder out.
    for (const QString &f : QDir(base.absolutePath()).entryList({base.fileName() + "-*.png"}, QDir::Files, QDir::Name))
        out.append(QImage(base.absolutePath() + u'/' + f));
    return out;
}

TEST_P(Documents, PicturesAreTheChartAndTheNumberedTurnedTable)
{
    KORDAVO_REQUIRE_TOOL("pdfimages");
    for (int page = 1; page <= pageCount(); ++page) {
        const QList<QImage> pictures = picturesOfPage(path, page, env.path(QStringLiteral("bild%1").arg(page)));
        const char kind = pageAt(page);
        // A data page holds text only.
        if (kind == 'D') {
            EXPECT_TRUE(pictures.isEmpty());
        } else if (kind == 'T') {
            ASSERT_EQ(pictures.size(), 1);
            // The page number is stamped into a copy of the table picture and the copy turned
            // clockwise; the extracted picture must match this pixel for pixel, so a mirrored,
            // unturned or wrongly numbered table fails.
            QImage numbered = content.tablePicture.copy();
            WritePageNumber(numbered, page);
            EXPECT_TRUE(samePixels(pictures.first(), TurnClockwise(numbered))) << "page " << page;
        } else {
            ASSERT_EQ(pictures.size(), 1);
            // Chart pages 'C' and 'c' both hold the unchanged chart, with or without data under
            // it.
            EXPECT_TRUE(samePixels(pictures.first(), content.chartPicture));
        }
    }
}

TEST_P(Documents, RenderedPagesShowTheChartInPlaceAndTheTableTurnedNotMirrored)
{
    KORDAVO_REQUIRE_TOOL("pdftoppm");
    const QString prefix = env.path(QStringLiteral("seite"));
    // 72 pixels per inch: a pixel of the rendering is a point of the page.
    const ToolRun r = runTool(QStringLiteral("pdftoppm"),
                              {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"), path, prefix});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    for (int page = 1; page <= pageCount(); ++page) {
        // pdftoppm names its pages prefix-n.png; with at most five pages here n is a single digit.
        const QImage img(prefix + QStringLiteral("-%1.png").arg(page));
        // At 72 dpi an A4 page of 596 x 842 points renders as exactly 596 x 842 pixels, so the
        // coordinates below are page points.
        ASSERT_EQ(img.size(), QSize(596, 842)) << "page " << page;
        const char kind = pageAt(page);
        if (kind == 'C' || kind == 'c') {
            // 570 x 742 pixels at (60, 40), scaled 596/768 and 842/1020.
            EXPECT_TRUE(near(img.pixel(60 + 20, 40 + 20), kRed)) << "page " << page;
            EXPECT_TRUE(near(img.pixel(60 + 300, 40 + 300), qRgb(40, 60, 200)));
            EXPECT_TRUE(near(img.pixel(60 - 3, 300), kWhite));
            EXPECT_TRUE(near(img.pixel(60 + 442 + 2, 300), kWhite));
            EXPECT_TRUE(near(img.pixel(300, 40 + 612 + 2), kWhite));
        } else if (kind == 'T') {
            // The turned picture, 802 x 1164 pixels at (30, 30), is 553 x 785
            // points. The grid's red top left cell (x 1-60, y 80-101 of the
            // table picture) now stands at the top right.
            const double sx = 553.0 / 802, sy = 785.0 / 1164;
            // Turning clockwise sends pixel (x, y) of the 1164 x 802 table picture to (801 - y,
            // x), so the cell point (30, 90) lands at (711, 30); scaled, x = 30 + int(711 *
            // 0.6895) = 520 and y = 30 + int(30 * 0.6744) = 50.
            const int x = 30 + int((801 - 90) * sx);
            const int y = 30 + int(30 * sy);
            EXPECT_TRUE(near(img.pixel(x, y), kRed, 40)) << "page " << page << " at " << x << "," << y;
            // Neither mirrored corner holds it.
            EXPECT_FALSE(near(img.pixel(30 + int(90 * sx), y), kRed, 80));
            EXPECT_FALSE(near(img.pixel(x, 30 + int((1163 - 30) * sy)), kRed, 80));
            // The black frame of the picture ends where the page says.
            EXPECT_TRUE(near(img.pixel(30 + 553 + 3, 400), kWhite));
            EXPECT_TRUE(near(img.pixel(300, 30 + 785 + 3), kWhite));
        }
    }
}

// Each case is named after its name field, which gtest requires to hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(KindsAndPlaces, Documents, ::testing::ValuesIn(kCases),
                         [](const auto &p) { return std::string(p.param.name); });

// The page content as qpdf writes it out uncompressed.
QString uncompressedContent(const QString &pdf, const QString &out)
{
    // --qdf with object streams disabled writes the content streams uncompressed, so text
    // operators can be searched as plain text; Latin-1 turns each byte into one character.
    const ToolRun r = runTool(QStringLiteral("qpdf"),
                              {QStringLiteral("--qdf"), QStringLiteral("--object-streams=disable"), pdf, out});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    return QString::fromLatin1(readBytes(out));
}

TEST(DocumentPlaces, DataUnderATallChartMoveUp)
{
    KORDAVO_REQUIRE_TOOL("qpdf");
    struct Case {
        int chartHeight;
        int y; // of the first line, from the top
    };
    // The expected y is the chart height minus 20 up to 830 and minus 100 from 831 on, so 742
    // gives 722, 831 gives 731 and 900 gives 800; 830 and 831 are the two sides of that step.
    for (const Case c : {Case{742, 722}, Case{830, 810}, Case{831, 731}, Case{900, 800}}) {
        TestEnv env;
        const DocumentContent content =
            withPatientLines(DocumentKind::ChartOnly, PatientPlace::BelowChart, kPatientLines, c.chartHeight);
        const QString pdf = env.path(QStringLiteral("d.pdf"));
        ASSERT_TRUE(WriteExportDocument(content, pdf));
        const QString text = uncompressedContent(pdf, env.path(QStringLiteral("q.pdf")));
        // PDF counts y up from the bottom of the 842-point page, so 722 from the top is written as
        // 120; under a chart the data font is F2 at 10 points.
        EXPECT_TRUE(text.contains(QStringLiteral("BT\n/F2 10 Tf\n60 %1 Td\n").arg(842 - c.y))) << c.chartHeight;
        // The header "Seite 1" stays in F1 at 8 points, at x 288 and 15 points below the top edge,
        // whatever the chart height.
        EXPECT_TRUE(text.contains(QStringLiteral("BT\n/F1 8 Tf\n288 827 Td\n(Seite 1) Tj")));
    }
}

TEST(DocumentPlaces, DataPagesUseTheSmallerBoldFontFrom50And50)
{
    KORDAVO_REQUIRE_TOOL("qpdf");
    TestEnv env;
    const DocumentContent content =
        withPatientLines(DocumentKind::TableOnly, PatientPlace::PageAfterTable, kPatientLines);
    const QString pdf = env.path(QStringLiteral("d.pdf"));
    ASSERT_TRUE(WriteExportDocument(content, pdf));
    const QString text = uncompressedContent(pdf, env.path(QStringLiteral("q.pdf")));
    // On a data page the first line stands at x 50 and y 842 - 50 = 792, in F2 at 8 points instead
    // of 10; the match stops before the ü, so its byte encoding is not part of the check.
    EXPECT_TRUE(text.contains(QStringLiteral("BT\n/F2 8 Tf\n50 792 Td\n(Name: Erika M")));
    EXPECT_TRUE(text.contains(QStringLiteral("(Seite 2) Tj")));
    // The table is page 1 and carries its number in the picture, so the data page is the only one
    // with a "Seite" text.
    EXPECT_FALSE(text.contains(QStringLiteral("(Seite 1) Tj")));
    // The turned table: 553 x 785 points at (30, 30).
    EXPECT_TRUE(text.contains(QStringLiteral("553 0 0 785 30 27 cm")));
}

// --- Patient data longer or wider than the page ---------------------------

// A word as pdftotext -bbox finds it on a page.
struct PlacedWord {
    int page;
    QString text;
    // Right and bottom edges of the word box in points, measured from the top left as pdftotext
    // -bbox gives them; only these are kept since the tests check the right and bottom margins.
    double xMax;
    double yMax;
};

QList<PlacedWord> placedWords(const QString &pdf)
{
    const ToolRun r = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Matches either a page start or a whole word element; a page match advances the counter, so
    // each word gets the 1-based number of the page before it. Captures 1 to 3 are xMax, yMax and
    // the word.
    static const QRegularExpression word(QStringLiteral(
        "<page |<word xMin=\"[\\d.]+\" yMin=\"[\\d.]+\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    QList<PlacedWord> out;
    int page = 0;
    for (const QRegularExpressionMatch &m : word.globalMatch(QString::fromUtf8(r.out))) {
        if (m.captured(0).startsWith(QStringLiteral("<page ")))
            ++page;
        else
            out.append({page, m.captured(3), m.captured(1).toDouble(), m.captured(2).toDouble()});
    }
    return out;
}

// Patient data lines that hold their number, so their order shows.
QStringList numberedLines(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("Zeile%1 Blutdruckmittel morgens und abends").arg(i, 2, 10, QLatin1Char('0'));
    return lines;
}

struct LongDataCase {
    const char *name;
    DocumentKind kind;
    PatientPlace place;
    int lines;
    int chartHeight;
    // Per page: 'C' chart, 'T' table, 'D' data page; with the first and
    // last line number on each page (0 when it holds none).
    const char *pages;
    // One pair per page in page order; (0, 0) for pages that hold no data line.
    std::vector<std::pair<int, int>> linesOnPage;
};

void PrintTo(const LongDataCase &c, std::ostream *os)
{
    *os << c.name;
}

// Lines 12 points apart from y = 50 down to the bottom margin at 810: 64 to
// a data page; under a chart 742 pixels high they begin at 722: 8 lines.
const LongDataCase kLongData[] = {
    {"after_the_table_80_lines",
     DocumentKind::TableOnly,
     PatientPlace::PageAfterTable,
     80,
     742,
     "TDD",
     {{0, 0}, {1, 64}, {65, 80}}},
    {"before_the_table_80_lines",
     DocumentKind::TableOnly,
     PatientPlace::PageBeforeTable,
     80,
     742,
     "DDT",
     {{1, 64}, {65, 80}, {0, 0}}},
    {"both_after_the_table_80_lines",
     DocumentKind::ChartAndTable,
     PatientPlace::PageAfterTable,
     80,
     742,
     "CTDD",
     {{0, 0}, {0, 0}, {1, 64}, {65, 80}}},
    {"both_before_the_table_130_lines",
     DocumentKind::ChartAndTable,
     PatientPlace::PageBeforeTable,
     130,
     742,
     "CDDDT",
     {{0, 0}, {1, 64}, {65, 128}, {129, 130}, {0, 0}}},
    {"under_the_chart_15_lines", DocumentKind::ChartOnly, PatientPlace::BelowChart, 15, 742, "CD", {{1, 8}, {9, 15}}},
    {"both_under_the_chart_15_lines",
     DocumentKind::ChartAndTable,
     PatientPlace::BelowChart,
     15,
     742,
     "CDT",
     {{1, 8}, {9, 15}, {0, 0}}},
    // From y = 1000 - 20 - 80 = 900 on, even the first line is below.
    {"under_a_chart_1000_pixels_high",
     DocumentKind::ChartOnly,
     PatientPlace::BelowChart,
     3,
     1000,
     "CD",
     {{0, 0}, {1, 3}}},
};

// Empty fixture that only groups the parameterised cases.
class LongPatientData : public ::testing::TestWithParam<LongDataCase>
{
};

TEST_P(LongPatientData, EveryLineIsOnAPageInOrderInsideTheMargins)
{
    KORDAVO_REQUIRE_TOOLS("pdftotext", "pdfinfo", "qpdf");
    const LongDataCase &c = GetParam();
    TestEnv env;
    const DocumentContent content = withPatientLines(c.kind, c.place, numberedLines(c.lines), c.chartHeight);
    const QString pdf = env.path(QStringLiteral("lang.pdf"));
    ASSERT_TRUE(WriteExportDocument(content, pdf));
    // Only the exit code of qpdf --check is demanded here.
    EXPECT_EQ(runTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf}).exitCode, 0);

    const int pages = int(std::strlen(c.pages));
    const ToolRun info = runTool(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_TRUE(info.out.contains(QStringLiteral("Pages:           %1\n").arg(pages).toUtf8()))
        << info.out.toStdString();

    const QList<PlacedWord> words = placedWords(pdf);
    QStringList read;
    for (int page = 1; page <= pages; ++page) {
        QStringList onPage;
        for (const PlacedWord &w : words) {
            if (w.page != page)
                continue;
            onPage << w.text;
            // 32 points from the right and the bottom edge.
            EXPECT_LE(w.xMax, 596 - 32 + 0.5) << w.text.toStdString() << " on page " << page;
            // The slack of 0.5 and 3 points allows for the extent of the word boxes pdftotext
            // computes.
            EXPECT_LE(w.yMax, 842 - 32 + 3.0) << w.text.toStdString() << " on page " << page;
        }
        // Keeps only the numbered first word of each data line, dropping "Seite", the page number
        // and the other words.
        const QStringList numbers = onPage.filter(QRegularExpression(QStringLiteral("^Zeile\\d+$")));
        // Example: 130 lines before the table give pages of 1-64, 65-128 and 129-130, since a data
        // page holds 64 lines at y 50, 62, ..., 806 and a 742-pixel chart leaves room for 8 at 722
        // to 806.
        const auto [first, last] = c.linesOnPage.at(size_t(page - 1));
        if (first == 0) {
            EXPECT_TRUE(numbers.isEmpty()) << "page " << page << ": " << numbers.join(u' ').toStdString();
        } else {
            ASSERT_FALSE(numbers.isEmpty()) << "page " << page;
            EXPECT_EQ(numbers.first(), QStringLiteral("Zeile%1").arg(first, 2, 10, QLatin1Char('0')))
                << "page " << page;
            EXPECT_EQ(numbers.last(), QStringLiteral("Zeile%1").arg(last, 2, 10, QLatin1Char('0'))) << "page " << page;
        }
        // Every page but the table's is headed with its own number.
        if (c.pages[page - 1] != 'T') {
            // The header's two words must come first in the page's word list, so the page needs at
            // least two words.
            ASSERT_GE(onPage.size(), 2) << "page " << page;
            EXPECT_EQ(onPage.mid(0, 2), (QStringList{QStringLiteral("Seite"), QString::number(page)}))
                << "page " << page;
        }
        read << numbers;
    }
    // All lines, each once, in their order.
    QStringList wanted;
    for (int i = 1; i <= c.lines; ++i)
        wanted << QStringLiteral("Zeile%1").arg(i, 2, 10, QLatin1Char('0'));
    // One comparison catches lost, repeated and reordered lines across every page break.
    EXPECT_EQ(read, wanted);
}

INSTANTIATE_TEST_SUITE_P(Places, LongPatientData, ::testing::ValuesIn(kLongData),
                         [](const auto &p) { return std::string(p.param.name); });

TEST(LongPatientData, TheTablePageCountsTheDataPagesBeforeIt)
{
    KORDAVO_REQUIRE_TOOL("pdfimages");
    TestEnv env;
    // 15 lines under the chart put 8 on page 1 and 7 on a data page 2, so the table is page 3 and
    // its picture must carry 3, not 2.
    const DocumentContent content =
        withPatientLines(DocumentKind::ChartAndTable, PatientPlace::BelowChart, numberedLines(15));
    const QString pdf = env.path(QStringLiteral("d.pdf"));
    ASSERT_TRUE(WriteExportDocument(content, pdf));
    const QList<QImage> pictures = picturesOfPage(pdf, 3, env.path(QStringLiteral("bild")));
    ASSERT_EQ(pictures.size(), 1);
    QImage numbered = content.tablePicture.copy();
    WritePageNumber(numbered, 3);
    EXPECT_TRUE(samePixels(pictures.first(), TurnClockwise(numbered)));
}

TEST(LongPatientData, AWideLineIsWrappedAtABlankAndAWordTooLongIsCut)
{
    KORDAVO_REQUIRE_TOOLS("pdftotext", "qpdf");
    QStringList words;
    for (int i = 1; i <= 60; ++i)
        words << QStringLiteral("Wort%1").arg(i);
    // 154 characters with no blank, far wider than a line, so it can only be cut.
    const QString longWord = QString(150, u'W') + QStringLiteral("Ende");
    // Both a data page and the space under a chart wrap the same way.
    for (const auto &[place, kind] : {std::pair{PatientPlace::PageAfterTable, DocumentKind::TableOnly},
                                      std::pair{PatientPlace::BelowChart, DocumentKind::ChartOnly}}) {
        TestEnv env;
        const DocumentContent content = withPatientLines(
            kind, place, {QStringLiteral("Kurz"), words.join(u' '), longWord, QStringLiteral("Danach")});
        const QString pdf = env.path(QStringLiteral("breit.pdf"));
        ASSERT_TRUE(WriteExportDocument(content, pdf));

        QStringList read;
        for (const PlacedWord &w : placedWords(pdf)) {
            EXPECT_LE(w.xMax, 596 - 32 + 0.5) << w.text.toStdString();
            // Drops the header: "Seite" and its page number, the only word toInt reads as nonzero;
            // "Wort1" and the pieces give 0 and stay.
            if (w.text != QStringLiteral("Seite") && w.text.toInt() == 0)
                read << w.text;
        }
        // The long word is cut in pieces that stand on lines of their own.
        const qsizetype cutStart = read.indexOf(QStringLiteral("Wort60")) + 1;
        const qsizetype cutEnd = read.indexOf(QStringLiteral("Danach"));
        // More than one piece means the word was cut.
        ASSERT_GT(cutEnd - cutStart, 1) << read.join(u' ').toStdString();
        // Joined, the pieces give the word back, so nothing is lost or added at the cuts.
        EXPECT_EQ(read.mid(cutStart, cutEnd - cutStart).join(QString()), longWord);
        // Wrapping at blanks keeps every word whole and in its order.
        EXPECT_EQ(read.mid(0, cutStart), QStringList{QStringLiteral("Kurz")} + words);

        // The wide line is written as several lines, each fitting.
        const QString text = uncompressedContent(pdf, env.path(QStringLiteral("q.pdf")));
        EXPECT_TRUE(text.contains(QStringLiteral("(Wort1 Wort2 "))) << text.toStdString();
        // The joined words never stand in one string, so the wide line was split before writing.
        EXPECT_FALSE(text.contains(words.join(u' '))) << text.toStdString();
    }
}

TEST(LongPatientData, LinesThatFitStayOneBlockWhereTheyWere)
{
    KORDAVO_REQUIRE_TOOL("qpdf");
    TestEnv env;
    const DocumentContent content =
        withPatientLines(DocumentKind::ChartOnly, PatientPlace::BelowChart, numberedLines(8));
    const QString pdf = env.path(QStringLiteral("d.pdf"));
    ASSERT_TRUE(WriteExportDocument(content, pdf));
    // 8 lines fit under a 742-pixel chart (722 to 806, written as y 120), so they must stay one
    // text block with a 12-point TD step after each line; wrapping or paging would split it.
    QString block = QStringLiteral("BT\n/F2 10 Tf\n60 120 Td\n");
    for (const QString &line : content.patientLines)
        block += u'(' + line + QStringLiteral(") Tj\n0 -12.0 TD\n");
    block += QStringLiteral("ET\n");
    EXPECT_TRUE(uncompressedContent(pdf, env.path(QStringLiteral("q.pdf"))).contains(block));
}

TEST(DocumentFailures, UnwritableFileLeavesTheOlderDocument)
{
    TestEnv env;
    DocumentContent content;
    content.kind = DocumentKind::ChartOnly;
    content.chartPicture = chartPicture();
    // The folder "fehlt" does not exist.
    Outcome written = WriteExportDocument(content, env.path(QStringLiteral("fehlt/d.pdf")));
    EXPECT_FALSE(written);
    ASSERT_EQ(written.notices().size(), 1);
    EXPECT_EQ(written.notices().at(0).type, MsgType::Error);
    const QString error = written.texts().value(0);
    EXPECT_TRUE(error.contains(QStringLiteral("kann nicht geschrieben werden"))) << error.toStdString();
    // The failed write gives exactly one Error notice and leaves no folder behind.
    EXPECT_FALSE(QFile::exists(env.path(QStringLiteral("fehlt"))));

    // A null chart picture cannot be written; the write fails with a message and no file appears.
    content.chartPicture = QImage();
    written = WriteExportDocument(content, env.path(QStringLiteral("d.pdf")));
    EXPECT_FALSE(written);
    EXPECT_FALSE(written.texts().value(0).isEmpty());
    EXPECT_FALSE(QFile::exists(env.path(QStringLiteral("d.pdf"))));
}

TEST(PatientFile, MissingFileIsTheNoFileMessage)
{
    TestEnv env;
    // An empty path has its own message, apart from the one for a path to a missing file.
    const Result<QStringList> none = ReadPatientData(QString());
    EXPECT_FALSE(none.hasValue());
    EXPECT_EQ(none.texts(), QStringList{QStringLiteral("Sie haben keine Patientendaten-Datei ausgewählt!")});
    const Result<QStringList> gone = ReadPatientData(env.path(QStringLiteral("weg.txt")));
    EXPECT_EQ(gone.texts(), QStringList{NoPatientFileText()});
    // LF-only ends, an empty line and no closing line end: the empty line is kept, the last line
    // is read without an end, and parentheses pass unchanged.
    writeBytes(env.path(QStringLiteral("lf.txt")), "eins\nzwei (2)\n\ndrei");
    const Result<QStringList> lf = ReadPatientData(env.path(QStringLiteral("lf.txt")));
    ASSERT_TRUE(lf.hasValue());
    EXPECT_EQ(lf.value(), (QStringList{"eins", "zwei (2)", "", "drei"}));
}

TEST(DocumentName, ProposedInTheYearFolder)
{
    // The document goes into the year folder under the base, named month, year and name.
    EXPECT_EQ(ProposedDocumentPath(QStringLiteral("/d/G/"), QStringLiteral("2024"), QStringLiteral("März"),
                                   QStringLiteral("Eva")),
              QStringLiteral("/d/G/2024/März 2024 Eva"));
    // The slash in the name becomes an underscore, so the name stays one path component; the dots
    // are kept.
    EXPECT_EQ(ProposedDocumentPath(QStringLiteral("/d/G/"), QStringLiteral("2024"), QStringLiteral("März"),
                                   QStringLiteral("../x")),
              QStringLiteral("/d/G/2024/März 2024 .._x"));
}

} // namespace
