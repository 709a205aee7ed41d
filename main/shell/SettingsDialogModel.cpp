#include "SettingsDialogModel.h"

#include "Convert.h"
#include "Dialogs.h"
#include "SettingsStore.h"

#include <algorithm>

namespace kordavo {
namespace {

bool storedOn(const char *name)
{
    return SettingsStore::Lies_Integer_aus_Registry(QString::fromLatin1(name))
        .startsWith(u'1');
}

void storeSwitch(const char *name, bool on)
{
    SettingsStore::Schreib_Integer_in_Registry(QString::fromLatin1(name),
                                               on ? QStringLiteral("1") : QStringLiteral("0"));
}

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

const std::array<ColourRowInfo, 6> &ColourRows()
{
    static const std::array<ColourRowInfo, 6> rows = {{
        {ColourRow::Systolic, "Button1", "Label1", "Farbe der Messkurve - systolisch",
         "SystolischKurvenFarbe", true},
        {ColourRow::Diastolic, "Button2", "Label2", "Farbe der Messkurve - diastolisch",
         "DiastolischKurvenFarbe", true},
        {ColourRow::Pulse, "Button3", "Label3", "Farbe der Messkurve - Puls", "PulsKurvenFarbe",
         true},
        {ColourRow::PulsePressure, "Button5", "Label5", "Farbe des Mittelwertes - Pulsdruck",
         "PulsdruckFarbe", true},
        {ColourRow::Weight, "Button4", "Label4", "Farbe der Messkurve - Gewicht",
         "GewichtsKurvenFarbe", true},
        {ColourRow::DataValues, "Button6", "Label8", "Farbe der Datenwerte",
         "DatenwerteOberhalbFarbe", false},
    }};
    return rows;
}

const ColourRowInfo &ColourRowOf(ColourRow row)
{
    for (const ColourRowInfo &info : ColourRows()) {
        if (info.row == row)
            return info;
    }
    return ColourRows().front();
}

int LineWidthShown(const QString &stored)
{
    int v = 0;
    if (!TryStrToInt(stored, v))
        return 2;
    return std::clamp(v, kMinLineWidth, kMaxLineWidth);
}

int MainFormHeight(bool weightChart, bool remarks, int weightChartHeight, int remarksHeight)
{
    if (weightChart && remarks)
        return kMainFormFullHeight;
    if (remarks)
        return kMainFormFullHeight - weightChartHeight - 20;
    if (weightChart)
        return kMainFormFullHeight - remarksHeight - 20;
    return kMainFormSmallestHeight;
}

SettingsDialogModel::SettingsDialogModel(AppState &state, QObject *parent)
    : SettingsDialogModel(state, PruefeWelcheBrowserInstalliert(), parent)
{
}

SettingsDialogModel::SettingsDialogModel(AppState &state, const BrowserSymbols &detected,
                                         QObject *parent)
    : QObject(parent), m_state(state), m_symbols(detected)
{
}

BgrColor SettingsDialogModel::colour(ColourRow row) const
{
    ProgramSettings settings = m_state.settings();
    return colourIn(settings, row);
}

void SettingsDialogModel::ButtonClick(ColourRow row)
{
    if (const std::optional<BgrColor> chosen = dialogs().chooseColor(m_dialogColour)) {
        m_dialogColour = *chosen;
        m_state.changeSettings([&](ProgramSettings &s) { colourIn(s, row) = *chosen; });
    }
    // A cancelled dialog stores the old colour again.
    const ColourRowInfo &info = ColourRowOf(row);
    SettingsStore::Schreib_String_in_Registry(QString::fromLatin1(info.setting),
                                              QString::number(colour(row)));
    emit colourChanged(row);
    if (info.redraws)
        emit redrawRequested();
}

void SettingsDialogModel::SpinEdit1Change(int value)
{
    m_lineWidth = std::clamp(value, kMinLineWidth, kMaxLineWidth);
    m_state.changeSettings([this](ProgramSettings &s) { s.penWidth = QString::number(m_lineWidth); });
    SettingsStore::Schreib_Integer_in_Registry(QStringLiteral("StiftBreite"),
                                               m_state.settings().penWidth);
    emit changed();
    emit templatesReloadRequested();
    emit redrawRequested();
}

void SettingsDialogModel::GewichtCheckBoxClick(bool checked)
{
    m_weightChart = checked;
    storeSwitch("FarbkurveGewichtAnzeigen", checked);
    emit changed();
    emit weightChartSwitched(checked);
}

void SettingsDialogModel::BemerkungenCheckBoxClick(bool checked)
{
    m_remarks = checked;
    storeSwitch("BemerkungenAnzeigen", checked);
    emit changed();
    emit remarksSwitched(checked);
}

void SettingsDialogModel::LinieUnterbrechenCheckBoxClick(bool checked)
{
    m_lineBreak = checked;
    m_state.changeSettings([checked](ProgramSettings &s) { s.lineBreakAtZero = checked; });
    storeSwitch("LinieBeiNullUnterbrechen", checked);
    emit changed();
}

void SettingsDialogModel::WerteOberhalbKurveAnzeigenCheckBoxClick(bool checked)
{
    m_valuesAbove = checked;
    storeSwitch("WerteOberhalbKurveAnzeigen", checked);
    emit changed();
}

bool SettingsDialogModel::symbolClick(BrowserSymbol symbol)
{
    if (!BrowserSymbolClick(m_symbols, symbol))
        return false;
    emit changed();
    emit browserChosen(symbol);
    return true;
}

void SettingsDialogModel::takeStoredSettings()
{
    if (const bool on = storedOn("WerteOberhalbKurveAnzeigen"); on != m_valuesAbove)
        WerteOberhalbKurveAnzeigenCheckBoxClick(on);
    if (const bool on = storedOn("LinieBeiNullUnterbrechen"); on != m_lineBreak)
        LinieUnterbrechenCheckBoxClick(on);
    const QString above =
        SettingsStore::Lies_String_aus_Registry(QStringLiteral("DatenwerteOberhalbFarbe"));
    BgrColor aboveColour = 0;
    if (int v = 0; TryStrToInt(above, v))
        aboveColour = static_cast<BgrColor>(v);
    if (aboveColour != m_state.settings().valuesAboveColor) {
        m_state.changeSettings([aboveColour](ProgramSettings &s) { s.valuesAboveColor = aboveColour; });
        emit colourChanged(ColourRow::DataValues);
    }
    // A width the month was just drawn with needs no second drawing (which
    // would also write the month's table again); any other is a change.
    if (const int width = LineWidthShown(
            SettingsStore::Lies_Integer_aus_Registry(QStringLiteral("StiftBreite")));
        width != m_lineWidth) {
        if (QString::number(width) == m_state.settings().penWidth) {
            m_lineWidth = width;
        } else {
            SpinEdit1Change(width);
        }
    }
    if (const bool on = storedOn("FarbkurveGewichtAnzeigen"); on != m_weightChart)
        GewichtCheckBoxClick(on);
    if (const bool on = storedOn("BemerkungenAnzeigen"); on != m_remarks)
        BemerkungenCheckBoxClick(on);
    emit changed();
}

} // namespace kordavo
