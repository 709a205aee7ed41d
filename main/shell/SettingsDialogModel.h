#pragma once
#include "app/AppState.h"
#include "browser/BrowserChoice.h"
#include "common/Numbers.h"
#include "common/Settings.h"

#include <QObject>
#include <QString>
#include <array>

namespace kordavo {

// The settings dialog without its widgets. Every change is stored at once
// and asks for its effect at once through a signal; closing the dialog
// stores and takes back nothing.

// The colour rows, top to bottom as the dialog shows them.
enum class ColourRow { Systolic, Diastolic, Pulse, PulsePressure, Weight, DataValues };

struct ColourRowInfo {
    ColourRow row;
    const char *button;    // the "Ändern" button's name
    const char *label;     // the row label's name
    const char *caption;   // the label's text
    StringSetting setting; // where the colour is stored (decimal BGR text)
    bool redraws;          // the month is drawn again after a change
};
// The six rows: Button1 to Button5 for the curves, Button6 for the values
// written on the browser page (which redraws nothing).
const std::array<ColourRowInfo, 6> &ColourRows();
const ColourRowInfo &ColourRowOf(ColourRow row);

// The line width the spin field shows for a stored text: within 1 to 7, 2
// while nothing readable is stored.
inline constexpr int kMinLineWidth = 1;
inline constexpr int kMaxLineWidth = 7;
int LineWidthShown(const QString &stored);

class SettingsDialogModel : public QObject
{
    Q_OBJECT
public:
    // Runs the browser detection, as the dialog does when it is created.
    SettingsDialogModel(AppState &state, Settings &settings, QObject *parent = nullptr);
    // With a detection made elsewhere (tests, another platform).
    SettingsDialogModel(AppState &state, Settings &settings, const BrowserSymbols &detected, QObject *parent = nullptr);

    // --- Colours ---
    BgrColor colour(ColourRow row) const;
    // The colour the colour dialog opens with: the one last chosen in it.
    BgrColor colourDialogColour() const { return m_dialogColour; }
    // "Ändern": the colour dialog (through the Dialogs seam) opens with the
    // colour last chosen in it; a chosen colour becomes the row's colour.
    // Chosen or not, the row's colour is stored and the label takes it; the
    // curve rows have the month drawn again.
    void ButtonClick(ColourRow row);

    // --- Line width (the spin field) ---
    int lineWidth() const { return m_lineWidth; }
    // A change of the spin field: the value is stored as "StiftBreite", the
    // chart templates are loaded again and the month is drawn again.
    void SpinEdit1Change(int value);

    // --- What the main window shows ---
    bool weightChartShown() const { return m_weightChart; }
    bool remarksShown() const { return m_remarks; }
    void GewichtCheckBoxClick(bool checked);
    void BemerkungenCheckBoxClick(bool checked);

    // --- The browser page's options ---
    bool lineBreakAtZero() const { return m_lineBreak; }
    bool valuesAboveCurves() const { return m_valuesAbove; }
    void LinieUnterbrechenCheckBoxClick(bool checked);
    void WerteOberhalbKurveAnzeigenCheckBoxClick(bool checked);

    // --- The browser choice ---
    const BrowserSymbols &browserSymbols() const { return m_symbols; }
    // A click on a symbol; false when its browser was not found (nothing is
    // stored then).
    bool symbolClick(BrowserSymbol symbol);

    // When the main window draws its first month: the controls take the
    // stored settings, and each one that changes has the effect of the
    // user's change.
    void takeStoredSettings();

signals:
    // A control's state changed (the dialog shows the model again).
    void changed();
    // A row label's colour changed.
    void colourChanged(ColourRow row);
    // Draw the month again (the entry dialog's save and draw).
    void redrawRequested();
    // Load the three blank pictures of the main window from their
    // templates again (before a redraw with a new line width).
    void templatesReloadRequested();
    // The weight chart was switched: the main window places it and runs
    // "Messwerte", then sets its height.
    void weightChartSwitched(bool shown);
    // The remarks were switched: the main window places them, then sets
    // its height.
    void remarksSwitched(bool shown);
    void browserChosen(BrowserSymbol symbol);

private:
    AppState &m_state;
    Settings &m_settings;
    BgrColor m_dialogColour = 0;
    int m_lineWidth = 2;
    bool m_weightChart = false;
    bool m_remarks = false;
    bool m_lineBreak = false;
    bool m_valuesAbove = false;
    BrowserSymbols m_symbols;
};

} // namespace kordavo
