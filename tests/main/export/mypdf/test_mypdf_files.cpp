// Where the writer keeps its pictures, and what it leaves when it fails.
#include "PdfInspect.h"

#include "support/TestEnv.h"
#include "export/mypdf/mypdf.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace kordavo;
using namespace kordavo::test;

namespace {

// Each test gets its own env folder and a private TMPDIR through temp; picture is a small 20 by 10
// image in two bands.
class PdfFiles : public ::testing::Test
{
protected:
    QString file() const { return env.path(QStringLiteral("doc.pdf")); }
    // Nothing of the writer's may appear in the current directory.
    QStringList currentDirectoryEntries() const
    {
        // Only the top level of the current directory is listed, so an empty list means the writer
        // left nothing there.
        return QDir::current().entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    TestEnv env;
    PrivateTempPath temp;
    QImage picture = twoBandPicture(20, 10, qRgb(10, 20, 30), qRgb(40, 50, 60));
};

TEST_F(PdfFiles, PicturesWaitInMemoryUntilEndDoc)
{
    TmachPDF pdf;
    pdf.FileName = file();
    pdf.BeginDoc();
    ASSERT_TRUE(pdf.DrawBitmap(0, 0, picture));
    // Two pictures are drawn before the checks, so anything written to disk for each picture would
    // show.
    ASSERT_TRUE(pdf.DrawBitmap(0, 50, picture));
    // Nothing is parked on disk, neither in the temporary folder nor here.
    EXPECT_TRUE(temp.entries().isEmpty()) << temp.entries().join(u' ').toStdString();
    EXPECT_EQ(currentDirectoryEntries(), QStringList());
    // The target file does not exist before EndDoc.
    EXPECT_FALSE(QFile::exists(file()));

    const Outcome done = pdf.EndDoc();
    ASSERT_TRUE(done) << done.texts().join(u'|').toStdString();
    EXPECT_TRUE(done.notices().isEmpty());
    EXPECT_TRUE(temp.entries().isEmpty()) << temp.entries().join(u' ').toStdString();
    EXPECT_EQ(currentDirectoryEntries(), QStringList());
    QMap<int, PdfObject> objects;
    EXPECT_EQ(inspectPdf(readBytes(file()), objects), QString());
    // Only doc.pdf sits in the env folder, with no side file or leftover next to the target.
    EXPECT_EQ(QDir(env.root()).entryList(QDir::Files | QDir::Hidden), QStringList{"doc.pdf"});
}

TEST_F(PdfFiles, AnUnwritableTargetKeepsNothingAndSaysWhy)
{
    // The folder part of this target is never created in this test, so writing it has to fail.
    const QString target = env.path(QStringLiteral("fehlt/doc.pdf"));
    TmachPDF pdf;
    pdf.FileName = target;
    pdf.BeginDoc();
    pdf.DrawBitmap(0, 0, picture);
    const Outcome done = pdf.EndDoc();
    EXPECT_FALSE(done);
    // The only notice must be a single error that names the full target path.
    EXPECT_EQ(done.notices(), QList<Notice>({{QStringLiteral("Die PDF-Datei ") + target
                                                  + QStringLiteral(" kann nicht geschrieben werden."),
                                              MsgType::Error}}));
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_TRUE(temp.entries().isEmpty());
    EXPECT_EQ(currentDirectoryEntries(), QStringList());
}

TEST_F(PdfFiles, AnUnusableTemporaryFolderDoesNotStopTheDocument)
{
    // An old file sits at the target; inspectPdf below would fail if the "alt" bytes were still
    // there.
    writeBytes(file(), "alt");
    // With a file where the temporary folder should be, the writer must still finish and give no
    // notices.
    temp.breakFolder();
    TmachPDF pdf;
    pdf.FileName = file();
    pdf.BeginDoc();
    pdf.TextOut(10, 10, QStringLiteral("Text"));
    EXPECT_TRUE(pdf.DrawBitmap(0, 0, picture));
    pdf.NewPage();
    EXPECT_TRUE(pdf.DrawBitmap(0, 0, picture));
    const Outcome done = pdf.EndDoc();
    ASSERT_TRUE(done) << done.texts().join(u'|').toStdString();
    EXPECT_TRUE(done.notices().isEmpty());
    QMap<int, PdfObject> objects;
    EXPECT_EQ(inspectPdf(readBytes(file()), objects), QString());
    EXPECT_EQ(currentDirectoryEntries(), QStringList());
}

TEST_F(PdfFiles, AFailedDocumentKeepsTheOldFileAndTheNextStartsAfresh)
{
    writeBytes(file(), "alt");
    TmachPDF pdf;
    pdf.FileName = file();
    pdf.BeginDoc();
    pdf.DrawBitmap(0, 0, picture);
    // The target changes between BeginDoc and EndDoc, so the document fails while the old file
    // stays as it was.
    pdf.FileName = env.path(QStringLiteral("fehlt/doc.pdf"));
    EXPECT_FALSE(pdf.EndDoc());
    EXPECT_EQ(readBytes(file()), "alt");

    // Nothing of the failed document's pictures reaches the next one.
    pdf.FileName = file();
    // The same writer is reused; this document draws no picture, so any image object or /Im1 name
    // in it would come from the failed one.
    pdf.BeginDoc();
    const Outcome done = pdf.EndDoc();
    EXPECT_TRUE(done.notices().isEmpty()) << done.texts().join(u'|').toStdString();
    EXPECT_TRUE(done);
    const QByteArray bytes = readBytes(file());
    EXPECT_TRUE(bytes.startsWith("%PDF-1.4\r\n"));
    EXPECT_FALSE(bytes.contains("/Subtype /Image"));
    EXPECT_FALSE(bytes.contains("/Im1 "));
}

TEST_F(PdfFiles, AnAbandonedDocumentLeavesNothing)
{
    {
        // The writer is destroyed at the end of this block without EndDoc being called.
        TmachPDF pdf;
        pdf.FileName = file();
        pdf.BeginDoc();
        pdf.DrawBitmap(0, 0, picture);
    }
    EXPECT_EQ(currentDirectoryEntries(), QStringList());
    EXPECT_TRUE(temp.entries().isEmpty());
    EXPECT_FALSE(QFile::exists(file()));
}

TEST_F(PdfFiles, EndDocWithoutADocumentWritesNothing)
{
    TmachPDF pdf;
    pdf.FileName = file();
    // EndDoc before any BeginDoc gives exactly this one text and writes nothing.
    EXPECT_EQ(pdf.EndDoc().texts(), QStringList({QStringLiteral("Es wurde kein PDF-Dokument begonnen.")}));
    pdf.BeginDoc();
    EXPECT_TRUE(pdf.EndDoc());
    // A second EndDoc would finish the same document twice.
    EXPECT_FALSE(pdf.EndDoc());
    // The file from the first EndDoc still ends properly after the second call was refused.
    EXPECT_TRUE(readBytes(file()).endsWith("%%EOF\r\n"));
}

TEST_F(PdfFiles, AnExistingFileIsReplacedWhole)
{
    // The new document is much smaller than the 100000 bytes already there, so a file that is
    // shorter and still inspects cleanly shows that no old bytes remain at its end.
    writeBytes(file(), QByteArray(100000, 'x'));
    makePdf(file(), [](TmachPDF &w) { w.TextOut(1, 1, QStringLiteral("neu")); });
    const QByteArray bytes = readBytes(file());
    EXPECT_LT(bytes.size(), 100000);
    QMap<int, PdfObject> objects;
    EXPECT_EQ(inspectPdf(bytes, objects), QString());
    // No temporary or backup file is left beside the target.
    EXPECT_EQ(QDir(env.root()).entryList(QDir::Files | QDir::Hidden), QStringList{"doc.pdf"});
}

} // namespace
