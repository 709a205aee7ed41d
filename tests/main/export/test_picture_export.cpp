// Picture names from the month title, and the month pictures in their year
// folders: one month's chart never joins another month's table.
#include "ExportFixtures.h"
#include "Jpeg.h"
#include "PictureExport.h"
#include "PictureName.h"
#include "TestEnv.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace kordavo;
using namespace kordavo::test;

namespace {

struct NameCase {
    const char *title;
    const char *name;
    const char *year;
};

void PrintTo(const NameCase &c, std::ostream *os)
{
    *os << c.title;
}

const NameCase kNames[] = {
    {"Kordavomesswerte  Januar 2013  Eva", "Januar_2013_Eva", "2013"},
    {"Kordavomesswerte  März 2024  Eva", "M_rz_2024_Eva", "2024"},
    // Without the word the beginning stays.
    {"Blutdruck  Mai 2020  Eva", "Blutdruck_Mai_2020__Eva", "2020"},
    {"von Eva", "von_Eva", ""},
    // The word is counted off the start wherever it stands.
    {"Eva Kordavomesswerte 1999", "erte_1999", "1999"},
    // Only the first double blank loses a blank.
    {"Kordavomesswerte  Juli  2015  Eva", "Juli_2015__Eva", "2015"},
    // A later year prefix wins over an earlier one.
    {"Kordavomesswerte  Juni 2031  Eva1995", "Juni_2031_Eva1995", "2031"},
    {"Kordavomesswerte  Oktober 2009  Eva", "Oktober_2009_Eva", "2009"},
    // Nothing in a name leads out of the year folder.
    {"Kordavomesswerte  April 2022  ../../etc/x", "April_2022_.._.._etc_x", "2022"},
    {"Kordavomesswerte  Mai 2022  a\\b:c*d", "Mai_2022_a_b_c_d", "2022"},
    {"", "", ""},
};

class PictureNames : public ::testing::TestWithParam<NameCase>
{
};

TEST_P(PictureNames, NameAndYearFromTheTitle)
{
    const PictureName got = PictureNameFromTitle(QString::fromUtf8(GetParam().title));
    EXPECT_EQ(got.name.toStdString(), GetParam().name);
    EXPECT_EQ(got.year.toStdString(), GetParam().year);
}

INSTANTIATE_TEST_SUITE_P(Titles, PictureNames, ::testing::ValuesIn(kNames));

TEST(PictureTarget, TitleWithoutAYearKeepsTheYearFolderBefore)
{
    PictureExport exports;
    const QString data = QStringLiteral("/daten/Kordavo-Daten-Galerie/");
    PictureTarget t = exports.target(QStringLiteral("Kordavomesswerte  Januar 2013  Eva"), data);
    EXPECT_EQ(t.path, data + QStringLiteral("2013/Januar_2013_Eva.jpg"));
    t = exports.target(QStringLiteral("von Eva"), data);
    EXPECT_EQ(t.year, QStringLiteral("2013"));
    EXPECT_EQ(t.path, data + QStringLiteral("2013/von_Eva.jpg"));
    EXPECT_EQ(exports.pictureName(), QStringLiteral("von_Eva"));
}

class PictureFiles : public ::testing::Test
{
protected:
    QString dataFolder() const { return env.path(QStringLiteral("Kordavo-Daten-Galerie/")); }
    QStringList yearFolderFiles(const QString &year) const
    {
        return QDir(dataFolder() + year).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }

    TestEnv env;
    PictureExport exports;
};

TEST_F(PictureFiles, ChartPictureGoesIntoTheYearFolderItCreates)
{
    const ChartPictureParts parts = plainParts(true, true);
    const PictureTarget t = exports.target(parts.title, dataFolder());
    int pauses = 0;
    const Result<QString> out = exports.saveChartPicture(t, parts, [&](int) { ++pauses; });
    ASSERT_TRUE(out) << out.texts().join(u'\n').toStdString();
    EXPECT_EQ(pauses, 4);
    EXPECT_EQ(out.value(), dataFolder() + QStringLiteral("2013/Januar_2013_Eva.jpg"));
    EXPECT_EQ(yearFolderFiles(QStringLiteral("2013")), QStringList{QStringLiteral("Januar_2013_Eva.jpg")});
    const QImage saved = DecodeJpeg(readBytes(out.value()));
    EXPECT_EQ(saved.size(), QSize(570, 742));
    EXPECT_EQ(readBytes(out.value()), EncodeJpeg(Die4BilderZusammenfuegen(parts)));
}

TEST_F(PictureFiles, YearFolderThatCannotBeMadeIsAFailureWithItsMessage)
{
    QDir().mkpath(dataFolder());
    writeBytes(dataFolder() + QStringLiteral("2013"), "a file where the folder should be");
    const ChartPictureParts parts = plainParts(true, true);
    const PictureTarget t = exports.target(parts.title, dataFolder());
    const Result<QString> out = exports.saveChartPicture(t, parts);
    EXPECT_FALSE(out);
    EXPECT_EQ(out.texts(), QStringList{QStringLiteral("Ordner \"2013\" konnte nicht erstellt werden! ")});
    EXPECT_FALSE(exports.holdsChartPicture(t, parts));
}

TEST_F(PictureFiles, ChartPlusTableIsMadeOfTheSameMonthsChartAndNeverStacks)
{
    const ChartPictureParts january = plainParts(true, true);
    const PictureTarget t = exports.target(january.title, dataFolder());
    ASSERT_TRUE(exports.saveChartPicture(t, january));
    ASSERT_TRUE(exports.holdsChartPicture(t, january));
    const QImage table = ExportTablePicture(plainGridPicture(), january.title);

    for (int run = 0; run < 2; ++run) {
        // The window asks again before every combination.
        ASSERT_TRUE(exports.holdsChartPicture(exports.target(january.title, dataFolder()), january));
        const Result<QString> out = exports.saveChartPlusTable(table);
        ASSERT_TRUE(out) << out.texts().join(u'\n').toStdString();
        EXPECT_EQ(out.value(), t.path);
        const QImage saved = DecodeJpeg(readBytes(out.value()));
        EXPECT_EQ(saved.size(), QSize(1164, 802 + 742)) << "run " << run;
    }
    EXPECT_EQ(yearFolderFiles(QStringLiteral("2013")), QStringList{QStringLiteral("Januar_2013_Eva.jpg")});

    // Another month, or the same month with other readings, is not held.
    ChartPictureParts february = january;
    february.title = QStringLiteral("Kordavomesswerte  Februar 2013  Eva");
    EXPECT_FALSE(exports.holdsChartPicture(exports.target(february.title, dataFolder()), february));
    ChartPictureParts changed = january;
    changed.chart.setPixel(100, 100, kRed);
    EXPECT_FALSE(exports.holdsChartPicture(exports.target(january.title, dataFolder()), changed));
    ChartPictureParts otherRemarks = january;
    otherRemarks.remarks += QStringLiteral("!");
    EXPECT_FALSE(exports.holdsChartPicture(exports.target(january.title, dataFolder()), otherRemarks));
}

TEST_F(PictureFiles, ChartPlusTablePutsTheDecodedChartOverTheTable)
{
    const ChartPictureParts parts = plainParts(false, true);
    const PictureTarget t = exports.target(parts.title, dataFolder());
    ASSERT_TRUE(exports.saveChartPicture(t, parts));
    const QByteArray chartJpeg = readBytes(t.path);
    const QImage table = ExportTablePicture(plainGridPicture(), parts.title);
    ASSERT_TRUE(exports.saveChartPlusTable(table));
    EXPECT_EQ(readBytes(t.path),
              EncodeJpeg(BilderZusammenfuegen(DecodeJpeg(chartJpeg), table)));
    EXPECT_EQ(readBytes(t.path), ChartPlusTableJpeg(chartJpeg, table));
}

TEST_F(PictureFiles, FullDiskLeavesTheOlderPictureAndNoTemporaryFile)
{
    const ChartPictureParts parts = plainParts(true, true);
    const PictureTarget t = exports.target(parts.title, dataFolder());
    QDir().mkpath(t.folder);
    SmallDisk disk(t.folder, 48);
    if (!disk.mounted())
        GTEST_SKIP() << "no small disk can be mounted here";
    ASSERT_TRUE(exports.saveChartPicture(t, parts));
    const QByteArray chartOnly = readBytes(t.path);
    // A chart picture fits; the chart-plus-table picture of a busy table
    // does not.
    QImage busy(1164, 802, QImage::Format_RGB888);
    for (int y = 0; y < busy.height(); ++y)
        for (int x = 0; x < busy.width(); ++x)
            busy.setPixel(x, y, qRgb((x * 7919 + y * 104729) % 251, (x * y) % 241, (x + y * 31) % 239));
    const Result<QString> out = exports.saveChartPlusTable(busy);
    EXPECT_FALSE(out);
    EXPECT_TRUE(out.texts().value(0).contains(t.path)) << out.texts().value(0).toStdString();
    EXPECT_EQ(readBytes(t.path), chartOnly);
    EXPECT_EQ(yearFolderFiles(QStringLiteral("2013")), QStringList{QStringLiteral("Januar_2013_Eva.jpg")});
}

TEST(PictureTexts, ProgressAndResult)
{
    EXPECT_EQ(PictureProgressText(false, QStringLiteral("Kordavo-Daten-Galerie/"), QStringLiteral("2013")),
              QStringLiteral("Es wird die Kordavo-Daten-Grafik erstellt und im Ordner\r\n"
                             "Kordavo-Daten-Galerie/2013 als  \".JPG\" gespeichert.\r\n\r\n"
                             "Mit dem Programm Bildoro.exe können Sie später die Html-Galerie erstellen lassen."));
    EXPECT_EQ(PictureProgressText(true, QStringLiteral("G/"), QStringLiteral("2013")),
              QStringLiteral("Es wird die Kordavo-Daten plus Tabellen Grafik erstellt und im Ordner\r\n"
                             "G/2013 als  \".JPG\" gespeichert.\r\n\r\n"
                             "Mit dem Programm Bildoro.exe können Sie später die Html-Galerie erstellen lassen."));
    EXPECT_EQ(PictureSavedText(QStringLiteral("/d/2013/x.jpg")),
              QStringLiteral("Ordner und Name der erstellten Grafik: /d/2013/x.jpg"));
}

} // namespace
