#include "Convert.h"

#include <gtest/gtest.h>

using namespace kordavo;

TEST(Convert, StrToIntAcceptsLeadingBlanksOnly)
{
    EXPECT_EQ(StrToInt(QStringLiteral("132")), 132);
    EXPECT_EQ(StrToInt(QStringLiteral("  05")), 5);
    EXPECT_EQ(StrToInt(QStringLiteral("-7")), -7);
    for (const char *bad : {"", " ", "12 ", "1a", "abc", "1,5", "99999999999"}) {
        int v = 0;
        EXPECT_FALSE(TryStrToInt(QString::fromUtf8(bad), v)) << bad;
        EXPECT_THROW(StrToInt(QString::fromUtf8(bad)), ConversionError) << bad;
    }
}

TEST(Convert, StrToFloatUsesTheDecimalComma)
{
    EXPECT_EQ(StrToFloat(QStringLiteral("70,5")), 70.5L);
    EXPECT_EQ(StrToFloat(QStringLiteral(" 80 ")), 80.0L);
    EXPECT_EQ(StrToFloat(QStringLiteral("0")), 0.0L);
    for (const char *bad : {"", "70.5", "7,0,1", "x", ","}) {
        long double v = 0;
        EXPECT_FALSE(TryStrToFloat(QString::fromUtf8(bad), v)) << bad;
    }
}

TEST(Convert, TheMessageNamesTheText)
{
    try {
        StrToInt(QStringLiteral("13x"));
        FAIL();
    } catch (const ConversionError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("'13x' ist kein gültiger Ganzzahlwert."));
    }
    EXPECT_EQ(ConversionError(QStringLiteral("7.5"), ConversionError::Kind::Float).message(),
              QStringLiteral("'7.5' ist kein gültiger Gleitkommawert."));
}

// A value of megabytes from a hand-edited file is named by its first 80
// characters; up to 80 it is named whole.
TEST(Convert, AVeryLongTextIsNamedByItsBeginning)
{
    const QString eighty(80, u'7');
    EXPECT_EQ(ConversionError(eighty, ConversionError::Kind::Integer).message(),
              u'\'' + eighty + QStringLiteral("' ist kein gültiger Ganzzahlwert."));
    const ConversionError huge(QString(10 * 1024 * 1024, u'7'), ConversionError::Kind::Float);
    EXPECT_EQ(huge.message(), u'\'' + eighty + QStringLiteral("…' ist kein gültiger Gleitkommawert."));
    EXPECT_EQ(huge.text().size(), 10 * 1024 * 1024);
}
