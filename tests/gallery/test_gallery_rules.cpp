// The rules of the gallery programs without a window: corrected user names,
// month files, the numbering of pictures, the filling of the page template,
// the folder tree and the files that come with the installation.
#include "gallery/FolderTree.h"
#include "GalleryFixture.h"
#include "gallery/GalleryPage.h"
#include "gallery/InstallFiles.h"
#include "gallery/MonthFiles.h"
#include "common/PictureNames.h"
#include "common/TextFile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <gtest/gtest.h>

#include <functional>

using namespace kordavo;
using namespace kordavo::gallery;
using namespace kordavo::test;

namespace {

struct NameCase {
    const char *userName;
    const char *corrected;
};

class CorrectedName : public ::testing::TestWithParam<NameCase>
{
};

TEST_P(CorrectedName, IsThePicturesUserPart)
{
    EXPECT_EQ(KorrigiereName(QString::fromUtf8(GetParam().userName)), QString::fromUtf8(GetParam().corrected));
}

INSTANTIATE_TEST_SUITE_P(Cases, CorrectedName,
                         ::testing::Values(NameCase{"Max Mustermann", "Max_Mustermann"},
                                           // Blanks inside the name stay, as in the pictures the
                                           // export has always saved; blanks at its end never
                                           // reached a picture name.
                                           NameCase{"Max  Mustermann", "Max__Mustermann"},
                                           NameCase{"A  B  C", "A__B__C"}, NameCase{"Eva ", "Eva"},
                                           NameCase{"Eva \t ", "Eva"}, NameCase{"  Eva", "__Eva"},
                                           NameCase{"Jörg", "J_rg"}, NameCase{"Eva-Maria O'Neil", "Eva_Maria_O_Neil"},
                                           NameCase{"../x", ".._x"}, NameCase{"a/b\\c", "a_b_c"},
                                           NameCase{"Dr. Eva2", "Dr._Eva2"}));

// The pictures as the export has named them all along (from the month's
// title "Kordavomesswerte  Januar 2013  " + user name, trimmed, its first
// double blank made one) and as it names them now, are the user's.
TEST(CorrectedName, FindsThePicturesTheExportSavedAndSaves)
{
    struct Saved {
        const char *user;
        const char *picture;
    };
    for (const Saved s :
         {Saved{"Max  Mustermann", "Januar_2013_Max__Mustermann.jpg"}, Saved{"Eva ", "Januar_2013_Eva.jpg"},
          Saved{"  Eva", "Januar_2013___Eva.jpg"}, Saved{"Jörg", "Januar_2013_J_rg.jpg"},
          Saved{"Max Mustermann", "Januar_2013_Max_Mustermann.jpg"}}) {
        const QString user = QString::fromUtf8(s.user);
        EXPECT_EQ(MonthPictureName(QStringLiteral("Januar"), QStringLiteral("2013"), user) + QStringLiteral(".jpg"),
                  QString::fromUtf8(s.picture));
        GalleryEnv g;
        g.addFile("2013", QString::fromUtf8(s.picture));
        g.addFile("2013", "Januar_2013_Max_Mustermann_Junior.jpg");
        EXPECT_EQ(FindUserPictures(g.galleryFolder() + "2013", user), QStringList{QString::fromUtf8(s.picture)})
            << s.user;
    }
}

struct FileCase {
    const char *name;
    bool userPicture; // a month picture of Max Mustermann (Bildoro)
    bool cloudFile;   // a month picture or document of anyone (Nimbora)
    int month;        // the box the picture goes to
};

class MonthFileNames : public ::testing::TestWithParam<FileCase>
{
};

TEST_P(MonthFileNames, AreJudgedByTheirOwnName)
{
    const FileCase &c = GetParam();
    const QString name = QString::fromUtf8(c.name);
    EXPECT_EQ(IsUserMonthPicture(name, KorrigiereName(QStringLiteral("Max Mustermann"))), c.userPicture);
    EXPECT_EQ(IsMonthPicture(name) || IsMonthDocument(name), c.cloudFile);
    if (c.userPicture) {
        EXPECT_EQ(MonthOfPicture(name), c.month);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, MonthFileNames,
                         ::testing::Values(FileCase{"Januar_2013_Max_Mustermann.jpg", true, true, 1},
                                           FileCase{"JANUAR_2013_MAX_MUSTERMANN.JPG", true, true, 1},
                                           FileCase{"Oktober_2013_Max_Mustermann.jpg", true, true, 10},
                                           FileCase{"M_rz_2013_Max_Mustermann.jpg", true, true, 3},
                                           FileCase{"Dezember_2013_Max_Mustermann.jpg", true, true, 12},
                                           FileCase{"Notiz_2013_Max_Mustermann.jpg", false, false, 0},
                                           FileCase{"Notiz.jpg", false, false, 0},
                                           FileCase{"Januar_2013_Erika_Mustermann.jpg", false, true, 1},
                                           FileCase{"Januarbild_Max_Mustermann.jpg", false, false, 0},
                                           FileCase{"Mai_2013_Max_Mustermann.jpeg", false, false, 0},
                                           FileCase{"Juli_2013_Max_Mustermann.jpg.txt", false, false, 0},
                                           FileCase{"Januar 2013 Max Mustermann.pdf", false, true, 0},
                                           FileCase{"Februar 2013 Erika.PDF", false, true, 0},
                                           // The umlaut stays in the names of the documents.
                                           FileCase{"März 2013 Max Mustermann.pdf", false, true, 0},
                                           FileCase{"Notiz 2013.pdf", false, false, 0},
                                           // Another user whose name begins with this one's.
                                           FileCase{"Januar_2013_Max_Mustermann_August.jpg", false, true, 1},
                                           FileCase{"Juni_2013_Max.jpg", false, true, 6}));

struct UserPartCase {
    const char *file;
    const char *userPart; // nullptr: no month picture of that form
};

class UserPartOfName : public ::testing::TestWithParam<UserPartCase>
{
};

// The user part is what stands between "<Monat>_<Jahr>_" and ".jpg".
TEST_P(UserPartOfName, IsBetweenMonthYearAndExtension)
{
    const UserPartCase &c = GetParam();
    const std::optional<QString> got = UserPartOfPicture(QString::fromUtf8(c.file));
    ASSERT_EQ(got.has_value(), c.userPart != nullptr) << c.file;
    if (got) {
        EXPECT_EQ(*got, QString::fromUtf8(c.userPart));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UserPartOfName,
    ::testing::Values(UserPartCase{"Januar_2013_Max_Mustermann.jpg", "Max_Mustermann"},
                      UserPartCase{"M_rz_2024_Eva.JPG", "Eva"}, UserPartCase{"Mai_2013_Mai.jpg", "Mai"},
                      UserPartCase{"Dezember_2041_2020Max.jpg", "2020Max"},
                      UserPartCase{"Juni_2013___Eva.jpg", "__Eva"}, UserPartCase{"Januar_2013.jpg", ""},
                      UserPartCase{"Januar_2013_.jpg", ""}, UserPartCase{"Januar__Eva.jpg", nullptr},
                      UserPartCase{"Januar_Eva.jpg", nullptr}, UserPartCase{"Maier_2013_Eva.jpg", nullptr},
                      UserPartCase{"Aprilscherz.jpg", nullptr}, UserPartCase{"Notiz_2013_Eva.jpg", nullptr},
                      UserPartCase{"Januar 2013 Eva.pdf", nullptr}));

struct OwnerCase {
    const char *file;
    const char *user;
    bool taken;
};

class PictureOwner : public ::testing::TestWithParam<OwnerCase>
{
};

// A picture is a user's when its user part is the user's corrected name,
// not when the name merely holds it: Eva's gallery never takes Evan's
// pictures, and a user "Mai" not every May picture.
TEST_P(PictureOwner, IsTheUserWhoseCorrectedNameIsTheWholeUserPart)
{
    const OwnerCase &c = GetParam();
    EXPECT_EQ(IsUserMonthPicture(QString::fromUtf8(c.file), KorrigiereName(QString::fromUtf8(c.user))), c.taken)
        << c.file << " / " << c.user;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PictureOwner,
    ::testing::Values(OwnerCase{"Februar_2013_Eva.jpg", "Eva", true}, OwnerCase{"Februar_2013_Evan.jpg", "Eva", false},
                      OwnerCase{"Februar_2013_Evan.jpg", "Evan", true},
                      OwnerCase{"Februar_2013_Eva.jpg", "Evan", false}, OwnerCase{"februar_2013_EVA.JPG", "Eva", true},
                      OwnerCase{"Mai_2013_Eva.jpg", "Mai", false}, OwnerCase{"Mai_2013_Mai.jpg", "Mai", true},
                      OwnerCase{"Mai_2013_Mai.jpg", "Eva", false}, OwnerCase{"Januar_2013_Max2020.jpg", "Max", false},
                      OwnerCase{"Januar_2013_Max__Mustermann.jpg", "Max  Mustermann", true},
                      OwnerCase{"Januar_2013_Max_Mustermann.jpg", "Max  Mustermann", false}));

// "Jörg" and "Jürg" share the user part "J_rg": a picture that records its
// user belongs to that user alone; an older picture without the record
// goes on counting for both, as before.
TEST(PictureOwner, TheRecordedUserDecidesBetweenUsersOfOneUserPart)
{
    GalleryEnv g;
    g.addFile("2013", "Januar_2013_J_rg.jpg", withPictureUser(jpegBytes(), QStringLiteral("Jörg")));
    g.addFile("2013", "Februar_2013_J_rg.jpg", withPictureUser(jpegBytes(), QStringLiteral("Jürg")));
    g.addFile("2013", "M_rz_2013_J_rg.jpg");
    const QString year = g.galleryFolder() + "2013";
    EXPECT_EQ(FindUserPictures(year, QStringLiteral("Jörg")),
              (QStringList{"Januar_2013_J_rg.jpg", "M_rz_2013_J_rg.jpg"}));
    EXPECT_EQ(FindUserPictures(year, QStringLiteral("Jürg")),
              (QStringList{"Februar_2013_J_rg.jpg", "M_rz_2013_J_rg.jpg"}));
    EXPECT_TRUE(FindUserPictures(year, QStringLiteral("J?rg")).contains("M_rz_2013_J_rg.jpg"));
    EXPECT_EQ(FindUserPictures(year, QStringLiteral("J?rg")).size(), 1);
}

// The record as a JPEG reader meets it: a comment segment before the image
// data, found among other segments, and never read beyond the bytes.
TEST(PictureOwner, TheRecordIsReadFromTheSegmentsBeforeTheImageData)
{
    const QByteArray plain = jpegBytes();
    const QByteArray recorded = withPictureUser(plain, QStringLiteral("Jörg Müller"));
    EXPECT_EQ(PictureUserOfJpeg(recorded), std::optional<QString>(QStringLiteral("Jörg Müller")));
    EXPECT_EQ(PictureUserOfJpeg(plain), std::nullopt);
    QImage decoded;
    EXPECT_TRUE(decoded.loadFromData(recorded, "JPG"));
    // Cut anywhere inside the record: none, and no reading past the end.
    const qsizetype recordEnd = 2 + 4 + PictureUserComment(QStringLiteral("Jörg Müller")).size();
    for (qsizetype n = 0; n < recordEnd; ++n)
        EXPECT_EQ(PictureUserOfJpeg(recorded.left(n)), std::nullopt) << n;
    // Another comment, or the words after the image data, are no record.
    EXPECT_EQ(PictureUserOfJpeg(QByteArray("\xFF\xD8\xFF\xFE\x00\x07Hallo\xFF\xD9", 13)), std::nullopt);
    EXPECT_EQ(PictureUserOfJpeg(plain + PictureUserComment(QStringLiteral("Eva"))), std::nullopt);
}

TEST(NumberedPictures, CarryTheirMonthInFrontAndSortWithoutCase)
{
    EXPECT_EQ(NumberedPictures({"Oktober_2013_Eva.jpg", "januar_2013_Eva.jpg", "Februar_2013_Eva.jpg"}),
              (QStringList{"10Oktober_2013_Eva.jpg", "1januar_2013_Eva.jpg", "2Februar_2013_Eva.jpg"}));
    // Julia's July: all her pictures hold "juli", each keeps its own month.
    EXPECT_EQ(NumberedPictures({"Januar_2013_Julia.jpg", "Juli_2013_Julia.jpg", "August_2013_Julia.jpg"}),
              (QStringList{"1Januar_2013_Julia.jpg", "7Juli_2013_Julia.jpg", "8August_2013_Julia.jpg"}));
}

// The sample template the marker rules were written for, one line per kind.
const QStringList kSmallTemplate = {
    "<h1>",
    "Kordavo-Daten-Galerie f&uuml;r das Jahr JJJJ",
    "</h1>",
    "  <label for=\"box1\"><figure><img src=\"1.jpg\" alt=\"1\"></figure></label> 1.jpg",
    "<label for=\"box10\"><figure><img src=\"10.jpg\" alt=\"10\"></figure></label>",
    "<label for=\"box11\"><figure><img src=\"11.jpg\" alt=\"11\"></figure></label>",
    "<p>box1 1.jpg</p>"};

TEST(FillTemplate, FillsTheHeadlineAndTheBoxesOfTheMonthsFound)
{
    const QStringList out =
        FillGalleryTemplate(kSmallTemplate, NumberedPictures({"Januar_2013_Max.jpg", "Oktober_2013_Max.jpg"}), "2013");
    EXPECT_EQ(out, (QStringList{
                       "<h1>", "Kordavo-Daten-Galerie f&uuml;r das Jahr 2013", "</h1>",
                       // Everything up to the first sample name goes, the rest stays.
                       "<label for=\"box1\"><figure><img src=\"Januar_2013_Max.jpg\" alt=\"1\"></figure></label> 1.jpg",
                       "<label for=\"box10\"><figure><img src=\"Oktober_2013_Max.jpg\" alt=\"10\"></figure></label>",
                       kSmallTemplate.at(5), kSmallTemplate.at(6)}));
}

TEST(FillTemplate, TheFirstPictureOfAMonthInSortedOrderIsTaken)
{
    const QStringList out = FillGalleryTemplate(
        kSmallTemplate, NumberedPictures({"Januar_2013_Max_b.jpg", "januar_2013_Max_a.jpg"}), "2014");
    EXPECT_EQ(out.at(3),
              "<label for=\"box1\"><figure><img src=\"januar_2013_Max_a.jpg\" alt=\"1\"></figure></label> 1.jpg");
    EXPECT_EQ(out.at(1), "Kordavo-Daten-Galerie f&uuml;r das Jahr 2014");
}

TEST(FillTemplate, NovemberDoesNotFillJanuary)
{
    const QStringList out = FillGalleryTemplate(kSmallTemplate, NumberedPictures({"November_2013_Max.jpg"}), "2013");
    EXPECT_EQ(out.at(3), kSmallTemplate.at(3));
    EXPECT_EQ(out.at(5),
              "<label for=\"box11\"><figure><img src=\"November_2013_Max.jpg\" alt=\"11\"></figure></label>");
}

TEST(FillTemplate, ANameThatWouldBreakThePageIsEncoded)
{
    EXPECT_EQ(PictureReference("Januar_2013_Max_Mustermann.jpg"), "Januar_2013_Max_Mustermann.jpg");
    EXPECT_EQ(PictureReference("Mai_2013_\"x\" onerror=\"a#b?.jpg"), "Mai_2013_%22x%22%20onerror%3D%22a%23b%3F.jpg");
    EXPECT_EQ(PictureReference("Mai_2013_Jörg.jpg"), "Mai_2013_J%C3%B6rg.jpg");
}

TEST(InstallTemplate, HasTheHeadlineAndOneLinePerMonthWithMarkerAndSample)
{
    const QStringList lines = GalleryTemplateLines();
    EXPECT_EQ(lines.filter(QString::fromUtf16(kHeadline)), QStringList{QString::fromUtf16(kHeadline)});
    for (int month = 1; month <= 12; ++month) {
        const QStringList withMarker = lines.filter(MonthMarker(month));
        ASSERT_EQ(withMarker.size(), 1) << month;
        const QString &line = withMarker.first();
        EXPECT_TRUE(line.startsWith(MonthMarker(month))) << month;
        EXPECT_GT(line.indexOf(SampleName(month)), 0) << month;
        // The rest after the sample closes the picture as a filled line needs it.
        EXPECT_TRUE(line.mid(line.indexOf(SampleName(month)) + SampleName(month).size())
                        .startsWith(QStringLiteral("\" alt=\"Grafik ")))
            << line.toStdString();
        // The box that enlarges the picture lies on the line before.
        const qsizetype at = lines.indexOf(line);
        EXPECT_EQ(lines.at(at - 1), QStringLiteral("<input type=\"checkbox\" id=\"box%1\" class=\"zoom\">").arg(month));
    }
    // Plain ASCII: the page is Windows-1252 whatever the template holds.
    for (const QString &line : lines) {
        for (const QChar c : line)
            EXPECT_LT(c.unicode(), 128) << line.toStdString();
    }
}

TEST(InstallFiles, AreWrittenAndReadable)
{
    TestEnv env;
    const QString folder = env.path(QStringLiteral("install"));
    ASSERT_TRUE(WriteInstallFiles(folder));
    const QByteArray page = readBytes(folder + QStringLiteral("/html_Vorlage.txt"));
    EXPECT_TRUE(page.startsWith("<!DOCTYPE html>\r\n"));
    EXPECT_EQ(page.count("\r\n"), page.count("\n"));
    for (const char *css : {"/html5_style.css", "/html5_style_mobile.css"}) {
        const QByteArray bytes = readBytes(folder + QString::fromLatin1(css));
        EXPECT_EQ(bytes.count('{'), bytes.count('}')) << css;
        EXPECT_TRUE(bytes.endsWith("}\r\n")) << css;
    }
    // The icon as a reader of icons sees it: three sizes.
    QImageReader ico(folder + QStringLiteral("/favicon.ico"), "ico");
    EXPECT_EQ(ico.imageCount(), 3);
    QList<int> sizes;
    for (int i = 0; i < ico.imageCount(); ++i) {
        ASSERT_TRUE(ico.jumpToImage(i));
        sizes << ico.read().width();
    }
    std::sort(sizes.begin(), sizes.end());
    EXPECT_EQ(sizes, (QList<int>{16, 32, 48}));
    EXPECT_EQ(QImage(folder + u'/' + BannerFile(Banner::Bildoro)).size(), QSize(577, 41));
    EXPECT_EQ(QImage(folder + u'/' + BannerFile(Banner::Nimbora)).size(), QSize(620, 41));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(QImage(folder + u'/' + NodePictureFile(i)).size(), QSize(16, 16)) << i;
}

TEST(InstallFiles, TheStagedFilesAreTheGeneratedOnes)
{
    ASSERT_FALSE(stageDir().isEmpty());
    EXPECT_EQ(readBytes(stageDir() + QStringLiteral("/html_Vorlage.txt")), encodeCrLfLines(GalleryTemplateLines()));
}

// --- the folder tree --------------------------------------------------

QStringList texts(const FolderNode &node)
{
    QStringList out;
    for (const FolderNode &child : node.children)
        out << child.text;
    return out;
}

const FolderNode *child(const FolderNode &node, const QString &text)
{
    for (const FolderNode &c : node.children) {
        if (c.text == text)
            return &c;
    }
    return nullptr;
}

TEST(FolderTree, RootHoldsFoldersThenFilesAndEachFolderItsFilesThenFolders)
{
    GalleryEnv g;
    for (const char *year : {"2014", "2012", "2013"})
        g.addFile(year, QStringLiteral("Januar_%1_Max_Mustermann.jpg").arg(year));
    g.addFile("2013", "Notiz.jpg");
    g.addFile("2013/Galerie-Dateien Max Mustermann", "index Max Mustermann.htm", "x");
    writeBytes(g.galleryFolder() + "liesmich.txt", "x");

    const FolderNode root = BuildFolderTree(g.galleryFolder());
    EXPECT_EQ(root.text, "Kordavo-Daten-Galerie");
    EXPECT_EQ(root.picture, RootPicture);
    // Folders first, then the plain files, each by name.
    EXPECT_EQ(texts(root), (QStringList{"2012", "2013", "2014", "liesmich.txt"}));
    const FolderNode *y2013 = child(root, "2013");
    ASSERT_TRUE(y2013);
    EXPECT_EQ(y2013->picture, FolderPicture);
    EXPECT_EQ(texts(*y2013),
              (QStringList{"Januar_2013_Max_Mustermann.jpg", "Notiz.jpg", "Galerie-Dateien Max Mustermann"}));
    const FolderNode *inner = child(*y2013, "Galerie-Dateien Max Mustermann");
    ASSERT_TRUE(inner);
    EXPECT_EQ(texts(*inner), QStringList{"index Max Mustermann.htm"});
    EXPECT_EQ(inner->children.front().picture, FilePicture);
    EXPECT_EQ(child(root, "liesmich.txt")->picture, FilePicture);
    EXPECT_EQ(CountNodes(root), 1 + 3 + 1 + 2 + 1 + 1 + 1 + 1);
}

// The order of the names, not of the file system: 2013 above 2014, and a
// folder "Archiv" after the years, whatever order they were made in.
TEST(FolderTree, NodesComeByNameWithoutRegardToCase)
{
    GalleryEnv g;
    const QStringList made = {"2016", "archiv", "2013", "Alt", "2015", "2012", "2014", "Bilder"};
    for (const QString &folder : made)
        g.addYear(folder);
    for (const char *file : {"Oktober_2013_Eva.jpg", "april_2013_Eva.jpg", "Mai_2013_Eva.jpg", "b.jpg", "Z.jpg"})
        g.addFile("2013", file);
    const FolderNode root = BuildFolderTree(g.galleryFolder());
    EXPECT_EQ(texts(root), (QStringList{"2012", "2013", "2014", "2015", "2016", "Alt", "archiv", "Bilder"}));
    EXPECT_EQ(texts(*child(root, "2013")),
              (QStringList{"april_2013_Eva.jpg", "b.jpg", "Mai_2013_Eva.jpg", "Oktober_2013_Eva.jpg", "Z.jpg"}));
    EXPECT_EQ(FourCharacterNodes(root), (QStringList{"2012", "2013", "2014", "2015", "2016"}));
}

TEST(FolderTree, YearsComeInTreeOrderEachNodeBeforeItsChildren)
{
    FolderNode root{"Kordavo-Daten-Galerie", {}, RootPicture, {}};
    root.children.push_back({"2013", {}, FolderPicture, {{"a.jp", {}, FilePicture, {}}}});
    root.children.push_back({"Alt", {}, FolderPicture, {{"2009", {}, FolderPicture, {}}}});
    root.children.push_back({"2012", {}, FolderPicture, {}});
    root.children.push_back({"Info", {}, FilePicture, {}});
    EXPECT_EQ(FourCharacterNodes(root), (QStringList{"2013", "a.jp", "2009", "2012", "Info"}));
}

TEST(FolderTree, AMissingGalleryFolderGivesTheRootAlone)
{
    TestEnv env;
    const FolderNode root = BuildFolderTree(env.path("nirgends/Kordavo-Daten-Galerie/"));
    EXPECT_EQ(root.text, "Kordavo-Daten-Galerie");
    EXPECT_TRUE(root.children.empty());
}

// A link back to a parent folder must not make the tree endless.
TEST(FolderTree, LinksToFoldersAreShownButNotEntered)
{
    GalleryEnv g;
    g.addFile("2013", "Januar_2013_Max_Mustermann.jpg");
    ASSERT_TRUE(QFile::link(g.galleryFolder(), g.galleryFolder() + "2013/zurueck"));
    ASSERT_TRUE(QFile::link(g.galleryFolder() + "2013", g.galleryFolder() + "2099"));
    const FolderNode root = BuildFolderTree(g.galleryFolder());
    EXPECT_EQ(CountNodes(root), 1 + 2 + 2);
    const FolderNode *back = child(*child(root, "2013"), "zurueck");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->picture, FolderPicture);
    EXPECT_TRUE(back->children.empty());
    EXPECT_TRUE(child(root, "2099")->children.empty());
}

} // namespace
