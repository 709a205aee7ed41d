/*
 * Model behind the touch keypad: for one target field at a time it keeps the text being typed, its
 * integer or weight value and the prompt. openFor selects the target by setting its one flag and
 * reads the field's text; Edit1Change and the spin-button handlers update the text through
 * takeText; Button1Click checks and clamps the text, returns what goes back to the fields and
 * closes. Every state change emits changed. The free functions give each target's prompt, range,
 * text limit and spin bounds, filter keys, and place the keypad beside the entry dialog.
 */
#include "entry/TouchKeypad.h"

#include "common/Convert.h"
#include "entry/FieldRules.h"

#include <algorithm>

namespace kordavo {

QString KeypadPrompt(KeypadTarget t)
{
    switch (t) {
    case KeypadTarget::Day: return QStringLiteral("Geben Sie den Tag ein:");
    case KeypadTarget::Month: return QStringLiteral("Geben Sie den Monat ein:");
    case KeypadTarget::Year: return QStringLiteral("Geben Sie das Jahr ein:");
    case KeypadTarget::Systolic: return QStringLiteral("Geben sie den systolischen Kordavomeßwert ein:");
    case KeypadTarget::Diastolic: return QStringLiteral("Geben sie den diastolischen Kordavomeßwert ein:");
    case KeypadTarget::Pulse: return QStringLiteral("Geben Sie den Pulsschlag pro Minute ein:");
    case KeypadTarget::Weight: return QStringLiteral("Geben Sie das Gewicht ein:");
    }
    return {};
}

FieldRange KeypadFieldRange(KeypadTarget t)
{
    switch (t) {
    // These ranges are used for the fallback value in openFor and for clamping in Button1Click.
    case KeypadTarget::Day: return {1, 31};
    case KeypadTarget::Month: return {1, 12};
    case KeypadTarget::Year: return {1900, 9999};
    case KeypadTarget::Systolic:
    case KeypadTarget::Diastolic:
    case KeypadTarget::Pulse: return {0, 280};
    // Weight gets {0, 0}, but weight text is never clamped or used as an integer.
    case KeypadTarget::Weight: break;
    }
    return {0, 0};
}

int KeypadTextLimit(KeypadTarget t)
{
    // Weight allows five characters, for example "102,5"; every other target allows four.
    return t == KeypadTarget::Weight ? 5 : 4;
}

int KeypadDownWhile(KeypadTarget t)
{
    // Stepping down is refused once the value is below this, so a day goes from 2 to 1 but not
    // from 1 to 0, and a year stops at 1993.
    return t == KeypadTarget::Year ? 1994 : 2;
}

std::optional<int> KeypadUpWhile(KeypadTarget t)
{
    switch (t) {
    case KeypadTarget::Day: return 30;
    case KeypadTarget::Month: return 11;
    case KeypadTarget::Year: return std::nullopt;
    case KeypadTarget::Systolic:
    case KeypadTarget::Diastolic:
    case KeypadTarget::Pulse:
    case KeypadTarget::Weight: break;
    }
    // Stepping up is refused once the value is above this, so a day can reach 31 and a month 12; a
    // year has no upper step limit.
    return 500;
}

bool KeypadKeyDownPasses(int virtualKey)
{
    // Any virtual-key code below 10 passes, along with the left and right keys.
    return virtualKey < 10 || virtualKey == kVkLeft || virtualKey == kVkRight;
}

bool KeypadCharacterPasses(QChar c)
{
    // The comma is the decimal separator for weight.
    return (c >= u'0' && c <= u'9') || c == u',' || c == QChar(kVkBack);
}

TouchKeypadModel::TouchKeypadModel(QObject *parent) : QObject(parent) {}

std::optional<KeypadTarget> TouchKeypadModel::target() const
{
    // The first set flag names the target; flag index and enum value are the same, as openFor sets
    // the flag at index(t).
    for (std::size_t i = 0; i < m_flags.size(); ++i) {
        if (m_flags.at(i))
            return static_cast<KeypadTarget>(i);
    }
    return std::nullopt;
}

void TouchKeypadModel::setWeightValue(Real v)
{
    // Emits only on a real change, so setting the same weight again does nothing.
    if (m_weightValue == v)
        return;
    m_weightValue = v;
    emit weightValueChanged(v);
}

QString TouchKeypadModel::valueText(int value) const
{
    const bool twoDigits = targetSet(KeypadTarget::Day) || targetSet(KeypadTarget::Month);
    const QString text = QString::number(value);
    // Day and month show two digits: 5 becomes "05"; other targets show the plain number.
    return twoDigits && text.size() == 1 ? u'0' + text : text;
}

TouchKeypadModel::OpenResult TouchKeypadModel::openFor(KeypadTarget t, const QString &fieldText)
{
    OpenResult result;
    // A keypad already open first hands back its field; if that text cannot be read, the keypad
    // stays on its old target and the failure is returned.
    if (m_open) {
        HandBackResult pending = Button1Click();
        if (pending.failure) {
            result.failure = pending.failure;
            return result;
        }
        result.handedBack = std::move(pending.handedBack);
    }
    m_flags.fill(false);
    m_flags.at(index(t)) = true;
    const bool weight = t == KeypadTarget::Weight;
    m_weightControls = weight;
    m_promptTop = weight ? kKeypadPromptTopWeight : kKeypadPromptTopOther;
    if (weight) {
        // The field's text is taken as it stands; a text the keypad cannot
        // read shows its message when it is changed or handed back.
        takeText(fieldText);
    } else {
        int v = 0;
        // Unreadable field text starts at the target's minimum, for example 1 for a day or 1900
        // for a year.
        if (!TryStrToInt(fieldText, v))
            v = KeypadFieldRange(t).min;
        m_value = v;
        m_text = valueText(v);
    }
    m_prompt = KeypadPrompt(t);
    m_open = true;
    emit changed();
    return result;
}

std::optional<QString> TouchKeypadModel::takeText(const QString &text)
{
    const std::optional<KeypadTarget> t = target();
    // With no target the day limit of four characters applies.
    const int limit = KeypadTextLimit(t.value_or(KeypadTarget::Day));
    QString settled = text;
    // Empty or over-long text becomes "0": "12345" for a day is five characters and so is
    // replaced.
    if (settled.isEmpty() || settled.size() > limit)
        settled = QStringLiteral("0");
    // The settled text is kept even when it cannot be converted; only the value stays as it was.
    m_text = settled;
    if (t == KeypadTarget::Weight) {
        Real w = 0;
        if (!TryStrToFloat(settled, w))
            return ConversionError(settled, ConversionError::Kind::Float).message();
        setWeightValue(w);
    } else {
        int v = 0;
        if (!TryStrToInt(settled, v))
            return ConversionError(settled, ConversionError::Kind::Integer).message();
        m_value = v;
    }
    return std::nullopt;
}

TouchKeypadModel::ChangeResult TouchKeypadModel::Edit1Change(const QString &text)
{
    ChangeResult result;
    result.failure = takeText(text);
    result.text = m_text;
    emit changed();
    return result;
}

bool TouchKeypadModel::step(bool up)
{
    const std::optional<KeypadTarget> t = target();
    if (!t)
        return false;
    if (*t == KeypadTarget::Weight) {
        // WeightStep decides the next weight from m_stepIndex; nullopt means no step and nothing
        // changes.
        const std::optional<Real> next = WeightStep(m_weightValue, m_stepIndex, up);
        if (!next)
            return false;
        setWeightValue(*next);
        takeText(FloatToStr(*next));
    } else {
        const std::optional<int> upWhile = KeypadUpWhile(*t);
        // Example for a month: at 12 an up step is refused, at 11 it gives "12"; at 1 a down step
        // is refused.
        if (up ? upWhile && m_value > *upWhile : m_value < KeypadDownWhile(*t))
            return false;
        takeText(valueText(up ? m_value + 1 : m_value - 1));
    }
    emit changed();
    return true;
}

bool TouchKeypadModel::SpinButton1UpClick()
{
    return step(true);
}

bool TouchKeypadModel::SpinButton1DownClick()
{
    return step(false);
}

TouchKeypadModel::HandBackResult TouchKeypadModel::Button1Click()
{
    HandBackResult result;
    // Every text is checked before anything goes back, so a failure leaves
    // every field and flag as it was.
    for (KeypadTarget t : kKeypadHandBackOrder) {
        // Only targets whose flag is set are handed back, in the order of kKeypadHandBackOrder.
        if (!targetSet(t))
            continue;
        if (t == KeypadTarget::Weight) {
            Real w = 0;
            if (!TryStrToFloat(m_text, w)) {
                result.failure = ConversionError(m_text, ConversionError::Kind::Float).message();
                return result;
            }
            // Weight goes back as typed, not reformatted and not clamped.
            result.handedBack.push_back({t, m_text});
        } else {
            int v = 0;
            if (!TryStrToInt(m_text, v)) {
                result.failure = ConversionError(m_text, ConversionError::Kind::Integer).message();
                return result;
            }
            const FieldRange r = KeypadFieldRange(t);
            // Values are clamped to the target's range: a day of 45 goes back as "31", a year of
            // 1850 as "1900".
            result.handedBack.push_back({t, QString::number(std::clamp(v, r.min, r.max))});
        }
    }
    m_flags.fill(false);
    m_open = false;
    emit changed();
    return result;
}

void TouchKeypadModel::closedWithoutHandBack()
{
    m_flags.fill(false);
    m_open = false;
    emit changed();
}

QPoint KeypadPosition(const KeypadPlacement &p)
{
    // Maximised, the keypad covers the list group's top-left corner; otherwise its right edge
    // lines up with the group's, e.g. entry x 100, group left 10, width 300, keypad width 200
    // gives x 210, and it keeps its own y.
    if (p.entryMaximised)
        return p.entryTopLeft + p.listGroup.topLeft();
    return {p.entryTopLeft.x() + p.listGroup.left() + p.listGroup.width() - p.keypadWidth, p.keypadTopLeft.y()};
}

} // namespace kordavo
