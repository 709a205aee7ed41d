#pragma once
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace kordavo {

// The six big-button panels offer the main menu's commands a second time
// with large buttons (for touch screens and large type). The tables below
// are what each panel shows and what each button does; MenuPanels keeps
// which panels are open and runs the buttons.

enum class PanelId { Main, File, Open, Table, Options, Help };
inline constexpr std::size_t kPanelCount = 6;
inline constexpr std::array<PanelId, kPanelCount> kAllPanels = {PanelId::Main,  PanelId::File,    PanelId::Open,
                                                                PanelId::Table, PanelId::Options, PanelId::Help};

// The commands a panel button runs; each is a command of the main menu.
enum class PanelCommand {
    None,
    NewMonth,          // "Neu erstellen (neuer Monat oder Jahr)"
    OpenAsChart,       // "Öffnen" > "und als Grafik anzeigen"
    OpenShowTable,     // "Öffnen" > "und Tabelle anzeigen"
    OpenEditTable,     // "Öffnen" > "und Tabelle bearbeiten"
    BrowserPage,       // "Grafik im Browser anzeigen"
    SaveChartJpg,      // "Grafik speichern als  Bilddatei (.jpg)"
    SaveChartTableJpg, // "Grafik plus Tabelle speichern als Bilddatei (.jpg)"
    SaveChartPdf,      // "&Grafik speichern als PDF-Datei"
    SaveTablePdf,      // "&Tabelle speichern als  PDF-Datei"
    SaveChartTablePdf, // "Grafik &und Tabelle speichern als PDF-Datei"
    Quit,              // "Be&enden"
    Settings,          // "Einstellungen"
    MeanValues,        // "Mittelwerte"
    MeasuredValues,    // "Messwerte"
    ShowTable,         // "&Tabelle" > "&aktuelle anzeigen"
    EditTable,         // "&Tabelle" > "aktuelle &bearbeiten"
    UserName,          // "&Optionen" > "&Benutzername ändern"
    HelpTopics,        // "&Hilfe" > "&Hilfethemen"
    About,             // "&Hilfe" > "&Info über..."
};

// The object name of the main menu entry that runs a command (nullptr for
// None): a panel button triggers that entry, so it does exactly what the
// menu does, and nothing while the entry is disabled.
const char *MenuEntryOf(PanelCommand command);

// What happens to the open panels when a button is pressed, before its
// command runs.
enum class PanelsBefore {
    StayOpen,     // the panels stay open
    CloseOwn,     // the button's own panel closes
    CloseAll,     // every panel closes
    AskThenClose, // a question first; on Yes every panel closes
};

struct PanelButton {
    const char *name; // the button's object name
    QString caption;  // exact, trailing blanks included
    QPoint position;  // in its parent (the panel, or its group box)
    QSize size;
    PanelsBefore before;
    PanelCommand command = PanelCommand::None;
    std::optional<PanelId> opens; // the panel it shows (no command then)
};

struct PanelTable {
    PanelId id;
    const char *name; // the panel window's object name
    QString caption;
    QSize client;
    std::optional<QRect> group; // the group box holding the buttons
    std::vector<PanelButton> buttons;
};

// The buttons' type: MS Sans Serif (or its look-alike), bold, characters 19
// pixels high.
inline constexpr int kPanelFontPixels = 19;
inline const QString kPanelFontFamily = QStringLiteral("MS Sans Serif");

const std::array<PanelTable, kPanelCount> &MenuPanelTables();
const PanelTable &MenuPanelTable(PanelId id);

// The question of "Neue Tabelle erstellen (neuer Monat)".
inline const QString kNewTableQuestion = QStringLiteral("Sie möchten einen neue Tabelle erstellen?");

class MenuPanels : public QObject
{
    Q_OBJECT
public:
    explicit MenuPanels(QObject *parent = nullptr);

    bool isOpen(PanelId id) const { return m_open.at(index(id)); }
    std::vector<PanelId> openPanels() const;

    void show(PanelId id);
    // The user closed a panel with its close box.
    void closedByUser(PanelId id);
    // Closes all six panels: when the application loses the focus, from the
    // popup menu and before most panel commands.
    void AlleMenuesSchliessen();
    // The popup menu's "Menüleiste GROß anzeigen": every panel closes, then
    // the main panel shows.
    void MenueleisteGrossClick();

    // A button pressed: the open panels change as its table says, then its
    // command runs (through commandRequested) or its panel shows. The new
    // table question goes through the Dialogs seam; No changes nothing.
    void press(PanelId panel, int button);
    // The same by the button's object name; false when there is none.
    bool press(PanelId panel, const QString &buttonName);

signals:
    void panelShown(PanelId id);
    void panelClosed(PanelId id);
    void commandRequested(PanelCommand command);

private:
    static std::size_t index(PanelId id) { return static_cast<std::size_t>(id); }
    void close(PanelId id);

    std::array<bool, kPanelCount> m_open{};
};

} // namespace kordavo
