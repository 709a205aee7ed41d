/*
 * Checks the Windows-1252 conversions: German letters and the euro sign each become a single byte,
 * byte values 1 to 255 survive decoding and re-encoding, and characters outside the code page
 * become question marks.
 */
#include "common/Win1252.h"

#include <gtest/gtest.h>

using namespace kordavo;

TEST(Win1252, GermanLettersAndEuroAreSingleBytes)
{
    const QByteArray bytes = toWin1252(QStringLiteral("März ä ö ü ß € Ä"));
    EXPECT_EQ(bytes, QByteArray("M\xE4rz \xE4 \xF6 \xFC \xDF \x80 \xC4"));
    EXPECT_EQ(fromWin1252(bytes), QStringLiteral("März ä ö ü ß € Ä"));
}

TEST(Win1252, EveryByteSurvivesARoundTrip)
{
    QByteArray all;
    // Byte 0 is left out of the round trip.
    for (int b = 1; b < 256; ++b)
        all.append(static_cast<char>(b));
    EXPECT_EQ(toWin1252(fromWin1252(all)), all);
}

TEST(Win1252, CharactersOutsideTheCodePageBecomeQuestionMarks)
{
    // A Cyrillic letter and an emoji, which is a surrogate pair in QString, each become exactly
    // one question mark.
    EXPECT_EQ(toWin1252(QStringLiteral("a\u0410b\U0001F600c")), QByteArray("a?b?c"));
}
