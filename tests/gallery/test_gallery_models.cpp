// Bildoro and Nimbora without their windows, over temporary gallery
// folders: the start checks with their messages, the gallery of a year, the
// copies into the cloud folder, and the safe forms of both.
#include "gallery/CloudGallery.h"
#include "GalleryFixture.h"
#include "gallery/GalleryPage.h"
#include "gallery/InstallFiles.h"
#include "gallery/MonthFiles.h"
#include "common/Settings.h"
#include "support/TestSettings.h"
#include "common/TextFile.h"
#include "gallery/YearGallery.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace kordavo;
using namespace kordavo::gallery;
using namespace kordavo::test;

namespace {

// The user name most cases store; its corrected form "Max_Mustermann" is what the picture names
// below carry, while the gallery folder and page keep the blank.
const QString kMax = QStringLiteral("Max Mustermann");

// Builds settings that hold only BenutzerName, so every other setting keeps the value GalleryEnv
// gives it.
QMap<QString, QString> user(const QString &name)
{
    return {{QStringLiteral("BenutzerName"), name}};
}

// Walks the notices in order and returns the text of the first End notice, or an empty string when
// there is none; this lets a test find the ending even when other notices come before it.
QString ending(const Outcome &o)
{
    for (const Notice &n : o.notices()) {
        if (n.kind == Notice::Kind::End)
            return n.text;
    }
    return {};
}

// --- Bildoro ------------------------------------------------------------

struct StartCase {
    // Becomes the test's name through the naming lambda of the instantiation.
    const char *name;
    // Runs after the year 2013 exists, to take away the one thing the case is about; nullptr
    // leaves the prepared folders as they are.
    std::function<void(GalleryEnv &)> prepare;
    // Handed to GalleryEnv; an empty map stores no user name at all.
    QMap<QString, QString> settings;
    // The ending message; %1 stands for the program folder.
    QString message;
};

class BildoroStart : public ::testing::TestWithParam<StartCase>
{
};

// Every case must end with exactly one notice, of kind End and type Information, whose text is the
// case's message with %1 replaced by the program folder.
TEST_P(BildoroStart, EndsWithItsMessage)
{
    const StartCase &c = GetParam();
    GalleryEnv g(c.settings);
    // With a year in place, a start can fail only through what the case removes or leaves out of
    // the settings.
    g.addYear("2013");
    if (c.prepare)
        c.prepare(g);
    BildoroModel model{test::readOnlySettings()};
    const Outcome o = model.start(QDir::currentPath());
    ASSERT_EQ(o.notices().size(), 1);
    EXPECT_EQ(o.notices().first().kind, Notice::Kind::End);
    EXPECT_EQ(o.notices().first().type, MsgType::Information);
    // The message puts the folder name straight after %1, so the program folder must end in a
    // slash: "/t/prog/" gives "Ordner: /t/prog/Kordavo-Daten-Galerie/ existiert nicht!…".
    EXPECT_EQ(o.notices().first().text, c.message.arg(g.programFolder()));
}

// Four reasons to stop: no user name, a removed gallery folder, a configured gallery folder name
// that was never made, and a removed template file.
INSTANTIATE_TEST_SUITE_P(
    Messages, BildoroStart,
    ::testing::Values(StartCase{"NoUserName",
                                nullptr,
                                {},
                                "Es ist kein Benutzername eingetragen!\n\rStarten Sie Kordvo.exe und laden Sie eine "
                                "Tabellendatei, oder erstellen Sie eine neue.\n\rDas Programm wird beendet."},
                      StartCase{"NoGalleryFolder", [](GalleryEnv &g) { QDir(g.galleryFolder()).removeRecursively(); },
                                user(kMax),
                                "Ordner: %1Kordavo-Daten-Galerie/ existiert nicht!  Das Programm wird beendet."},
                      StartCase{"NoOtherGalleryFolder",
                                nullptr,
                                {{"BenutzerName", kMax}, {"GalerieVerzeichnisName", "Messwerte"}},
                                "Ordner: %1Messwerte/ existiert nicht!  Das Programm wird beendet."},
                      StartCase{"NoTemplate",
                                [](GalleryEnv &g) { QFile::remove(g.programFolder() + "html_Vorlage.txt"); },
                                user(kMax), "Datei: %1html_Vorlage.txt existiert nicht!  Das Programm wird beendet."}),
    [](const auto &param) { return std::string(param.param.name); });

// The stored install place names another folder, which has a gallery with one year and a template
// of its own; the start only tells about it and then works there.
TEST(Bildoro, AnotherInstallPlaceIsNamedAndUsed)
{
    GalleryEnv here(user(kMax));
    const QString elsewhere = here.env.path("installiert/");
    QDir().mkpath(elsewhere + "Kordavo-Daten-Galerie/2013");
    QFile::copy(here.programFolder() + "html_Vorlage.txt", elsewhere + "html_Vorlage.txt");
    // Set before the model is built, so its read-only settings see the other place.
    test::storedSettings().set(setting::InstallOrt, elsewhere);

    BildoroModel model{test::readOnlySettings()};
    const Outcome o = model.start(QDir::currentPath());
    EXPECT_EQ(
        o, Outcome().tell("Diese Version von \"Bildoro.exe\" befindet sich nicht am Installationsort:\n\r" + elsewhere,
                          MsgType::Plain));
    // The model takes the stored place as its program folder, not the folder it was started in.
    EXPECT_EQ(model.programFolder(), elsewhere);
    // One child, the year 2013 under the other place, shows that the tree is built from that
    // place's gallery.
    EXPECT_EQ(model.tree().children.size(), 1u);
}

TEST(Bildoro, AStartBelowTheInstallPlaceAsksNothing)
{
    GalleryEnv g(user(kMax));
    g.addYear("2013");
    // Stored in other case and above the current folder: still the same place.
    test::storedSettings().set(setting::InstallOrt, g.env.root().toUpper() + "/");
    BildoroModel model{test::readOnlySettings()};
    EXPECT_TRUE(model.start(QDir::currentPath()).notices().isEmpty());
    EXPECT_EQ(model.programFolder(), g.programFolder());
    // The blank becomes an underscore, as in the names of the pictures.
    EXPECT_EQ(model.correctedUserName(), "Max_Mustermann");
}

// Of the five files in 2013, only the January and October pictures are Max's month pictures; the
// note, Erika's picture and the PDF must be left out of his gallery.
class BildoroGallery : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The bytes are kept so that the copies in the gallery folder can be compared with them.
        jan = g.addFile("2013", "Januar_2013_Max_Mustermann.jpg", jpegBytes(160, 200, 1));
        oct = g.addFile("2013", "Oktober_2013_Max_Mustermann.jpg", jpegBytes(160, 200, 10));
        g.addFile("2013", "Notiz_2013_Max_Mustermann.jpg");
        g.addFile("2013", "Januar_2013_Erika_Mustermann.jpg");
        g.addFile("2013", "Januar 2013 Max Mustermann.pdf", "%PDF-1.4");
        // Each test begins from a silent start with the root allowed to open.
        ASSERT_TRUE(model.start(QDir::currentPath()).notices().isEmpty());
        ASSERT_TRUE(model.nodeExpanding(model.tree().text));
    }

    // The output folder lies inside the year folder and is named with the user name as stored,
    // blank included.
    QString folder() const { return g.galleryFolder() + "2013/Galerie-Dateien Max Mustermann/"; }

    // Members are built in declaration order, so the folders and settings exist before the model
    // reads them.
    GalleryEnv g{user(kMax)};
    BildoroModel model{test::readOnlySettings()};
    QString jan, oct;
};

TEST_F(BildoroGallery, AYearClickWritesThePageCopiesThePicturesAndOpensIt)
{
    QSignalSpy label(&model, &BildoroModel::yearLabelChanged);
    QSignalSpy reloaded(&model, &BildoroModel::templateLoaded);
    const Outcome o = model.nodeClicked("2013", false);
    // A successful year click yields nothing but the order to open the written page.
    EXPECT_EQ(o, Outcome().open(folder() + "index Max Mustermann.htm"));
    ASSERT_EQ(label.size(), 1);
    EXPECT_EQ(label.first().first().toString(), "2013");
    // Only Max's month pictures, in name order.
    EXPECT_EQ(model.pictures(), (QStringList{"Januar_2013_Max_Mustermann.jpg", "Oktober_2013_Max_Mustermann.jpg"}));
    // After a gallery the template is read once more, which the signal reports once.
    EXPECT_EQ(reloaded.size(), 1);

    // Beside the two pictures, the page, both style sheets and the icon are copied from the
    // program folder; filesBelow gives them sorted by name.
    EXPECT_EQ(filesBelow(folder()).keys(),
              (QStringList{"Januar_2013_Max_Mustermann.jpg", "Oktober_2013_Max_Mustermann.jpg", "favicon.ico",
                           "html5_style.css", "html5_style_mobile.css", "index Max Mustermann.htm"}));
    EXPECT_EQ(readBytes(folder() + "Januar_2013_Max_Mustermann.jpg"), readBytes(jan));
    EXPECT_EQ(readBytes(folder() + "html5_style.css"), readBytes(g.programFolder() + "html5_style.css"));

    // The page: the template with the headline, box 1 and box 10 filled.
    const QStringList templ = *readTextLines(g.programFolder() + "html_Vorlage.txt");
    const QByteArray bytes = readBytes(folder() + "index Max Mustermann.htm");
    // Both counts equal the number of template lines, so each line ends in "\r\n" and no bare "\n"
    // is left.
    EXPECT_EQ(bytes.count("\r\n"), templ.size());
    EXPECT_EQ(bytes.count("\n"), templ.size());
    const QStringList page = *readTextLines(folder() + "index Max Mustermann.htm");
    ASSERT_EQ(page.size(), templ.size());
    // Compares the page with the template line by line; only the headline and the lines for boxes
    // 1 and 10 may differ, and any other change fails the test.
    int changed = 0;
    for (qsizetype i = 0; i < page.size(); ++i) {
        if (page.at(i) == templ.at(i))
            continue;
        ++changed;
        if (templ.at(i).contains(QString::fromUtf16(kHeadline)))
            EXPECT_EQ(page.at(i), "Kordavo-Daten-Galerie f&uuml;r das Jahr 2013");
        else if (templ.at(i).contains(MonthMarker(1)))
            EXPECT_TRUE(page.at(i).startsWith(MonthMarker(1) + "Januar_2013_Max_Mustermann.jpg\" alt="));
        else if (templ.at(i).contains(MonthMarker(10)))
            EXPECT_TRUE(page.at(i).startsWith(MonthMarker(10) + "Oktober_2013_Max_Mustermann.jpg\" alt="));
        else
            ADD_FAILURE() << "changed: " << page.at(i).toStdString();
    }
    // Exactly those three lines changed: box months without a picture keep their sample.
    EXPECT_EQ(changed, 3);
}

TEST_F(BildoroGallery, AYearWithoutPicturesOfTheUserEndsTheProgram)
{
    // 2012 has a picture, but it is Erika's, so Max has nothing there.
    g.addFile("2012", "Januar_2012_Erika_Mustermann.jpg");
    const Outcome o = model.nodeClicked("2012", false);
    // The folder name is indented by 53 blanks, and the message mixes "\n\r" and "\r\n".
    EXPECT_EQ(o, Outcome().end("Benutzername: Max Mustermann\n\r\n\rEs befindet sich keine Kordavo-JPG-Grafik in "
                               "dem Ordner: \r\n"
                               + QString(53, u' ')
                               + "2012\r\nLassen Sie mit dem Programm \"Kordavo\" eine Grafik erstellen!"));
    // No gallery folder is made for a year that ends the program.
    EXPECT_FALSE(QFileInfo::exists(g.galleryFolder() + "2012/Galerie-Dateien Max Mustermann"));
}

TEST_F(BildoroGallery, TheTemplateIsReadAgainAfterEachGallery)
{
    ASSERT_FALSE(model.nodeClicked("2013", false).endsProgram());
    // Changes the template on disk after the first gallery, by putting one line in front.
    QStringList changed = *readTextLines(g.programFolder() + "html_Vorlage.txt");
    changed.prepend("<!-- zweite Fassung -->");
    ASSERT_TRUE(writeTextLines(g.programFolder() + "html_Vorlage.txt", changed));
    // The page in the making was filled from the lines read after the last
    // gallery; the lines read after it serve the next one.
    ASSERT_FALSE(model.nodeClicked("2013", false).endsProgram());
    // The second gallery still starts with the old first line, because it uses the lines read
    // after the first one.
    EXPECT_TRUE(readBytes(folder() + "index Max Mustermann.htm").startsWith("<!DOCTYPE html>\r\n"));
    // The lines read after the second gallery are already the changed ones.
    EXPECT_EQ(model.templateLines(), changed);
    ASSERT_FALSE(model.nodeClicked("2013", false).endsProgram());
    // Only the third gallery shows the new line.
    EXPECT_TRUE(readBytes(folder() + "index Max Mustermann.htm").startsWith("<!-- zweite Fassung -->\r\n"));

    // Without the template the page is still written and opened from the lines already held; the
    // reading after the gallery then fails and ends the program.
    QFile::remove(g.programFolder() + "html_Vorlage.txt");
    const Outcome o = model.nodeClicked("2013", false);
    // The open notice comes first, and ending finds the End notice that follows it.
    EXPECT_EQ(o.notices().first(), Outcome().open(folder() + "index Max Mustermann.htm").notices().first());
    EXPECT_EQ(ending(o),
              "Datei: " + g.programFolder() + "html_Vorlage.txt existiert nicht!  Das Programm wird beendet.");
}

// A root click selects no year, shown as "-", while expanding a year is refused but still selects
// the year, without a label signal.
TEST_F(BildoroGallery, TheRootClearsTheYearAndYearsStayClosed)
{
    QSignalSpy label(&model, &BildoroModel::yearLabelChanged);
    // A root click gives no notice.
    EXPECT_TRUE(model.nodeClicked("Kordavo-Daten-Galerie", true).notices().isEmpty());
    EXPECT_EQ(model.selectedYear(), "-");
    EXPECT_EQ(label.takeFirst().first().toString(), "-");
    EXPECT_FALSE(model.nodeExpanding("2013"));
    EXPECT_EQ(model.selectedYear(), "2013");
    EXPECT_TRUE(label.isEmpty());
    // The gallery-files folder inside a year may open.
    EXPECT_TRUE(model.nodeExpanding("Galerie-Dateien Max Mustermann"));
}

TEST_F(BildoroGallery, AFolderThatCannotBeMadeIsWarnedAboutAndThePageFails)
{
    // A plain file with the name of the folder keeps it from being made.
    writeBytes(g.galleryFolder() + "2013/Galerie-Dateien Max Mustermann", "im Weg");
    const Outcome o = model.nodeClicked("2013", false);
    ASSERT_EQ(o.notices().size(), 2);
    // The warning names the year folder, with two blanks before "nicht".
    EXPECT_EQ(o.notices().at(0),
              (Notice{"Kann das Verzeichnis " + g.galleryFolder() + "2013  nicht anlegen!", MsgType::Warning}));
    // The page cannot be written into the missing folder, which gives an error naming the page.
    EXPECT_EQ(o.notices().at(1).type, MsgType::Error);
    EXPECT_TRUE(o.notices().at(1).text.contains("index Max Mustermann.htm"));
    // The blocking file is left untouched.
    EXPECT_EQ(readBytes(g.galleryFolder() + "2013/Galerie-Dateien Max Mustermann"), "im Weg");
}

// A user name is part of a folder and a file name: it must not lead out of
// the year folder.
class BildoroUserNames : public ::testing::TestWithParam<const char *>
{
};

TEST_P(BildoroUserNames, TheGalleryStaysInsideTheYearFolder)
{
    const QString name = QString::fromUtf8(GetParam());
    GalleryEnv g(user(name));
    // The picture carries the corrected name, so the user has a picture to show and the click goes
    // on to write the gallery.
    g.addFile("2013", "Januar_2013_" + KorrigiereName(name) + ".jpg");
    BildoroModel model{test::readOnlySettings()};
    ASSERT_TRUE(model.start(QDir::currentPath()).notices().isEmpty());
    const Outcome o = model.nodeClicked("2013", false);
    // On failure every notice is printed, to show which step complained.
    ASSERT_EQ(o.notices().size(), 1) << o.texts().join('\n').toStdString();
    const QString page = o.notices().first().text;
    // Canonical paths resolve "..", links and doubled slashes, so a page written outside the year
    // folder cannot pass for one inside it.
    const QString yearFolder = QFileInfo(g.galleryFolder() + "2013").canonicalFilePath() + u'/';
    EXPECT_TRUE(QFileInfo(page).canonicalFilePath().startsWith(yearFolder)) << page.toStdString();
    // The page's folder lies directly in the year folder, one level down and no deeper.
    EXPECT_EQ(QFileInfo(QFileInfo(page).canonicalPath()).canonicalPath() + u'/', yearFolder);
    // Nothing else came into being beside the gallery and program folders.
    EXPECT_EQ(QDir(g.env.root()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), (QStringList{"cfg", "prog"}));
}

// Parent references, both kinds of slash, an absolute path, and a line break before "..".
INSTANTIATE_TEST_SUITE_P(Names, BildoroUserNames,
                         ::testing::Values("../../../Eva", "..", "a/b", "..\\..\\x", "/tmp/x", "Eva\n.."));

// --- Nimbora ------------------------------------------------------------

class NimboraCopy : public ::testing::Test
{
protected:
    // Nimbora must start silently and, unlike Bildoro, answer false when the root is expanded.
    void start()
    {
        ASSERT_TRUE(model.start(QDir::currentPath()).notices().isEmpty());
        ASSERT_FALSE(model.nodeExpanded(model.tree().text));
    }
    QString cloud(const QString &relative) const { return g.cloudFolder() + relative; }

    // No user name is stored: Nimbora copies files of every user.
    GalleryEnv g{QMap<QString, QString>{}};
    NimboraModel model{test::readOnlySettings()};
};

// A cloud folder name with a slash makes both folders under the program folder.
TEST_F(NimboraCopy, StartMakesTheCloudFolderWithItsParents)
{
    test::storedSettings().set(setting::CloudGalerieVerzeichnisName, "Wolke/Galerie");
    const Outcome o = model.start(QDir::currentPath());
    EXPECT_TRUE(o.notices().isEmpty());
    EXPECT_TRUE(QFileInfo(g.programFolder() + "Wolke/Galerie").isDir());
    // The stored folder ends in a slash.
    EXPECT_EQ(model.cloudFolder(), g.programFolder() + "Wolke/Galerie/");
    // The gallery folder need not exist.
    EXPECT_TRUE(model.tree().children.empty());
}

TEST_F(NimboraCopy, ACloudFolderThatCannotBeMadeEndsTheProgram)
{
    // A plain file where the cloud folder should be makes it impossible to create.
    writeBytes(g.programFolder() + "Cloud-Kordavo-Daten-Galerie", "im Weg");
    const Outcome o = model.start(QDir::currentPath());
    // Two notices in order: the failure to create it, then the end naming the full path.
    EXPECT_EQ(o, Outcome()
                     .fail("Ordner \"Cloud-Kordavo-Daten-Galerie/\" konnte nicht erstellt werden! ", MsgType::Plain)
                     .end("Ordner: " + g.cloudFolder() + " existiert nicht!  Das Programm wird beendet."));
}

TEST_F(NimboraCopy, AnotherInstallPlaceIsNamed)
{
    const QString elsewhere = g.env.path("woanders/");
    test::storedSettings().set(setting::InstallOrt, elsewhere);
    const Outcome o = model.start(QDir::currentPath());
    EXPECT_EQ(
        o, Outcome().tell("Diese Version von \"Nimbora.exe\" befindet sich nicht am Installationsort:\n\r" + elsewhere,
                          MsgType::Plain));
    // The cloud folder is still made, at the other place.
    EXPECT_TRUE(QFileInfo(elsewhere + "Cloud-Kordavo-Daten-Galerie").isDir());
}

TEST_F(NimboraCopy, AYearCopiesItsMonthPicturesAndDocumentsOnly)
{
    const QString jpg = g.addFile("2013", "Januar_2013_Max_Mustermann.jpg");
    // A document of 300000 bytes shows that the whole file is copied, not only its start.
    const QString pdf = g.addFile("2013", "Januar 2013 Max Mustermann.pdf", QByteArray(300000, 'p'));
    g.addFile("2013", "Notiz.jpg");
    start();
    QSignalSpy label(&model, &NimboraModel::yearLabelChanged);
    // Expanding a year selects it and names it in the label.
    EXPECT_TRUE(model.nodeExpanded("2013"));
    EXPECT_EQ(label.takeFirst().first().toString(), "2013");
    const Outcome o = model.copySelectedYear();
    EXPECT_EQ(o, Outcome().tell("2 Dateien kopiert.", MsgType::Plain));
    // A blank sorts before an underscore, so the PDF comes before the picture of the same month.
    EXPECT_EQ(model.files(), (QStringList{"Januar 2013 Max Mustermann.pdf", "Januar_2013_Max_Mustermann.jpg"}));
    EXPECT_EQ(filesBelow(g.cloudFolder()).keys(),
              (QStringList{"2013/Januar 2013 Max Mustermann.pdf", "2013/Januar_2013_Max_Mustermann.jpg"}));
    EXPECT_EQ(readBytes(cloud("2013/Januar 2013 Max Mustermann.pdf")), readBytes(pdf));
    EXPECT_EQ(readBytes(cloud("2013/Januar_2013_Max_Mustermann.jpg")), readBytes(jpg));
}

TEST_F(NimboraCopy, PicturesOfEveryUserAndMarchDocumentsAreCopied)
{
    g.addFile("2013", "Januar_2013_Max_Mustermann.jpg");
    g.addFile("2013", "Januar_2013_Erika_Mustermann.jpg");
    // A picture writes März as "M_rz", a document keeps the umlaut; both kinds of name are copied,
    // for Erika as well as Max.
    g.addFile("2013", "M_rz_2013_Erika_Mustermann.jpg");
    g.addFile("2013", "März 2013 Erika Mustermann.pdf", "%PDF");
    start();
    model.nodeExpanded("2013");
    EXPECT_EQ(model.copySelectedYear(), Outcome().tell("4 Dateien kopiert.", MsgType::Plain));
    EXPECT_EQ(filesBelow(cloud("2013")).size(), 4);
}

TEST_F(NimboraCopy, AllYearsSkipTheEmptyOnesAndCountTheRest)
{
    // 2012 has no files; it is skipped and counts as no folder.
    g.addYear("2012");
    g.addFile("2013", "Januar_2013_Max_Mustermann.jpg");
    g.addFile("2013", "Februar_2013_Max_Mustermann.jpg");
    g.addFile("2013", "Februar 2013 Max Mustermann.pdf", "%PDF");
    start();
    const Outcome o = model.copyAllYears();
    // Three files from 2013 make one folder; 2012 gets no cloud folder.
    EXPECT_EQ(o, Outcome().tell("3 Dateien in 1 Ordner kopiert.", MsgType::Plain));
    EXPECT_EQ(filesBelow(g.cloudFolder()).size(), 3);
    EXPECT_FALSE(QFileInfo::exists(cloud("2012")));
}

TEST_F(NimboraCopy, AllYearsOfAnEmptyGalleryCopyNothing)
{
    start();
    // An empty gallery still reports both counts, as zero.
    EXPECT_EQ(model.copyAllYears(), Outcome().tell("0 Dateien in 0 Ordner kopiert.", MsgType::Plain));
}

TEST_F(NimboraCopy, AYearWithoutFilesEndsTheProgram)
{
    // The only file is no month picture or document, so the year has nothing to copy.
    g.addFile("2012", "Notiz.jpg");
    start();
    model.nodeExpanded("2012");
    // This message indents the folder name by 70 blanks.
    EXPECT_EQ(model.copySelectedYear(),
              Outcome().end("Es befindet sich keine PDF-Dateien und keine Kordavo-JPG-Grafik in dem Ordner: \r\n"
                            + QString(70, u' ')
                            + "2012\r\nLassen Sie mit dem Programm \"Kordavo\" eine PDF-Datei bzw. eine Grafik "
                              "erstellen!"));
}

TEST_F(NimboraCopy, AFileNodeClickSelectsItsYearAgainAndCopiesIt)
{
    g.addFile("2013", "Januar_2013_Max_Mustermann.jpg");
    g.addFile("2014", "Januar_2014_Max_Mustermann.jpg");
    start();
    model.nodeExpanded("2013");
    const NimboraModel::Click click = model.nodeClicked("Januar_2013_Max_Mustermann.jpg", false);
    // A click on a file asks for the last expanded year to be shown again, and that year is
    // copied.
    EXPECT_TRUE(click.reselectLastExpanded);
    EXPECT_EQ(click.outcome, Outcome().tell("1 Dateien kopiert.", MsgType::Plain));
    // Only 2013 reached the cloud folder; 2014 was not selected.
    EXPECT_EQ(filesBelow(g.cloudFolder()).keys(), QStringList{"2013/Januar_2013_Max_Mustermann.jpg"});

    // A click on the root chooses no year and copies nothing.
    QSignalSpy label(&model, &NimboraModel::yearLabelChanged);
    const NimboraModel::Click root = model.nodeClicked("Kordavo-Daten-Galerie", true);
    EXPECT_TRUE(root.outcome.notices().isEmpty());
    EXPECT_EQ(model.selectedYear(), "-");
    EXPECT_EQ(label.first().first().toString(), "-");
    // A year click chooses the year and copies it.
    EXPECT_EQ(model.nodeClicked("2014", false).outcome, Outcome().tell("1 Dateien kopiert.", MsgType::Plain));
    EXPECT_EQ(model.selectedYear(), "2014");
}

TEST_F(NimboraCopy, ListedFilesOpenFromTheCloudFolder)
{
    g.addFile("2013", "Januar_2013_Max_Mustermann.jpg");
    start();
    model.nodeExpanded("2013");
    // The paths are built from the name alone, in the year folder of the cloud, whether the file
    // is there or not, and the extension keeps its case.
    EXPECT_EQ(model.openListedFile("Januar 2013 Max Mustermann.pdf"),
              Outcome().open(cloud("2013/Januar 2013 Max Mustermann.pdf")));
    EXPECT_EQ(model.openListedFile("Januar_2013_Max_Mustermann.JPG"),
              Outcome().open(cloud("2013/Januar_2013_Max_Mustermann.JPG")));
    // A name that is neither a PDF nor a JPG gives no notice.
    EXPECT_TRUE(model.openListedFile("liesmich.txt").notices().isEmpty());
}

TEST_F(NimboraCopy, FailedCopiesAreNamedAndNotCounted)
{
    g.addFile("2013", "Januar_2013_Max_Mustermann.jpg");
    g.addFile("2013", "Februar_2013_Max_Mustermann.jpg");
    // A folder at the target path of the February picture keeps it from being copied.
    QDir().mkpath(cloud("2013/Februar_2013_Max_Mustermann.jpg"));
    start();
    model.nodeExpanded("2013");
    // The failed file is named in a warning, and the count tells only the one that was copied.
    EXPECT_EQ(
        model.copySelectedYear(),
        Outcome()
            .fail("Diese Dateien konnten nicht in die Cloud-Galerie kopiert werden:\nFebruar_2013_Max_Mustermann.jpg",
                  MsgType::Warning)
            .tell("1 Dateien kopiert.", MsgType::Plain));
}

TEST_F(NimboraCopy, AYearFolderThatCannotBeMadeIsNamedForEachFile)
{
    g.addFile("2013", "Januar_2013_Max_Mustermann.jpg");
    g.addFile("2013", "Februar_2013_Max_Mustermann.jpg");
    start();
    // The block comes after the start, which has already made the cloud folder; now the year
    // folder inside it cannot be made.
    writeBytes(cloud("2013"), "im Weg");
    model.nodeExpanded("2013");
    const QString folder = "Ordner \"2013\" konnte nicht erstellt werden! ";
    // Each of the two files reports the folder once, then both failed files are listed in name
    // order, and nothing is counted.
    EXPECT_EQ(model.copySelectedYear(), Outcome()
                                            .fail(folder, MsgType::Plain)
                                            .fail(folder, MsgType::Plain)
                                            .fail("Diese Dateien konnten nicht in die Cloud-Galerie kopiert "
                                                  "werden:\nFebruar_2013_Max_Mustermann.jpg\n"
                                                  "Januar_2013_Max_Mustermann.jpg",
                                                  MsgType::Warning)
                                            .tell("0 Dateien kopiert.", MsgType::Plain));
    // The blocking file is left as it was.
    EXPECT_EQ(readBytes(cloud("2013")), "im Weg");
}

// Both programs only read the settings: the store's file stays as it was,
// and a missing store is not created.
TEST(GallerySettings, AreOnlyRead)
{
    GalleryEnv g(user(kMax));
    g.addFile("2013", "Januar_2013_Max_Mustermann.jpg");
    // A snapshot of the store before either program runs.
    const auto before = g.settingsSnapshot();
    {
        BildoroModel bildoro{test::readOnlySettings()};
        ASSERT_TRUE(bildoro.start(QDir::currentPath()).notices().isEmpty());
        bildoro.nodeClicked("2013", false);
        NimboraModel nimbora{test::readOnlySettings()};
        ASSERT_TRUE(nimbora.start(QDir::currentPath()).notices().isEmpty());
        nimbora.copyAllYears();
    }
    EXPECT_EQ(g.settingsSnapshot(), before);

    // Without a store, Bildoro has no user name and its start must say something.
    ASSERT_TRUE(QFile::remove(g.settingsFile()));
    const auto empty = g.settingsSnapshot();
    BildoroModel bildoro{test::readOnlySettings()};
    EXPECT_FALSE(bildoro.start(QDir::currentPath()).notices().isEmpty());
    NimboraModel nimbora{test::readOnlySettings()};
    nimbora.start(QDir::currentPath());
    // Neither program made the missing store.
    EXPECT_EQ(g.settingsSnapshot(), empty);
}

} // namespace
