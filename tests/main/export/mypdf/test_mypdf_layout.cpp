// The bytes of the documents: layout, numbering, streams and text encoding.
#include "PdfInspect.h"

#include "support/Seams.h"
#include "support/TestEnv.h"
#include "export/mypdf/mypdf.h"

#include <QList>

#include <cstring>
#include <gtest/gtest.h>

using namespace kordavo;
using namespace kordavo::test;

namespace {

// A PDF file assembled line by line in the test, independently of the writer.
class Expected
{
public:
    // Every line the writer emits ends in CR LF, so the header, every object line and the trailer
    // lines built here use the same line end. The header alone is 10 bytes, which puts object 1 at
    // offset 10.
    Expected() { bytes += "%PDF-1.4\r\n"; }

    // Appends one object and records where it starts. The xref lists offsets by position, so
    // objects must be added in number order from 1, with no gaps.
    void object(const QList<QByteArray> &lines)
    {
        // The offset is taken before the lines are appended, so it points at the "N 0 obj" line.
        // That is what the xref entry must name.
        m_offsets.append(bytes.size());
        for (const QByteArray &l : lines)
            bytes += l + "\r\n";
    }
    // The data goes in unchanged and "endstream" follows it directly. A compressed stream
    // therefore has no line end before "endstream", while raw page content supplies its own
    // trailing CR LF.
    void streamObject(const QList<QByteArray> &dictionary, const QByteArray &data)
    {
        object(dictionary);
        bytes += "stream\r\n" + data + "endstream\r\nendobj\r\n";
    }
    // Writes the xref, the trailer and startxref. The root is the catalog's number, and /Info is
    // always object 1, matching the writer's layout.
    void finish(int root)
    {
        // The position before "xref" is what startxref must give, so it is read before anything
        // more is appended.
        const qsizetype xref = bytes.size();
        // The size counts entry 0, the free entry, as well as the objects. For example, 22 objects
        // give /Size 23.
        const QByteArray size = QByteArray::number(m_offsets.size() + 1);
        bytes += "xref\r\n0 " + size + "\r\n0000000000 65535 f\r\n";
        // Each offset is padded to 10 digits, so object 1 at offset 10 becomes "0000000010 00000
        // n".
        for (const qsizetype o : std::as_const(m_offsets))
            bytes += QByteArray::number(o).rightJustified(10, '0') + " 00000 n\r\n";
        bytes += "trailer\r\n<< /Size " + size + "\r\n/Root " + QByteArray::number(root)
                 + " 0 R\r\n/Info 1 0 R\r\n>>\r\nstartxref\r\n" + QByteArray::number(xref) + "\r\n%%EOF\r\n";
    }

    // Left public so the comparison can read the finished file after finish().
    QByteArray bytes;

private:
    // Byte offset of each object, index i holding object i + 1.
    QList<qsizetype> m_offsets;
};

// The fixed clock supplies the time the writer puts into /CreationDate. Its value here, 2024-03-05
// 14:15:16, appears in the golden file as D:20240305141516.
class PdfLayout : public ::testing::Test
{
protected:
    QString file() const { return env.path(QStringLiteral("doc.pdf")); }

    // The document's objects; fails the test when a strict reader would.
    QMap<int, PdfObject> objectsOf(const QByteArray &pdf)
    {
        // inspectPdf returns an empty string when a strict reader accepts the bytes. EXPECT rather
        // than ASSERT keeps the test going with whatever objects were read.
        QMap<int, PdfObject> objects;
        const QString problem = inspectPdf(pdf, objects);
        EXPECT_EQ(problem, QString());
        return objects;
    }

    TestEnv env;
    FixedClock clock{QDateTime(QDate(2024, 3, 5), QTime(14, 15, 16))};
    PrivateTempPath temp;
};

TEST_F(PdfLayout, DefaultsOfANewWriter)
{
    TmachPDF pdf;
    // A new writer has no file, no title and no page yet. It defaults to 612 by 792 points, US
    // Letter.
    EXPECT_EQ(pdf.FileName, QString());
    EXPECT_EQ(pdf.TITLE, QString());
    EXPECT_EQ(pdf.PageNumber(), 0);
    EXPECT_EQ(pdf.PageWidth, 612);
    EXPECT_EQ(pdf.PageHeight, 792);
    EXPECT_EQ(pdf.LineWidth, 1);
    EXPECT_EQ(pdf.Author, QString::fromUtf8(BUILD_AUTHOR));
    EXPECT_EQ(pdf.Creator, QString::fromUtf8(BUILD_AUTHOR));
    EXPECT_EQ(pdf.Producer, QString::fromUtf8(BUILD_AUTHOR));
    // Without this, the three equalities above would also pass if the build author and every
    // default were empty.
    EXPECT_FALSE(pdf.Author.isEmpty());
    EXPECT_EQ(pdf.Keywords, QString());
    EXPECT_EQ(pdf.Subject, QString());
    // Face is a zero-based index into the 14 base fonts, so face 4 is written as /F5 (Courier), as
    // the uncompressed-stream test shows.
    EXPECT_EQ(pdf.Font.Face, 4);
    EXPECT_EQ(pdf.Font.Size, 12);
    EXPECT_TRUE(pdf.Compress);
    EXPECT_EQ(pdf.JPEGQuality, 50);
}

// PageNumber is 0 before BeginDoc. BeginDoc opens page 1 and each NewPage adds one. A second
// BeginDoc after EndDoc starts counting again at 1.
TEST_F(PdfLayout, PageNumberCountsPagesBegun)
{
    TmachPDF pdf;
    pdf.FileName = file();
    pdf.BeginDoc();
    EXPECT_EQ(pdf.PageNumber(), 1);
    pdf.NewPage();
    pdf.NewPage();
    EXPECT_EQ(pdf.PageNumber(), 3);
    ASSERT_TRUE(pdf.EndDoc());
    pdf.BeginDoc();
    EXPECT_EQ(pdf.PageNumber(), 1);
}

// One page, no picture: every byte as the layout gives it.
class PdfGolden : public PdfLayout, public ::testing::WithParamInterface<bool>
{
};

// Runs with compression off and on. The page is A4 at 596 by 842 points, and the expected content
// is traced below.
TEST_P(PdfGolden, OnePageWithoutPictureIsByteExact)
{
    const bool compress = GetParam();
    const QByteArray written = makePdf(
        file(),
        [](TmachPDF &pdf) {
            pdf.Font.Face = 0;
            pdf.Font.Size = 8;
            // Y is turned from top-down to PDF's bottom-up, so y 15 is written as 842 − 15 = 827,
            // and face 0 as /F1.
            pdf.TextOut(288, 15, QStringLiteral("Seite 1"));
            // Text is encoded as WinAnsi, so ä ö ü ß become single bytes E4 F6 FC DF and € becomes
            // 0x80.
            pdf.TextOut(60, 100, QStringLiteral("ä ö ü ß €"));
            pdf.Font.Face = 1;
            pdf.Font.Size = 10;
            // MemoOut writes one Tj per line, each followed by a 12-point TD, including after the
            // last line. Parentheses and backslashes are escaped.
            pdf.MemoOut(60, 200, {QStringLiteral("Name: Erika (geb. 1950)"), QStringLiteral("Pfad C:\\Daten\\")});
        },
        [compress](TmachPDF &pdf) {
            pdf.Compress = compress;
            pdf.PageWidth = 596;
            pdf.PageHeight = 842;
            pdf.TITLE = QStringLiteral("Kordavomesswerte");
            pdf.Producer = QStringLiteral("Kordavo (Test)");
            pdf.Author = QStringLiteral("Jürgen");
            pdf.Creator = QStringLiteral("Praxis");
            pdf.Keywords = QStringLiteral("Blutdruck");
            pdf.Subject = QStringLiteral("Werte\\März");
        });

    const QByteArray content = "BT\r\n/F1 8 Tf\r\n288 827 Td\r\n(Seite 1) Tj\r\nET\r\n"
                               "BT\r\n/F1 8 Tf\r\n60 742 Td\r\n(\xe4 \xf6 \xfc \xdf \x80) Tj\r\nET\r\n"
                               "BT\r\n/F2 10 Tf\r\n60 642 Td\r\n(Name: Erika \\(geb. 1950\\)) Tj\r\n0 -12.0 TD\r\n"
                               "(Pfad C:\\\\Daten\\\\) Tj\r\n0 -12.0 TD\r\nET\r\n";
    // The writer's deflate output must equal deflatedDefault byte for byte, not just inflate to
    // the same content.
    const QByteArray data = compress ? deflatedDefault(content) : content;

    Expected e;
    // Object 1 is the Info dictionary, with its strings escaped and WinAnsi-encoded like page
    // text, and /ModDate written empty.
    e.object({"1 0 obj", "<<", "/Producer (Kordavo \\(Test\\))", "/Author (J\xfcrgen)",
              "/CreationDate (D:20240305141516)", "/Creator (Praxis)", "/Keywords (Blutdruck)",
              "/Subject (Werte\\\\M\xe4rz)", "/Title (Kordavomesswerte)", "/ModDate ()", ">>", "endobj"});
    // The length is indirect: the stream is object 2 and its byte count is object 3. /Filter
    // appears only when compressing.
    QList<QByteArray> dict{"2 0 obj", "<< /Length 3 0 R"};
    if (compress)
        dict.append("/Filter [/FlateDecode]");
    dict.append(" >>");
    e.streamObject(dict, data);
    // This counts the stored bytes, so when compressing it is the deflated size.
    e.object({"3 0 obj", QByteArray::number(data.size()), "endobj"});
    e.object({"4 0 obj", "<< /Type /Outlines", "/Count 0", ">>", "endobj"});
    // The 14 base fonts become objects 5 to 18, named /F1 to /F14 in this order.
    const QList<QByteArray> fonts{"Helvetica",   "Helvetica-Bold", "Helvetica-Oblique", "Helvetica-BoldOblique",
                                  "Courier",     "Courier-Bold",   "Courier-Oblique",   "Courier-BoldOblique",
                                  "Times-Roman", "Times-Bold",     "Times-Italic",      "Times-BoldItalic",
                                  "Symbol",      "ZapfDingbats"};
    for (int i = 0; i < fonts.size(); ++i)
        e.object({QByteArray::number(5 + i) + " 0 obj", "<< /Type /Font", "/Subtype /Type1",
                  "/Name /F" + QByteArray::number(i + 1), "/BaseFont /" + fonts[i], "/Encoding /WinAnsiEncoding", ">>",
                  "endobj"});
    // After the fonts come Pages (19), the shared resources (20), the page (21) and the catalog
    // (22).
    e.object({"19 0 obj", "<< /Type /Pages", "/Kids [", "21 0 R", "]", "/Count 1", ">>", "endobj"});
    // With no picture, the /XObject dictionary stays empty but is still written.
    QList<QByteArray> resources{"20 0 obj", "<< /ProcSet [ /PDF /Text /ImageC]", "/XObject << ", ">>", "/Font << "};
    for (int i = 0; i < fonts.size(); ++i)
        resources.append("/F" + QByteArray::number(i + 1) + ' ' + QByteArray::number(5 + i) + " 0 R ");
    resources += {">>", ">>", "endobj"};
    e.object(resources);
    e.object({"21 0 obj", "<< /Type /Page", "/Parent 19 0 R", "/MediaBox [ 0 0 596 842]", "/Contents 2 0 R",
              "/Resources 20 0 R", ">>", "endobj"});
    e.object({"22 0 obj", "<< /Type /Catalog", "/Pages 19 0 R", "/Outlines 4 0 R", ">>", "endobj"});
    // The catalog, 22, is the root, which gives /Size 23.
    e.finish(22);

    EXPECT_EQ(written, e.bytes);
    EXPECT_TRUE(written.contains("/Size 23\r\n"));
    // Called only for its check that a strict reader accepts the document.
    objectsOf(written);
}

// Names the two cases "off" and "on" after the compression flag.
INSTANTIATE_TEST_SUITE_P(Compress, PdfGolden, ::testing::Bool(), [](const auto &p) { return p.param ? "on" : "off"; });

TEST_F(PdfLayout, CreationDateFollowsTheClock)
{
    // Changed after the fixture is built, so the date is read when the document is written.
    // Seconds keep their leading zero: 07.
    clock.set(QDateTime(QDate(2025, 12, 31), QTime(23, 59, 7)));
    const QByteArray pdf = makePdf(file(), {});
    EXPECT_TRUE(pdf.contains("\r\n/CreationDate (D:20251231235907)\r\n"));
}

// Each page's stream and its length object come first (2/3, 4/5). Then come the outlines (6),
// fonts 7 to 20, Pages (21), the one resources object (22), the picture (23), the pages (24, 25)
// and the catalog (26).
TEST_F(PdfLayout, TwoPagesAndOnePictureAreNumberedInWritingOrder)
{
    const QImage picture = twoBandPicture(3, 2, qRgb(255, 0, 0), qRgb(0, 0, 255));
    const QByteArray pdf = makePdf(file(), [&](TmachPDF &w) {
        w.TextOut(10, 10, QStringLiteral("eins"));
        w.NewPage();
        w.DrawBitmap(60, 40, picture);
    });
    const auto objects = objectsOf(pdf);
    // ASSERT, because indexing a missing number in the QMap below would quietly insert an empty
    // object.
    ASSERT_EQ(objects.size(), 26);
    EXPECT_TRUE(pdf.contains("trailer\r\n<< /Size 27\r\n/Root 26 0 R\r\n"));
    EXPECT_TRUE(objects[2].hasStream);
    EXPECT_TRUE(objects[2].text.startsWith("<< /Length 3 0 R\r\n"));
    EXPECT_TRUE(objects[4].text.startsWith("<< /Length 5 0 R\r\n"));
    EXPECT_TRUE(objects[6].text.startsWith("<< /Type /Outlines"));
    // Font f is object 6 + f here, since two stream/length pairs come before the outlines.
    for (int f = 1; f <= 14; ++f)
        EXPECT_TRUE(objects[6 + f].text.contains("/Name /F" + QByteArray::number(f) + "\r\n")) << f;
    EXPECT_TRUE(objects[21].text.startsWith("<< /Type /Pages\r\n/Kids [\r\n24 0 R\r\n25 0 R\r\n]"
                                            "\r\n/Count 2\r\n"));
    EXPECT_TRUE(objects[22].text.contains("/XObject << \r\n/Im1 23 0 R\r\n>>\r\n"));
    EXPECT_TRUE(objects[22].text.contains("/F1 7 0 R \r\n"));
    EXPECT_TRUE(objects[22].text.contains("/F14 20 0 R \r\n"));
    EXPECT_TRUE(objects[23].text.contains("/Name /Im1\r\n"));
    EXPECT_TRUE(objects[24].text.contains("/Parent 21 0 R\r\n/MediaBox [ 0 0 612 792]\r\n"
                                          "/Contents 2 0 R\r\n/Resources 22 0 R\r\n"));
    EXPECT_TRUE(objects[25].text.contains("/Contents 4 0 R\r\n"));
    EXPECT_EQ(objects[26].text, "<< /Type /Catalog\r\n/Pages 21 0 R\r\n/Outlines 6 0 R\r\n>>\r\n");
    // The picture goes on the page that was open when it was placed.
    EXPECT_FALSE(inflated(objects[2].stream).contains("Do"));
    EXPECT_TRUE(inflated(objects[4].stream).contains("/Im1 Do"));
}

// Pictures are stored as RGB rows, the top row first, with no row padding.
class PdfPictureData : public PdfLayout, public ::testing::WithParamInterface<bool>
{
};

// ARGB32 input loses its alpha, and each pixel becomes three bytes R, G, B. With one page, the
// picture is object 21, after Pages (19) and resources (20).
TEST_P(PdfPictureData, RowsAreRgbFromTheTop)
{
    const bool compress = GetParam();
    QImage picture(3, 2, QImage::Format_ARGB32);
    const QRgb colours[2][3] = {{qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)},
                                {qRgb(1, 2, 3), qRgb(250, 251, 252), qRgb(128, 64, 32)}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            picture.setPixel(x, y, colours[y][x]);
    const QByteArray pdf = makePdf(
        file(), [&](TmachPDF &w) { w.DrawBitmap(0, 0, picture); }, [compress](TmachPDF &w) { w.Compress = compress; });
    const auto objects = objectsOf(pdf);
    const PdfObject &image = objects[21];
    // Unlike page streams, a picture has a direct /Length, its /Name follows the length, and
    // /Filter comes last.
    const QByteArray expectedDict = QByteArray("<< /Type /XObject\r\n/Subtype /Image\r\n/Width 3\r\n/Height 2\r\n"
                                               "/ColorSpace /DeviceRGB\r\n/BitsPerComponent 8\r\n/Length ")
                                    + QByteArray::number(image.stream.size()) + "\r\n/Name /Im1\r\n"
                                    + (compress ? "/Filter [/FlateDecode]\r\n" : "") + ">>\r\n";
    EXPECT_EQ(image.text, expectedDict);
    // 3 × 2 pixels × 3 bytes = 18 bytes. The top row comes first and there is no padding between
    // rows.
    const QByteArray rows("\xff\x00\x00\x00\xff\x00\x00\x00\xff"
                          "\x01\x02\x03\xfa\xfb\xfc\x80\x40\x20",
                          18);
    EXPECT_EQ(compress ? inflated(image.stream) : image.stream, rows);
    if (compress) {
        EXPECT_EQ(image.stream, deflatedDefault(rows));
    }
}

// A picture handed over band by band is made in another thread while the
// bands before it are deflated: with more bands than the writer buffers
// (and a last band cut short), it must store exactly what the same picture
// as one bitmap stores, with the bands asked for once each, in order.
TEST_P(PdfPictureData, BandsMadeAsideGiveTheSameBytesAsOneBitmap)
{
    // 61 rows in bands of 5 give 12 full bands and a last band of 1 row, asked for at 0, 5, …, 60:
    // 13 calls.
    const bool compress = GetParam();
    const int width = 7, height = 61;
    QImage picture(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, qRgb(y * 4, x * 30 + y, (x * y) % 251));
    QList<int> asked;
    PictureRows rows;
    rows.width = width;
    rows.height = height;
    rows.band = 5;
    // Copies count rows starting at first into the writer's buffer, one stride apart. An RGB888
    // scan line holds width × 3 bytes of pixel data, which is what is copied.
    rows.fill = [&](int first, int count, uchar *rgb, qsizetype stride) {
        asked.append(first);
        for (int r = 0; r < count; ++r)
            std::memcpy(rgb + r * stride, picture.constScanLine(first + r), size_t(width) * 3);
    };
    const auto setup = [compress](TmachPDF &w) { w.Compress = compress; };
    // Factors of 0 stand for the default reference sizes, which is what DrawBitmap uses. That is
    // why the whole files can be compared.
    const QByteArray banded = makePdf(
        file(), [&](TmachPDF &w) { w.DrawBitmapScaled(0, 0, 0, 0, rows); }, setup);
    const QByteArray whole = makePdf(
        file(), [&](TmachPDF &w) { w.DrawBitmap(0, 0, picture); }, setup);
    ASSERT_FALSE(banded.isEmpty());
    EXPECT_EQ(banded, whole);
    QList<int> inOrder;
    for (int first = 0; first < height; first += 5)
        inOrder.append(first);
    EXPECT_EQ(asked, inOrder);
}

// A bitmap is compressed while the caller goes on: what the caller does to
// its picture afterwards must not reach the document.
TEST_P(PdfPictureData, APictureChangedAfterPlacingIsStoredAsPlaced)
{
    const bool compress = GetParam();
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(qRgb(10, 20, 30));
    const QByteArray expected = makePdf(
        file(), [&](TmachPDF &w) { w.DrawBitmap(0, 0, picture); }, [compress](TmachPDF &w) { w.Compress = compress; });
    const QByteArray changed = makePdf(
        file(),
        [&](TmachPDF &w) {
            // QImage is implicitly shared, so fill() detaches mine and then resetting it drops the
            // caller's last reference. What is stored must match the first document.
            QImage mine = picture;
            w.DrawBitmap(0, 0, mine);
            mine.fill(qRgb(200, 100, 0));
            mine = QImage();
        },
        [compress](TmachPDF &w) { w.Compress = compress; });
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(changed, expected);
}

INSTANTIATE_TEST_SUITE_P(Compress, PdfPictureData, ::testing::Bool(),
                         [](const auto &p) { return p.param ? "on" : "off"; });

// With compression off there is no /Filter anywhere. The three pages' streams are objects 2, 4 and
// 6, which makes the picture object 25.
TEST_F(PdfLayout, WithoutCompressionStreamsAreRawAndLengthsMatch)
{
    const QImage picture = twoBandPicture(40, 30, qRgb(9, 8, 7), qRgb(200, 100, 50));
    const QByteArray pdf = makePdf(
        file(),
        [&](TmachPDF &w) {
            w.TextOut(10, 20, QStringLiteral("Hallo"));
            w.DrawBitmap(5, 5, picture);
            w.NewPage();
            w.NewPage();
            w.MemoOut(1, 2, {QStringLiteral("a"), QStringLiteral("b")});
        },
        [](TmachPDF &w) { w.Compress = false; });
    EXPECT_FALSE(pdf.contains("/Filter"));
    const auto objects = objectsOf(pdf);
    // 40 × 612/768 = 31.9 is truncated to 31, and 30 × 792/1020 = 23.3 to 23. The picture's bottom
    // is at 792 − 5 − 23 = 764, and the text's y is 792 − 20 = 772.
    EXPECT_EQ(objects[2].stream, "BT\r\n/F5 12 Tf\r\n10 772 Td\r\n(Hallo) Tj\r\nET\r\n"
                                 "q\r\n31 0 0 23 5 764 cm\r\n/Im1 Do\r\nQ\r\n");
    // The page on which nothing was drawn still has its (empty) stream.
    EXPECT_TRUE(objects[4].hasStream);
    EXPECT_EQ(objects[4].stream, QByteArray());
    // The length object of the empty page holds 0.
    EXPECT_EQ(objects[5].text, "0\r\n");
    // Raw storage is exactly 40 × 30 × 3 = 3600 bytes.
    EXPECT_EQ(objects[25].stream.size(), 40 * 30 * 3);
}

TEST_F(PdfLayout, AnEmptyPageCompressedHoldsAnEmptyDeflateStream)
{
    // With compression on, an empty page still gets a complete zlib stream of no data, which
    // inflates without error.
    const auto objects = objectsOf(makePdf(file(), {}));
    bool ok = false;
    EXPECT_EQ(inflated(objects[2].stream, &ok), QByteArray());
    EXPECT_TRUE(ok);
    EXPECT_EQ(objects[2].stream, deflatedDefault({}));
}

TEST_F(PdfLayout, MemoOutWithoutLinesWritesOnlyTheFrame)
{
    const auto objects = objectsOf(makePdf(
        file(), [](TmachPDF &w) { w.MemoOut(10, 10, {}); }, [](TmachPDF &w) { w.Compress = false; }));
    // With no lines, only the text object, its font and its position are written: 792 − 10 = 782.
    EXPECT_EQ(objects[2].stream, "BT\r\n/F5 12 Tf\r\n10 782 Td\r\nET\r\n");
}

// Bytes that would end the string or change what a reader takes are escaped;
// a bare CR or LF would reach the reader as a line end (LF), not as itself.
TEST(PdfLiteral, ReaderGetsExactlyTheTextsBytes)
{
    // CR and LF are escaped as \r and \n, while tab and NUL pass through raw. A character outside
    // WinAnsi becomes '?', € becomes 0x80 and ü becomes FC. A null string gives "()".
    const struct {
        QString text;
        QByteArray literal;
    } cases[] = {
        {QString(), "()"},
        {QStringLiteral("Name: Erika"), "(Name: Erika)"},
        {QStringLiteral("(geb. 1950) a\\b"), "(\\(geb. 1950\\) a\\\\b)"},
        {QStringLiteral("a)b("), "(a\\)b\\()"},
        {QStringLiteral("a\rb"), "(a\\rb)"},
        {QStringLiteral("a\r\nb\n"), "(a\\r\\nb\\n)"},
        {QStringLiteral("M\u00fcller \u20ac \u4e2d"), "(M\xfcller \x80 ?)"},
        {QStringLiteral("tab\tnul") + QChar(0), QByteArray("(tab\tnul\0)", 10)},
    };
    // The text is printed when a case fails, to tell the cases apart.
    for (const auto &c : cases)
        EXPECT_EQ(PdfLiteral(c.text), c.literal) << c.text.toStdString();
}

TEST_F(PdfLayout, MemoOutLineWithCarriageReturnKeepsItEscaped)
{
    const auto objects = objectsOf(makePdf(
        file(), [](TmachPDF &w) { w.MemoOut(10, 10, {QStringLiteral("Blutdruck\r(neu)")}); },
        [](TmachPDF &w) { w.Compress = false; }));
    // The CR inside a MemoOut line is escaped too, rather than splitting the line.
    EXPECT_EQ(objects[2].stream, "BT\r\n/F5 12 Tf\r\n10 782 Td\r\n(Blutdruck\\r\\(neu\\)) Tj\r\n0 -12.0 TD\r\nET\r\n");
}

// Ten pictures are named /Im1 to /Im10 and are objects 21 to 30. Face 13 is /F14, object 18.
TEST_F(PdfLayout, NumbersOfTwoDigitsHaveNoLeadingZeros)
{
    const QImage picture = twoBandPicture(8, 8, qRgb(1, 1, 1), qRgb(2, 2, 2));
    const QByteArray pdf = makePdf(
        file(),
        [&](TmachPDF &w) {
            for (int i = 0; i < 10; ++i)
                w.DrawBitmap(i, i, picture);
            w.Font.Face = 13;
            w.Font.Size = 9;
            // Positions are neither clamped nor padded: 792 − 900 = −108 is written with its minus
            // sign.
            w.TextOut(-5, 900, QStringLiteral("x"));
        },
        [](TmachPDF &w) { w.Compress = false; });
    const auto objects = objectsOf(pdf);
    EXPECT_TRUE(objects[2].stream.contains("\r\n/Im10 Do\r\n"));
    EXPECT_TRUE(objects[2].stream.contains("\r\n/F14 9 Tf\r\n-5 -108 Td\r\n"));
    EXPECT_TRUE(objects[20].text.contains("/Im9 29 0 R\r\n/Im10 30 0 R\r\n>>"));
    EXPECT_TRUE(objects[20].text.contains("/F14 18 0 R \r\n"));
    EXPECT_TRUE(objects[30].text.contains("/Name /Im10\r\n"));
    EXPECT_TRUE(objects[18].text.contains("/Name /F14\r\n/BaseFont /ZapfDingbats\r\n"));
    // Numbering of both pictures and fonts starts at 1.
    EXPECT_FALSE(pdf.contains("/Im0"));
    EXPECT_FALSE(pdf.contains("/F0"));
}

// h and v are the reference sizes in inches. The size on the page is pixels × page points / (dpi ×
// size), truncated, and the picture's bottom y is page height − 30 − that height.
struct Placement {
    const char *name;
    int pageWidth, pageHeight, dpi;
    double h, v;
    int pixelsWide, pixelsHigh;
    QByteArray cm; // expected "w 0 0 hh x y cm" for a picture at (30, 30)
};

class PdfPlacement : public PdfLayout, public ::testing::WithParamInterface<Placement>
{
};

TEST_P(PdfPlacement, SizeOnThePageFollowsTheFactors)
{
    const Placement &c = GetParam();
    const QImage picture = twoBandPicture(c.pixelsWide, c.pixelsHigh, qRgb(0, 0, 0), qRgb(255, 255, 255));
    const auto objects = objectsOf(makePdf(
        file(), [&](TmachPDF &w) { w.DrawBitmapScaled(30, 30, c.h, c.v, picture); },
        [&](TmachPDF &w) {
            w.Compress = false;
            w.PageWidth = c.pageWidth;
            w.PageHeight = c.pageHeight;
            // The dpi is set explicitly so the factors do not depend on the screen the test runs
            // on.
            w.SetDisplayDpi(c.dpi, c.dpi);
        }));
    // The page holds only the picture, so its stream is nothing but q, cm, Do and Q.
    EXPECT_EQ(objects[2].stream, "q\r\n" + c.cm + " cm\r\n/Im1 Do\r\nQ\r\n");
}

// fx = 596 / (96 × 9) = 596/864 and fy = 842 / (96 × 13) = 842/1248 on A4;
// a 0 among the sizes means 8 and 10.625 inches for both.
INSTANTIATE_TEST_SUITE_P(
    Factors, PdfPlacement,
    ::testing::Values(Placement{"a4_9x13_exact", 596, 842, 96, 9, 13, 864, 1248, "596 0 0 842 30 -30"},
                      Placement{"a4_9x13_truncated", 596, 842, 96, 9, 13, 100, 100, "68 0 0 67 30 745"},
                      Placement{"a4_9x13_table", 596, 842, 96, 9, 13, 1164, 802, "802 0 0 541 30 271"},
                      Placement{"a4_defaults_exact", 596, 842, 96, 8, 10.625, 768, 1020, "596 0 0 842 30 -30"},
                      Placement{"zero_h_means_defaults", 596, 842, 96, 0, 13, 100, 100, "77 0 0 82 30 730"},
                      Placement{"zero_v_means_defaults", 596, 842, 96, 9, 0, 100, 100, "77 0 0 82 30 730"},
                      Placement{"letter_120dpi", 612, 792, 120, 8, 10.625, 960, 1275, "612 0 0 792 30 -30"}),
    [](const auto &p) { return std::string(p.param.name); });

// A4 without a dpi set, using the defaults of 8 and 10.625 inches.
TEST_F(PdfLayout, DrawBitmapUsesTheDefaultReferenceSizes)
{
    const QImage picture = twoBandPicture(570, 750, qRgb(0, 0, 0), qRgb(9, 9, 9));
    const auto objects = objectsOf(makePdf(
        file(), [&](TmachPDF &w) { w.DrawBitmap(60, 40, picture); },
        [](TmachPDF &w) {
            w.Compress = false;
            w.PageWidth = 596;
            w.PageHeight = 842;
        }));
    // 570 × 596/768 = 442.3, 750 × 842/1020 = 619.1
    EXPECT_EQ(objects[2].stream, "q\r\n442 0 0 619 60 183 cm\r\n/Im1 Do\r\nQ\r\n");
}

// Text positions use the height in effect when drawn (792 − 100 = 692, then 500 − 100 = 400). The
// MediaBox of every page takes the size at EndDoc.
TEST_F(PdfLayout, PageSizeAtEndDocIsEveryPagesSize)
{
    const QByteArray pdf = makePdf(file(), [](TmachPDF &w) {
        w.TextOut(0, 100, QStringLiteral("a"));
        w.NewPage();
        w.PageHeight = 500;
        w.PageWidth = 400;
        w.TextOut(0, 100, QStringLiteral("b"));
    });
    const auto objects = objectsOf(pdf);
    EXPECT_TRUE(inflated(objects[2].stream).contains("0 692 Td"));
    EXPECT_TRUE(inflated(objects[4].stream).contains("0 400 Td"));
    EXPECT_EQ(pdf.count("/MediaBox [ 0 0 400 500]"), 2);
}

// The first page keeps its compression although the flag was cleared while it was open. Only the
// page begun after that is raw.
TEST_F(PdfLayout, SwitchingCompressionOnAnOpenPageKeepsFilterAndDataTogether)
{
    const QByteArray pdf = makePdf(file(), [](TmachPDF &w) {
        w.TextOut(1, 1, QStringLiteral("a"));
        w.Compress = false;
        w.NewPage();
        w.TextOut(1, 1, QStringLiteral("b"));
    });
    const auto objects = objectsOf(pdf);
    EXPECT_TRUE(objects[2].text.contains("/Filter"));
    EXPECT_TRUE(inflated(objects[2].stream).contains("(a) Tj"));
    EXPECT_FALSE(objects[4].text.contains("/Filter"));
    EXPECT_TRUE(objects[4].stream.contains("(b) Tj"));
}

TEST_F(PdfLayout, AnEmptyPictureIsNotPlaced)
{
    const QByteArray pdf = makePdf(file(), [](TmachPDF &w) {
        // An empty image returns false and adds neither an object nor a reference.
        EXPECT_FALSE(w.DrawBitmap(10, 10, QImage()));
    }); // makePdf fails the test when the document then fails
    ASSERT_FALSE(pdf.isEmpty());
    const auto objects = objectsOf(pdf);
    // 22 is the one-page count with no picture, as in the golden file.
    EXPECT_EQ(objects.size(), 22);
    EXPECT_FALSE(pdf.contains("/Im1"));
}

TEST_F(PdfLayout, ScreenResolution)
{
    // With no screen, 96 dpi is assumed in both directions.
    EXPECT_EQ(TmachPDF::ScreenDpiX(nullptr), 96);
    EXPECT_EQ(TmachPDF::ScreenDpiY(nullptr), 96);
    const QScreen *screen = TmachPDF::PrimaryScreen();
    TmachPDF pdf;
    // A new writer starts with the primary screen's resolution, which must be positive.
    EXPECT_EQ(pdf.DisplayDpiX(), TmachPDF::ScreenDpiX(screen));
    EXPECT_EQ(pdf.DisplayDpiY(), TmachPDF::ScreenDpiY(screen));
    EXPECT_GT(pdf.DisplayDpiX(), 0);
}

} // namespace
