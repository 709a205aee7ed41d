/*
 * Holds the fixed layout of the six menu panels and the state of which of them are open.
 * makeTables builds every panel's caption, size and buttons once, and MenuPanelTable looks them up
 * by id. A press on a button first closes panels as the button's PanelsBefore says, then shows the
 * panel it opens, then emits the command it requests. MenuPanels only flips its open flags and
 * emits panelShown, panelClosed and commandRequested; showing windows and running commands are
 * left to whoever listens. MenuEntryOf gives each command the name of its menu entry.
 */
#include "shell/MenuPanels.h"

#include "common/Dialogs.h"

namespace kordavo {
namespace {

using B = PanelsBefore;
using C = PanelCommand;

// A panel opener leaves its own panel open and runs no command, so the panel it opens appears on
// top of the one pressed.
PanelButton opener(const char *name, const QString &caption, QPoint pos, QSize size, PanelId opens)
{
    return {name, caption, pos, size, B::StayOpen, C::None, opens};
}

// A command button opens no panel; before decides what closes ahead of the command.
PanelButton command(const char *name, const QString &caption, QPoint pos, QSize size, B before, C cmd)
{
    return {name, caption, pos, size, before, cmd, std::nullopt};
}

// A column of buttons from top to bottom.
QPoint row(int x, int firstTop, int pitch, int i)
{
    // Example: row(16, 24, 40, 3) gives (16, 144), the fourth button of the file panel.
    return {x, firstTop + i * pitch};
}

std::array<PanelTable, kPanelCount> makeTables()
{
    // The main panel has two rows, at y 16 and 80, with columns 144 apart. Only its command
    // buttons close the main panel; its openers leave it behind the panel they show.
    const QSize mainButton(137, 33);
    PanelTable mainPanel{PanelId::Main, "HauptMenuePanel", QStringLiteral("Menü"), QSize(589, 139), std::nullopt, {}};
    mainPanel.buttons = {
        opener("DateiButton", QStringLiteral("Datei"), {8, 16}, mainButton, PanelId::File),
        command("EinstellungenButton", QStringLiteral("Einstellungen"), {152, 16}, mainButton, B::CloseOwn,
                C::Settings),
        command("MittelwerteButton", QStringLiteral("Mittelwerte"), {296, 16}, mainButton, B::CloseOwn, C::MeanValues),
        command("MesswerteButton", QStringLiteral("Messwerte"), {440, 16}, mainButton, B::CloseOwn, C::MeasuredValues),
        opener("TabelleButton", QStringLiteral("Tabelle"), {152, 80}, mainButton, PanelId::Table),
        opener("OptionenButton", QStringLiteral("Optionen"), {296, 80}, mainButton, PanelId::Options),
        opener("HilfeButton", QStringLiteral("Hilfe"), {440, 80}, mainButton, PanelId::Help),
    };

    const QSize fileButton(473, 33);
    // The nine file buttons run from y 24 down to 24 + 8 × 40 = 344.
    auto fileRow = [](int i) { return row(16, 24, 40, i); };
    PanelTable filePanel{PanelId::File,   "DateiMenuePanel",      QStringLiteral("Datei-Menü"),
                         QSize(554, 413), QRect(24, 8, 505, 393), {}};
    filePanel.buttons = {
        command("NeuErstellenButton", QStringLiteral("Neu erstellen (neuer Monat oder Jahr)"), fileRow(0), fileButton,
                B::StayOpen, C::NewMonth),
        opener("DateiOeffnenButton", QStringLiteral("Datei öffnen "), fileRow(1), fileButton, PanelId::Open),
        command("BrowserButton", QStringLiteral("Grafik im Browser anzeigen"), fileRow(2), fileButton, B::StayOpen,
                C::BrowserPage),
        command("GrafikJpgButton", QStringLiteral("Grafik speichern als  Bilddatei (.jpg)                   "),
                fileRow(3), fileButton, B::CloseAll, C::SaveChartJpg),
        command("GrafikTabelleJpgButton", QStringLiteral("Grafik plus Tabelle speichern als Bilddatei (.jpg)"),
                fileRow(4), fileButton, B::CloseAll, C::SaveChartTableJpg),
        command("GrafikPdfButton", QStringLiteral("Grafik speichern als PDF-Datei                           "),
                fileRow(5), fileButton, B::CloseAll, C::SaveChartPdf),
        command("TabellePdfButton", QStringLiteral("Tabelle speichern als  PDF-Datei                       "),
                fileRow(6), fileButton, B::CloseAll, C::SaveTablePdf),
        command("GrafikTabellePdfButton", QStringLiteral("Grafik und Tabelle speichern als PDF-Datei       "),
                fileRow(7), fileButton, B::CloseAll, C::SaveChartTablePdf),
        command("BeendenButton", QStringLiteral("Be&enden"), fileRow(8), fileButton, B::CloseAll, C::Quit),
    };

    const QSize wideButton(377, 33);
    // column(33, i) puts the three buttons of a panel at y 40, 96 and 152.
    auto column = [](int x, int i) { return row(x, 40, 56, i); };
    PanelTable openPanel{PanelId::Open,
                         "DateiOeffnenMenuePanel",
                         QStringLiteral("Datei-Öffnen-Menü"),
                         QSize(443, 221),
                         std::nullopt,
                         {}};
    openPanel.buttons = {
        command("OeffnenGrafikButton", QStringLiteral("Datei öffnen und als Grafik anzeigen"), column(33, 0),
                wideButton, B::CloseAll, C::OpenAsChart),
        command("OeffnenTabelleAnzeigenButton", QStringLiteral("Datei öffnen und Tabelle anzeigen   "), column(33, 1),
                wideButton, B::CloseAll, C::OpenShowTable),
        command("OeffnenTabelleBearbeitenButton", QStringLiteral("Datei öffnen und Tabelle bearbeiten "), column(33, 2),
                wideButton, B::CloseAll, C::OpenEditTable),
    };

    PanelTable tablePanel{PanelId::Table,  "TabelleMenuePanel", QStringLiteral("Tabelle-Menü"),
                          QSize(444, 218), std::nullopt,        {}};
    // Here "new month" asks first and closes every panel, while the same command on the file panel
    // leaves the panels open.
    tablePanel.buttons = {
        command("TabelleAnzeigenButton", QStringLiteral("Aktuelle Tabelle anzeigen"), column(33, 0), wideButton,
                B::CloseAll, C::ShowTable),
        command("TabelleBearbeitenButton", QStringLiteral("Aktuelle Tabelle bearbeiten"), column(33, 1), wideButton,
                B::CloseAll, C::EditTable),
        command("NeueTabelleButton", QStringLiteral("Neue Tabelle erstellen (neuer Monat)"), column(33, 2), wideButton,
                B::AskThenClose, C::NewMonth),
    };

    PanelTable optionsPanel{PanelId::Options, "OptionenMenuePanel", QStringLiteral("Optionen-Menü"),
                            QSize(439, 134),  std::nullopt,         {}};
    optionsPanel.buttons = {
        command("BenutzernameButton", QStringLiteral("Benutzername ändern"), {31, 50}, wideButton, B::CloseAll,
                C::UserName),
    };

    PanelTable helpPanel{PanelId::Help,   "HilfeMenuePanel", QStringLiteral("Hilfe-Menü"),
                         QSize(441, 192), std::nullopt,      {}};
    helpPanel.buttons = {
        command("HilfethemenButton", QStringLiteral("Hilfethemen"), {32, 48}, wideButton, B::CloseAll, C::HelpTopics),
        command("InfoButton", QStringLiteral("Info über.."), {32, 112}, wideButton, B::CloseAll, C::About),
    };

    // MenuPanelTable indexes this array by the id's numeric value, so the panels must stand in the
    // order of PanelId.
    return {mainPanel, filePanel, openPanel, tablePanel, optionsPanel, helpPanel};
}

} // namespace

const std::array<PanelTable, kPanelCount> &MenuPanelTables()
{
    // The local static is built once, on the first call, and lives to the end of the program, so
    // the references handed out stay valid.
    static const std::array<PanelTable, kPanelCount> tables = makeTables();
    return tables;
}

const PanelTable &MenuPanelTable(PanelId id)
{
    // at() throws std::out_of_range for an id beyond the array instead of reading past it.
    return MenuPanelTables().at(static_cast<std::size_t>(id));
}

const char *MenuEntryOf(PanelCommand command)
{
    // None, and any value not listed, yields a null pointer, which callers have to test for.
    switch (command) {
    case C::None: break;
    case C::NewMonth: return "neuerstellen1";
    case C::OpenAsChart: return "OeffnenUndalsGrafikAnzeigen";
    case C::OpenShowTable: return "OffnenUndTabelleAnzeigen";
    case C::OpenEditTable: return "OeffnenUndTabelleBearbeiten";
    case C::BrowserPage: return "DiagrammimBrowseranzeigen";
    case C::SaveChartJpg: return "GrafikSpeichernJpg";
    case C::SaveChartTableJpg: return "GrafikPlusTabelleSpeichernJpg";
    case C::SaveChartPdf: return "GrafikSpeichernPdf";
    case C::SaveTablePdf: return "TabelleSpeichernPdf";
    case C::SaveChartTablePdf: return "GrafikUndTabelleSpeichernPdf";
    case C::Quit: return "Beenden1";
    case C::Settings: return "Einstellungen1";
    case C::MeanValues: return "Mittelwerte1";
    case C::MeasuredValues: return "Messwerte1";
    case C::ShowTable: return "anzeigen1";
    case C::EditTable: return "aktuellebearbeiten1";
    case C::UserName: return "Benutzernamendern1";
    case C::HelpTopics: return "Hilfethemen1";
    case C::About: return "Infober1";
    }
    return nullptr;
}

MenuPanels::MenuPanels(QObject *parent) : QObject(parent) {}

// The ids come back in the order of kAllPanels, not the order in which the panels were opened.
std::vector<PanelId> MenuPanels::openPanels() const
{
    std::vector<PanelId> open;
    for (PanelId id : kAllPanels) {
        if (isOpen(id))
            open.push_back(id);
    }
    return open;
}

void MenuPanels::show(PanelId id)
{
    // The signal goes out on every call, even for a panel that is already open.
    m_open.at(index(id)) = true;
    // Shown again even when open, so it comes to the front.
    emit panelShown(id);
}

void MenuPanels::close(PanelId id)
{
    // A closed panel emits nothing, so closing all panels reports only those that were open.
    if (!isOpen(id))
        return;
    m_open.at(index(id)) = false;
    emit panelClosed(id);
}

void MenuPanels::closedByUser(PanelId id)
{
    // Going through close means a panel that is already marked closed sends no second panelClosed.
    close(id);
}

void MenuPanels::AlleMenuesSchliessen()
{
    for (PanelId id : kAllPanels)
        close(id);
}

// An open main panel gets panelClosed and then panelShown, so it comes back in front of nothing
// else.
void MenuPanels::MenueleisteGrossClick()
{
    AlleMenuesSchliessen();
    show(PanelId::Main);
}

// The order of steps is: close, then open, then emit the command, so a command's listener sees the
// panels already closed. Example: the third button of the table panel asks the question; on Yes,
// all panels close and NewMonth is emitted, while on No nothing changes. An index outside the
// panel's buttons is ignored.
void MenuPanels::press(PanelId panel, int button)
{
    const PanelTable &table = MenuPanelTable(panel);
    if (button < 0 || button >= static_cast<int>(table.buttons.size()))
        return;
    const PanelButton &b = table.buttons.at(static_cast<std::size_t>(button));
    switch (b.before) {
    case PanelsBefore::StayOpen: break;
    case PanelsBefore::CloseOwn: close(panel); break;
    case PanelsBefore::CloseAll: AlleMenuesSchliessen(); break;
    case PanelsBefore::AskThenClose:
        if (MessageDlg(kNewTableQuestion, MsgType::Confirmation, MsgButtons::YesNo) != MsgResult::Yes)
            return;
        AlleMenuesSchliessen();
        break;
    }
    if (b.opens)
        show(*b.opens);
    if (b.command != PanelCommand::None)
        emit commandRequested(b.command);
}

// Names are compared against the button names converted from Latin-1. The first match is pressed.
// When no button matches, nothing happens and false is returned.
bool MenuPanels::press(PanelId panel, const QString &buttonName)
{
    const PanelTable &table = MenuPanelTable(panel);
    for (std::size_t i = 0; i < table.buttons.size(); ++i) {
        if (QString::fromLatin1(table.buttons.at(i).name) == buttonName) {
            press(panel, static_cast<int>(i));
            return true;
        }
    }
    return false;
}

} // namespace kordavo
