/*
 * Tests the text file helpers: splitting text into lines, writing lines as Windows-1252 with CRLF
 * endings, and reading files with either line ending. It also tests writeFileAtomic, which on
 * failure must leave an existing target as it was and leave no stray files beside it.
 */
#include "support/TestEnv.h"
#include "support/Tools.h"
#include "common/TextFile.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace kordavo;
using kordavo::test::readBytes;
using kordavo::test::writeBytes;

struct SplitCase {
    const char *text;
    QStringList lines;
};

class SplitLines : public ::testing::TestWithParam<SplitCase>
{
};

TEST_P(SplitLines, CrLfAndLfBothEndALine)
{
    EXPECT_EQ(splitTextLines(QString::fromUtf8(GetParam().text)), GetParam().lines);
}

// A trailing line end adds no empty line, but blank lines before it are kept. A lone CR inside a
// line stays part of that line, and empty text gives no lines at all.
INSTANTIATE_TEST_SUITE_P(Cases, SplitLines,
                         ::testing::Values(SplitCase{"", {}}, SplitCase{"a", {"a"}}, SplitCase{"a\r\n", {"a"}},
                                           SplitCase{"a\r\nb\r\n", {"a", "b"}}, SplitCase{"a\nb\n", {"a", "b"}},
                                           SplitCase{"a\nb", {"a", "b"}}, SplitCase{"\r\n\r\nx", {"", "", "x"}},
                                           SplitCase{"a\r\n\r\n", {"a", ""}}, SplitCase{"a\rb\r\n", {"a\rb"}}));

TEST(TextFile, WritesWin1252WithCrLf)
{
    kordavo::test::TestEnv env;
    const QString path = env.path(QStringLiteral("x.txt"));
    ASSERT_TRUE(writeTextLines(path, {QStringLiteral("März"), QString(), QStringLiteral("€")}));
    // In Windows-1252, ä is byte E4 and € is byte 80. Every line ends with CR LF, the last one and
    // the empty one included.
    EXPECT_EQ(readBytes(path), QByteArray("M\xE4rz\r\n\r\n\x80\r\n"));
}

TEST(TextFile, ReadsLfOnlyFiles)
{
    kordavo::test::TestEnv env;
    const QString path = env.path(QStringLiteral("lf.txt"));
    // The file uses LF endings only and a Windows-1252 ä, so reading must handle both.
    writeBytes(path, "eins\nM\xE4rz\n");
    const auto lines = readTextLines(path);
    ASSERT_TRUE(lines.has_value());
    EXPECT_EQ(*lines, (QStringList{QStringLiteral("eins"), QStringLiteral("März")}));
}

TEST(TextFile, MissingFileReadsAsNothing)
{
    kordavo::test::TestEnv env;
    // A missing file gives an empty optional rather than an empty list.
    EXPECT_FALSE(readTextLines(env.path(QStringLiteral("nope.txt"))).has_value());
}

TEST(TextFile, AFolderInTheWayIsReportedAndKept)
{
    kordavo::test::TestEnv env;
    const QString path = env.path(QStringLiteral("dir-target"));
    QDir().mkpath(path);
    QString error;
    // The target is a folder, so the write fails. The folder stays, and the root holds only it and
    // the environment's own cfg and prog folders, so no temporary file was left behind.
    EXPECT_FALSE(writeFileAtomic(path, "neu", &error));
    EXPECT_TRUE(QFileInfo(path).isDir());
    EXPECT_EQ(QDir(env.root()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("cfg"), QStringLiteral("dir-target"), QStringLiteral("prog")}));
}

// A full disk: a small tmpfs takes only part of the bytes. The old file must
// stay whole and nothing may be left behind.
TEST(TextFile, AFullDiskLeavesTheOldFileUntouched)
{
    kordavo::test::TestEnv env;
    const QString mountPoint = env.path(QStringLiteral("small"));
    // KORDAVO_REQUIRE decides whether the test is skipped or failed when mounting the tmpfs is not
    // permitted.
    kordavo::test::SmallDisk disk(mountPoint, 64);
    KORDAVO_REQUIRE(disk.mounted(), "permission to mount a tmpfs (a small disk)");

    const QString path = mountPoint + QStringLiteral("/table.tab");
    const QByteArray old(20 * 1024, 'a');
    ASSERT_TRUE(writeFileAtomic(path, old));
    const QByteArray big(60 * 1024, 'b');
    QString error;
    // The second write is larger and must not fit in the room left while the old file still
    // exists.
    EXPECT_FALSE(writeFileAtomic(path, big, &error));
    EXPECT_EQ(readBytes(path), old);
    // Only the original file remains, so the failed write also removed its partial temporary file.
    EXPECT_EQ(QDir(mountPoint).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("table.tab")});
}
