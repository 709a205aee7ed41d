// The touch keypad without its window: what it shows when opened for each
// field, how it steps within its bounds, what typed text becomes, and what it
// hands back to which field.
#include "entry/TouchKeypad.h"

#include <gtest/gtest.h>

using namespace kordavo;

namespace {

using T = KeypadTarget;

// One row of the opening table: the target and the text in its field, then the prompt, number
// text, weight-control visibility and prompt top expected after opening.
struct OpenCase {
    T target;
    QString fieldText;
    QString prompt;
    QString shown;
    bool weightControls;
    int promptTop;
};

class KeypadOpens : public ::testing::TestWithParam<OpenCase>
{
};

TEST_P(KeypadOpens, ShowsThePromptAndTheFieldsValue)
{
    const OpenCase &c = GetParam();
    TouchKeypadModel k;
    // Before anything is opened, the prompt is the default text.
    EXPECT_EQ(k.prompt(), "Eingabe ");
    // Opening with no value pending hands nothing back and reports no failure.
    const auto r = k.openFor(c.target, c.fieldText);
    EXPECT_TRUE(r.handedBack.empty());
    EXPECT_FALSE(r.failure);
    EXPECT_TRUE(k.isOpen());
    EXPECT_EQ(k.prompt(), c.prompt);
    EXPECT_EQ(k.numberText(), c.shown);
    EXPECT_EQ(k.weightControlsShown(), c.weightControls);
    EXPECT_EQ(k.promptTop(), c.promptTop);
    EXPECT_EQ(k.target(), c.target);
}

// A single-digit day or month is shown with a leading zero: 5 gives 05 and 3 gives 03. The weight
// keeps its comma and is the only target that shows the weight controls, with a different prompt
// top.
INSTANTIATE_TEST_SUITE_P(
    EverySevenTargets, KeypadOpens,
    ::testing::Values(OpenCase{T::Day, "5", "Geben Sie den Tag ein:", "05", false, 36},
                      OpenCase{T::Day, "31", "Geben Sie den Tag ein:", "31", false, 36},
                      OpenCase{T::Month, "3", "Geben Sie den Monat ein:", "03", false, 36},
                      OpenCase{T::Year, "2024", "Geben Sie das Jahr ein:", "2024", false, 36},
                      OpenCase{T::Systolic, "140", "Geben sie den systolischen Kordavomeßwert ein:", "140", false, 36},
                      OpenCase{T::Diastolic, "90", "Geben sie den diastolischen Kordavomeßwert ein:", "90", false, 36},
                      OpenCase{T::Pulse, "70", "Geben Sie den Pulsschlag pro Minute ein:", "70", false, 36},
                      OpenCase{T::Weight, "70,5", "Geben Sie das Gewicht ein:", "70,5", true, 4}));

// The name field becomes the test's name through the naming lambda in the instantiation below.
struct StepCase {
    const char *name;
    T target;
    QString start;
    bool up;
    int times;
    QString shown; // the number field after the steps
};

class KeypadSteps : public ::testing::TestWithParam<StepCase>
{
};

TEST_P(KeypadSteps, StayWithinTheirBounds)
{
    const StepCase &c = GetParam();
    TouchKeypadModel k;
    k.openFor(c.target, c.start);
    // Each pass is one spin click in the chosen direction; a click at a bound leaves the number as
    // it is.
    for (int i = 0; i < c.times; ++i)
        c.up ? k.SpinButton1UpClick() : k.SpinButton1DownClick();
    EXPECT_EQ(k.numberText(), c.shown);
}

// Traces: day 30 stepped up three times stops at 31, and month 11 stepped up four times stops at
// 12. Year 1994 stepped down five times reaches 1993 and stops there, a year already below that is
// left alone, and upward year steps have no limit. Systolic 500 stepped up three times stops at
// 501, and day 10 stepped down gives 09 with its leading zero.
INSTANTIATE_TEST_SUITE_P(Table, KeypadSteps,
                         ::testing::Values(StepCase{"DayUpAt31DoesNothing", T::Day, "31", true, 1, "31"},
                                           StepCase{"DayUpFrom30", T::Day, "30", true, 3, "31"},
                                           StepCase{"DayDownAt1DoesNothing", T::Day, "1", false, 1, "01"},
                                           StepCase{"DayDownShowsTwoDigits", T::Day, "10", false, 1, "09"},
                                           StepCase{"MonthUpStopsAt12", T::Month, "11", true, 4, "12"},
                                           StepCase{"MonthDownStopsAt1", T::Month, "2", false, 4, "01"},
                                           StepCase{"YearDownFrom1994To1993ThenStops", T::Year, "1994", false, 5,
                                                    "1993"},
                                           StepCase{"YearDownFromBelowDoesNothing", T::Year, "1950", false, 1, "1950"},
                                           StepCase{"YearUpHasNoBound", T::Year, "2030", true, 2, "2032"},
                                           StepCase{"SystolicUpTo501", T::Systolic, "500", true, 3, "501"},
                                           StepCase{"PulseDownStopsAt1", T::Pulse, "2", false, 3, "1"},
                                           StepCase{"DiastolicDown", T::Diastolic, "90", false, 2, "88"}),
                         [](const auto &p) { return std::string(p.param.name); });

TEST(TouchKeypad, AWeightOf99Comma5SteppedUpBy1KgGives100Comma5)
{
    TouchKeypadModel k;
    k.openFor(T::Weight, "99,5");
    // Step index 1 is the 1 kg step, so 99,5 becomes 100,5, and the text grows to five characters.
    k.setWeightStepIndex(1);
    EXPECT_TRUE(k.SpinButton1UpClick());
    EXPECT_EQ(k.numberText(), "100,5");
    // weightValue reads the comma as the decimal point and returns a long double.
    EXPECT_EQ(k.weightValue(), 100.5L);
    // OK hands the shown text back to the weight field, exactly once.
    const auto back = k.Button1Click();
    ASSERT_FALSE(back.failure);
    ASSERT_EQ(back.handedBack.size(), 1u);
    EXPECT_EQ(back.handedBack.front(), (KeypadHandBack{T::Weight, "100,5"}));
}

TEST(TouchKeypad, WeightStepsByTheChosenStepAndStopsAtItsBounds)
{
    TouchKeypadModel k;
    k.openFor(T::Weight, "70,5");
    // Worked trace: index 2 adds 0,1, taking 70,5 to 70,6; index 0 takes away 10, taking 70,6 to
    // 60,6.
    k.setWeightStepIndex(2);
    k.SpinButton1UpClick();
    EXPECT_EQ(k.numberText(), "70,6");
    k.setWeightStepIndex(0);
    k.SpinButton1DownClick();
    EXPECT_EQ(k.numberText(), "60,6");

    // Typed values set the base for the bound checks. A down step from 0,5 or from 5 would go out
    // of range, and 501 already lies above it, so each click returns false and leaves the text.
    // From 500 one up step is still allowed with index 0 selected, giving 510.
    k.Edit1Change("0,5");
    EXPECT_FALSE(k.SpinButton1DownClick()); // below 1 kg
    EXPECT_EQ(k.numberText(), "0,5");
    k.Edit1Change("5");
    EXPECT_FALSE(k.SpinButton1DownClick()); // 10 kg less would be below nothing
    EXPECT_EQ(k.numberText(), "5");
    EXPECT_EQ(k.weightValue(), 5);
    k.Edit1Change("501");
    EXPECT_FALSE(k.SpinButton1UpClick()); // above 500 kg
    k.Edit1Change("500");
    EXPECT_TRUE(k.SpinButton1UpClick());
    EXPECT_EQ(k.numberText(), "510");
}

struct TypedCase {
    const char *name;
    T target;
    QString typed;
    QString shown;
    bool fails;
};

class KeypadTyped : public ::testing::TestWithParam<TypedCase>
{
};

TEST_P(KeypadTyped, TextBecomesTheValue)
{
    const TypedCase &c = GetParam();
    TouchKeypadModel k;
    // Opens on a start value suited to the field, so each case shows only what the typed text
    // becomes.
    k.openFor(c.target, c.target == T::Weight ? "70,5" : "50");
    // Returns the text the field ends with, plus a failure message when the text is not a number
    // of the field's kind; the keypad stays open either way.
    const auto r = k.Edit1Change(c.typed);
    EXPECT_EQ(r.text, c.shown);
    EXPECT_EQ(r.failure.has_value(), c.fails);
    EXPECT_TRUE(k.isOpen());
}

// Empty text becomes 0. More than four characters in a whole-number field, or more than five in a
// weight, also become 0 without any failure. A comma in a whole number, or a dot in a weight, is
// kept as typed but fails.
INSTANTIATE_TEST_SUITE_P(Table, KeypadTyped,
                         ::testing::Values(TypedCase{"EmptyBecomesZero", T::Pulse, "", "0", false},
                                           TypedCase{"FourCharactersStay", T::Year, "2024", "2024", false},
                                           TypedCase{"FiveCharactersBecomeZero", T::Year, "20245", "0", false},
                                           TypedCase{"WeightOfFiveCharactersStays", T::Weight, "310,0", "310,0", false},
                                           TypedCase{"WeightOfSixCharactersBecomesZero", T::Weight, "100,55", "0",
                                                     false},
                                           TypedCase{"ACommaInAWholeNumberIsRefused", T::Systolic, "1,5", "1,5", true},
                                           TypedCase{"ADotInAWeightIsRefused", T::Weight, "70.5", "70.5", true}),
                         [](const auto &p) { return std::string(p.param.name); });

TEST(TouchKeypad, TheMessageOfATextThatIsNoNumberNamesTheText)
{
    TouchKeypadModel k;
    k.openFor(T::Systolic, "140");
    // The failure message quotes the typed text.
    const auto typed = k.Edit1Change("1,5");
    ASSERT_TRUE(typed.failure);
    EXPECT_EQ(*typed.failure, "'1,5' ist kein gültiger Ganzzahlwert.");
    // With a bad pending text, OK hands nothing back and keeps the keypad open on its field.
    const auto back = k.Button1Click();
    ASSERT_TRUE(back.failure);
    EXPECT_TRUE(back.handedBack.empty());
    EXPECT_TRUE(k.isOpen());
    EXPECT_EQ(k.target(), T::Systolic);
}

TEST(TouchKeypad, ValuesBeyondTheFieldsRangeComeBackWithinIt)
{
    // Each value is handed back within its field's range: systolic 300 becomes 280, day 45 becomes
    // 31 and day 0 becomes 1, month 13 becomes 12, and year 1500 becomes 1900. Pulse 0 and
    // diastolic 85 come back unchanged.
    const struct {
        T target;
        QString typed;
        QString back;
    } cases[] = {
        {T::Systolic, "300", "280"}, {T::Pulse, "0", "0"},      {T::Day, "45", "31"},       {T::Day, "0", "1"},
        {T::Month, "13", "12"},      {T::Year, "1500", "1900"}, {T::Diastolic, "85", "85"},
    };
    for (const auto &c : cases) {
        TouchKeypadModel k;
        k.openFor(c.target, "1");
        k.Edit1Change(c.typed);
        const auto r = k.Button1Click();
        ASSERT_EQ(r.handedBack.size(), 1u) << c.typed.toStdString();
        EXPECT_EQ(r.handedBack.front(), (KeypadHandBack{c.target, c.back})) << c.typed.toStdString();
        // After handing its value back, the keypad is closed and has no target.
        EXPECT_FALSE(k.isOpen());
        EXPECT_FALSE(k.target());
    }
}

TEST(TouchKeypad, TappingAnotherFieldHandsThePendingValueBackFirst)
{
    TouchKeypadModel k;
    k.openFor(T::Systolic, "140");
    k.Edit1Change("135");
    // Opening for a new field first hands the pending systolic 135 back, then switches the target,
    // the number and the prompt to the pulse field.
    const auto r = k.openFor(T::Pulse, "70");
    ASSERT_EQ(r.handedBack.size(), 1u);
    EXPECT_EQ(r.handedBack.front(), (KeypadHandBack{T::Systolic, "135"}));
    EXPECT_EQ(k.target(), T::Pulse);
    EXPECT_FALSE(k.targetSet(T::Systolic));
    EXPECT_EQ(k.numberText(), "70");
    EXPECT_EQ(k.prompt(), "Geben Sie den Pulsschlag pro Minute ein:");
}

TEST(TouchKeypad, APendingTextThatIsNoNumberKeepsTheKeypadOnItsField)
{
    TouchKeypadModel k;
    k.openFor(T::Systolic, "140");
    k.Edit1Change("1,5");
    // A pending text that is not a number makes the switch fail, so the keypad stays on Systolic
    // and hands nothing to it.
    const auto r = k.openFor(T::Pulse, "70");
    EXPECT_TRUE(r.failure);
    EXPECT_EQ(k.target(), T::Systolic);
}

TEST(TouchKeypad, ClosingWithTheCloseBoxClearsTheTarget)
{
    TouchKeypadModel k;
    k.openFor(T::Day, "12");
    k.Edit1Change("20");
    // Closing with the close box drops the typed 20 without handing it back.
    k.closedWithoutHandBack();
    EXPECT_FALSE(k.isOpen());
    EXPECT_FALSE(k.target());
    // A later "OK" writes into no earlier field.
    EXPECT_TRUE(k.Button1Click().handedBack.empty());
    // Opened again, exactly the new field is the target.
    k.openFor(T::Month, "4");
    EXPECT_EQ(k.Button1Click().handedBack, (std::vector<KeypadHandBack>{{T::Month, "4"}}));
}

TEST(TouchKeypad, KeyFiltersPassOnlyDigitsCommaAndEditingKeys)
{
    // Only these four key codes pass the key-down filter; each code in the second list is refused.
    for (int vk : {8, 9, 37, 39})
        EXPECT_TRUE(KeypadKeyDownPasses(vk)) << vk;
    for (int vk : {13, 27, 38, 40, 46, 48, 65})
        EXPECT_FALSE(KeypadKeyDownPasses(vk)) << vk;
    // As characters, the digits, the comma and backspace pass; a letter, dot, minus, colon, space,
    // e and plus are refused.
    for (QChar c : QStringLiteral("0123456789,\b"))
        EXPECT_TRUE(KeypadCharacterPasses(c)) << int(c.unicode());
    for (QChar c : QStringLiteral("a.-: e+"))
        EXPECT_FALSE(KeypadCharacterPasses(c)) << int(c.unicode());
}

TEST(TouchKeypad, StandsOnTheListGroupOfTheEntryDialog)
{
    KeypadPlacement p;
    p.entryMaximised = true;
    p.entryTopLeft = QPoint(0, 24);
    p.listGroup = QRect(300, 0, 500, 320);
    p.keypadWidth = 447;
    p.keypadTopLeft = QPoint(5, 5);
    // Maximised: the keypad stands at the list group's left edge, 300, and at the entry window's
    // top, 24.
    EXPECT_EQ(KeypadPosition(p), QPoint(300, 24));
    // Not maximised, the trace is x = 100 (entry left) + 300 + 500 (the group's right edge) - 447
    // (keypad width) = 453, and y keeps the keypad's own 5.
    p.entryMaximised = false;
    p.entryTopLeft = QPoint(100, 50);
    // Right edge on the list group's right edge; the top stays.
    EXPECT_EQ(KeypadPosition(p), QPoint(100 + 300 + 500 - 447, 5));
}

} // namespace
