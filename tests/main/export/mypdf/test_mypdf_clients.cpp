// Real PDF readers judge the documents: qpdf checks the structure, poppler
// extracts the texts and renders the pictures.
#include "PdfInspect.h"

#include "support/TestEnv.h"
#include "support/Tools.h"
#include "export/mypdf/mypdf.h"

#include <QDir>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace kordavo;
using namespace kordavo::test;

namespace {

// A picture placed on a page and where its two colours must show.
struct Placed {
    // Pages count from 1; the rendering test reads x and y as points from the top left of a page
    // rendered at 72 dpi.
    int page;
    int x, y;
    QRgb top, bottom;
};

constexpr int kPictureW = 120; // pixels; 93 points wide on A4 at 96 dpi
constexpr int kPictureH = 80;  // pixels; 66 points high on A4 at 96 dpi

struct Document {
    const char *name;
    int pages;
    QStringList texts; // each on its own TextOut
    QStringList memo;  // one MemoOut on the last page
    QList<Placed> pictures;
};

// Four pictures per page over three pages: i / 4 + 1 gives the page, i % 2 alternates x between 60
// and 260, and i % 4 / 2 moves the second pair 300 lower. For example, i = 7 lands on page 2 at
// (260, 420).
QList<Placed> twelvePictures()
{
    QList<Placed> out;
    for (int i = 0; i < 12; ++i) {
        // The top red value rises by 20 per picture, so every picture has a distinct top colour,
        // and a picture drawn in another's place fails its colour check.
        const QRgb top = qRgb(20 * i, 255 - 20 * i, (i % 3) * 120);
        const QRgb bottom = qRgb(255 - 15 * i, (i % 4) * 80, 15 * i);
        out.append({i / 4 + 1, 60 + (i % 2) * 200, 120 + (i % 4 / 2) * 300, top, bottom});
    }
    return out;
}

// The texts carry umlauts, the euro sign, parentheses and backslashes, which a PDF string has to
// escape or encode, so pdftotext shows whether each one came through.
const Document kDocuments[] = {
    {"text",
     1,
     {QStringLiteral("Kordavomesswerte"), QStringLiteral("ä ö ü ß €"),
      QStringLiteral("Blutdruck (morgens) 120/80 (gut)"), QStringLiteral("Ordner C:\\Daten\\2024\\ und )( verdreht")},
     {},
     {}},
    {"memo",
     1,
     {QStringLiteral("Seite 1")},
     {QStringLiteral("Name: Erika Muster"), QStringLiteral("Geburtstag (Tag.Monat): 03.05."),
      QStringLiteral("Größe: 1,68 m"), QStringLiteral("Medikament \\ Dosis")},
     {}},
    {"one_picture",
     1,
     {QStringLiteral("Seite 1")},
     {QStringLiteral("unter dem Bild")},
     {{1, 60, 40, qRgb(220, 30, 30), qRgb(30, 30, 220)}}},
    {"twelve_pictures_three_pages",
     3,
     {QStringLiteral("Grafik und Tabelle")},
     {QStringLiteral("Ende")},
     twelvePictures()},
};

// The parameter is an index into kDocuments plus the compress flag, so each document is written
// both raw and compressed.
class PdfClients : public ::testing::TestWithParam<std::tuple<int, bool>>
{
protected:
    const Document &doc() const { return kDocuments[std::get<0>(GetParam())]; }
    bool compress() const { return std::get<1>(GetParam()); }

    QByteArray write()
    {
        const Document &d = doc();
        // The pictures are built before makePdf and held in images in the same order as
        // d.pictures, so the lambda picks them by index i.
        QList<QImage> images;
        for (const Placed &p : d.pictures)
            images.append(twoBandPicture(kPictureW, kPictureH, p.top, p.bottom));
        return makePdf(
            path,
            [&](TmachPDF &w) {
                // Every page gets the "Seite n" header at y 15 and its own pictures; each page
                // after the first begins with NewPage.
                for (int page = 1; page <= d.pages; ++page) {
                    if (page > 1)
                        w.NewPage();
                    w.Font.Face = 0;
                    w.Font.Size = 8;
                    w.TextOut(288, 15, QStringLiteral("Seite ") + QString::number(page));
                    for (int i = 0; i < d.pictures.size(); ++i) {
                        const Placed &p = d.pictures[i];
                        if (p.page == page) {
                            EXPECT_TRUE(w.DrawBitmap(p.x, p.y, images[i]));
                        }
                    }
                }
                w.Font.Face = 9;
                w.Font.Size = 11;
                // The texts and the memo are written after the page loop, so they land on the last
                // page; y is raised before each use, so the texts stand at 714, 728 and so on.
                int y = 700;
                for (const QString &t : d.texts)
                    w.TextOut(40, y += 14, t);
                w.Font.Face = 1;
                w.MemoOut(300, 700, d.memo);
            },
            [this](TmachPDF &w) {
                // The compression comes from the test parameter, and the page is 596 by 842
                // points; the Subject with its parentheses and umlaut is read back later through
                // pdfinfo.
                w.Compress = compress();
                w.PageWidth = 596;
                w.PageHeight = 842;
                w.TITLE = QStringLiteral("Kordavomesswerte");
                w.Subject = QStringLiteral("Blutdruck (März)");
            });
    }

    // env is declared before path, so path is built from an initialised env; temp redirects TMPDIR
    // for the whole test.
    TestEnv env;
    PrivateTempPath temp;
    QString path = env.path(QStringLiteral("doc.pdf"));
};

TEST_P(PdfClients, QpdfFindsNoFault)
{
    KORDAVO_REQUIRE_TOOLS("qpdf");
    ASSERT_FALSE(write().isEmpty());
    const ToolRun r = runTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), path});
    // qpdf --check must exit with 0, print its no-errors line, print no warning and write nothing
    // to stderr; the separate check for "reconstruct" puts that message into the failure text.
    EXPECT_EQ(r.exitCode, 0) << r.outText().toStdString() << r.err.toStdString();
    EXPECT_TRUE(r.outText().contains(QStringLiteral("No syntax or stream encoding errors found")))
        << r.outText().toStdString();
    EXPECT_FALSE(r.outText().contains(QStringLiteral("WARNING"), Qt::CaseInsensitive));
    EXPECT_FALSE(r.err.contains(QStringLiteral("reconstruct"), Qt::CaseInsensitive)) << r.err.toStdString();
    EXPECT_EQ(r.err, QString());
    // The header version the writer sets must be the one qpdf reports.
    EXPECT_TRUE(r.outText().contains(QStringLiteral("PDF Version: 1.4")));
}

TEST_P(PdfClients, PdftotextReadsEveryText)
{
    KORDAVO_REQUIRE_TOOLS("pdftotext", "pdfinfo");
    ASSERT_FALSE(write().isEmpty());
    // In content-stream order: the layout mode joins words of one letter
    // ("ä ö ü") as if they were letter-spaced.
    const ToolRun r = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), QStringLiteral("-enc"),
                                                            QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.err, QString());
    for (int page = 1; page <= doc().pages; ++page)
        EXPECT_TRUE(r.outText().contains(QStringLiteral("Seite ") + QString::number(page)));
    // pdftotext ends every page with a form feed, so the number of form feeds must equal the page
    // count.
    EXPECT_EQ(r.outText().count(u'\f'), doc().pages);
    QStringList expected = doc().texts;
    expected += doc().memo;
    // The memo lines are looked for the same way as the TextOut texts, one whole line each.
    for (const QString &t : std::as_const(expected))
        EXPECT_TRUE(r.outText().contains(t)) << t.toStdString() << "\nin:\n" << r.outText().toStdString();

    const ToolRun info = runTool(QStringLiteral("pdfinfo"), {path});
    ASSERT_EQ(info.exitCode, 0) << info.err.toStdString();
    // The pattern escapes the parentheses and needs the umlaut decoded, so a Subject stored
    // unescaped or in the wrong encoding fails here.
    EXPECT_TRUE(info.outText().contains(QRegularExpression(QStringLiteral("Subject: +Blutdruck \\(März\\)\n"))))
        << info.outText().toStdString();
    EXPECT_TRUE(info.outText().contains(QRegularExpression(QStringLiteral("Pages: +%1\n").arg(doc().pages))));
}

TEST_P(PdfClients, PdftoppmShowsTextAndPicturesInTheirPlaces)
{
    KORDAVO_REQUIRE_TOOLS("pdftoppm");
    ASSERT_FALSE(write().isEmpty());
    // 72 pixels per inch: one pixel of the rendering is one point of the page.
    const QString prefix = env.path(QStringLiteral("page"));
    const ToolRun r = runTool(QStringLiteral("pdftoppm"),
                              {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"), path, prefix});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.err, QString());

    // These are the picture's size in points as the rendered page shows it: 120 * 596 / 768 gives
    // 93 and 80 * 842 / 1020 gives 66, with integer division rounding down.
    const int w = kPictureW * 596 / 768;  // 93
    const int h = kPictureH * 842 / 1020; // 66
    for (int page = 1; page <= doc().pages; ++page) {
        // The file name follows pdftoppm's page numbering, which uses two digits from ten pages on
        // and plain numbers below that.
        const QString png = prefix
                            + (doc().pages > 9 ? QStringLiteral("-%1.png").arg(page, 2, 10, QLatin1Char('0'))
                                               : QStringLiteral("-%1.png").arg(page));
        const QImage img(png);
        ASSERT_FALSE(img.isNull()) << png.toStdString();
        // A 596 by 842 point page rendered at 72 dpi gives exactly this many pixels.
        ASSERT_EQ(img.size(), QSize(596, 842));
        // The page header "Seite n" has its baseline 15 points below the top.
        int ink = 0;
        // The scan covers x 280 to 339 over the top 25 rows: a dark pixel down to row 16 adds 1,
        // and one in rows 17 to 24 subtracts 1000, so a header drawn too low fails however much
        // ink it has above.
        for (int y = 0; y < 25; ++y)
            for (int x = 280; x < 340; ++x)
                ink += qGray(img.pixel(x, y)) < 128 ? (y <= 16 ? 1 : -1000) : 0;
        EXPECT_GT(ink, 20) << "page " << page;
        for (const Placed &p : doc().pictures) {
            if (p.page != page)
                continue;
            // Each channel must lie within 8 of the wanted value, which allows for small
            // differences in rendering and scaling.
            auto near = [&](int x, int y, QRgb want) {
                const QRgb got = img.pixel(x, y);
                return qAbs(qRed(got) - qRed(want)) <= 8 && qAbs(qGreen(got) - qGreen(want)) <= 8
                       && qAbs(qBlue(got) - qBlue(want)) <= 8;
            };
            const QRgb white = qRgb(255, 255, 255);
            // The probes sit 3 to 4 pixels inside the corners and 4 either side of the middle
            // line, so they avoid the edge and the band border. For the picture at (60, 40), the
            // top band is tested at (63, 43) and the bottom band at (63, 102).
            EXPECT_TRUE(near(p.x + 3, p.y + 3, p.top)) << page << " " << p.x << "," << p.y;
            EXPECT_TRUE(near(p.x + w - 4, p.y + h / 2 - 4, p.top));
            EXPECT_TRUE(near(p.x + 3, p.y + h - 4, p.bottom));
            EXPECT_TRUE(near(p.x + w - 4, p.y + h / 2 + 4, p.bottom));
            // Just outside the picture the page is blank.
            EXPECT_TRUE(near(p.x - 3, p.y + h / 2, white));
            EXPECT_TRUE(near(p.x + w + 2, p.y + h / 2, white));
            EXPECT_TRUE(near(p.x + w / 2, p.y - 3, white));
            EXPECT_TRUE(near(p.x + w / 2, p.y + h + 2, white));
        }
    }
}

// Test names are the document name with _compressed or _raw appended, for example one_picture_raw.
INSTANTIATE_TEST_SUITE_P(Documents, PdfClients,
                         ::testing::Combine(::testing::Range(0, int(std::size(kDocuments))), ::testing::Bool()),
                         [](const auto &p) {
                             return std::string(kDocuments[std::get<0>(p.param)].name)
                                    + (std::get<1>(p.param) ? "_compressed" : "_raw");
                         });

} // namespace
