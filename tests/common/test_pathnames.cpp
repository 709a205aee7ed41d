#include "PathNames.h"

#include <gtest/gtest.h>

using namespace kordavo;

struct SafeNameCase {
    const char *name;
    const char *safe;
};

class SafeUserName : public ::testing::TestWithParam<SafeNameCase> {};

TEST_P(SafeUserName, SeparatorsAndControlCharactersBecomeUnderscores)
{
    EXPECT_EQ(SafeUserNameForPath(QString::fromUtf8(GetParam().name)), QString::fromUtf8(GetParam().safe));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SafeUserName,
    ::testing::Values(SafeNameCase{"Max Mustermann", "Max Mustermann"}, SafeNameCase{"Jörg", "Jörg"},
                      SafeNameCase{"../../etc", ".._.._etc"}, SafeNameCase{"a\\b", "a_b"},
                      SafeNameCase{"..", ".."}, SafeNameCase{"Eva\tB\nC", "Eva_B_C"},
                      SafeNameCase{"/", "_"}, SafeNameCase{"", ""}));

TEST(SameFilePath, OneFileWrittenTwoWays)
{
    EXPECT_TRUE(SameFilePath(QStringLiteral("/d/2024/Eva_03_2024.tab"), QStringLiteral("/d/2024/Eva_03_2024.tab")));
    EXPECT_TRUE(SameFilePath(QStringLiteral("/d//2024/./Eva_03_2024.tab"),
                             QStringLiteral("/d/x/../2024/Eva_03_2024.tab")));
    EXPECT_FALSE(SameFilePath(QStringLiteral("/d/2024/Eva_03_2024.tab"), QStringLiteral("/d/2024/EVA_03_2024.tab")));
    EXPECT_FALSE(SameFilePath(QString(), QString()));
}
