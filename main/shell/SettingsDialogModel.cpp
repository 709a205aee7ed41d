/*
 * Implements the settings dialog's model. Each handler updates its cached control state and writes
 * the matching entry to Settings; colour and line width changes also go into the shared AppState.
 * The handlers then emit signals that ask the view and the main window to show or apply the
 * change. The colour row table maps each row to its button, label, stored key and whether it
 * redraws, and colourIn maps a row to its field in ProgramSettings. takeStoredSettings compares
 * stored values with the cached ones and replays a handler only where they differ.
 */
#include "shell/SettingsDialogModel.h"

#include "common/Convert.h"
#include "common/Dialogs.h"
#include "common/Settings.h"

#include <algorithm>

namespace kordavo {
namespace {

// Stores a switch as the text "1" for on and "0" for off.
void storeSwitch(Settings &settings, IntegerSetting key, bool on)
{
    settings.set(key, on ? QStringLiteral("1") : QStringLiteral("0"));
}

// Returns a reference into the given settings, so callers can both read and assign the row's
// colour. DataValues, and any value outside the enum, falls through the switch to
// valuesAboveColor.
BgrColor &colourIn(ProgramSettings &settings, ColourRow row)
{
    switch (row) {
    case ColourRow::Systolic: return settings.colors.systolic;
    case ColourRow::Diastolic: return settings.colors.diastolic;
    case ColourRow::Pulse: return settings.colors.pulse;
    case ColourRow::PulsePressure: return settings.colors.pulsePressure;
    case ColourRow::Weight: return settings.colors.weight;
    case ColourRow::DataValues: break;
    }
    return settings.valuesAboveColor;
}

} // namespace

// The static table is built once, on the first call. Its order is the dialog's top-to-bottom
// order, which is why PulsePressure (Button5, Label5) comes before Weight (Button4, Label4); only
// DataValues has redraws false.
const std::array<ColourRowInfo, 6> &ColourRows()
{
    static const std::array<ColourRowInfo, 6> rows = {{
        {ColourRow::Systolic, "Button1", "Label1", "Farbe der Messkurve - systolisch", setting::SystolischKurvenFarbe,
         true},
        {ColourRow::Diastolic, "Button2", "Label2", "Farbe der Messkurve - diastolisch",
         setting::DiastolischKurvenFarbe, true},
        {ColourRow::Pulse, "Button3", "Label3", "Farbe der Messkurve - Puls", setting::PulsKurvenFarbe, true},
        {ColourRow::PulsePressure, "Button5", "Label5", "Farbe des Mittelwertes - Pulsdruck", setting::PulsdruckFarbe,
         true},
        {ColourRow::Weight, "Button4", "Label4", "Farbe der Messkurve - Gewicht", setting::GewichtsKurvenFarbe, true},
        {ColourRow::DataValues, "Button6", "Label8", "Farbe der Datenwerte", setting::DatenwerteOberhalbFarbe, false},
    }};
    return rows;
}

// Linear search over the six rows; a row value not in the table falls back to the first row
// (Systolic) instead of failing.
const ColourRowInfo &ColourRowOf(ColourRow row)
{
    for (const ColourRowInfo &info : ColourRows()) {
        if (info.row == row)
            return info;
    }
    return ColourRows().front();
}

// Unreadable text gives the default 2; a readable number is clamped, so "0" shows as 1 and "12"
// shows as 7.
int LineWidthShown(const QString &stored)
{
    int v = 0;
    if (!TryStrToInt(stored, v))
        return 2;
    return std::clamp(v, kMinLineWidth, kMaxLineWidth);
}

// Delegates to the second constructor with the result of PruefeWelcheBrowserInstalliert, run on
// the same settings.
SettingsDialogModel::SettingsDialogModel(AppState &state, Settings &settings, QObject *parent)
    : SettingsDialogModel(state, settings, PruefeWelcheBrowserInstalliert(settings), parent)
{
}

SettingsDialogModel::SettingsDialogModel(AppState &state, Settings &settings, const BrowserSymbols &detected,
                                         QObject *parent)
    : QObject(parent),
      m_state(state),
      m_settings(settings),
      m_symbols(detected)
{
}

// colourIn needs a non-const reference, so the colour is picked out of a local copy of the program
// settings.
BgrColor SettingsDialogModel::colour(ColourRow row) const
{
    ProgramSettings settings = m_state.settings();
    return colourIn(settings, row);
}

// m_dialogColour keeps the last chosen colour across all rows, so the dialog opens with it rather
// than with the row's own colour. The setting is written from colour(row) after the optional
// change. A cancel therefore rewrites the unchanged value and still emits colourChanged, and for
// curve rows also redrawRequested.
void SettingsDialogModel::ButtonClick(ColourRow row)
{
    if (const std::optional<BgrColor> chosen = dialogs().chooseColor(m_dialogColour)) {
        m_dialogColour = *chosen;
        m_state.changeSettings([&](ProgramSettings &s) { colourIn(s, row) = *chosen; });
    }
    // A cancelled dialog stores the old colour again.
    const ColourRowInfo &info = ColourRowOf(row);
    m_settings.set(info.setting, QString::number(colour(row)));
    emit colourChanged(row);
    if (info.redraws)
        emit redrawRequested();
}

// The value is clamped first, so a spin value of 9 is stored as "7". The pen width goes into
// AppState, and the Settings entry is then copied from it, so both hold the same text.
void SettingsDialogModel::SpinEdit1Change(int value)
{
    m_lineWidth = std::clamp(value, kMinLineWidth, kMaxLineWidth);
    m_state.changeSettings([this](ProgramSettings &s) { s.penWidth = QString::number(m_lineWidth); });
    m_settings.set(setting::StiftBreite, m_state.settings().penWidth);
    emit changed();
    // The templates are reloaded before the redraw so that the new width is drawn on fresh blank
    // pictures.
    emit templatesReloadRequested();
    emit redrawRequested();
}

void SettingsDialogModel::GewichtCheckBoxClick(bool checked)
{
    // The cached switch is what showModel puts back into the check box.
    m_weightChart = checked;
    storeSwitch(m_settings, setting::FarbkurveGewichtAnzeigen, checked);
    emit changed();
    emit weightChartSwitched(checked);
}

void SettingsDialogModel::BemerkungenCheckBoxClick(bool checked)
{
    m_remarks = checked;
    storeSwitch(m_settings, setting::BemerkungenAnzeigen, checked);
    emit changed();
    emit remarksSwitched(checked);
}

// Unlike the two main-window switches, this one and the next emit only changed, and nothing is
// redrawn.
void SettingsDialogModel::LinieUnterbrechenCheckBoxClick(bool checked)
{
    m_lineBreak = checked;
    storeSwitch(m_settings, setting::LinieBeiNullUnterbrechen, checked);
    emit changed();
}

void SettingsDialogModel::WerteOberhalbKurveAnzeigenCheckBoxClick(bool checked)
{
    m_valuesAbove = checked;
    storeSwitch(m_settings, setting::WerteOberhalbKurveAnzeigen, checked);
    emit changed();
}

// BrowserSymbolClick decides and stores the choice; on false no signal is emitted, so the dialog
// keeps showing the previous choice.
bool SettingsDialogModel::symbolClick(BrowserSymbol symbol)
{
    if (!BrowserSymbolClick(m_settings, m_symbols, symbol))
        return false;
    emit changed();
    emit browserChosen(symbol);
    return true;
}

void SettingsDialogModel::takeStoredSettings()
{
    // Each handler runs only when the stored value differs from the cached one, so an unchanged
    // setting stores nothing and asks for no effect.
    if (const bool on = m_settings.isOn(setting::WerteOberhalbKurveAnzeigen); on != m_valuesAbove)
        WerteOberhalbKurveAnzeigenCheckBoxClick(on);
    if (const bool on = m_settings.isOn(setting::LinieBeiNullUnterbrechen); on != m_lineBreak)
        LinieUnterbrechenCheckBoxClick(on);
    // The data values colour bypasses ButtonClick: unreadable text gives 0, and only a differing
    // value updates AppState and the label; nothing is stored or redrawn.
    const QString above = m_settings.text(setting::DatenwerteOberhalbFarbe);
    BgrColor aboveColour = 0;
    if (int v = 0; TryStrToInt(above, v))
        aboveColour = static_cast<BgrColor>(v);
    if (aboveColour != m_state.settings().valuesAboveColor) {
        m_state.changeSettings([aboveColour](ProgramSettings &s) { s.valuesAboveColor = aboveColour; });
        emit colourChanged(ColourRow::DataValues);
    }
    // A width the month was just drawn with needs no second drawing (which
    // would also write the month's table again); any other is a change.
    if (const int width = LineWidthShown(m_settings.text(setting::StiftBreite)); width != m_lineWidth) {
        // Example: stored "5", cached 2 and AppState penWidth "5" means only the cache becomes 5.
        // If penWidth were "3", SpinEdit1Change(5) would store, reload and redraw.
        if (QString::number(width) == m_state.settings().penWidth) {
            m_lineWidth = width;
        } else {
            SpinEdit1Change(width);
        }
    }
    if (const bool on = m_settings.isOn(setting::FarbkurveGewichtAnzeigen); on != m_weightChart)
        GewichtCheckBoxClick(on);
    if (const bool on = m_settings.isOn(setting::BemerkungenAnzeigen); on != m_remarks)
        BemerkungenCheckBoxClick(on);
    // A final changed refreshes the dialog even when nothing differed.
    emit changed();
}

} // namespace kordavo
