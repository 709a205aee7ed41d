// The settings dialog's model: what each change stores, in which type and
// text, and which effect it asks for.
#include "shell/BrowserSymbolPictures.h"
#include "support/ScriptedDialogs.h"
#include "shell/SettingsDialogModel.h"
#include "common/Settings.h"
#include "app/Startup.h"
#include "support/TestEnv.h"
#include "support/TestSettings.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace kordavo;
using kordavo::test::ScriptedDialogs;
using kordavo::test::TestEnv;
using Type = Settings::ValueType;

namespace {

// Fixture shared by the model tests: each test gets a fresh test environment and box script, and a
// state that holds the folders and colours read from the stored settings.
struct SettingsModelTest : ::testing::Test {
    SettingsModelTest()
    {
        // Writes the first-run values into the stored settings before anything reads them, so
        // every model built in a test starts from the same values.
        Wenn_Noch_Nicht_Installiert_SchreibRegistryEintraege(test::storedSettings(), env.programFolder());
        // Copies the stored folders and colours into the state. The model takes its current
        // colours from there, so a cancelled colour dialog can store a colour even after the
        // settings text was emptied.
        ReadFoldersAndColours(test::storedSettings(), state);
    }
    TestEnv env;
    AppState state;
    ScriptedDialogs boxes;
};

// One row of the colour table: the row the button belongs to, the setting its colour is stored
// under, and whether a change there must ask for a chart redraw.
struct ColourCase {
    ColourRow row;
    StringSetting setting;
    bool redraws;
};

class ColourButtons : public SettingsModelTest, public ::testing::WithParamInterface<ColourCase>
{
};

// Each colour button stores 0x00FF0000 as the decimal text 16711680 (255 × 65536), typed String,
// and the model reports the same number back for that row.
TEST_P(ColourButtons, StoreTheDecimalBgrTextAndRedrawExceptTheDataValues)
{
    const ColourCase &c = GetParam();
    SettingsDialogModel model(state, test::storedSettings(), BrowserSymbols{});
    QSignalSpy redraws(&model, &SettingsDialogModel::redrawRequested);
    QList<ColourRow> labels;
    // Collects the rows named by colourChanged, so the test can check that the clicked row is
    // reported and no other.
    QObject::connect(&model, &SettingsDialogModel::colourChanged, [&](ColourRow r) { labels << r; });
    boxes.chooseColour(0x00FF0000); // pure blue
    model.ButtonClick(c.row);
    EXPECT_EQ(test::storedSettings().text(c.setting), "16711680");
    EXPECT_EQ(test::storedSettings().valueType(c.setting), Type::String);
    EXPECT_EQ(model.colour(c.row), 16711680u);
    // Only the data-values row leaves the chart alone; each of the five curve rows asks for
    // exactly one redraw.
    EXPECT_EQ(redraws.count(), c.redraws ? 1 : 0);
    EXPECT_EQ(labels, QList<ColourRow>{c.row});
}

// Five curve rows that redraw and the data-values row that does not; these cases must stay in step
// with the rows the model knows.
INSTANTIATE_TEST_SUITE_P(SixRows, ColourButtons,
                         ::testing::Values(ColourCase{ColourRow::Systolic, setting::SystolischKurvenFarbe, true},
                                           ColourCase{ColourRow::Diastolic, setting::DiastolischKurvenFarbe, true},
                                           ColourCase{ColourRow::Pulse, setting::PulsKurvenFarbe, true},
                                           ColourCase{ColourRow::PulsePressure, setting::PulsdruckFarbe, true},
                                           ColourCase{ColourRow::Weight, setting::GewichtsKurvenFarbe, true},
                                           ColourCase{ColourRow::DataValues, setting::DatenwerteOberhalbFarbe, false}));

TEST_F(SettingsModelTest, TheColourDialogStartsWithTheColourLastChosenInIt)
{
    SettingsDialogModel model(state, test::storedSettings(), BrowserSymbols{});
    boxes.chooseColour(0x00123456);
    model.ButtonClick(ColourRow::Pulse);
    // nullopt scripts a cancelled colour dialog for the next click.
    boxes.chooseColour(std::nullopt);
    model.ButtonClick(ColourRow::Weight);
    // After the cancel, the dialog still starts from 0x00123456, the colour chosen for the pulse
    // row, and not from the weight row's own colour.
    EXPECT_EQ(model.colourDialogColour(), 0x00123456u);
    // The cancelled row stores its old colour again.
    EXPECT_EQ(test::storedSettings().text(setting::GewichtsKurvenFarbe), "16512");
    // The stored text and the state agree on the weight colour, so the cancel wrote back the
    // colour already in use, while the pulse row keeps its new colour.
    EXPECT_EQ(state.settings().colors.weight, 16512u);
    EXPECT_EQ(state.settings().colors.pulse, 0x00123456u);
}

// Both handlers append to one list in the order the signals arrive, so the check proves that the
// templates are reloaded before the redraw.
TEST_F(SettingsModelTest, TheLineWidthIsStoredAsIntegerAndReloadsTheTemplatesBeforeTheRedraw)
{
    SettingsDialogModel model(state, test::storedSettings(), BrowserSymbols{});
    QStringList order;
    QObject::connect(&model, &SettingsDialogModel::templatesReloadRequested, [&] { order << "templates"; });
    QObject::connect(&model, &SettingsDialogModel::redrawRequested, [&] { order << "redraw"; });
    model.SpinEdit1Change(5);
    EXPECT_EQ(test::storedSettings().text(setting::StiftBreite), "5");
    // The key is looked up by its name here. The width is typed Integer, unlike the colour rows,
    // which are typed String.
    EXPECT_EQ(test::storedSettings().valueType(StringSetting("StiftBreite")), Type::Integer);
    EXPECT_EQ(state.settings().penWidth, "5");
    EXPECT_EQ(order, (QStringList{"templates", "redraw"}));
}

// LineWidthShown maps stored text into the spin field's range of 1 to 7: "9" is clamped down to 7,
// "0" up to 1, "4" passes unchanged, and empty or non-numeric text falls back to 2.
TEST(LineWidthShown, KeepsTheSpinFieldsLimits)
{
    EXPECT_EQ(LineWidthShown("9"), 7);
    EXPECT_EQ(LineWidthShown("0"), 1);
    EXPECT_EQ(LineWidthShown("4"), 4);
    EXPECT_EQ(LineWidthShown(""), 2);
    EXPECT_EQ(LineWidthShown("x"), 2);
}

// A stored width outside the range is clamped when it is taken over, and the clamped value counts
// as a change.
TEST_F(SettingsModelTest, AStoredLineWidthOf9ShowsAs7AndTheChangeStoresTheSpinValue)
{
    test::storedSettings().set(setting::StiftBreite, "9");
    SettingsDialogModel model(state, test::storedSettings(), BrowserSymbols{});
    QSignalSpy redraws(&model, &SettingsDialogModel::redrawRequested);
    // takeStoredSettings loads the stored values into the model's controls and applies the effects
    // of any value that differs from the one in use.
    model.takeStoredSettings();
    EXPECT_EQ(model.lineWidth(), 7);
    // The clamped 7 replaces the stored 9 in the settings, and the single redraw shows the chart
    // at that width.
    EXPECT_EQ(test::storedSettings().text(setting::StiftBreite), "7");
    EXPECT_EQ(redraws.count(), 1);
}

// A check box case: a name for the test instance, the integer setting the box writes, and the
// model's click handler, called through a member-function pointer.
struct SwitchCase {
    const char *name;
    IntegerSetting setting;
    void (SettingsDialogModel::*click)(bool);
};

class Switches : public SettingsModelTest, public ::testing::WithParamInterface<SwitchCase>
{
};

// Each box stores "1" or "0", typed Integer, on every click through on, off and on again, and no
// box asks for a redraw.
TEST_P(Switches, StoreOneOrZeroAsInteger)
{
    const SwitchCase &c = GetParam();
    SettingsDialogModel model(state, test::storedSettings(), BrowserSymbols{});
    QSignalSpy redraws(&model, &SettingsDialogModel::redrawRequested);
    for (bool on : {true, false, true}) {
        (model.*c.click)(on);
        EXPECT_EQ(test::storedSettings().text(c.setting), on ? "1" : "0");
        EXPECT_EQ(test::storedSettings().valueType(c.setting), Type::Integer);
    }
    EXPECT_EQ(redraws.count(), 0);
}

// The last argument names each instance after its case, so a failure names the box rather than an
// index.
INSTANTIATE_TEST_SUITE_P(FourBoxes, Switches,
                         ::testing::Values(SwitchCase{"Weight", setting::FarbkurveGewichtAnzeigen,
                                                      &SettingsDialogModel::GewichtCheckBoxClick},
                                           SwitchCase{"Remarks", setting::BemerkungenAnzeigen,
                                                      &SettingsDialogModel::BemerkungenCheckBoxClick},
                                           SwitchCase{"LineBreak", setting::LinieBeiNullUnterbrechen,
                                                      &SettingsDialogModel::LinieUnterbrechenCheckBoxClick},
                                           SwitchCase{"ValuesAbove", setting::WerteOberhalbKurveAnzeigen,
                                                      &SettingsDialogModel::WerteOberhalbKurveAnzeigenCheckBoxClick}),
                         [](const auto &p) { return std::string(p.param.name); });

// The weight and remarks boxes also tell the main window the new state, sent as the signal's
// single bool argument.
TEST_F(SettingsModelTest, TheDisplaySwitchesAskTheMainWindowToPlaceTheParts)
{
    SettingsDialogModel model(state, test::storedSettings(), BrowserSymbols{});
    QSignalSpy weight(&model, &SettingsDialogModel::weightChartSwitched);
    QSignalSpy remarks(&model, &SettingsDialogModel::remarksSwitched);
    model.GewichtCheckBoxClick(true);
    model.BemerkungenCheckBoxClick(false);
    ASSERT_EQ(weight.count(), 1);
    EXPECT_TRUE(weight.at(0).at(0).toBool());
    ASSERT_EQ(remarks.count(), 1);
    EXPECT_FALSE(remarks.at(0).at(0).toBool());
}

// takeStoredSettings emits a display signal only for a switch it counts as changed: here the
// remarks switch, but not the weight chart.
TEST_F(SettingsModelTest, StoredSettingsReachTheControlsWithTheEffectsOfAChange)
{
    // First-run values: weight chart 0, remarks 1, line break 1, values 0.
    SettingsDialogModel model(state, test::storedSettings(), BrowserSymbols{});
    QSignalSpy weight(&model, &SettingsDialogModel::weightChartSwitched);
    QSignalSpy remarks(&model, &SettingsDialogModel::remarksSwitched);
    model.takeStoredSettings();
    EXPECT_FALSE(model.weightChartShown());
    EXPECT_TRUE(model.remarksShown());
    EXPECT_TRUE(model.lineBreakAtZero());
    EXPECT_FALSE(model.valuesAboveCurves());
    EXPECT_EQ(model.lineWidth(), 2);
    // Taking over the stored settings also puts the data-values colour into the state.
    EXPECT_EQ(state.settings().valuesAboveColor, 128u);
    EXPECT_EQ(weight.count(), 0); // unchanged: no effect
    EXPECT_EQ(remarks.count(), 1);
}

// A stored width equal to the one in use needs no second drawing. Only a difference, including one
// made by clamping, asks for a redraw.
TEST_F(SettingsModelTest, AStoredLineWidthInUseIsShownWithoutASecondDrawing)
{
    test::storedSettings().set(setting::StiftBreite, QStringLiteral("5"));
    // Puts the same width into the state, so the stored value and the value in use match before
    // the model is built.
    state.changeSettings([](ProgramSettings &s) { s.penWidth = QStringLiteral("5"); });
    SettingsDialogModel model(state, test::storedSettings(), BrowserSymbols{});
    QSignalSpy redraw(&model, &SettingsDialogModel::redrawRequested);
    model.takeStoredSettings();
    EXPECT_EQ(model.lineWidth(), 5);
    EXPECT_EQ(redraw.count(), 0);
    // A width beyond the spin field's limits is a change to the limit.
    test::storedSettings().set(setting::StiftBreite, QStringLiteral("9"));
    state.changeSettings([](ProgramSettings &s) { s.penWidth = QStringLiteral("9"); });
    // A second model over the same state and settings takes over the stored 9 from a fresh start.
    SettingsDialogModel again(state, test::storedSettings(), BrowserSymbols{});
    QSignalSpy redrawAgain(&again, &SettingsDialogModel::redrawRequested);
    again.takeStoredSettings();
    EXPECT_EQ(again.lineWidth(), 7);
    // Clamping updates both the width in use and the stored text.
    EXPECT_EQ(state.settings().penWidth, "7");
    EXPECT_EQ(test::storedSettings().text(setting::StiftBreite), "7");
    EXPECT_EQ(redrawAgain.count(), 1);
}

// The browser list is built from a single found browser. Clicks on symbols of browsers that were
// not found return false, store nothing and emit no browserChosen.
TEST_F(SettingsModelTest, ASymbolOfABrowserThatWasNotFoundStoresNothing)
{
    SettingsDialogModel model(
        state, test::storedSettings(),
        PruefeWelcheBrowserInstalliert({QStringLiteral("Firefox Web Browser")}, false, QStringLiteral("standard")));
    QSignalSpy chosen(&model, &SettingsDialogModel::browserChosen);
    for (BrowserSymbol s : {BrowserSymbol::Chrome, BrowserSymbol::Opera, BrowserSymbol::Safari,
                            BrowserSymbol::InternetExplorer, BrowserSymbol::Edge}) {
        EXPECT_FALSE(model.symbolClick(s));
        // After each refused click, the stored browser stays at the default text that was passed
        // in.
        EXPECT_EQ(test::storedSettings().text(setting::Browser), "standard");
    }
    EXPECT_EQ(chosen.count(), 0);
    // The found browser's symbol is accepted: its lower-case key is stored, and it becomes the
    // current symbol.
    EXPECT_TRUE(model.symbolClick(BrowserSymbol::Firefox));
    EXPECT_EQ(test::storedSettings().text(setting::Browser), "firefox");
    EXPECT_EQ(model.browserSymbols().current, BrowserSymbol::Firefox);
}

// Every browser symbol picture is 40 × 40 and not blank, has a transparent top-left corner and
// differs from every other symbol. The empty picture is transparent at every pixel.
TEST(BrowserSymbolPictures, AreFortyPixelsSquareAndDifferFromEachOther)
{
    QList<QImage> seen;
    for (BrowserSymbol s : kAllBrowserSymbols) {
        const QImage p = BrowserSymbolPicture(s);
        EXPECT_EQ(p.size(), QSize(40, 40));
        // Something is drawn, and the corners stay clear.
        EXPECT_NE(p, EmptySymbolPicture());
        EXPECT_EQ(qAlpha(p.pixel(0, 0)), 0);
        // Each picture is compared with every earlier one, so any two equal symbols fail.
        for (const QImage &other : seen)
            EXPECT_NE(p, other);
        seen << p;
    }
    const QImage empty = EmptySymbolPicture();
    EXPECT_EQ(empty.size(), QSize(40, 40));
    // ASSERT stops at the first opaque pixel instead of reporting up to 1600 failures.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(qAlpha(empty.pixel(x, y)), 0);
}

} // namespace
