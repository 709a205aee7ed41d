/*
 * Checks two path helpers. SafeUserNameForPath is run once for each row of a table of name pairs.
 * SameFilePath is tried on paths that are spelled differently or differ only in case.
 */
#include "common/PathNames.h"

#include <gtest/gtest.h>

using namespace kordavo;

struct SafeNameCase {
    const char *name;
    const char *safe;
};

class SafeUserName : public ::testing::TestWithParam<SafeNameCase>
{
};

// Separators, control characters and the names "." and ".." become
// underscores; every other name stays exactly as it is, since stored tables
// and remarks carry it in their file names.
TEST_P(SafeUserName, OnlyWhatWouldLeaveTheFolderIsChanged)
{
    // Each row is converted from UTF-8 on the way in and out, so the "Jörg" row checks that
    // non-ASCII letters pass through unchanged.
    EXPECT_EQ(SafeUserNameForPath(QString::fromUtf8(GetParam().name)), QString::fromUtf8(GetParam().safe));
}

// Only a whole name of "." or ".." is replaced, with one underscore per dot. "...", ".Eva" and
// "Eva." stay as they are, and "../../etc" keeps its dots and loses only its slashes.
INSTANTIATE_TEST_SUITE_P(Cases, SafeUserName,
                         ::testing::Values(SafeNameCase{"Max Mustermann", "Max Mustermann"},
                                           SafeNameCase{"Jörg", "Jörg"}, SafeNameCase{"../../etc", ".._.._etc"},
                                           SafeNameCase{"a\\b", "a_b"}, SafeNameCase{"..", "__"},
                                           SafeNameCase{".", "_"}, SafeNameCase{"...", "..."},
                                           SafeNameCase{".Eva", ".Eva"}, SafeNameCase{"Eva.", "Eva."},
                                           SafeNameCase{"A. Meier", "A. Meier"}, SafeNameCase{"Eva\tB\nC", "Eva_B_C"},
                                           SafeNameCase{"/", "_"}, SafeNameCase{"", ""}));

TEST(SameFilePath, OneFileWrittenTwoWays)
{
    EXPECT_TRUE(SameFilePath(QStringLiteral("/d/2024/Eva_03_2024.tab"), QStringLiteral("/d/2024/Eva_03_2024.tab")));
    // Doubled slashes, a "." step and an "x/.." step all resolve away, so these two spellings name
    // the same file.
    EXPECT_TRUE(
        SameFilePath(QStringLiteral("/d//2024/./Eva_03_2024.tab"), QStringLiteral("/d/x/../2024/Eva_03_2024.tab")));
    // Names that differ only in letter case count as different files.
    EXPECT_FALSE(SameFilePath(QStringLiteral("/d/2024/Eva_03_2024.tab"), QStringLiteral("/d/2024/EVA_03_2024.tab")));
    // Two empty paths are not treated as the same file.
    EXPECT_FALSE(SameFilePath(QString(), QString()));
}
