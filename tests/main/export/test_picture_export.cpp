// Picture names from the month title, and the month pictures in their year
// folders: one month's chart never joins another month's table.
#include "ExportFixtures.h"
#include "export/Jpeg.h"
#include "export/PictureExport.h"
#include "export/PictureName.h"
#include "common/PictureNames.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace kordavo;
using namespace kordavo::test;

namespace {

// One row of the name table: the window title and the user name given to PictureNameOf, with the
// picture name and year folder expected back; a null name means no value may come back, and then
// the year is not looked at.
struct NameCase {
    const char *title;
    const char *user;
    const char *name; // nullptr: the title shows no month
    const char *year;
};

// Google Test finds this overload by argument-dependent lookup and uses it to label a failing row
// by its title and user, instead of printing the raw pointers.
void PrintTo(const NameCase &c, std::ostream *os)
{
    *os << c.title << " / " << c.user;
}

// Each row is traced the same way. For example, "Kordavomesswerte  März 2024  <user>" splits at
// the double blanks into month "März", year "2024" and the user. These are joined with
// underscores, and every character that is not plain ASCII becomes one underscore, so "ä" gives
// the single "_" in "M_rz_2024_". The year folder is "2024". Slashes, backslashes, colons and
// stars each become one underscore as well, while dots stay.
const NameCase kNames[] = {
    {"Kordavomesswerte  Januar 2013  Eva", "Eva", "Januar_2013_Eva", "2013"},
    {"Kordavomesswerte  März 2024  Eva", "Eva", "M_rz_2024_Eva", "2024"},
    {"Kordavomesswerte  Oktober 2009  Eva", "Eva", "Oktober_2009_Eva", "2009"},
    {"Kordavomesswerte  Dezember 1999  Max Mustermann", "Max Mustermann", "Dezember_1999_Max_Mustermann", "1999"},
    // The year is the month's, whatever digits the user name holds.
    {"Kordavomesswerte  März 2019  Max2020", "Max2020", "M_rz_2019_Max2020", "2019"},
    {"Kordavomesswerte  Juni 2031  Eva1995", "Eva1995", "Juni_2031_Eva1995", "2031"},
    // Years from 2040 on are years too.
    {"Kordavomesswerte  Januar 2041  Eva", "Eva", "Januar_2041_Eva", "2041"},
    {"Kordavomesswerte  Mai 1989  Eva", "Eva", "Mai_1989_Eva", "1989"},
    // The user part is the user's corrected name: blanks inside the name
    // stay, as they always did in the pictures; blanks at its end do not.
    {"Kordavomesswerte  Januar 2013  Max  Mustermann", "Max  Mustermann", "Januar_2013_Max__Mustermann", "2013"},
    {"Kordavomesswerte  Januar 2013  Eva ", "Eva ", "Januar_2013_Eva", "2013"},
    {"Kordavomesswerte  Januar 2013  Jörg", "Jörg", "Januar_2013_J_rg", "2013"},
    // Nothing in a name leads out of the year folder.
    {"Kordavomesswerte  April 2022  ../../etc/x", "../../etc/x", "April_2022_.._.._etc_x", "2022"},
    {"Kordavomesswerte  Mai 2022  a\\b:c*d", "a\\b:c*d", "Mai_2022_a_b_c_d", "2022"},
    // No month shown: before a table is drawn, or after the user name
    // changed.
    {"von Eva", "Eva", nullptr, ""},
    {" von Eva", "Eva", nullptr, ""},
    {"von Max2020", "Max2020", nullptr, ""},
    {"Kordavomesswerte    Eva", "Eva", nullptr, ""},
    {"Kordavomesswerte  Maerz 2024  Eva", "Eva", nullptr, ""},
    {"", "", nullptr, ""},
};

// An empty fixture, needed only so that TEST_P can take NameCase rows as its parameter.
class PictureNames : public ::testing::TestWithParam<NameCase>
{
};

TEST_P(PictureNames, NameAndYearOfTheMonthShown)
{
    const NameCase &c = GetParam();
    // The user part is checked against the separate user argument. That is why a user name with a
    // trailing blank in both title and argument still ends in "_Eva" with no underscore after it.
    const std::optional<PictureName> got = PictureNameOf(QString::fromUtf8(c.title), QString::fromUtf8(c.user));
    // The test stops here when the value is missing, so that got is never dereferenced; a row that
    // expects no name ends at the return below.
    ASSERT_EQ(got.has_value(), c.name != nullptr);
    if (!got)
        return;
    EXPECT_EQ(got->name.toStdString(), c.name);
    EXPECT_EQ(got->year.toStdString(), c.year);
}

// Each kNames row becomes its own test, labelled through PrintTo when it fails.
INSTANTIATE_TEST_SUITE_P(Titles, PictureNames, ::testing::ValuesIn(kNames));

// The target is built from the data folder, the year and the picture name. For the title below,
// "/daten/Kordavo-Daten-Galerie/" + "2019" + "/" + "M_rz_2019_Max2020" + ".jpg" gives the path,
// and the folder is the same join without the file part. The year 2020 inside the user name plays
// no part.
TEST(PictureTarget, IsInTheYearFolderOfTheMonthShownOrNowhere)
{
    const QString data = QStringLiteral("/daten/Kordavo-Daten-Galerie/");
    const std::optional<PictureTarget> t =
        PictureExport::target(QStringLiteral("Kordavomesswerte  März 2019  Max2020"), QStringLiteral("Max2020"), data);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->path, data + QStringLiteral("2019/M_rz_2019_Max2020.jpg"));
    EXPECT_EQ(t->folder, data + QStringLiteral("2019"));
    EXPECT_EQ(t->userName, QStringLiteral("Max2020"));
    // A title that shows no month gives no target, so nothing can be written for it.
    EXPECT_FALSE(PictureExport::target(QStringLiteral(" von Eva"), QStringLiteral("Eva"), data));
}

class PictureFiles : public ::testing::Test
{
protected:
    // The data folder lies inside the test's own folder and ends in a slash, because the targets
    // append the year to it directly.
    QString dataFolder() const { return env.path(QStringLiteral("Kordavo-Daten-Galerie/")); }
    QStringList yearFolderFiles(const QString &year) const
    {
        // Hidden and system files are listed too, so that a temporary file left behind by a save
        // would be counted by the one-file checks.
        return QDir(dataFolder() + year).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }

    // The target of a title of Eva's.
    PictureTarget targetOf(const QString &title) const
    {
        // EXPECT is used here because ASSERT cannot return from a function that returns a value;
        // the empty target from value_or lets the calling test go on and fail in its own checks.
        const std::optional<PictureTarget> t = PictureExport::target(title, QStringLiteral("Eva"), dataFolder());
        EXPECT_TRUE(t) << title.toStdString();
        return t.value_or(PictureTarget());
    }

    TestEnv env;
    // One PictureExport is kept for the whole test. saveChartPlusTable is given only the table,
    // and its result is the path of the chart saved earlier through this same object.
    PictureExport exports;
};

TEST_F(PictureFiles, ChartPictureGoesIntoTheYearFolderItCreates)
{
    const ChartPictureParts parts = plainParts(true, true);
    const PictureTarget t = targetOf(parts.title);
    int pauses = 0;
    // The callback is called four times during one chart save; the int it receives is ignored
    // here.
    const Result<QString> out = exports.saveChartPicture(t, parts, [&](int) { ++pauses; });
    ASSERT_TRUE(out) << out.texts().join(u'\n').toStdString();
    EXPECT_EQ(pauses, 4);
    EXPECT_EQ(out.value(), dataFolder() + QStringLiteral("2013/Januar_2013_Eva.jpg"));
    EXPECT_EQ(yearFolderFiles(QStringLiteral("2013")), QStringList{QStringLiteral("Januar_2013_Eva.jpg")});
    const QImage saved = DecodeJpeg(readBytes(out.value()));
    EXPECT_EQ(saved.size(), QSize(570, 742));
    // The whole file equals the JPEG of the four joined parts with the user comment, byte for
    // byte, so the save writes nothing else into it.
    EXPECT_EQ(readBytes(out.value()), EncodeJpeg(Die4BilderZusammenfuegen(parts), PictureUserComment("Eva")));
}

TEST_F(PictureFiles, YearFolderThatCannotBeMadeIsAFailureWithItsMessage)
{
    QDir().mkpath(dataFolder());
    // A plain file with the year's name stands where the folder must be created, so creating the
    // folder fails.
    writeBytes(dataFolder() + QStringLiteral("2013"), "a file where the folder should be");
    const ChartPictureParts parts = plainParts(true, true);
    const PictureTarget t = targetOf(parts.title);
    const Result<QString> out = exports.saveChartPicture(t, parts);
    EXPECT_FALSE(out);
    // The message is compared exactly, trailing blank included.
    EXPECT_EQ(out.texts(), QStringList{QStringLiteral("Ordner \"2013\" konnte nicht erstellt werden! ")});
    // After the failed save nothing counts as held, so a later chart-plus-table cannot join a
    // chart that was never written.
    EXPECT_FALSE(exports.holdsChartPicture(t, parts));
}

TEST_F(PictureFiles, ChartPlusTableIsMadeOfTheSameMonthsChartAndNeverStacks)
{
    const ChartPictureParts january = plainParts(true, true);
    const PictureTarget t = targetOf(january.title);
    ASSERT_TRUE(exports.saveChartPicture(t, january));
    ASSERT_TRUE(exports.holdsChartPicture(t, january));
    const QImage table = ExportTablePicture(plainGridPicture(), january.title);

    // The combination runs twice over the same file. The height stays 802 + 742 on both runs,
    // which shows that the second run joins the held chart and not the chart-plus-table picture
    // already on disk.
    for (int run = 0; run < 2; ++run) {
        // The window asks again before every combination.
        ASSERT_TRUE(exports.holdsChartPicture(targetOf(january.title), january));
        const Result<QString> out = exports.saveChartPlusTable(table);
        ASSERT_TRUE(out) << out.texts().join(u'\n').toStdString();
        EXPECT_EQ(out.value(), t.path);
        const QImage saved = DecodeJpeg(readBytes(out.value()));
        EXPECT_EQ(saved.size(), QSize(1164, 802 + 742)) << "run " << run;
    }
    // The combination replaces the chart file in place: no second picture and no temporary file
    // stay behind.
    EXPECT_EQ(yearFolderFiles(QStringLiteral("2013")), QStringList{QStringLiteral("Januar_2013_Eva.jpg")});

    // Another month, or the same month with other readings, is not held.
    ChartPictureParts february = january;
    february.title = QStringLiteral("Kordavomesswerte  Februar 2013  Eva");
    EXPECT_FALSE(exports.holdsChartPicture(targetOf(february.title), february));
    ChartPictureParts changed = january;
    changed.chart.setPixel(100, 100, kRed);
    EXPECT_FALSE(exports.holdsChartPicture(targetOf(january.title), changed));
    ChartPictureParts otherRemarks = january;
    otherRemarks.remarks += QStringLiteral("!");
    EXPECT_FALSE(exports.holdsChartPicture(targetOf(january.title), otherRemarks));
}

TEST_F(PictureFiles, ChartPlusTablePutsTheDecodedChartOverTheTable)
{
    const ChartPictureParts parts = plainParts(false, true);
    const PictureTarget t = targetOf(parts.title);
    ASSERT_TRUE(exports.saveChartPicture(t, parts));
    // The chart is read from disk before the combination, because the combination joins the
    // decoded JPEG (with its compression changes) and not the original chart image.
    const QByteArray chartJpeg = readBytes(t.path);
    const QImage table = ExportTablePicture(plainGridPicture(), parts.title);
    ASSERT_TRUE(exports.saveChartPlusTable(table));
    EXPECT_EQ(readBytes(t.path),
              EncodeJpeg(BilderZusammenfuegen(DecodeJpeg(chartJpeg), table), PictureUserComment("Eva")));
    // ChartPlusTableJpeg must give exactly the same bytes as the step-by-step join above.
    EXPECT_EQ(readBytes(t.path), ChartPlusTableJpeg(chartJpeg, table));
}

TEST_F(PictureFiles, FullDiskLeavesTheOlderPictureAndNoTemporaryFile)
{
    const ChartPictureParts parts = plainParts(true, true);
    const PictureTarget t = targetOf(parts.title);
    QDir().mkpath(t.folder);
    // A small file system is mounted on the year folder. Where mounting is not possible, the test
    // is skipped rather than failed.
    SmallDisk disk(t.folder, 48);
    if (!disk.mounted())
        GTEST_SKIP() << "no small disk can be mounted here";
    ASSERT_TRUE(exports.saveChartPicture(t, parts));
    const QByteArray chartOnly = readBytes(t.path);
    // A chart picture fits; the chart-plus-table picture of a busy table
    // does not.
    QImage busy(1164, 802, QImage::Format_RGB888);
    // Mixing x and y this way keeps neighbouring pixels different, so the JPEG compresses badly
    // and the combined picture does not fit on the small disk.
    for (int y = 0; y < busy.height(); ++y)
        for (int x = 0; x < busy.width(); ++x)
            busy.setPixel(x, y, qRgb((x * 7919 + y * 104729) % 251, (x * y) % 241, (x + y * 31) % 239));
    const Result<QString> out = exports.saveChartPlusTable(busy);
    EXPECT_FALSE(out);
    // The first error text must name the target path.
    EXPECT_TRUE(out.texts().value(0).contains(t.path)) << out.texts().value(0).toStdString();
    // The older chart stays byte for byte, and no partial or temporary file is left in the folder.
    EXPECT_EQ(readBytes(t.path), chartOnly);
    EXPECT_EQ(yearFolderFiles(QStringLiteral("2013")), QStringList{QStringLiteral("Januar_2013_Eva.jpg")});
}

// "Jörg" and "Jürg" share the picture name "..._J_rg.jpg": each picture
// records its user, and one never silently replaces the other's.
TEST_F(PictureFiles, PicturesRecordTheirUserAndTheCombinationKeepsIt)
{
    // The title and the user name both carry a letter outside ASCII, which the file name turns
    // into "_".
    ChartPictureParts parts = plainParts(true, true);
    parts.title = QStringLiteral("Kordavomesswerte  Januar 2013  Jörg");
    parts.userName = QStringLiteral("Jörg");
    const std::optional<PictureTarget> t = PictureExport::target(parts.title, parts.userName, dataFolder());
    ASSERT_TRUE(t);
    ASSERT_TRUE(exports.saveChartPicture(*t, parts));
    EXPECT_EQ(QFileInfo(t->path).fileName(), QStringLiteral("Januar_2013_J_rg.jpg"));
    // The user is read back from the comment stored in the file, with the non-ASCII letter kept.
    EXPECT_EQ(PictureUserOfFile(t->path), std::optional<QString>(QStringLiteral("Jörg")));
    ASSERT_TRUE(exports.saveChartPlusTable(ExportTablePicture(plainGridPicture(), parts.title)));
    // The combination writes the same user record again.
    EXPECT_EQ(PictureUserOfFile(t->path), std::optional<QString>(QStringLiteral("Jörg")));
    // A real decoder reads the picture with its comment.
    EXPECT_FALSE(DecodeJpeg(readBytes(t->path)).isNull());
}

TEST_F(PictureFiles, AnotherUsersPictureIsReplacedOnlyWhenTheUserSaysSo)
{
    // The scripted dialogs record every question and reply with the answer set before it.
    ScriptedDialogs dialogs;
    ChartPictureParts juerg = plainParts(true, true);
    juerg.title = QStringLiteral("Kordavomesswerte  Januar 2013  Jürg");
    juerg.userName = QStringLiteral("Jürg");
    const std::optional<PictureTarget> his = PictureExport::target(juerg.title, juerg.userName, dataFolder());
    ASSERT_TRUE(his);
    ASSERT_TRUE(exports.saveChartPicture(*his, juerg));
    const QByteArray hisPicture = readBytes(his->path);

    const std::optional<PictureTarget> mine = PictureExport::target(
        QStringLiteral("Kordavomesswerte  Januar 2013  Jörg"), QStringLiteral("Jörg"), dataFolder());
    ASSERT_TRUE(mine);
    // The two users differ only in a letter that becomes "_", so both targets share one path.
    ASSERT_EQ(mine->path, his->path);
    dialogs.answer(MsgResult::No);
    // The answer is No, so replacing is refused and the other user's file stays unchanged.
    EXPECT_FALSE(PictureExport::mayReplace(*mine));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages().first().type, MsgType::Confirmation);
    EXPECT_EQ(dialogs.messages().first().buttons, MsgButtons::YesNo);
    // The text is checked through its builder and also as a literal, so that both must change
    // together.
    EXPECT_EQ(dialogs.texts().first(), ReplaceOtherUsersPictureText(his->path, QStringLiteral("Jürg")));
    EXPECT_EQ(dialogs.texts().first(), QStringLiteral("Die Datei ") + his->path
                                           + QStringLiteral(" enthält die Grafik des Benutzers \"Jürg\".\n"
                                                            "Soll sie durch Ihre Grafik ersetzt werden?"));
    EXPECT_EQ(readBytes(his->path), hisPicture);
    dialogs.answer(MsgResult::Yes);
    EXPECT_TRUE(PictureExport::mayReplace(*mine));

    // His own picture, a picture from before the record and no picture at
    // all are replaced without a question.
    dialogs.clear();
    // Three cases need no question: the same user's own picture, a picture whose JPEG has no user
    // comment, and no file at all. The last check confirms that no question was asked.
    EXPECT_TRUE(PictureExport::mayReplace(*his));
    writeBytes(his->path, EncodeJpeg(filled(40, 30, kRed)));
    EXPECT_TRUE(PictureExport::mayReplace(*mine));
    QFile::remove(his->path);
    EXPECT_TRUE(PictureExport::mayReplace(*mine));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST(PictureTexts, ProgressAndResult)
{
    // The bool picks the chart wording or the chart-plus-table wording. The folder and the year
    // are joined with nothing between them, so the folder is passed with its trailing slash. Lines
    // end in CRLF, and the double blank before ".JPG" is part of the text.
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
