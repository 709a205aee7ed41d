/*
 * Tests the standalone field rules the entry model relies on: key and character filters, the rules
 * fields settle to, and the month, year, duplicate and weight checks with their message texts.
 * Also covered are the time and weight steppers, slot order and reading fields back from a line.
 * Checks that need a list use kDec1, the display form of one December 2024 reading, as the last
 * entry.
 */
#include "common/Convert.h"
#include "entry/FieldRules.h"

#include <gtest/gtest.h>

using namespace kordavo;

namespace {

// SplitForDisplay gives the list form of a raw line; that form contains tabs, as the
// ReadFieldsFromLine test shows by replacing them.
const QString kDec1 = SplitForDisplay(QStringLiteral("Morgens den 05.12.2024 Z=07:30 s=132, d=84, p=68, Gewicht=0"));

} // namespace

TEST(KeyFilters, OnlyEditingKeysPassAsKeysAndOnlyDigitsAndPointAsCharacters)
{
    // Only the five codes of the first loop pass KeyDownPasses; every code of the second loop is
    // blocked.
    for (int vk : {8, 9, 37, 39, 46})
        EXPECT_TRUE(KeyDownPasses(vk)) << vk;
    for (int vk : {13, 27, 38, 40, 35, 36, 65, 188, 190})
        EXPECT_FALSE(KeyDownPasses(vk)) << vk;
    for (QChar c : QStringLiteral("0123456789."))
        EXPECT_TRUE(CharacterPasses(c)) << int(c.unicode());
    // Besides the digits and the point, character code 8 passes; colon, comma, letters, blank and
    // signs do not.
    EXPECT_TRUE(CharacterPasses(QChar(8)));
    for (QChar c : QStringLiteral(":,a -+"))
        EXPECT_FALSE(CharacterPasses(c)) << int(c.unicode());
}

TEST(KeyFilters, TheWeightTakesItsCommaAlsoTypedAsAPoint)
{
    for (QChar c : QStringLiteral("0123456789,."))
        EXPECT_TRUE(WeightCharacterPasses(c)) << int(c.unicode());
    EXPECT_TRUE(WeightCharacterPasses(QChar(8)));
    for (QChar c : QStringLiteral(":a -+"))
        EXPECT_FALSE(WeightCharacterPasses(c)) << int(c.unicode());
    // WeightCharacterTyped turns a typed point into a comma and leaves digits and commas as they
    // are, so the weight's decimal separator is always stored as a comma.
    EXPECT_EQ(WeightCharacterTyped(u'.'), QChar(u','));
    for (QChar c : QStringLiteral("0159,"))
        EXPECT_EQ(WeightCharacterTyped(c), c);
}

// SettleRule applies a rule the way repeated changes would. DayRule pads "5" to 05, turns empty
// and "1234" into 01 but keeps "123" and "31". ValueRule only turns empty into 1.
TEST(ChangeRules, DayValueAndWeightSettleLikeRepeatedChanges)
{
    struct Case {
        QString in, day, value;
    };
    const Case cases[] = {
        {"5", "05", "5"}, {"", "01", "1"}, {"1234", "01", "1234"}, {"123", "123", "123"}, {"31", "31", "31"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(SettleRule(c.in, DayRule), c.day) << c.in.toStdString();
        EXPECT_EQ(SettleRule(c.in, ValueRule), c.value) << c.in.toStdString();
    }
    EXPECT_EQ(SettleRule(QString(), WeightRule), QStringLiteral("1"));
    EXPECT_EQ(SettleRule(QStringLiteral("70,5"), WeightRule), QStringLiteral("70,5"));
}

// With an empty list, every year text that is not four characters settles to 1900. A
// four-character year is kept, and no mismatch is flagged.
TEST(ChangeRules, YearBecomes1900WhenNotFourCharacters)
{
    DateCheck check;
    for (const char *in : {"", "202", "20245", "1"})
        EXPECT_EQ(SettleRule(QString::fromLatin1(in), [&](const QString &t) { return YearRule(t, {}, check); }),
                  QStringLiteral("1900"))
            << in;
    EXPECT_EQ(YearRule(QStringLiteral("2024"), {}, check), QStringLiteral("2024"));
    EXPECT_FALSE(check.YearMismatch);
}

// MonthRule returns the month text, padded to two digits, and sets MonthMismatch when it differs
// from the last entry's month. It records that month, here 12, in lastSetMonth. YearRule does the
// same for the year.
TEST(ChangeRules, MonthAndYearAreComparedWithTheLastEntry)
{
    DateCheck check;
    const QStringList list = {kDec1};
    EXPECT_EQ(MonthRule(QStringLiteral("11"), list, check), QStringLiteral("11"));
    EXPECT_TRUE(check.MonthMismatch);
    EXPECT_EQ(check.lastSetMonth, QStringLiteral("12"));
    MonthRule(QStringLiteral("12"), list, check);
    EXPECT_FALSE(check.MonthMismatch);
    // One character is compared with its leading zero.
    const QStringList march = {
        SplitForDisplay(QStringLiteral("Abends den 04.03.2024 Z=20:40 s=1, d=1, p=1, Gewicht=0"))};
    // "3" is padded to "03" before the comparison, so it matches a March list.
    EXPECT_EQ(MonthRule(QStringLiteral("3"), march, check), QStringLiteral("03"));
    EXPECT_FALSE(check.MonthMismatch);

    YearRule(QStringLiteral("2023"), list, check);
    EXPECT_TRUE(check.YearMismatch);
    EXPECT_EQ(check.lastSetYear, QStringLiteral("2024"));
    YearRule(QStringLiteral("2024"), list, check);
    EXPECT_FALSE(check.YearMismatch);

    // An empty list clears both.
    check.MonthMismatch = check.YearMismatch = true;
    // With an empty list both flags are cleared, whatever month or year is given.
    MonthRule(QStringLiteral("7"), {}, check);
    YearRule(QStringLiteral("1999"), {}, check);
    EXPECT_FALSE(check.MonthMismatch);
    EXPECT_FALSE(check.YearMismatch);
}

TEST(Messages, MonthAndYearMismatchTexts)
{
    // Both texts are compared verbatim, with their CRLF line breaks. They differ only in naming
    // the month or the year.
    EXPECT_EQ(MonthMismatchMessage(QStringLiteral("11")),
              QStringLiteral("Überprüfen Sie bitte die Monatsangabe \"11\" sie stimmt nicht mit den bisherigen "
                             "Eintragungen überein!\r\nWenn Sie eine Tabelle für einen neuen Monat beginnen "
                             "möchten, dann betätigen Sie den Schalter \r\n\"OK/Grafik zeigen\" und wählen den "
                             "Menüpunkt \"Tabelle|neu erstellen (neuer Monat oder Jahr)\"\r\noder den Menüpunkt "
                             "\"Datei|neu erstellen (neuer Monat oder Jahr)\""));
    EXPECT_EQ(YearMismatchMessage(QStringLiteral("2023")),
              QStringLiteral("Überprüfen Sie bitte die Jahresangabe \"2023\" sie stimmt nicht mit den bisherigen "
                             "Eintragungen überein!\r\nWenn Sie eine Tabelle für ein neues Jahr beginnen "
                             "möchten, dann betätigen Sie den Schalter \r\n\"OK/Grafik zeigen\" und wählen den "
                             "Menüpunkt \"Tabelle|neu erstellen (neuer Monat oder Jahr)\"\r\noder den Menüpunkt "
                             "\"Datei|neu erstellen (neuer Monat oder Jahr)\""));
}

TEST(Checks, DuplicateOfSlotAndDateOnly)
{
    const QStringList list = {kDec1};
    // A message comes back only when both slot prefix and date match an entry; another slot or
    // another day on the same list gives none.
    EXPECT_EQ(DuplicateMessage(list, slotPrefix(ReadingSlot::Morgens), "05", "12", "2024"),
              QStringLiteral("Ein Eintrag mit dem Datum: Morgens den 05.12.2024 existiert schon in der Liste!"));
    EXPECT_FALSE(DuplicateMessage(list, slotPrefix(ReadingSlot::Abends), "05", "12", "2024"));
    EXPECT_FALSE(DuplicateMessage(list, slotPrefix(ReadingSlot::Morgens), "06", "12", "2024"));
    // A raw new line with two blanks after "den" does not match.
    const QStringList raw = {QStringLiteral("Abends den  05.12.2024 Z=20:00 s=1, d=1, p=1, Gewicht=0")};
    // A raw line with two blanks after "den" is not matched, so the check compares against the
    // single-blank form.
    EXPECT_FALSE(DuplicateMessage(raw, slotPrefix(ReadingSlot::Abends), "05", "12", "2024"));
}

TEST(Checks, WeightRefusedFromFifteenKilos)
{
    // The refusal starts at a difference of exactly 15; 14,9 passes, and a weight of "0" is never
    // refused.
    EXPECT_TRUE(WeightRefused(QStringLiteral("87,0"), 15));
    EXPECT_FALSE(WeightRefused(QStringLiteral("86,9"), 14.9L));
    EXPECT_FALSE(WeightRefused(QStringLiteral("0"), 72));
    // Weights are parsed with a decimal comma, so a point makes WeightRefused throw
    // ConversionError.
    EXPECT_THROW(WeightRefused(QStringLiteral("87.0"), 15), ConversionError);
    EXPECT_EQ(MeanWeightLabelText(72), QStringLiteral("Monatlicher Mittelwert: 72,0 Kg"));
    // The mean label has one decimal, a decimal comma and a point as thousands separator: 1234,56
    // gives 1.234,6.
    EXPECT_EQ(MeanWeightLabelText(1234.56L), QStringLiteral("Monatlicher Mittelwert: 1.234,6 Kg"));
}

TEST(Steppers, TimeInTenMinuteSteps)
{
    // 23:50 steps up to 24:00, 24:00 wraps to 00:10, and a text without a colon such as "abc"
    // gives 00:10. Stepping down, 00:00 wraps to 24:00.
    const std::pair<const char *, const char *> up[] = {{"07:55", "08:00"}, {"23:50", "24:00"}, {"24:00", "00:10"},
                                                        {"07:00", "07:10"}, {"9:5", "09:15"},   {"abc", "00:10"}};
    for (const auto &[in, out] : up)
        EXPECT_EQ(TimeStepUp(QString::fromLatin1(in)), QString::fromLatin1(out)) << in;
    const std::pair<const char *, const char *> down[] = {
        {"07:05", "06:50"}, {"00:00", "24:00"}, {"24:00", "23:50"}, {"12:30", "12:20"}};
    for (const auto &[in, out] : down)
        EXPECT_EQ(TimeStepDown(QString::fromLatin1(in)), QString::fromLatin1(out)) << in;
    // A text with a colon but no digits throws ConversionError instead of being reset.
    EXPECT_THROW(TimeStepUp(QStringLiteral("ab:cd")), ConversionError);
}

TEST(Steppers, WeightWithinItsBoundsAndNeverBelowNothing)
{
    // Step index 0 moves by 10, index 1 by 1 and index 2 by a tenth. A refused step returns an
    // empty optional.
    EXPECT_EQ(FloatToStr(*WeightStep(70.5L, 0, true)), QStringLiteral("80,5"));
    EXPECT_EQ(FloatToStr(*WeightStep(70.5L, 1, false)), QStringLiteral("69,5"));
    EXPECT_EQ(FloatToStr(*WeightStep(70.5L, 2, false)), QStringLiteral("70,4"));
    // 500 may still step up to 510, while 500,1 may not step up by a tenth.
    EXPECT_EQ(FloatToStr(*WeightStep(500, 0, true)), QStringLiteral("510"));
    EXPECT_FALSE(WeightStep(500.1L, 2, true));
    EXPECT_FALSE(WeightStep(0.9L, 2, false));
    EXPECT_EQ(FloatToStr(*WeightStep(1, 2, false)), QStringLiteral("0,9"));
    // A step never takes the weight below nothing.
    EXPECT_FALSE(WeightStep(5, 0, false));
    EXPECT_FALSE(WeightStep(9.9L, 0, false));
    EXPECT_EQ(FloatToStr(*WeightStep(10, 0, false)), QStringLiteral("0"));
    EXPECT_EQ(FloatToStr(*WeightStep(1.5L, 1, false)), QStringLiteral("0,5"));
    EXPECT_EQ(FloatToStr(*WeightStep(1, 1, false)), QStringLiteral("0"));
}

// The slots run Morgens, Messung2, Messung3, Abends. NextSlot moves to the next checked one,
// wrapping from Abends to the front, and stays where no other slot is checked. For example,
// Messung3 with Abends and Morgens off lands on Messung2.
TEST(Slots, NextSlotFollowsTheCheckedBoxes)
{
    using S = ReadingSlot;
    struct Case {
        S from;
        std::array<bool, 4> on;
        S to;
    };
    const Case cases[] = {
        {S::Morgens, {true, false, true, true}, S::Messung3},    {S::Morgens, {true, false, false, false}, S::Morgens},
        {S::Messung2, {true, true, false, false}, S::Morgens},   {S::Messung3, {false, true, true, false}, S::Messung2},
        {S::Abends, {true, true, true, true}, S::Morgens},       {S::Abends, {false, false, true, true}, S::Messung3},
        {S::Messung2, {false, true, false, false}, S::Messung2},
    };
    for (const Case &c : cases)
        EXPECT_EQ(NextSlot(c.from, c.on), c.to) << slotIndex(c.from);
    EXPECT_EQ(SlotCaption(S::Messung3), QStringLiteral("Messung 3"));
    // The preset key of a slot is named after it; Abends gives "UhrzeitAbends".
    EXPECT_EQ(TimePresetKey(S::Abends).nameText(), QStringLiteral("UhrzeitAbends"));
}

TEST(FillFields, ListEntryAndStoredLinesGiveTheFields)
{
    QString fromList = SplitForDisplay(QStringLiteral("Abends den 04.03.2024 Z=20:40 s=128, d=81, p=72, Gewicht=70,5"));
    // A list entry has its tabs turned back into blanks before its fields are read.
    fromList.replace(u'\t', u' ');
    const FieldsFromLine f = ReadFieldsFromLine(fromList);
    ASSERT_TRUE(f.slot);
    EXPECT_EQ(*f.slot, ReadingSlot::Abends);
    EXPECT_EQ(*f.day, QStringLiteral("04"));
    EXPECT_EQ(*f.month, QStringLiteral("03"));
    EXPECT_EQ(*f.year, QStringLiteral("2024"));
    EXPECT_EQ(*f.time, QStringLiteral("20:40"));
    EXPECT_EQ(*f.systolic, QStringLiteral("128"));
    EXPECT_EQ(*f.diastolic, QStringLiteral("81"));
    EXPECT_EQ(*f.pulse, QStringLiteral("72"));
    EXPECT_EQ(*f.weight, QStringLiteral("70,5"));
    // With a Gewicht marker present, the weight is read from it and weightFromPulseEnd stays
    // false.
    EXPECT_FALSE(f.weightFromPulseEnd);

    // Two blanks after "den" still give the day. Without Gewicht the pulse runs to the end of the
    // line, weightFromPulseEnd is set and no weight is read.
    const FieldsFromLine raw = ReadFieldsFromLine(QStringLiteral("Messung2 den  05.03.2024 Z=13:00 s=132, d=84, p=68"));
    EXPECT_EQ(*raw.slot, ReadingSlot::Messung2);
    EXPECT_EQ(*raw.day, QStringLiteral("05"));
    EXPECT_EQ(*raw.pulse, QStringLiteral("68"));
    EXPECT_TRUE(raw.weightFromPulseEnd);
    EXPECT_FALSE(raw.weight);

    // Missing markers leave their fields alone.
    const FieldsFromLine bare = ReadFieldsFromLine(QStringLiteral("Unsinn"));
    EXPECT_FALSE(bare.slot);
    EXPECT_FALSE(bare.day);
    EXPECT_FALSE(bare.time);
    EXPECT_FALSE(bare.systolic);
}
