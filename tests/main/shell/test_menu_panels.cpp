// The big-button panels as data and their open/close rules.
#include "shell/MenuPanels.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

using namespace kordavo;
using kordavo::test::ScriptedDialogs;

namespace {

using P = PanelId;
using C = PanelCommand;

TEST(MenuPanelTables, CaptionsAndSizesOfTheSixPanels)
{
    const struct {
        P id;
        QString caption;
        QSize client;
        int buttons;
    } expected[] = {
        {P::Main, "Menü", {589, 139}, 7},
        {P::File, "Datei-Menü", {554, 413}, 9},
        {P::Open, "Datei-Öffnen-Menü", {443, 221}, 3},
        {P::Table, "Tabelle-Menü", {444, 218}, 3},
        {P::Options, "Optionen-Menü", {439, 134}, 1},
        {P::Help, "Hilfe-Menü", {441, 192}, 2},
    };
    for (const auto &e : expected) {
        const PanelTable &t = MenuPanelTable(e.id);
        EXPECT_EQ(t.id, e.id);
        EXPECT_EQ(t.caption, e.caption);
        EXPECT_EQ(t.client, e.client);
        EXPECT_EQ(static_cast<int>(t.buttons.size()), e.buttons) << e.caption.toStdString();
        // Every button lies inside its panel (or group) and they do not overlap.
        const QRect area = t.group ? QRect(QPoint(0, 0), t.group->size()) : QRect(QPoint(0, 0), t.client);
        if (t.group) {
            EXPECT_TRUE(QRect(QPoint(0, 0), t.client).contains(*t.group));
        }
        for (std::size_t i = 0; i < t.buttons.size(); ++i) {
            const QRect r(t.buttons[i].position, t.buttons[i].size);
            EXPECT_TRUE(area.contains(r)) << t.buttons[i].name;
            // Each button is compared with every earlier one, so each pair is checked exactly
            // once.
            for (std::size_t j = 0; j < i; ++j)
                EXPECT_FALSE(r.intersects(QRect(t.buttons[j].position, t.buttons[j].size)));
        }
    }
}

TEST(MenuPanelTables, MainPanelButtonsStandWhereTheTableSays)
{
    const PanelTable &t = MenuPanelTable(P::Main);
    // The first row at y 16 has four buttons, 144 pixels apart. The second row at y 80 starts at
    // 152 and leaves the first column empty.
    const QList<QPair<QString, QPoint>> expected = {
        {"Datei", {8, 16}},     {"Einstellungen", {152, 16}}, {"Mittelwerte", {296, 16}}, {"Messwerte", {440, 16}},
        {"Tabelle", {152, 80}}, {"Optionen", {296, 80}},      {"Hilfe", {440, 80}}};
    for (int i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(t.buttons[i].caption, expected[i].first);
        EXPECT_EQ(t.buttons[i].position, expected[i].second);
        EXPECT_EQ(t.buttons[i].size, QSize(137, 33));
    }
}

TEST(MenuPanelTables, CaptionsKeepTheirTrailingBlanks)
{
    const PanelTable &file = MenuPanelTable(P::File);
    // The captions are compared exactly, trailing blanks and the "&" mnemonic included.
    const QStringList captions = {"Neu erstellen (neuer Monat oder Jahr)",
                                  "Datei öffnen ",
                                  "Grafik im Browser anzeigen",
                                  "Grafik speichern als  Bilddatei (.jpg)                   ",
                                  "Grafik plus Tabelle speichern als Bilddatei (.jpg)",
                                  "Grafik speichern als PDF-Datei                           ",
                                  "Tabelle speichern als  PDF-Datei                       ",
                                  "Grafik und Tabelle speichern als PDF-Datei       ",
                                  "Be&enden"};
    for (int i = 0; i < captions.size(); ++i) {
        EXPECT_EQ(file.buttons[i].caption, captions[i]);
        EXPECT_EQ(file.buttons[i].size, QSize(473, 33));
        // From top to bottom.
        if (i > 0) {
            // The y positions must strictly grow, so the file buttons stand in caption order from
            // top to bottom.
            EXPECT_GT(file.buttons[i].position.y(), file.buttons[i - 1].position.y());
        }
    }
    EXPECT_EQ(MenuPanelTable(P::Open).buttons[1].caption, "Datei öffnen und Tabelle anzeigen   ");
    EXPECT_EQ(MenuPanelTable(P::Open).buttons[2].caption, "Datei öffnen und Tabelle bearbeiten ");
    EXPECT_EQ(MenuPanelTable(P::Open).buttons[0].size, QSize(377, 33));
    EXPECT_EQ(MenuPanelTable(P::Help).buttons[1].caption, "Info über..");
}

struct PressCase {
    const char *name;
    P panel;
    QString button;
    // openAfter is compared in order, and C::None means that no command signal may be sent.
    std::vector<P> openAfter; // the main and file panels are open before
    C command;
};

class PanelPress : public ::testing::TestWithParam<PressCase>
{
};

TEST_P(PanelPress, RunsItsCommandAndLeavesThePanelsAsItsTableSays)
{
    const PressCase &c = GetParam();
    ScriptedDialogs boxes;
    MenuPanels panels;
    // The main and file panels are always opened first, and the pressed button's panel is opened
    // too when it is another one.
    panels.show(P::Main);
    panels.show(P::File);
    if (c.panel != P::Main && c.panel != P::File)
        panels.show(c.panel);
    QList<C> commands;
    // The lambda collects every command signal sent while the panels live.
    QObject::connect(&panels, &MenuPanels::commandRequested, [&](C cmd) { commands << cmd; });
    // press must succeed for each listed button.
    ASSERT_TRUE(panels.press(c.panel, c.button));
    EXPECT_EQ(panels.openPanels(), c.openAfter);
    EXPECT_EQ(commands, c.command == C::None ? QList<C>{} : QList<C>{c.command});
    // None of these buttons may show a message box.
    EXPECT_TRUE(boxes.messages().isEmpty());
}

const std::vector<P> kMainFile = {P::Main, P::File};
const std::vector<P> kNone = {};

// The rows give the rule for each press. Datei keeps the main and file panels open. Einstellungen,
// Mittelwerte and Messwerte close only the main panel. Tabelle, Optionen, Hilfe and Datei öffnen
// add their own panel. Every other command closes all panels. Each row's name becomes the test's
// name, so names use only ASCII letters.
INSTANTIATE_TEST_SUITE_P(
    EveryButton, PanelPress,
    ::testing::Values(
        PressCase{"Datei", P::Main, "DateiButton", kMainFile, C::None},
        PressCase{"Einstellungen", P::Main, "EinstellungenButton", {P::File}, C::Settings},
        PressCase{"Mittelwerte", P::Main, "MittelwerteButton", {P::File}, C::MeanValues},
        PressCase{"Messwerte", P::Main, "MesswerteButton", {P::File}, C::MeasuredValues},
        PressCase{"Tabelle", P::Main, "TabelleButton", {P::Main, P::File, P::Table}, C::None},
        PressCase{"Optionen", P::Main, "OptionenButton", {P::Main, P::File, P::Options}, C::None},
        PressCase{"Hilfe", P::Main, "HilfeButton", {P::Main, P::File, P::Help}, C::None},
        PressCase{"NeuErstellen", P::File, "NeuErstellenButton", kMainFile, C::NewMonth},
        PressCase{"DateiOeffnen", P::File, "DateiOeffnenButton", {P::Main, P::File, P::Open}, C::None},
        PressCase{"Browser", P::File, "BrowserButton", kMainFile, C::BrowserPage},
        PressCase{"GrafikJpg", P::File, "GrafikJpgButton", kNone, C::SaveChartJpg},
        PressCase{"GrafikTabelleJpg", P::File, "GrafikTabelleJpgButton", kNone, C::SaveChartTableJpg},
        PressCase{"GrafikPdf", P::File, "GrafikPdfButton", kNone, C::SaveChartPdf},
        PressCase{"TabellePdf", P::File, "TabellePdfButton", kNone, C::SaveTablePdf},
        PressCase{"GrafikTabellePdf", P::File, "GrafikTabellePdfButton", kNone, C::SaveChartTablePdf},
        PressCase{"Beenden", P::File, "BeendenButton", kNone, C::Quit},
        PressCase{"OeffnenGrafik", P::Open, "OeffnenGrafikButton", kNone, C::OpenAsChart},
        PressCase{"OeffnenTabelleAnzeigen", P::Open, "OeffnenTabelleAnzeigenButton", kNone, C::OpenShowTable},
        PressCase{"OeffnenTabelleBearbeiten", P::Open, "OeffnenTabelleBearbeitenButton", kNone, C::OpenEditTable},
        PressCase{"TabelleAnzeigen", P::Table, "TabelleAnzeigenButton", kNone, C::ShowTable},
        PressCase{"TabelleBearbeiten", P::Table, "TabelleBearbeitenButton", kNone, C::EditTable},
        PressCase{"Benutzername", P::Options, "BenutzernameButton", kNone, C::UserName},
        PressCase{"Hilfethemen", P::Help, "HilfethemenButton", kNone, C::HelpTopics},
        PressCase{"Info", P::Help, "InfoButton", kNone, C::About}),
    [](const auto &p) { return std::string(p.param.name); });

struct NewTableQuestion : ::testing::Test {
    // Presses "Neue Tabelle erstellen (neuer Monat)" with the main and
    // table panels open, answering the question with answer.
    void press(MsgResult answer)
    {
        panels.show(P::Main);
        panels.show(P::Table);
        // The connection is made before the press, so that the command it sends is caught.
        QObject::connect(&panels, &MenuPanels::commandRequested, [&](C cmd) { commands << cmd; });
        boxes.answer(answer);
        panels.press(P::Table, QStringLiteral("NeueTabelleButton"));
        // A failing ASSERT here returns only from press, and the calling test still runs its own
        // checks.
        ASSERT_EQ(boxes.messages().size(), 1);
        EXPECT_EQ(boxes.messages()[0].text, "Sie möchten einen neue Tabelle erstellen?");
        EXPECT_EQ(boxes.messages()[0].type, MsgType::Confirmation);
        EXPECT_EQ(boxes.messages()[0].buttons, MsgButtons::YesNo);
    }
    ScriptedDialogs boxes;
    MenuPanels panels;
    QList<C> commands;
};

TEST_F(NewTableQuestion, YesClosesThePanelsAndBeginsANewMonth)
{
    press(MsgResult::Yes);
    // Yes sends NewMonth and closes every panel.
    EXPECT_EQ(commands, QList<C>{C::NewMonth});
    EXPECT_TRUE(panels.openPanels().empty());
}

TEST_F(NewTableQuestion, NoChangesNothing)
{
    press(MsgResult::No);
    EXPECT_TRUE(commands.isEmpty());
    // No sends nothing and leaves both panels open in the order they were opened.
    EXPECT_EQ(panels.openPanels(), (std::vector<P>{P::Main, P::Table}));
}

TEST(MenuPanels, ThePopupEntryClosesEveryPanelAndShowsTheMainPanel)
{
    MenuPanels panels;
    panels.show(P::Main);
    panels.show(P::Help);
    QList<P> closed;
    QObject::connect(&panels, &MenuPanels::panelClosed, [&](P id) { closed << id; });
    // The popup entry closes every open panel, signalling each one in the order they were opened,
    // main panel included, and then shows the main panel alone.
    panels.MenueleisteGrossClick();
    EXPECT_EQ(closed, (QList<P>{P::Main, P::Help}));
    EXPECT_EQ(panels.openPanels(), std::vector<P>{P::Main});
    panels.AlleMenuesSchliessen();
    EXPECT_TRUE(panels.openPanels().empty());
}

} // namespace
