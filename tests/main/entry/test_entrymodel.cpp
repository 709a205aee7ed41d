/*
 * Tests the reading-entry model against a real data folder prepared by test::EntryEnv, checking
 * both the table file it writes and the entry list it keeps in AppState. The Entry fixture wires
 * the model's draw request to loadLikeTheChart. Each save therefore ends with the list and the
 * state's TableOnDisk record read back from the written file, as the chart loader would leave
 * them. The tests cover taking readings in and correcting them, typing and leaving fields,
 * refusals, steppers, slot boxes and the first showing. They also cover lines another program
 * wrote into the same file meanwhile, simulated with writeElsewhere.
 */
#include "EntryFixture.h"
#include "support/TestSettings.h"
#include "common/TextFile.h"

#include <gtest/gtest.h>

using namespace kordavo;

namespace {

// Stands in for the chart loader in model tests: the list is read back from
// the file as the loader does before it draws.
void loadLikeTheChart(AppState &state, const QString &path)
{
    // The list is replaced by the file's display lines, so after every draw it holds exactly what
    // is on disk, including lines the model did not write itself.
    state.setEntryList(test::displayLinesOfFile(path));
    // Takes the four characters that end four before the end of the path: for a name ending in
    // "_12_2024.tab", path.size() - 8 lands on "2024", since ".tab" is four characters.
    state.setEntryYearField(path.mid(path.size() - 8, 4));
    // A copy of the state's TableOnDisk record is updated with the path and the lines just read,
    // then stored back; an unreadable file is noted with no lines, through value_or.
    TableOnDisk known = state.tableOnDisk();
    NoteTableRead(known, path, readTextLines(path).value_or(QStringList()));
    state.setTableOnDisk(known);
}

// Another program adds a line to the table (or replaces one), as a synced
// data folder or an editor does while the dialog is open.
void writeElsewhere(const QString &path, const QString &find, const QString &replacement)
{
    // With an empty find text the replacement is appended as a new CRLF-terminated line; otherwise
    // every occurrence of find in the file is replaced in place. Both go through Latin-1, which
    // holds for the ASCII readings used here.
    QByteArray bytes = test::readBytes(path);
    if (find.isEmpty())
        bytes += replacement.toLatin1() + "\r\n";
    else
        bytes.replace(find.toLatin1(), replacement.toLatin1());
    test::writeBytes(path, bytes);
}

// The members are initialised in declaration order, so env and state exist before model is built
// on state with the stored test settings.
struct Entry {
    test::EntryEnv env;
    AppState state;
    EntryModel model{state, test::storedSettings()};
    // drawn collects each path the model asked to draw, in order; notices collects the numbers of
    // the reading notices it emitted.
    QStringList drawn;
    QList<int> notices;

    Entry()
    {
        // The state is filled before the signals are connected, so nothing the fill causes is
        // counted in drawn or notices.
        env.fill(state);
        // Each draw request is recorded and then reloaded as the chart would do it, so
        // state.entryList() mirrors the file after every successful save.
        QObject::connect(&model, &EntryModel::drawChartRequested, [this](const QString &p) {
            drawn << p;
            loadLikeTheChart(state, p);
        });
        QObject::connect(&model, &EntryModel::readingNoticeRequested, [this](int n) { notices << n; });
    }
    // Sets every field of one reading in December 2024 at 07:30 with 80/66, the slot first and
    // systolic 130 unless given. The weight is not touched, so a written line carries Gewicht=0
    // unless a test turns weight entry on and sets a weight.
    void reading(ReadingSlot slot, const QString &day, const QString &sys = QStringLiteral("130"))
    {
        model.setCurrentSlot(slot);
        model.setDay(day);
        model.setMonth(QStringLiteral("12"));
        model.setYear(QStringLiteral("2024"));
        model.setSystolic(sys);
        model.setDiastolic(QStringLiteral("80"));
        model.setPulse(QStringLiteral("66"));
        model.setTime(QStringLiteral("07:30"));
    }
    // The December 2024 table of the test user; every take-in below that keeps month 12 and year
    // 2024 writes here.
    QString path() const { return env.table(QStringLiteral("Eva"), QStringLiteral("12"), QStringLiteral("2024")); }
};

} // namespace

// Six readings are taken in out of date and slot order. After each one the whole file must equal
// the expected table built from all lines so far, sorted, and the list must equal their display
// form.
TEST(TakeReading, AnyOrderGivesASortedOneBlankFileAfterEachTakeIn)
{
    Entry e;
    // All four slots are checked, so each step's slot is kept as set rather than changed by the
    // slot boxes.
    e.state.setSlotFlags({true, true, true, true});
    struct Step {
        ReadingSlot slot;
        const char *day;
    };
    const Step steps[] = {{ReadingSlot::Abends, "05"},   {ReadingSlot::Morgens, "05"}, {ReadingSlot::Morgens, "03"},
                          {ReadingSlot::Messung3, "05"}, {ReadingSlot::Abends, "10"},  {ReadingSlot::Messung2, "09"}};
    QStringList expectedRaw;
    for (const Step &s : steps) {
        e.reading(s.slot, QString::fromLatin1(s.day));
        const Outcome taken = e.model.BitBtn1Click();
        ASSERT_TRUE(taken) << taken.texts().join(u'|').toStdString();
        EXPECT_TRUE(taken.notices().isEmpty());
        // The expected raw line is the slot prefix, which ends just before the day, plus the date.
        // For Abends and "05" that is "Abends den 05.12.2024 Z=07:30 s=130, d=80, p=66,
        // Gewicht=0".
        expectedRaw << slotPrefix(s.slot) + QString::fromLatin1(s.day)
                           + QStringLiteral(".12.2024 Z=07:30 s=130, d=80, p=66, Gewicht=0");
        const QStringList sorted = SortReadingLines(expectedRaw);
        EXPECT_EQ(test::readBytes(e.path()), test::expectedTable(QStringLiteral("Eva"), QStringLiteral("Dezember"),
                                                                 QStringLiteral("2024"), e.state.slotFlags(), sorted));
        QStringList display;
        for (const QString &l : sorted)
            display << SplitForDisplay(l);
        EXPECT_EQ(e.state.entryList(), display);
    }
    // The readings start at line index 8 after the table header. They are sorted by date and
    // within the 5th as Morgens, Messung3, Abends; the Abends reading of the 10th follows at index
    // 13.
    const auto lines = readTextLines(e.path());
    ASSERT_TRUE(lines);
    EXPECT_TRUE(lines->at(8).startsWith(QStringLiteral("Morgens den 03.12.2024")));
    EXPECT_TRUE(lines->at(9).startsWith(QStringLiteral("Morgens den 05.12.2024")));
    EXPECT_TRUE(lines->at(10).startsWith(QStringLiteral("Messung3 den 05.12.2024")));
    EXPECT_TRUE(lines->at(11).startsWith(QStringLiteral("Abends den 05.12.2024")));
    EXPECT_TRUE(lines->at(12).startsWith(QStringLiteral("Messung2 den 09.12.2024")));
    // A take-in also points the state at the written table, its month name and year folder, and
    // stores the user name in the settings, without any dialog message.
    EXPECT_EQ(e.state.currentTablePath(), e.path());
    EXPECT_EQ(e.state.shownMonthName(), QStringLiteral("Dezember"));
    EXPECT_EQ(e.state.yearFolderName(), QStringLiteral("2024"));
    EXPECT_EQ(test::storedSettings().text(setting::BenutzerName), QStringLiteral("Eva"));
    EXPECT_TRUE(e.env.dialogs.messages().isEmpty());
}

// After a take-in the slot moves to the next checked one and the time field takes that slot's
// preset. The typed time is stored as the preset of the slot just used.
TEST(TakeReading, SlotAdvancesToTheNextCheckedWithItsTimePreset)
{
    Entry e;
    // Messung2 is unchecked, so from Morgens the next checked slot is Messung3, whose preset in
    // the test settings is 15:30.
    e.state.setSlotFlags({true, false, true, true});
    e.reading(ReadingSlot::Morgens, QStringLiteral("05"));
    e.model.setTime(QStringLiteral("06:45"));
    ASSERT_TRUE(e.model.BitBtn1Click());
    EXPECT_EQ(e.model.currentSlot(), ReadingSlot::Messung3);
    EXPECT_EQ(e.model.slotCaption(), QStringLiteral("Messung 3"));
    EXPECT_EQ(e.model.fields().time, QStringLiteral("15:30"));
    // The time taken in became the slot's preset.
    EXPECT_EQ(test::storedSettings().text(setting::UhrzeitMorgens), QStringLiteral("06:45"));

    // Only M1: the slot stays Morgens.
    Entry only;
    // With Morgens the only checked slot, NextSlot has nowhere else to go and the slot stays.
    only.state.setSlotFlags({true, false, false, false});
    only.reading(ReadingSlot::Morgens, QStringLiteral("05"));
    ASSERT_TRUE(only.model.BitBtn1Click());
    EXPECT_EQ(only.model.currentSlot(), ReadingSlot::Morgens);
}

// The first weight is typed with weight entry off and is written as 0. The second, with weight
// entry on, is written as typed. Both readings are on the 5th, so Morgens sorts before Abends.
TEST(TakeReading, WeightIsWrittenOnlyWithWeightEntryOn)
{
    Entry e;
    e.reading(ReadingSlot::Morgens, QStringLiteral("05"));
    e.model.setWeight(QStringLiteral("71,2"));
    ASSERT_TRUE(e.model.BitBtn1Click());
    e.reading(ReadingSlot::Abends, QStringLiteral("05"));
    e.model.setWeightEntry(true);
    e.model.setWeight(QStringLiteral("71,4"));
    ASSERT_TRUE(e.model.BitBtn1Click());
    const auto lines = ReadReadingLines(e.path());
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->size(), 2);
    EXPECT_TRUE(lines->at(0).endsWith(QStringLiteral("Gewicht=0")));
    EXPECT_TRUE(lines->at(1).endsWith(QStringLiteral("Gewicht=71,4")));
}

// What the user types stands as typed, one key after the other, and the
// field's rule runs on the whole text once the field is left.
TEST(Typing, TheRulesWaitUntilTheFieldIsLeft)
{
    using F = EntryModel::Field;
    // keys holds the field's text after each key, and every one must stand unchanged until
    // leaveField runs the field's rule on the whole text.
    struct Case {
        F field;
        QStringList keys; // the field's text after each key
        QString left;     // after the field is left
    };
    // A year must be exactly four characters, so "202" and "20251" become 1900. Day and month pad
    // one digit and turn empty into 01. An empty value field becomes 1, and the weight keeps its
    // comma.
    const Case cases[] = {
        {F::Year, {"", "2", "20", "202", "2025"}, "2025"},
        {F::Year, {"2", "20", "202"}, "1900"},
        {F::Year, {"2", "20", "202", "2025", "20251"}, "1900"},
        {F::Day, {"1", "12"}, "12"},
        {F::Day, {"5"}, "05"},
        {F::Day, {""}, "01"},
        {F::Month, {"1", "11"}, "11"},
        {F::Month, {""}, "01"},
        {F::Systolic, {"", "1", "13", "132"}, "132"},
        {F::Pulse, {""}, "1"},
        {F::Weight, {"", "7", "71", "71,", "71,5"}, "71,5"},
        {F::Weight, {""}, "1"},
    };
    for (const Case &c : cases) {
        // A fresh fixture per case, so no field or flag carries over between cases.
        Entry e;
        auto text = [&] {
            switch (c.field) {
            case F::Day: return e.model.fields().day;
            case F::Month: return e.model.fields().month;
            // The year is read through yearText(), not through fields().
            case F::Year: return e.model.yearText();
            case F::Systolic: return e.model.fields().systolic;
            case F::Diastolic: return e.model.fields().diastolic;
            case F::Pulse: return e.model.fields().pulse;
            case F::Weight: return e.model.fields().weight;
            }
            // Returns an empty text for any Field value the switch does not list.
            return QString();
        };
        for (const QString &typed : c.keys) {
            e.model.typeField(c.field, typed);
            EXPECT_EQ(text(), typed) << c.left.toStdString();
        }
        // Leaving must succeed without any message, even where the rule changes the text, as with
        // "202" becoming 1900.
        const Outcome left = e.model.leaveField(c.field);
        EXPECT_TRUE(left.ok() && left.texts().isEmpty()) << left.texts().join(u'|').toStdString();
        EXPECT_EQ(text(), c.left) << c.keys.join(u'|').toStdString();
    }
}

// A take-in runs the rules of the fields still being typed in. Year 2025, day "7" becoming 07 and
// weight 71,5 are finished, and the reading lands in the December 2025 table.
TEST(Typing, TakingInFinishesTheFieldsStillTypedIn)
{
    using F = EntryModel::Field;
    Entry e;
    e.reading(ReadingSlot::Morgens, QStringLiteral("05"));
    e.model.setWeightEntry(true);
    e.model.typeField(F::Year, QStringLiteral("2025"));
    e.model.typeField(F::Day, QStringLiteral("7"));
    e.model.typeField(F::Weight, QStringLiteral("71,5"));
    const Outcome taken = e.model.BitBtn1Click();
    ASSERT_TRUE(taken) << taken.texts().join(u'|').toStdString();
    const auto lines =
        ReadReadingLines(e.env.table(QStringLiteral("Eva"), QStringLiteral("12"), QStringLiteral("2025")));
    ASSERT_TRUE(lines);
    EXPECT_EQ(*lines, QStringList{QStringLiteral("Morgens den 07.12.2025 Z=07:30 s=130, d=80, p=66, Gewicht=71,5")});

    // The month comparison runs on the finished month too: November typed
    // into a December list is refused.
    e.reading(ReadingSlot::Abends, QStringLiteral("07"));
    e.model.setYear(QStringLiteral("2025"));
    // Typing alone leaves MonthMismatch false; the comparison only happens when BitBtn1Click
    // finishes the month field, and the take-in is then refused with the month message.
    e.model.typeField(F::Month, QStringLiteral("11"));
    EXPECT_FALSE(e.model.MonthMismatch());
    const Outcome refused = e.model.BitBtn1Click();
    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.texts(), QStringList{MonthMismatchMessage(QStringLiteral("11"))});
    EXPECT_EQ(
        ReadReadingLines(e.env.table(QStringLiteral("Eva"), QStringLiteral("12"), QStringLiteral("2025")))->size(), 1);
}

// Each case first takes in a Morgens reading of the 5th, then prepares a second reading that its
// arrange makes invalid. It expects one information notice, an unchanged file and list, and the
// typed fields kept.
TEST(TakeReading, RefusalsShowTheirMessageAndSaveNothing)
{
    struct Case {
        const char *name;
        std::function<void(Entry &)> arrange;
        QString message;
    };
    const Case cases[] = {
        {"month", [](Entry &e) { e.model.setMonth(QStringLiteral("11")); }, MonthMismatchMessage(QStringLiteral("11"))},
        {"year", [](Entry &e) { e.model.setYear(QStringLiteral("2023")); },
         YearMismatchMessage(QStringLiteral("2023"))},
        {"duplicate", [](Entry &e) { e.model.setCurrentSlot(ReadingSlot::Morgens); },
         QStringLiteral("Ein Eintrag mit dem Datum: Morgens den 05.12.2024 existiert schon in der Liste!")},
        {"weight",
         [](Entry &e) {
             // A mean of 72 and a weight of 87,0 give a difference of 15, which is refused and
             // shown in red; 86,9 in a later test stays below the limit.
             e.model.setCurrentSlot(ReadingSlot::Abends);
             e.state.setMeanWeight(72);
             e.model.setWeightEntry(true);
             e.model.setWeight(QStringLiteral("87,0"));
             EXPECT_EQ(e.model.WeightDifference(), 15);
             EXPECT_EQ(e.model.weightLabelColor(), kClRed);
             EXPECT_EQ(e.model.weightLabelHint(), kWeightHintRed);
         },
         kWeightRefusedMessage},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Entry e;
        e.reading(ReadingSlot::Morgens, QStringLiteral("05"));
        ASSERT_TRUE(e.model.BitBtn1Click());
        const QByteArray before = test::readBytes(e.path());
        const QStringList list = e.state.entryList();
        // An Abends reading of the 5th would be taken as it stands, as the later same-day test
        // shows, so each refusal comes from its arrange alone.
        e.reading(ReadingSlot::Abends, QStringLiteral("05"));
        c.arrange(e);
        // The fields are copied before the refused take-in so that day and weight can be shown
        // unchanged afterwards.
        const auto fields = e.model.fields();
        const Outcome refused = e.model.BitBtn1Click();
        EXPECT_FALSE(refused.ok());
        ASSERT_EQ(refused.notices().size(), 1) << refused.texts().join(u'|').toStdString();
        EXPECT_EQ(refused.notices().first().text, c.message);
        EXPECT_EQ(refused.notices().first().type, MsgType::Information);
        EXPECT_EQ(test::readBytes(e.path()), before);
        EXPECT_EQ(e.state.entryList(), list);
        EXPECT_EQ(e.model.fields().day, fields.day);
        EXPECT_EQ(e.model.fields().weight, fields.weight);
    }
}

// With month 11 and year 2023 against a December 2024 list, both messages are returned, the month
// one first.
TEST(TakeReading, BothMismatchMessagesComeMonthFirst)
{
    Entry e;
    e.reading(ReadingSlot::Morgens, QStringLiteral("05"));
    ASSERT_TRUE(e.model.BitBtn1Click());
    e.model.setMonth(QStringLiteral("11"));
    e.model.setYear(QStringLiteral("2023"));
    EXPECT_TRUE(e.model.MonthMismatch());
    EXPECT_TRUE(e.model.YearMismatch());
    const Outcome refused = e.model.BitBtn1Click();
    EXPECT_FALSE(refused.ok());
    EXPECT_EQ(refused.texts(),
              (QStringList{MonthMismatchMessage(QStringLiteral("11")), YearMismatchMessage(QStringLiteral("2023"))}));
    // Back to 12: the flag clears and the reading is taken.
    e.model.setMonth(QStringLiteral("12"));
    e.model.setYear(QStringLiteral("2024"));
    EXPECT_FALSE(e.model.MonthMismatch());
    EXPECT_TRUE(e.model.BitBtn1Click());
}

// 86,9 against a mean of 72 gives 14,9, below the limit of 15. The label stays blue with the
// normal hint, and the mean label uses a decimal comma.
TEST(TakeReading, AnAbendsReadingOfTheSameDayAndAWeightJustBelowTheLimitAreTaken)
{
    Entry e;
    e.reading(ReadingSlot::Morgens, QStringLiteral("05"));
    ASSERT_TRUE(e.model.BitBtn1Click());
    e.reading(ReadingSlot::Abends, QStringLiteral("05"));
    e.state.setMeanWeight(72);
    e.model.setWeightEntry(true);
    e.model.setWeight(QStringLiteral("86,9"));
    EXPECT_LT(e.model.WeightDifference(), 15);
    EXPECT_EQ(e.model.weightLabelColor(), kClBlue);
    EXPECT_EQ(e.model.weightLabelHint(), kWeightHintNormal);
    EXPECT_EQ(e.model.meanWeightLabel(), QStringLiteral("Monatlicher Mittelwert: 72,0 Kg"));
    const Outcome taken = e.model.BitBtn1Click();
    EXPECT_TRUE(taken) << taken.texts().join(u'|').toStdString();
    EXPECT_EQ(e.state.entryList().size(), 2);
}

// setWeight above 310 corrects the text to 310 and returns the message as ok. The difference is
// 310 - 300 = 10. The label is grey because weight entry stays off in this fixture.
TEST(WeightInfo, ClampsAbove310AndGreysWithWeightEntryOff)
{
    Entry e;
    e.reading(ReadingSlot::Morgens, QStringLiteral("05"));
    ASSERT_TRUE(e.model.BitBtn1Click());
    e.state.setMeanWeight(300);
    const Outcome corrected = e.model.setWeight(QStringLiteral("320"));
    EXPECT_EQ(corrected.texts(), QStringList{kWeightTooHighMessage});
    EXPECT_TRUE(corrected.ok()); // a correction, no failure
    EXPECT_EQ(e.model.fields().weight, QStringLiteral("310"));
    EXPECT_EQ(e.model.weightValue(), 310);
    EXPECT_EQ(e.model.WeightDifference(), 10);
    EXPECT_EQ(e.model.weightLabelColor(), kClGray);

    // Without a mean weight nothing but the difference changes.
    e.state.setMeanWeight(0);
    e.model.setWeight(QStringLiteral("80"));
    EXPECT_EQ(e.model.WeightDifference(), 0);

    // An empty list drops the mean weight and the label text.
    e.state.setMeanWeight(70);
    // An empty list makes ZeigGewichtInfo reset the mean weight to 0 and clear the mean label.
    e.state.setEntryList({});
    e.model.ZeigGewichtInfo();
    EXPECT_EQ(e.state.meanWeight(), 0);
    EXPECT_TRUE(e.model.meanWeightLabel().isEmpty());
}

TEST(Steppers, ModelFieldsFollowTheSteppers)
{
    // The time stepper goes from 23:50 to 24:00 and then wraps to 00:10. A weight step that
    // WeightStep refuses leaves the field or value as it was. Step index 2 moves by a tenth, so
    // 70,5 becomes 70,6.
    Entry e;
    e.model.setTime(QStringLiteral("23:50"));
    e.model.SpinButton1UpClick();
    EXPECT_EQ(e.model.fields().time, QStringLiteral("24:00"));
    e.model.SpinButton1UpClick();
    EXPECT_EQ(e.model.fields().time, QStringLiteral("00:10"));
    e.model.setWeightValue(0.5L);
    e.model.setWeight(QStringLiteral("0,5"));
    e.model.SpinButton2DownClick();
    EXPECT_EQ(e.model.fields().weight, QStringLiteral("0,5"));
    e.model.setWeightValue(500.5L);
    e.model.SpinButton2UpClick();
    EXPECT_EQ(e.model.weightValue(), 500.5L);
    e.model.setWeightValue(70.5L);
    e.model.setWeightStepIndex(2);
    e.model.SpinButton2UpClick();
    EXPECT_EQ(e.model.fields().weight, QStringLiteral("70,6"));
}

// Correcting the only entry asks one Yes/No question and empties the list. The file's bytes stay
// as they were, and the fields are filled from the removed reading: Abends, the 7th, 141 instead
// of the typed 100, and 21:10.
TEST(CorrectEntry, TheOnlyEntryEmptiesTheListAndLeavesTheFile)
{
    Entry e;
    e.reading(ReadingSlot::Abends, QStringLiteral("07"), QStringLiteral("141"));
    e.model.setTime(QStringLiteral("21:10"));
    ASSERT_TRUE(e.model.BitBtn1Click());
    const QByteArray before = test::readBytes(e.path());
    // The notices from the take-in are cleared, so only the one from the correction is compared.
    e.notices.clear();
    e.model.setSystolic(QStringLiteral("100"));
    e.env.dialogs.clear();
    EXPECT_EQ(e.model.BitBtn2Click(0).value(), EntryModel::CorrectResult::Done);
    ASSERT_EQ(e.env.dialogs.messages().size(), 1);
    EXPECT_EQ(e.env.dialogs.messages().first().buttons, MsgButtons::YesNo);
    EXPECT_TRUE(e.state.entryList().isEmpty());
    EXPECT_EQ(test::readBytes(e.path()), before);
    EXPECT_EQ(e.notices, QList<int>{0});
    EXPECT_EQ(e.model.currentSlot(), ReadingSlot::Abends);
    EXPECT_EQ(e.model.fields().day, QStringLiteral("07"));
    EXPECT_EQ(e.model.fields().systolic, QStringLiteral("141"));
    EXPECT_EQ(e.model.fields().time, QStringLiteral("21:10"));
    // The removed line carried Gewicht=0, so both the weight text and its value come back as 0.
    EXPECT_EQ(e.model.fields().weight, QStringLiteral("0"));
    EXPECT_EQ(e.model.weightValue(), 0);
}

// Index -1 returns NoSelection with its message and asks no question. A No answer returns Declined
// and keeps both entries. Index 0 then removes the Morgens line and rewrites the file with the
// Abends line only.
TEST(CorrectEntry, NeedsASelectionAndAYes)
{
    Entry e;
    e.reading(ReadingSlot::Morgens, QStringLiteral("05"));
    ASSERT_TRUE(e.model.BitBtn1Click());
    e.reading(ReadingSlot::Abends, QStringLiteral("05"));
    ASSERT_TRUE(e.model.BitBtn1Click());
    e.env.dialogs.clear();
    const Result<EntryModel::CorrectResult> none = e.model.BitBtn2Click(-1);
    EXPECT_EQ(none.value(), EntryModel::CorrectResult::NoSelection);
    EXPECT_EQ(none.texts(),
              QStringList{QStringLiteral("Sie müssen zuerst einen Eintrag in der Liste durch Anklicken auswählen!")});
    EXPECT_TRUE(e.env.dialogs.messages().isEmpty());
    e.env.dialogs.answer(MsgResult::No);
    EXPECT_EQ(e.model.BitBtn2Click(1).value(), EntryModel::CorrectResult::Declined);
    EXPECT_EQ(e.state.entryList().size(), 2);
    // Taking out one of two rewrites the file without it.
    EXPECT_EQ(e.model.BitBtn2Click(0).value(), EntryModel::CorrectResult::Done);
    const auto lines = ReadReadingLines(e.path());
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->size(), 1);
    EXPECT_TRUE(lines->first().startsWith(QStringLiteral("Abends den 05.12.2024")));
    // As in the test before, the notice number matches the entries left, here two minus one.
    EXPECT_EQ(e.notices.last(), 1);
    // The fields are refilled from the removed Morgens entry, so the slot turns back to Morgens.
    EXPECT_EQ(e.model.currentSlot(), ReadingSlot::Morgens);
}

// A directory standing where the table file should be makes GrafikZeigen fail. The message names
// the file, and nothing is drawn.
TEST(SaveAndDraw, AFileThatCannotBeWrittenIsReportedByName)
{
    Entry e;
    e.reading(ReadingSlot::Morgens, QStringLiteral("05"));
    ASSERT_TRUE(e.model.BitBtn1Click());
    const QByteArray before = test::readBytes(e.path());
    e.drawn.clear();
    // A folder where the table should be.
    QFile::remove(e.path());
    QDir().mkpath(e.path());
    e.env.dialogs.clear();
    const Outcome saved = e.model.GrafikZeigen();
    EXPECT_FALSE(saved.ok());
    EXPECT_EQ(saved.texts(), QStringList{QStringLiteral("Fehler beim Erzeugen der Datei Eva_12_2024.tab!")});
    EXPECT_TRUE(e.drawn.isEmpty());
    Q_UNUSED(before);
}

// A month text that is no number ends the command at the model: nothing is
// written or drawn, the dialog is told to show the model again, and the
// caller gets the message (no exception, also where a signal of another
// part of the program started the command).
TEST(SaveAndDraw, AMonthThatIsNoNumberFailsWithItsMessageAndWritesNothing)
{
    Entry e;
    e.reading(ReadingSlot::Morgens, QStringLiteral("05"));
    ASSERT_TRUE(e.model.BitBtn1Click());
    const QByteArray before = test::readBytes(e.path());
    e.drawn.clear();
    // "1x" cannot be converted to a month number. The conversion error text comes back as an error
    // notice, changed is emitted at least once, and the file keeps its bytes.
    e.state.setShownMonth(QStringLiteral("1x"));
    int shown = 0;
    QObject::connect(&e.model, &EntryModel::changed, [&] { ++shown; });
    const Outcome saved = e.model.GrafikZeigen();
    EXPECT_FALSE(saved.ok());
    EXPECT_EQ(saved.notices(),
              QList<Notice>({{QStringLiteral("'1x' ist kein gültiger Ganzzahlwert."), MsgType::Error}}));
    EXPECT_GE(shown, 1);
    EXPECT_TRUE(e.drawn.isEmpty());
    EXPECT_EQ(test::readBytes(e.path()), before);
}

// The table is saved under its own year folder even after the state's year folder name changed to
// 2023, and no copy appears under 2023.
TEST(SaveAndDraw, GoesToTheTablesOwnYearFolder)
{
    Entry e;
    e.reading(ReadingSlot::Morgens, QStringLiteral("05"));
    ASSERT_TRUE(e.model.BitBtn1Click());
    // The main window took another year from its title since.
    e.state.setYearFolderName(QStringLiteral("2023"));
    e.model.GrafikZeigen();
    EXPECT_EQ(e.drawn.last(), e.path());
    EXPECT_FALSE(QFileInfo::exists(e.env.dataFolder() + QStringLiteral("2023/Eva_12_2024.tab")));
}

// Clearing the checked slot boxes one by one works until the last one; clearing that one turns
// Morgens back on. The current slot stays Messung3 throughout.
TEST(SlotBoxes, TheLastBoxClearedBringsM1Back)
{
    Entry e;
    e.model.setCurrentSlot(ReadingSlot::Messung3);
    e.model.setSlotChecked(0, false);
    e.model.setSlotChecked(1, false);
    e.model.setSlotChecked(3, false);
    EXPECT_EQ(e.state.slotFlags(), (SlotFlags{false, false, true, false}));
    e.model.setSlotChecked(2, false);
    EXPECT_EQ(e.state.slotFlags(), (SlotFlags{true, false, false, false}));
    EXPECT_EQ(e.model.currentSlot(), ReadingSlot::Messung3);
}

// A pending ShowTable command runs the callback once and is reset. Weight entry is turned off and
// all-unchecked slot flags become Morgens only. The first showing then presets slot, date, time
// and weight from the last reading line.
TEST(Paint, WeightEntryGoesOffAndTheFirstShowingPresetsOnce)
{
    Entry e;
    e.state.setSlotFlags({false, false, false, false});
    e.state.setLastReadingLine(QStringLiteral("Messung2 den 04.03.2024 Z=13:10 s=128, d=81, p=72, Gewicht=70,5"));
    e.model.setWeightEntry(true);
    // setDay pads "1" to "01" at once, unlike typeField, which waits until the field is left.
    e.model.setDay(QStringLiteral("1"));
    EXPECT_EQ(e.model.fields().day, QStringLiteral("01"));
    bool tableShown = false;
    e.model.setPendingCommand(EntryModel::PendingCommand::ShowTable);
    e.model.paintRules([&] { tableShown = true; });
    EXPECT_TRUE(tableShown);
    EXPECT_EQ(e.model.pendingCommand(), EntryModel::PendingCommand::None);
    EXPECT_FALSE(e.model.weightEntryOn());
    EXPECT_EQ(e.state.slotFlags(), (SlotFlags{true, false, false, false}));
    EXPECT_EQ(e.model.currentSlot(), ReadingSlot::Messung2);
    EXPECT_EQ(e.model.fields().day, QStringLiteral("04"));
    EXPECT_EQ(e.model.fields().month, QStringLiteral("03"));
    EXPECT_EQ(e.model.yearText(), QStringLiteral("2024"));
    EXPECT_EQ(e.model.fields().time, QStringLiteral("13:10"));
    EXPECT_EQ(e.model.fields().weight, QStringLiteral("70,5"));
    EXPECT_EQ(e.model.weightValue(), 70.5L);
    EXPECT_FALSE(e.model.firstShowPending());

    // Later showings leave the fields.
    e.model.setDay(QStringLiteral("09"));
    // A later paint with an empty callback keeps the day the user set.
    e.model.paintRules({});
    EXPECT_EQ(e.model.fields().day, QStringLiteral("09"));
}

// keepNewMonthAtFirstShowing stops the first showing from presetting the date from the last line,
// yet marks the first showing as done.
TEST(Paint, ANewMonthAtTheFirstShowingIsNotPresetAndAnOldLineSetsTheWeightToZero)
{
    Entry e;
    e.state.setLastReadingLine(QStringLiteral("Morgens den 04.03.2024 Z=07:10 s=128, d=81, p=72"));
    e.model.keepNewMonthAtFirstShowing();
    e.model.paintRules({});
    EXPECT_EQ(e.model.fields().day, QStringLiteral("31"));
    EXPECT_EQ(e.model.firstShowing(), EntryModel::FirstShowing::Done);

    // A stored line without Gewicht still gives its pulse, and the weight text and value are set
    // to 0.
    Entry old;
    old.state.setLastReadingLine(e.state.lastReadingLine());
    old.model.paintRules({});
    EXPECT_EQ(old.model.fields().pulse, QStringLiteral("72"));
    EXPECT_EQ(old.model.fields().weight, QStringLiteral("0"));
    EXPECT_EQ(old.model.weightValue(), 0);
}

// With the dialog open on December, a line for the 5th comes into the file
// from elsewhere; the user then takes in the 2nd. The file keeps both, and
// the list shows the merged month.
TEST(TwoWriters, AReadingTakenInKeepsADayAddedToTheFileMeanwhile)
{
    // A Morgens reading of the 1st is taken, then a line for the 5th is appended from outside.
    // Taking in the 2nd must keep that line, sort the file as 1st, 2nd, 5th and show no notice.
    Entry e;
    e.reading(ReadingSlot::Morgens, QStringLiteral("01"));
    ASSERT_TRUE(e.model.BitBtn1Click());
    const QString fifth = QStringLiteral("Abends den 05.12.2024 Z=20:00 s=150, d=95, p=80, Gewicht=0");
    writeElsewhere(e.path(), QString(), fifth);

    e.reading(ReadingSlot::Morgens, QStringLiteral("02"));
    const Outcome taken = e.model.BitBtn1Click();
    ASSERT_TRUE(taken.ok()) << taken.texts().join(u'|').toStdString();
    EXPECT_TRUE(taken.notices().isEmpty());
    const QStringList expected = {QStringLiteral("Morgens den 01.12.2024 Z=07:30 s=130, d=80, p=66, Gewicht=0"),
                                  QStringLiteral("Morgens den 02.12.2024 Z=07:30 s=130, d=80, p=66, Gewicht=0"), fifth};
    EXPECT_EQ(ReadReadingLines(e.path()).value(), expected);
    EXPECT_EQ(e.state.entryList(), test::displayLines(expected));
    EXPECT_TRUE(e.env.dialogs.messages().isEmpty());
}

// "OK / Grafik zeigen" and the chart commands save the list too.
TEST(TwoWriters, SaveAndDrawKeepsADayAddedToTheFileMeanwhile)
{
    Entry e;
    e.reading(ReadingSlot::Morgens, QStringLiteral("01"));
    ASSERT_TRUE(e.model.BitBtn1Click());
    const QString fifth = QStringLiteral("Abends den 05.12.2024 Z=20:00 s=150, d=95, p=80, Gewicht=0");
    writeElsewhere(e.path(), QString(), fifth);
    // The draw stands in for the chart loader; the list must have the
    // merged month before it, as the table window reads the list.
    QObject::disconnect(&e.model, &EntryModel::drawChartRequested, nullptr, nullptr);
    const Outcome saved = e.model.GrafikZeigen();
    ASSERT_TRUE(saved.ok());
    EXPECT_TRUE(saved.notices().isEmpty());
    // The file holds the 1st and the 5th.
    EXPECT_EQ(ReadReadingLines(e.path()).value().size(), 2);
    EXPECT_EQ(e.state.entryList().size(), 2);
    EXPECT_EQ(e.state.entryList().last(), SplitForDisplay(fifth));
}

// A reading taken out with "Eintrag bearbeiten" stays out of the month even
// though the file still held it when another program added a day; the
// corrected reading comes back when it is taken in.
TEST(TwoWriters, AReadingTakenOutForCorrectionStaysOut)
{
    // Two readings are taken in, the 2nd with systolic 190, then a line for the 6th is appended
    // from outside.
    Entry e;
    e.reading(ReadingSlot::Morgens, QStringLiteral("01"));
    ASSERT_TRUE(e.model.BitBtn1Click());
    e.reading(ReadingSlot::Morgens, QStringLiteral("02"), QStringLiteral("190"));
    ASSERT_TRUE(e.model.BitBtn1Click());
    const QString sixth = QStringLiteral("Morgens den 06.12.2024 Z=07:00 s=118, d=76, p=60, Gewicht=0");
    writeElsewhere(e.path(), QString(), sixth);

    // The fake dialog answers Yes, so correcting entry 1, the 2nd, goes ahead. The file is
    // rewritten with the 1st and the 6th, and the fields hold the removed reading.
    e.env.dialogs.answer(MsgResult::Yes);
    ASSERT_EQ(e.model.BitBtn2Click(1).value(), EntryModel::CorrectResult::Done);
    EXPECT_EQ(ReadReadingLines(e.path()).value(),
              (QStringList{QStringLiteral("Morgens den 01.12.2024 Z=07:30 s=130, d=80, p=66, Gewicht=0"), sixth}));
    EXPECT_EQ(e.model.fields().systolic, QStringLiteral("190"));

    // Taking the corrected reading in puts the 2nd back between the 1st and the 6th with its new
    // systolic 139.
    e.model.setSystolic(QStringLiteral("139"));
    ASSERT_TRUE(e.model.BitBtn1Click());
    EXPECT_EQ(ReadReadingLines(e.path()).value(),
              (QStringList{QStringLiteral("Morgens den 01.12.2024 Z=07:30 s=130, d=80, p=66, Gewicht=0"),
                           QStringLiteral("Morgens den 02.12.2024 Z=07:30 s=139, d=80, p=66, Gewicht=0"), sixth}));
    EXPECT_EQ(e.state.entryList().size(), 3);
}

// A reading changed elsewhere while the dialog holds the old one: both stay
// in the month, and the user is told once.
TEST(TwoWriters, AReadingChangedElsewhereStaysBesideTheListsAndTheUserIsToldOnce)
{
    // The 1st is taken in, then its s=130 is changed to s=135 in the file; replace touches every
    // occurrence, and at this point the file holds only that one reading line.
    Entry e;
    e.reading(ReadingSlot::Morgens, QStringLiteral("01"));
    ASSERT_TRUE(e.model.BitBtn1Click());
    writeElsewhere(e.path(), QStringLiteral("s=130"), QStringLiteral("s=135"));

    // Taking in the 2nd keeps both versions of the 1st in sorted order. One information notice
    // names the file and the doubled date.
    e.reading(ReadingSlot::Morgens, QStringLiteral("02"));
    const Outcome taken = e.model.BitBtn1Click();
    ASSERT_TRUE(taken.ok());
    ASSERT_EQ(taken.texts(), QStringList{DoubledReadingsMessage(e.path(), {QStringLiteral("Morgens den 01.12.2024")})});
    EXPECT_EQ(taken.notices().first().type, MsgType::Information);
    EXPECT_EQ(ReadReadingLines(e.path()).value(),
              (QStringList{QStringLiteral("Morgens den 01.12.2024 Z=07:30 s=130, d=80, p=66, Gewicht=0"),
                           QStringLiteral("Morgens den 01.12.2024 Z=07:30 s=135, d=80, p=66, Gewicht=0"),
                           QStringLiteral("Morgens den 02.12.2024 Z=07:30 s=130, d=80, p=66, Gewicht=0")}));
    EXPECT_EQ(e.state.entryList().size(), 3);

    // The next take-in gives no notice, so the doubled reading is reported only once.
    e.reading(ReadingSlot::Morgens, QStringLiteral("03"));
    const Outcome next = e.model.BitBtn1Click();
    ASSERT_TRUE(next.ok());
    EXPECT_TRUE(next.notices().isEmpty());
}
