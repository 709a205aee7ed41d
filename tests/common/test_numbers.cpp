/*
 * Tests the numeric helpers: three rounding rules, month lengths with leap years, colours stored
 * as BGR integers, and formatting with a decimal comma and a dot as thousands separator.
 */
#include "common/Numbers.h"

#include <gtest/gtest.h>

using namespace kordavo;

TEST(Numbers, RoundHalfUpAddsTheIntegerPartOfTwiceTheFraction)
{
    // Example: 72.49 has fraction 0.49, twice that is 0.98 with integer part 0, giving 72. For
    // 72.5 twice the fraction is 1.0, giving 73.
    const std::vector<std::pair<Real, std::int64_t>> cases = {{72.0L, 72},  {72.49L, 72}, {72.5L, 73},
                                                              {72.99L, 73}, {0.0L, 0},    {1.5L, 2}};
    for (const auto &[in, out] : cases)
        EXPECT_EQ(RoundHalfUp(in), out) << static_cast<double>(in);
}

TEST(Numbers, RoundToDigits)
{
    EXPECT_EQ(RoundToDigits(70.4L, 0), 70);
    EXPECT_EQ(RoundToDigits(70.5L, 0), 71);
    EXPECT_EQ(RoundToDigits(69.99L, 0), 70);
    // With one digit, 72.25 becomes 72.3: the half goes up, as with RoundHalfUp.
    EXPECT_NEAR(static_cast<double>(RoundToDigits(72.25L, 1)), 72.3, 1e-12);
}

TEST(Numbers, RoundHalfEvenGoesToTheEvenNeighbour)
{
    EXPECT_EQ(RoundHalfEven(76.5L), 76);
    EXPECT_EQ(RoundHalfEven(77.5L), 78);
    EXPECT_EQ(RoundHalfEven(132.51L), 133);
    // -0.5 lies between -1 and 0 and goes to the even one, 0.
    EXPECT_EQ(RoundHalfEven(-0.5L), 0);
}

TEST(Numbers, DaysInMonth)
{
    const int expected[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(DaysInMonth(m, 2017), expected[m - 1]) << m;
    EXPECT_EQ(DaysInMonth(2, 2016), 29);
    // A year divisible by 100 is a leap year only when it is also divisible by 400, so 1900 is not
    // one and 2000 is.
    EXPECT_EQ(DaysInMonth(2, 1900), 28);
    EXPECT_EQ(DaysInMonth(2, 2000), 29);
}

TEST(Numbers, ColoursAreBgrNumbers)
{
    // The integer holds red in the low byte and blue in the high byte. 16711680 is 0xFF0000, pure
    // blue, #0000FF; 128 is red 0x80, #800000.
    EXPECT_EQ(ColorToHtml(16711680), QStringLiteral("#0000FF"));
    EXPECT_EQ(ColorToHtml(8388863), QStringLiteral("#FF0080"));
    EXPECT_EQ(ColorToHtml(128), QStringLiteral("#800000"));
    EXPECT_EQ(bgrToQColor(0x00FF4C4C), QColor(0x4C, 0x4C, 0xFF));
    EXPECT_EQ(qColorToBgr(QColor(0x12, 0x34, 0x56)), 0x00563412u);
}

struct FixedCase {
    Real value;
    const char *text;
};

TEST(Numbers, FormatFixedTwoDecimals)
{
    const std::vector<FixedCase> cases = {
        {135.0L, "135,00"}, {132.456L, "132,46"}, {132.125L, "132,13"}, {0.0L, "0,00"},   {0.004L, "0,00"},
        {0.005L, "0,01"},   {99.995L, "100,00"},  {-10.0L, "-10,00"},   {89.4L, "89,40"}, {179.5L, "179,50"}};
    for (const auto &c : cases)
        EXPECT_EQ(FormatFixed(c.value, 7, 2), QString::fromUtf8(c.text)) << static_cast<double>(c.value);
}

TEST(Numbers, FormatFloatPatterns)
{
    EXPECT_EQ(FormatFloat(QStringLiteral("#,##0.0"), 72.25L), QStringLiteral("72,3"));
    EXPECT_EQ(FormatFloat(QStringLiteral("#,##0.0"), 72.0L), QStringLiteral("72,0"));
    // In the pattern, "," asks for thousands groups, which appear as ".", and "." marks the
    // decimal comma, so 1234.56 gives 1.234,6. The pattern "00.0" pads to two integer digits, so
    // 5.25 gives 05,3.
    EXPECT_EQ(FormatFloat(QStringLiteral("#,##0.0"), 1234.56L), QStringLiteral("1.234,6"));
    EXPECT_EQ(FormatFloat(QStringLiteral("#,##0.0"), 0.0L), QStringLiteral("0,0"));
    EXPECT_EQ(FormatFloat(QStringLiteral("00.0"), 80.5L), QStringLiteral("80,5"));
    EXPECT_EQ(FormatFloat(QStringLiteral("00.0"), 5.25L), QStringLiteral("05,3"));
}

TEST(Numbers, FloatToStrIsShortWithADecimalComma)
{
    EXPECT_EQ(FloatToStr(70.4L), QStringLiteral("70,4"));
    EXPECT_EQ(FloatToStr(80.0L), QStringLiteral("80"));
    // The binary error of the subtraction does not show: 70.4 - 0.1 prints as 70,3. Whole numbers
    // print without a decimal part.
    EXPECT_EQ(FloatToStr(70.4L - 0.1L), QStringLiteral("70,3"));
    EXPECT_EQ(FloatToStr(510.0L), QStringLiteral("510"));
}
