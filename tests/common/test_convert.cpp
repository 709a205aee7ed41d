/*
 * Tests the text-to-number conversions. Integers allow leading blanks and a sign but nothing after
 * the digits. Floats need a decimal comma and allow blanks on both sides. A failure either returns
 * false or throws ConversionError, whose German message quotes the text, shortened when long.
 */
#include "common/Convert.h"
#include "common/Dialogs.h"

#include <gtest/gtest.h>

using namespace kordavo;

TEST(Convert, StrToIntAcceptsLeadingBlanksOnly)
{
    EXPECT_EQ(StrToInt(QStringLiteral("132")), 132);
    EXPECT_EQ(StrToInt(QStringLiteral("  05")), 5);
    EXPECT_EQ(StrToInt(QStringLiteral("-7")), -7);
    // Covers empty and blank text, a trailing blank, letters, a comma and a value too large for
    // int; each has to fail in both forms.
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

TEST(Convert, ALongTextIsQuotedShortened)
{
    const QString sixty(60, u'7');
    struct Case {
        QString text;
        QString quoted;
    };
    // Up to 60 UTF-16 units the text is quoted whole. From 61 on, the first 60 are kept and an
    // ellipsis is added. With 59 letters and two emoji, the 60th unit would be half of the first
    // emoji's pair, so the cut falls right after the letters.
    const Case cases[] = {
        {sixty, sixty},
        {sixty + u'8', sixty + QStringLiteral("…")},
        {QString(10 * 1024 * 1024, u'9'), QString(60, u'9') + QStringLiteral("…")},
        // A character outside the basic plane is never cut in half.
        {QString(59, u'a') + QString::fromUtf8("😀😀"), QString(59, u'a') + QStringLiteral("…")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(QuotedForMessage(c.text), c.quoted) << c.text.size();

    const ConversionError huge(u'1' + QString(10 * 1024 * 1024, u'0'), ConversionError::Kind::Float);
    EXPECT_EQ(huge.message(),
              QStringLiteral("'1") + QString(59, u'0') + QStringLiteral("…' ist kein gültiger Gleitkommawert."));
    // Shortening touches only the message and what(), which stays under 120 bytes for a text of
    // over ten million characters.
    EXPECT_LT(qstrlen(huge.what()), 120u);
    EXPECT_EQ(huge.text().size(), 10 * 1024 * 1024 + 1); // the text itself is kept
}
