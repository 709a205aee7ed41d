#include "HelpText.h"
#include "TestEnv.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace kordavo;

namespace {
QString run(const QString &program, const QStringList &args, int *exitCode = nullptr)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(30000);
    if (exitCode)
        *exitCode = p.exitCode();
    return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
}
} // namespace

// The staged help document is a valid PDF whose text a reader finds.
TEST(HelpDocument, StagedPdfIsReadable)
{
    if (QStandardPaths::findExecutable(QStringLiteral("qpdf")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "qpdf or pdftotext missing";
    const QString pdf = test::stageDir() + QStringLiteral("/Kordavo-Hilfe.pdf");
    ASSERT_TRUE(QFileInfo::exists(pdf)) << pdf.toStdString();
    int rc = -1;
    const QString check = run(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf}, &rc);
    EXPECT_EQ(rc, 0) << check.toStdString();
    const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("Kordavo - Hilfe")));
    EXPECT_TRUE(text.contains(QStringLiteral("Messwerte eingeben")));
    EXPECT_TRUE(text.contains(QStringLiteral("Wo Ihre Daten liegen")));
    EXPECT_TRUE(text.contains(QStringLiteral("Ändern")));
}
