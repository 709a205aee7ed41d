// The windows of Bildoro and Nimbora offscreen, as the programs compose
// them: controls with their names, captions, fonts and places, the start,
// clicks on the tree's texts and the list, the messages behind the seam,
// and the settings left exactly as they were.
#include "gallery/CloudGallery.h"
#include "support/FindControl.h"
#include "GalleryFixture.h"
#include "gallery/widgets/GalleryTree.h"
#include "support/ScriptedDialogs.h"
#include "common/Settings.h"
#include "support/TestSettings.h"
#include "gallery/YearGallery.h"
#include "gallery/bildoro/TForm1.h"
#include "gallery/nimbora/TForm1.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

using namespace kordavo;
using namespace kordavo::gallery;
using namespace kordavo::test;

namespace {

// One expected control: the name it is looked up by, its geometry relative to its parent, whether
// it should be visible within the form, and its caption.
struct ControlCase {
    const char *name;
    QRect geometry;
    bool visible;
    const char *text; // caption; nullptr where the control has none
};

// Where a caption has to fit: the text's width in the control's own font.
void expectFits(QWidget *w, const QString &text)
{
    // Measures in the widget's own font metrics, so a bold or larger font set on the control is
    // part of the check.
    const int width = w->fontMetrics().horizontalAdvance(text);
    // A push button gets 16 px less than its width and any other widget gets its whole width; for
    // example, BitBtn2 at 360 px wide leaves 344 px for its caption.
    const int room = qobject_cast<QPushButton *>(w) ? w->width() - 16 : w->width();
    EXPECT_LE(width, room) << w->objectName().toStdString() << ": " << text.toStdString();
    // Only one line of text has to fit in the height, so for example an 18 px label needs a font
    // no taller than 18 px.
    EXPECT_LE(w->fontMetrics().height(), w->height()) << w->objectName().toStdString();
}

// Only labels and push buttons have a caption here; any other control yields an empty string.
QString textOf(QWidget *w)
{
    if (auto *l = qobject_cast<QLabel *>(w))
        return l->text();
    if (auto *b = qobject_cast<QPushButton *>(w))
        return b->text();
    return {};
}

// Checks every case in order; a control missing from the form stops the loop there, because
// ASSERT_TRUE returns from this helper.
void checkControls(QWidget *form, const std::vector<ControlCase> &cases)
{
    for (const ControlCase &c : cases) {
        QWidget *w = control<QWidget>(form, c.name);
        ASSERT_TRUE(w);
        EXPECT_EQ(w->geometry(), c.geometry) << c.name;
        // isVisibleTo is judged against the form, not the screen, so a control hidden on purpose
        // is told apart from one that is merely not yet shown.
        EXPECT_EQ(w->isVisibleTo(form), c.visible) << c.name;
        // Cases whose text is nullptr skip both the caption and the fit check; hidden controls
        // still have their caption compared but are not measured.
        if (c.text) {
            EXPECT_EQ(textOf(w), QString::fromUtf8(c.text)) << c.name;
            if (c.visible)
                expectFits(w, textOf(w));
        }
    }
}

// Searches the whole tree, not just the top level, and expects exactly one match; with none,
// value(0) yields nullptr, and with several, the first match is used.
QTreeWidgetItem *itemNamed(QTreeWidget *tree, const QString &text)
{
    const QList<QTreeWidgetItem *> found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    EXPECT_EQ(found.size(), 1) << text.toStdString();
    return found.value(0);
}

// Clicks the centre of the item's text rather than its row, because the windows react only to
// clicks on the text.
void clickText(GalleryTree *tree, QTreeWidgetItem *item)
{
    // Scrolling first brings an item that lies below the visible area into the viewport, so its
    // text rectangle lies where the click lands.
    tree->scrollToItem(item);
    const QRect r = tree->textRect(item);
    ASSERT_TRUE(r.isValid());
    // Viewport coordinates are used because the tree's items are painted in its viewport, not in
    // the tree widget itself.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, r.center());
}

// Collects the texts in the list's current row order, so comparisons also check the order.
QStringList items(QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// --- Bildoro ------------------------------------------------------------

class BildoroWindow : public ::testing::Test
{
protected:
    // Year 2013 gets two pictures named with month, year and user, plus one Notiz file; 2014 gets
    // one picture; 2012 holds only a picture named for another person.
    void SetUp() override
    {
        g.addFile("2013", "Januar_2013_Max_Mustermann.jpg");
        g.addFile("2013", "Oktober_2013_Max_Mustermann.jpg");
        g.addFile("2013", "Notiz_2013_Max_Mustermann.jpg");
        g.addFile("2014", "Februar_2014_Max_Mustermann.jpg");
        g.addFile("2012", "Februar_2012_Erika.jpg");
        // The snapshot is taken after the files exist but before any window is built, so later
        // comparisons cover only what the window and model do.
        settingsBefore = g.settingsSnapshot();
    }

    // Not part of SetUp, so a test can change settings or files before the window reads them.
    void open()
    {
        form = std::make_unique<bildoro::TForm1>(model);
        form->show();
        // Waiting for exposure lets geometry, fonts and item rectangles settle before clicks are
        // computed from them.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        tree = control<GalleryTree>(form.get(), "TreeView1");
    }

    GalleryEnv g;
    ScriptedDialogs dialogs;
    ShellRecorder shell;
    QMap<QString, QByteArray> settingsBefore;
    // Members are built in declaration order and destroyed in reverse, so the form is destroyed
    // before the model it was given, and before the dialog and shell recorders.
    BildoroModel model{test::readOnlySettings()};
    std::unique_ptr<bildoro::TForm1> form;
    GalleryTree *tree = nullptr;
};

TEST_F(BildoroWindow, HasItsControlsWithTheirCaptionsAndPlaces)
{
    open();
    EXPECT_EQ(form->windowTitle(), "Erstellt die Galerie");
    // 655 x 563 outside, frame included, as for the table window: the
    // client area of a usual frame and title bar.
    EXPECT_EQ(form->size(), QSize(655 - 16, 563 - 39));
    // Both BitBtn1 and Memo1 are expected hidden; Memo1 overlaps Label3's area, which is harmless
    // only because it is not visible.
    checkControls(
        form.get(),
        {{"Image1", {39, 8, 577, 41}, true, nullptr},
         {"Label1", {18, 60, 618, 18}, true, "Erstellung einer Html-Galerie der Kordavodaten von Max Mustermann"},
         {"TreeView1", {18, 86, 321, 369}, true, nullptr},
         {"ListBox1", {347, 86, 289, 369}, true, nullptr},
         {"Label3", {18, 468, 130, 18}, true, "Ihre Jahresauswahl:"},
         {"Label2", {150, 468, 486, 18}, true, "'Klicken Sie auf das Jahr in dem die Galerie erstellt werden soll.';"},
         {"BitBtn1", {536, 494, 100, 25}, false, nullptr},
         {"Memo1", {18, 478, 185, 41}, false, nullptr}});
    auto *label1 = control<QLabel>(form.get(), "Label1");
    EXPECT_TRUE(label1->font().bold());
    EXPECT_TRUE(label1->font().underline());
    EXPECT_EQ(label1->fontInfo().pixelSize(), 13);
    EXPECT_TRUE(tree->font().bold());
    EXPECT_EQ(tree->fontInfo().pixelSize(), 13);
    EXPECT_TRUE(control<QLabel>(form.get(), "Label2")->font().bold());
    auto *banner = control<QLabel>(form.get(), "Image1");
    EXPECT_TRUE(banner->hasScaledContents());
    // The banner is scaled to its label, so its pixmap must match the 577 x 41 geometry exactly.
    EXPECT_EQ(banner->pixmap().size(), QSize(577, 41));
    EXPECT_EQ(control<QPlainTextEdit>(form.get(), "Memo1")->lineWrapMode(), QPlainTextEdit::NoWrap);
    // The template is read into the hidden list of lines.
    EXPECT_TRUE(control<QPlainTextEdit>(form.get(), "Memo1")->toPlainText().startsWith("<!DOCTYPE html>\n"));
}

// The root comes out expanded with three children: the year folders 2012, 2013 and 2014.
TEST_F(BildoroWindow, ShowsTheGalleryFolderWithItsYearsClosed)
{
    open();
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    QTreeWidgetItem *root = tree->topLevelItem(0);
    EXPECT_EQ(root->text(0), "Kordavo-Daten-Galerie");
    EXPECT_TRUE(root->isExpanded());
    EXPECT_EQ(root->childCount(), 3);
    EXPECT_FALSE(root->icon(0).isNull());
    QTreeWidgetItem *year = itemNamed(tree, "2013");
    EXPECT_EQ(year->childCount(), 3);
    EXPECT_FALSE(year->icon(0).isNull());
    EXPECT_FALSE(year->child(0)->icon(0).isNull());
    // The test requires that a request to expand a year leaves it closed; the same request still
    // makes 2013 the model's selected year.
    year->setExpanded(true);
    EXPECT_FALSE(year->isExpanded());
    EXPECT_EQ(model.selectedYear(), "2013");
}

// Clicking 2013 must build the gallery page inside the year folder, open it through the shell,
// show the year, and list only the two pictures with the user's name, not Notiz.
TEST_F(BildoroWindow, AClickOnAYearsTextBuildsAndOpensItsGallery)
{
    open();
    clickText(tree, itemNamed(tree, "2013"));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.texts().join('\n').toStdString();
    const QString page = g.galleryFolder() + "2013/Galerie-Dateien Max Mustermann/index Max Mustermann.htm";
    EXPECT_EQ(shell.files(), QStringList{page});
    EXPECT_TRUE(QFileInfo::exists(page));
    EXPECT_EQ(control<QLabel>(form.get(), "Label2")->text(), "2013");
    EXPECT_EQ(items(control<QListWidget>(form.get(), "ListBox1")),
              (QStringList{"Januar_2013_Max_Mustermann.jpg", "Oktober_2013_Max_Mustermann.jpg"}));
    EXPECT_TRUE(form->isVisible());

    // The root clears the year.
    clickText(tree, tree->topLevelItem(0));
    // A click on the root resets the label to "-" without a second shell request; the count stays
    // at 1 from the year click.
    EXPECT_EQ(control<QLabel>(form.get(), "Label2")->text(), "-");
    EXPECT_EQ(shell.requests().size(), 1);
}

// A folder "Daten" and a file "a": their names occur in the gallery
// folder's name, and still they are no root.
TEST_F(BildoroWindow, OnlyTheRootItselfIsTheRoot)
{
    // The added Daten folder and the file a appear as extra nodes in the tree; the clicks below
    // check that they select no year of their own.
    g.addFile("Daten", "liesmich.txt", "x");
    writeBytes(g.galleryFolder() + "a", "x");
    open();
    clickText(tree, itemNamed(tree, "2013"));
    ASSERT_EQ(shell.requests().size(), 1);
    auto *label2 = control<QLabel>(form.get(), "Label2");
    for (const char *node : {"Daten", "a"}) {
        clickText(tree, itemNamed(tree, node));
        // The label keeps 2013 after each of these clicks, so such a node counts as the last
        // chosen year and not as the root.
        EXPECT_EQ(label2->text(), "2013") << node;
        EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.texts().join('\n').toStdString();
    }
    // Each click built the gallery of the year chosen again.
    EXPECT_EQ(shell.requests().size(), 3);
    clickText(tree, tree->topLevelItem(0));
    EXPECT_EQ(label2->text(), "-");
    EXPECT_EQ(shell.requests().size(), 3);
}

// Both clicks miss the text rectangle: one 8 px left of it, on the node's icon, and one 40 px
// right of its end.
TEST_F(BildoroWindow, AClickBesideTheTextDoesNothing)
{
    open();
    QTreeWidgetItem *year = itemNamed(tree, "2014");
    const QRect text = tree->textRect(year);
    // On the node's picture, and in the free space right of its text.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, QPoint(text.left() - 8, text.center().y()));
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, QPoint(text.right() + 40, text.center().y()));
    EXPECT_TRUE(shell.requests().isEmpty());
    EXPECT_TRUE(dialogs.messages().isEmpty());
    // Only the one source picture remains below 2014, which shows that no gallery files were
    // written.
    EXPECT_TRUE(filesBelow(g.galleryFolder() + "2014").size() == 1);
}

// 2012 holds only Erika's picture, so there is nothing of Max Mustermann to show: one information
// message, one endRequested signal, and the form hidden.
TEST_F(BildoroWindow, AYearWithoutPicturesOfTheUserEndsTheProgram)
{
    open();
    QSignalSpy end(form.get(), &bildoro::TForm1::endRequested);
    clickText(tree, itemNamed(tree, "2012"));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages().first().type, MsgType::Information);
    EXPECT_TRUE(dialogs.messages().first().text.startsWith("Benutzername: Max Mustermann\n\r\n\r"));
    EXPECT_EQ(end.size(), 1);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(form->mustEnd());
}

// The user name and the year come from the settings and the folder names:
// markup in them is shown as text.
TEST_F(BildoroWindow, NamesFromSettingsAndFoldersAreShownAsPlainText)
{
    // Markup in the stored user name must appear literally, and the label's text format must be
    // plain text so it is not rendered.
    test::storedSettings().set(setting::BenutzerName, "Max <b>Mustermann</b>");
    open();
    auto *label1 = control<QLabel>(form.get(), "Label1");
    EXPECT_EQ(label1->text(), "Erstellung einer Html-Galerie der Kordavodaten von Max <b>Mustermann</b>");
    EXPECT_EQ(label1->textFormat(), Qt::PlainText);
    EXPECT_EQ(control<QLabel>(form.get(), "Label2")->textFormat(), Qt::PlainText);
}

TEST_F(BildoroWindow, AStartWithoutUserNameShowsItsMessageAndEnds)
{
    // The snapshot is taken again after the name is cleared, so the final comparison checks only
    // what the window's start writes.
    test::storedSettings().set(setting::BenutzerName, "");
    settingsBefore = g.settingsSnapshot();
    // Built on the stack and never shown: the start alone must decide to end and give its message.
    bildoro::TForm1 window(model);
    EXPECT_TRUE(window.mustEnd());
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages().first().type, MsgType::Information);
    EXPECT_TRUE(dialogs.messages().first().text.endsWith("Das Programm wird beendet."));
    EXPECT_EQ(g.settingsSnapshot(), settingsBefore);
}

// A whole run - start, galleries of two years, the root - leaves the
// settings file byte for byte as it was.
TEST_F(BildoroWindow, ARunLeavesTheSettingsUntouched)
{
    // Two year clicks and a root click give two shell requests in total; form.reset() runs the
    // window's destruction before the settings are compared.
    open();
    clickText(tree, itemNamed(tree, "2013"));
    clickText(tree, itemNamed(tree, "2014"));
    clickText(tree, tree->topLevelItem(0));
    form.reset();
    EXPECT_EQ(shell.requests().size(), 2);
    EXPECT_EQ(g.settingsSnapshot(), settingsBefore);
}

// --- Nimbora ------------------------------------------------------------

class NimboraWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // 2012 is created empty; 2013 mixes two of the user's files, Erika's picture, a Notiz
        // picture and a Daten subfolder; 2014 has one of the user's pictures.
        g.addYear("2012");
        g.addFile("2013", "Januar_2013_Max_Mustermann.jpg");
        g.addFile("2013", "Januar 2013 Max Mustermann.pdf", "%PDF-1.4");
        g.addFile("2013", "Februar_2013_Erika_Mustermann.jpg");
        g.addFile("2013", "Notiz.jpg");
        g.addFile("2013/Daten", "liesmich.txt", "x");
        g.addFile("2014", "Mai_2014_Max_Mustermann.jpg");
        settingsBefore = g.settingsSnapshot();
        // Unlike Bildoro, the window is built in SetUp, so each Nimbora test starts from an open
        // form; tests that need other files reset and rebuild it.
        form = std::make_unique<nimbora::TForm1>(model);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        tree = control<GalleryTree>(form.get(), "TreeView1");
        label2 = control<QLabel>(form.get(), "Label2");
        list = control<QListWidget>(form.get(), "ListBox1");
    }

    GalleryEnv g;
    ScriptedDialogs dialogs;
    ShellRecorder shell;
    QMap<QString, QByteArray> settingsBefore;
    NimboraModel model{test::readOnlySettings()};
    std::unique_ptr<nimbora::TForm1> form;
    GalleryTree *tree = nullptr;
    QLabel *label2 = nullptr;
    QListWidget *list = nullptr;
};

TEST_F(NimboraWindow, HasItsControlsWithTheirCaptionsAndPlaces)
{
    EXPECT_EQ(form->windowTitle(), "Erstellt die Cloud-Galerie");
    // 649 x 622 outside, frame included.
    EXPECT_EQ(form->size(), QSize(649 - 16, 622 - 39));
    // Only BitBtn1 is expected hidden; BitBtn2's caption is measured against its 360 px width less
    // 16 px.
    checkControls(
        form.get(),
        {{"Image1", {13, 8, 620, 41}, true, nullptr},
         {"Memo2", {16, 56, 617, 169}, true, nullptr},
         {"TreeView1", {16, 233, 308, 265}, true, nullptr},
         {"ListBox1", {328, 233, 305, 265}, true, nullptr},
         {"BitBtn2", {16, 506, 360, 30}, true, "Alle Order nach jpg u. pdf durchsuchen und kopieren"},
         {"BitBtn1", {433, 506, 200, 30}, false, "Ausgewählter Jahresordner"},
         {"Label3", {16, 552, 130, 18}, true, "Ihre Jahresauswahl:"},
         {"Label2", {148, 552, 485, 18}, true, "Klicken Sie auf ein Jahr um die JPG und PDF-Dateien zu kopieren."}});
    EXPECT_EQ(control<QPushButton>(form.get(), "BitBtn2")->toolTip(),
              "Kopiert alle Bild- und  PDF-Dateien die sich in in den Jahresordnern befinden");
    EXPECT_TRUE(control<QPushButton>(form.get(), "BitBtn2")->font().bold());
    EXPECT_TRUE(tree->font().bold());
    EXPECT_EQ(control<QLabel>(form.get(), "Image1")->pixmap().size(), QSize(620, 41));

    auto *memo = control<QPlainTextEdit>(form.get(), "Memo2");
    EXPECT_TRUE(memo->font().bold());
    EXPECT_EQ(memo->fontInfo().pixelSize(), 13);
    EXPECT_EQ(memo->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // q stands for a double quote, used where the memo's text quotes the folder name.
    const QString q = QStringLiteral("\"");
    // Splitting at newlines yields an empty first element, so the memo text must begin with a line
    // break; each line, spaces included, is compared exactly.
    EXPECT_EQ(
        memo->toPlainText().split(u'\n'),
        (QStringList{"", "                    Dieses Programm erstellt die Cloud-Galerie Ihrer Kordavodaten.",
                     "Es wird der Ordner " + q + "Cloud-Kordavo-Daten-Galerie" + q + " mit den ausgewählten Jahres-",
                     "Ordner darin erstellt. In diese Jahres-Ordner werden Ihre Bilddateien (.jpg) und PDF-",
                     "                                                  Dateien (.pdf) kopiert.", "",
                     "Wenn Sie eine Cloud haben wie zum Beispiel OneDrive von Windows, dann kopieren",
                     "Sie den  Ordner " + q + "Cloud-Kordavo-Daten-Galerie" + q + "  dort hinein. Sie haben dann mit ",
                     "Ihren mobilen Geräten und einem Internet-Browser Zugriff auf diese Daten. ",
                     "Die entsprechende Adresse zu der Cloud müssen Sie natürlich besitzen und in den ",
                     "Browser eingeben bzw. eine Html-Datei mit einem Link zu der Cloud auf dem mobilen ",
                     "Gerät gespeichert haben. ", "",
                     "Haben Sie keine Cloud können Sie die entsprechende PDF- und/oder JPG- Datei auf",
                     "Ihr mobiles Gerät kopieren und dort ansehen bzw. Ihrem Arzt zeigen."}));
}

TEST_F(NimboraWindow, StartMakesTheCloudFolderAndOpensTheRoot)
{
    // Merely building the window must have created the cloud folder, with no dialog shown.
    EXPECT_TRUE(QFileInfo(g.cloudFolder()).isDir());
    EXPECT_TRUE(dialogs.messages().isEmpty());
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    EXPECT_TRUE(tree->topLevelItem(0)->isExpanded());
    EXPECT_EQ(model.selectedYear(), "-");
}

// Expanding 2013 by itself makes it the current item and puts its name in the label, before any
// click.
TEST_F(NimboraWindow, AFileNodeClickSelectsItsYearAgainAndCopiesTheYear)
{
    QTreeWidgetItem *year = itemNamed(tree, "2013");
    year->setExpanded(true);
    EXPECT_TRUE(year->isExpanded());
    EXPECT_EQ(tree->currentItem(), year);
    EXPECT_EQ(label2->text(), "2013");

    clickText(tree, itemNamed(tree, "Notiz.jpg"));
    EXPECT_EQ(tree->currentItem(), year);
    // Three files are copied from 2013: both of Max Mustermann's January files and Erika's
    // February picture, but neither Notiz.jpg nor anything in Daten.
    EXPECT_EQ(dialogs.texts(), QStringList{"3 Dateien kopiert."});
    EXPECT_EQ(dialogs.messages().first().type, MsgType::Plain);
    // The list is in sorted order, so row 1 holds the PDF and row 2 the January picture; the
    // clicks below rely on those rows.
    EXPECT_EQ(items(list), (QStringList{"Februar_2013_Erika_Mustermann.jpg", "Januar 2013 Max Mustermann.pdf",
                                        "Januar_2013_Max_Mustermann.jpg"}));
    EXPECT_EQ(filesBelow(g.cloudFolder() + "2013").size(), 3);

    // A listed file opens its copy: the document and the picture alike.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
    // The shell must be asked to open the copies in the cloud folder, not the originals in the
    // gallery folder.
    EXPECT_EQ(shell.files(), (QStringList{g.cloudFolder() + "2013/Januar 2013 Max Mustermann.pdf",
                                          g.cloudFolder() + "2013/Januar_2013_Max_Mustermann.jpg"}));
    for (const ShellRequest &r : shell.requests())
        EXPECT_TRUE(QFileInfo::exists(r.file)) << r.file.toStdString();
}

// Whatever year was chosen before - here the last of all years, through
// the button - the year shown again after a click on a file node is the
// one copied, and the label shows it.
TEST_F(NimboraWindow, AFileNodeClickCopiesTheYearItShows)
{
    QTreeWidgetItem *year = itemNamed(tree, "2013");
    year->setExpanded(true);
    // BitBtn2 copies all years and leaves the last one, 2014, selected; clearing the dialogs keeps
    // only the messages from the next click.
    QTest::mouseClick(control<QPushButton>(form.get(), "BitBtn2"), Qt::LeftButton);
    ASSERT_EQ(model.selectedYear(), "2014");
    dialogs.clear();

    clickText(tree, itemNamed(tree, "Notiz.jpg"));
    EXPECT_EQ(tree->currentItem(), year);
    EXPECT_EQ(label2->text(), "2013");
    EXPECT_EQ(model.selectedYear(), "2013");
    EXPECT_EQ(dialogs.texts(), QStringList{"3 Dateien kopiert."});
    EXPECT_EQ(items(list), (QStringList{"Februar_2013_Erika_Mustermann.jpg", "Januar 2013 Max Mustermann.pdf",
                                        "Januar_2013_Max_Mustermann.jpg"}));

    // After a click on the root the year is "-" everywhere; the next click
    // on a file node shows and copies the year opened last again.
    clickText(tree, tree->topLevelItem(0));
    EXPECT_EQ(label2->text(), "-");
    EXPECT_EQ(tree->currentItem(), tree->topLevelItem(0));
    dialogs.clear();
    // After the root has reset the year, this file node's click again selects 2013 and repeats the
    // three-file copy.
    clickText(tree, itemNamed(tree, "Januar_2013_Max_Mustermann.jpg"));
    EXPECT_EQ(tree->currentItem(), year);
    EXPECT_EQ(label2->text(), "2013");
    EXPECT_EQ(dialogs.texts(), QStringList{"3 Dateien kopiert."});
}

// A folder "Daten" in a year: its name occurs in the cloud folder's name,
// and still it is no root; it stands for the year opened last.
TEST_F(NimboraWindow, OnlyTheRootItselfIsTheRoot)
{
    QTreeWidgetItem *year = itemNamed(tree, "2013");
    year->setExpanded(true);
    // The Daten folder node behaves like a file node: its year becomes current again, and 2013 is
    // copied with the same three files.
    clickText(tree, itemNamed(tree, "Daten"));
    EXPECT_EQ(tree->currentItem(), year);
    EXPECT_EQ(label2->text(), "2013");
    EXPECT_EQ(dialogs.texts(), QStringList{"3 Dateien kopiert."});
    EXPECT_EQ(filesBelow(g.cloudFolder() + "2013").size(), 3);
}

// A picture or document copied from a FAT stick or a share carries execute
// bits, and anything can be named like one: a click opens it with the
// desktop's opener and never runs it.
TEST_F(NimboraWindow, AListedFileIsOpenedAsADocumentAndNeverRun)
{
    const QString pdf = g.galleryFolder() + "2013/Januar 2013 Max Mustermann.pdf";
    // The gallery's PDF is replaced by a shell script before the copy, so the copied file has the
    // same content.
    writeBytes(pdf, "#!/bin/sh\ntouch gelaufen\n");
    const auto executable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther;
    ASSERT_TRUE(QFile::setPermissions(pdf, executable));
    clickText(tree, itemNamed(tree, "2013"));
    const QString copy = g.cloudFolder() + "2013/Januar 2013 Max Mustermann.pdf";
    // Execute bits are set on both copies after copying, so the files that are clicked carry them
    // whatever the copy did to permissions.
    ASSERT_TRUE(QFile::setPermissions(copy, executable));
    const QString picture = g.cloudFolder() + "2013/Januar_2013_Max_Mustermann.jpg";
    ASSERT_TRUE(QFile::setPermissions(picture, executable));

    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
    ASSERT_EQ(shell.files(), (QStringList{copy, picture}));
    for (const ShellRequest &r : shell.requests()) {
        // Each shell request must be a plain open of the file, not a program start, and must carry
        // no arguments.
        EXPECT_FALSE(r.isProgram) << r.file.toStdString();
        EXPECT_TRUE(r.arguments.isEmpty());
    }
}

// A year folder's name is shown as it is, markup and all.
TEST_F(NimboraWindow, TheYearIsShownAsPlainText)
{
    // The first form is destroyed before the new folder is added, so the rebuilt window reads a
    // tree that includes it.
    form.reset();
    g.addFile("<i>1", "Januar_2013_Max_Mustermann.jpg");
    form = std::make_unique<nimbora::TForm1>(model);
    form->show();
    tree = control<GalleryTree>(form.get(), "TreeView1");
    label2 = control<QLabel>(form.get(), "Label2");
    // Expanding the node selects it as the year, as in the file-node test, and the label must show
    // the folder name literally.
    itemNamed(tree, "<i>1")->setExpanded(true);
    EXPECT_EQ(label2->text(), "<i>1");
    EXPECT_EQ(label2->textFormat(), Qt::PlainText);
}

TEST_F(NimboraWindow, TheButtonCopiesAllYears)
{
    QTest::mouseClick(control<QPushButton>(form.get(), "BitBtn2"), Qt::LeftButton);
    // 2013 gives three files and 2014 one, making four files in two folders; the empty 2012 adds
    // neither.
    EXPECT_EQ(dialogs.texts(), QStringList{"4 Dateien in 2 Ordner kopiert."});
    EXPECT_EQ(filesBelow(g.cloudFolder()).size(), 4);
}

TEST_F(NimboraWindow, AnEmptyYearEndsTheProgram)
{
    QSignalSpy end(form.get(), &nimbora::TForm1::endRequested);
    // 2012 was created with no files at all, so a click on it gives one information message, one
    // endRequested signal and a hidden form.
    clickText(tree, itemNamed(tree, "2012"));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages().first().type, MsgType::Information);
    EXPECT_TRUE(dialogs.messages().first().text.startsWith(
        "Es befindet sich keine PDF-Dateien und keine Kordavo-JPG-Grafik in dem Ordner: \r\n"));
    EXPECT_EQ(end.size(), 1);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(NimboraWindow, ARunLeavesTheSettingsUntouched)
{
    // Expanding 2013 and then clicking it both select the year; the dialog texts show that only
    // one copy of 2013 results, followed by the copy of all years.
    itemNamed(tree, "2013")->setExpanded(true);
    clickText(tree, itemNamed(tree, "2013"));
    QTest::mouseClick(control<QPushButton>(form.get(), "BitBtn2"), Qt::LeftButton);
    form.reset();
    EXPECT_EQ(dialogs.texts(), (QStringList{"3 Dateien kopiert.", "4 Dateien in 2 Ordner kopiert."}));
    EXPECT_EQ(g.settingsSnapshot(), settingsBefore);
}

} // namespace
