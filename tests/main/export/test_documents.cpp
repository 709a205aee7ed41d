// The documents of every kind with the patient data at every place, judged
// by qpdf and poppler: the page sequence and numbers, the patient lines with
// their umlauts, the chart at its place and the table turned, not mirrored.
#include "Composition.h"
#include "ExportDocument.h"
#include "ExportFixtures.h"
#include "ExportTools.h"
#include "PatientData.h"
#include "TestEnv.h"
#include "Win1252.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace kordavo;
using namespace kordavo::test;

namespace {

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
    bool emptyFile;
    const char *pages;
};

void PrintTo(const DocumentCase &c, std::ostream *os)
{
    *os << c.name;
}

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
    QImage img = filled(570, height, qRgb(40, 60, 200));
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x)
            img.setPixel(x, y, kRed);
    return img;
}

QImage tablePicture()
{
    return ExportTablePicture(plainGridPicture(), exampleTitle());
}

class Documents : public ::testing::TestWithParam<DocumentCase>
{
protected:
    void SetUp() override
    {
        const DocumentCase &c = GetParam();
        const QString patientFile = env.path(QStringLiteral("Patientendaten.txt"));
        writeBytes(patientFile, c.emptyFile ? QByteArray()
                                            : toWin1252(kPatientLines.join(QStringLiteral("\r\n")) + "\r\n"));
        const Result<QStringList> read = ReadPatientData(patientFile);
        ASSERT_TRUE(read.hasValue()) << read.texts().join(u'\n').toStdString();
        content.kind = c.kind;
        content.chartPicture = chartPicture();
        content.tablePicture = tablePicture();
        content.insertPatientData = c.place != PatientPlace::None;
        content.place = c.place;
        content.patientLines = read.value();
        const Outcome written = WriteExportDocument(content, path);
        ASSERT_TRUE(written) << written.texts().join(u'\n').toStdString();
    }

    int pageCount() const { return int(std::strlen(GetParam().pages)); }
    char pageAt(int page) const { return GetParam().pages[page - 1]; }

    // The text of one page as pdftotext reads it.
    QString pageText(int page) const
    {
        const ToolRun r = runTool(QStringLiteral("pdftotext"),
                                  {QStringLiteral("-raw"), QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                                   QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                   QString::number(page), path, QStringLiteral("-")});
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        return QString::fromUtf8(r.out);
    }

    TestEnv env;
    QString path = env.path(QStringLiteral("März 2024 Eva.pdf"));
    DocumentContent content;
};

TEST_P(Documents, QpdfFindsNoFault)
{
    KORDAVO_REQUIRE_TOOL("qpdf");
    const ToolRun r = runTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), path});
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("No syntax or stream encoding errors found")) << r.out.toStdString();
    EXPECT_EQ(r.err, QString());
}

TEST_P(Documents, PagesComeInTheirOrderWithTheirNumbers)
{
    KORDAVO_REQUIRE_TOOL("pdftotext");
    KORDAVO_REQUIRE_TOOL("pdfinfo");
    const ToolRun info = runTool(QStringLiteral("pdfinfo"), {path});
    ASSERT_EQ(info.exitCode, 0);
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
        EXPECT_TRUE(text.startsWith(header + u'\n')) << "page " << page << ": " << text.toStdString();
        const bool data = kind == 'c' || kind == 'D';
        for (const QString &line : kPatientLines)
            EXPECT_EQ(text.contains(line), data) << "page " << page << ": " << line.toStdString()
                                                 << "\nin: " << text.toStdString();
    }
}

// Pictures as the document holds them, extracted losslessly.
QList<QImage> picturesOfPage(const QString &pdf, int page, const QString &prefix)
{
    const ToolRun r = runTool(QStringLiteral("pdfimages"),
                              {QStringLiteral("-png"), QStringLiteral("-f"), QString::number(page),
                               QStringLiteral("-l"), QString::number(page), pdf, prefix});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    QList<QImage> out;
    const QFileInfo base(prefix);
    for (const QString &f : QDir(base.absolutePath()).entryList({base.fileName() + "-*.png"}, QDir::Files,
                                                                QDir::Name))
        out.append(QImage(base.absolutePath() + u'/' + f));
    return out;
}

TEST_P(Documents, PicturesAreTheChartAndTheNumberedTurnedTable)
{
    KORDAVO_REQUIRE_TOOL("pdfimages");
    for (int page = 1; page <= pageCount(); ++page) {
        const QList<QImage> pictures =
            picturesOfPage(path, page, env.path(QStringLiteral("bild%1").arg(page)));
        const char kind = pageAt(page);
        if (kind == 'D') {
            EXPECT_TRUE(pictures.isEmpty());
        } else if (kind == 'T') {
            ASSERT_EQ(pictures.size(), 1);
            QImage numbered = content.tablePicture.copy();
            WritePageNumber(numbered, page);
            EXPECT_TRUE(samePixels(pictures.first(), TurnClockwise(numbered))) << "page " << page;
        } else {
            ASSERT_EQ(pictures.size(), 1);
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
        const QImage img(prefix + QStringLiteral("-%1.png").arg(page));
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

INSTANTIATE_TEST_SUITE_P(KindsAndPlaces, Documents, ::testing::ValuesIn(kCases),
                         [](const auto &p) { return std::string(p.param.name); });

// The page content as qpdf writes it out uncompressed.
QString uncompressedContent(const QString &pdf, const QString &out)
{
    const ToolRun r = runTool(QStringLiteral("qpdf"), {QStringLiteral("--qdf"), QStringLiteral("--object-streams=disable"),
                                                       pdf, out});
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
    for (const Case c : {Case{742, 722}, Case{830, 810}, Case{831, 731}, Case{900, 800}}) {
        TestEnv env;
        DocumentContent content;
        content.kind = DocumentKind::ChartOnly;
        content.chartPicture = chartPicture(c.chartHeight);
        content.insertPatientData = true;
        content.place = PatientPlace::BelowChart;
        content.patientLines = kPatientLines;
        const QString pdf = env.path(QStringLiteral("d.pdf"));
        ASSERT_TRUE(WriteExportDocument(content, pdf));
        const QString text = uncompressedContent(pdf, env.path(QStringLiteral("q.pdf")));
        EXPECT_TRUE(text.contains(QStringLiteral("BT\n/F2 10 Tf\n60 %1 Td\n").arg(842 - c.y)))
            << c.chartHeight;
        EXPECT_TRUE(text.contains(QStringLiteral("BT\n/F1 8 Tf\n288 827 Td\n(Seite 1) Tj")));
    }
}

TEST(DocumentPlaces, DataPagesUseTheSmallerBoldFontFrom50And50)
{
    KORDAVO_REQUIRE_TOOL("qpdf");
    TestEnv env;
    DocumentContent content;
    content.kind = DocumentKind::TableOnly;
    content.tablePicture = tablePicture();
    content.insertPatientData = true;
    content.place = PatientPlace::PageAfterTable;
    content.patientLines = kPatientLines;
    const QString pdf = env.path(QStringLiteral("d.pdf"));
    ASSERT_TRUE(WriteExportDocument(content, pdf));
    const QString text = uncompressedContent(pdf, env.path(QStringLiteral("q.pdf")));
    EXPECT_TRUE(text.contains(QStringLiteral("BT\n/F2 8 Tf\n50 792 Td\n(Name: Erika M")));
    EXPECT_TRUE(text.contains(QStringLiteral("(Seite 2) Tj")));
    EXPECT_FALSE(text.contains(QStringLiteral("(Seite 1) Tj")));
    // The turned table: 553 x 785 points at (30, 30).
    EXPECT_TRUE(text.contains(QStringLiteral("553 0 0 785 30 27 cm")));
}

TEST(DocumentFailures, UnwritableFileLeavesTheOlderDocument)
{
    TestEnv env;
    DocumentContent content;
    content.kind = DocumentKind::ChartOnly;
    content.chartPicture = chartPicture();
    Outcome written = WriteExportDocument(content, env.path(QStringLiteral("fehlt/d.pdf")));
    EXPECT_FALSE(written);
    ASSERT_EQ(written.notices().size(), 1);
    EXPECT_EQ(written.notices().at(0).type, MsgType::Error);
    const QString error = written.texts().value(0);
    EXPECT_TRUE(error.contains(QStringLiteral("kann nicht geschrieben werden"))) << error.toStdString();
    EXPECT_FALSE(QFile::exists(env.path(QStringLiteral("fehlt"))));

    content.chartPicture = QImage();
    written = WriteExportDocument(content, env.path(QStringLiteral("d.pdf")));
    EXPECT_FALSE(written);
    EXPECT_FALSE(written.texts().value(0).isEmpty());
    EXPECT_FALSE(QFile::exists(env.path(QStringLiteral("d.pdf"))));
}

TEST(PatientFile, MissingFileIsTheNoFileMessage)
{
    TestEnv env;
    const Result<QStringList> none = ReadPatientData(QString());
    EXPECT_FALSE(none.hasValue());
    EXPECT_EQ(none.texts(), QStringList{QStringLiteral("Sie haben keine Patientendaten-Datei ausgewählt!")});
    const Result<QStringList> gone = ReadPatientData(env.path(QStringLiteral("weg.txt")));
    EXPECT_EQ(gone.texts(), QStringList{NoPatientFileText()});
    writeBytes(env.path(QStringLiteral("lf.txt")), "eins\nzwei (2)\n\ndrei");
    const Result<QStringList> lf = ReadPatientData(env.path(QStringLiteral("lf.txt")));
    ASSERT_TRUE(lf.hasValue());
    EXPECT_EQ(lf.value(), (QStringList{"eins", "zwei (2)", "", "drei"}));
}

TEST(DocumentName, ProposedInTheYearFolder)
{
    EXPECT_EQ(ProposedDocumentPath(QStringLiteral("/d/G/"), QStringLiteral("2024"), QStringLiteral("März"),
                                   QStringLiteral("Eva")),
              QStringLiteral("/d/G/2024/März 2024 Eva"));
    EXPECT_EQ(ProposedDocumentPath(QStringLiteral("/d/G/"), QStringLiteral("2024"), QStringLiteral("März"),
                                   QStringLiteral("../x")),
              QStringLiteral("/d/G/2024/März 2024 .._x"));
}

} // namespace
