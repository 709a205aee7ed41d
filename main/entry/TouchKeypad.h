#pragma once
#include "common/Numbers.h"

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace kordavo {

// The touch keypad edits one field of the entry dialog at a time in one big
// number field with a large up/down pair, and hands the value back to that
// field. Everything here is the keypad without its widgets: targets and
// prompts, the steps with their bounds, the key filters, what a typed text
// becomes, what goes back to which field, and where the keypad stands.

enum class KeypadTarget { Day, Month, Year, Systolic, Diastolic, Pulse, Weight };
inline constexpr std::size_t kKeypadTargetCount = 7;
// The order in which "OK" hands values back.
inline constexpr std::array<KeypadTarget, kKeypadTargetCount> kKeypadHandBackOrder = {
    KeypadTarget::Day,       KeypadTarget::Month,    KeypadTarget::Year,  KeypadTarget::Pulse,
    KeypadTarget::Diastolic, KeypadTarget::Systolic, KeypadTarget::Weight};

// The label at the top: "Geben Sie den Tag ein:" ...
QString KeypadPrompt(KeypadTarget t);
// The prompt before the keypad was first opened.
inline const QString kKeypadFirstPrompt = QStringLiteral("Eingabe ");

// The range of the entry dialog's spin field behind a target (the weight
// has none: its field is text).
struct FieldRange {
    int min;
    int max;
};
FieldRange KeypadFieldRange(KeypadTarget t);

// The steps of the whole-number targets: Down only while the value is at
// least KeypadDownWhile, Up only while it is at most KeypadUpWhile (the year
// has no upper bound). The weight steps as the entry dialog's weight stepper.
int KeypadDownWhile(KeypadTarget t);
std::optional<int> KeypadUpWhile(KeypadTarget t);

// The longest number text the keypad takes; a longer one becomes "0". The
// weight needs five characters for 100 kg and more ("100,5", "310,0").
int KeypadTextLimit(KeypadTarget t);

// Key-downs in the number field: only virtual key codes below 10
// (Backspace, Tab), Left and Right pass.
bool KeypadKeyDownPasses(int virtualKey);
// Characters in the number field: "0" to "9", "," and Backspace.
bool KeypadCharacterPasses(QChar c);

// Where the prompt stands: higher for the weight, whose extra controls
// take the row below it.
inline constexpr int kKeypadPromptTopWeight = 4;
inline constexpr int kKeypadPromptTopOther = 36;

// What the keypad hands back to one field: the spin fields get the whole
// number within their range, the weight field gets the text.
struct KeypadHandBack {
    KeypadTarget target;
    QString text;

    bool operator==(const KeypadHandBack &) const = default;
};

class TouchKeypadModel : public QObject
{
    Q_OBJECT
public:
    explicit TouchKeypadModel(QObject *parent = nullptr);

    // --- What the keypad shows ---
    const QString &prompt() const { return m_prompt; }
    int promptTop() const { return m_promptTop; }
    // The weight label, the comma and the three step buttons.
    bool weightControlsShown() const { return m_weightControls; }
    const QString &numberText() const { return m_text; }
    bool isOpen() const { return m_open; }

    // The target whose flag is set (none before the first opening and after
    // a hand-back).
    std::optional<KeypadTarget> target() const;
    bool targetSet(KeypadTarget t) const { return m_flags.at(index(t)); }

    int keypadValue() const { return m_value; }
    // Shared with the entry dialog's weight stepper.
    Real weightValue() const { return m_weightValue; }
    void setWeightValue(Real v);

    // 0, 1, 2: steps of 10, 1 and 0.1 kg.
    int weightStepIndex() const { return m_stepIndex; }
    void setWeightStepIndex(int index) { m_stepIndex = index; }

    // A field of the entry dialog was tapped. fieldText is what the field
    // holds (the spin field's value or the weight field's text). When the
    // keypad is open, the value being edited is handed back first (see
    // Button1Click); the result is that hand-back, or the failure that kept
    // the keypad on its old field.
    struct OpenResult {
        std::vector<KeypadHandBack> handedBack;
        std::optional<QString> failure; // the keypad stays on its field then
    };
    OpenResult openFor(KeypadTarget t, const QString &fieldText);

    // The number field changed to text (typed or written): an empty text
    // becomes "0", one longer than the target's limit "0"; then the value is
    // read from it. The text the field must show comes back (it may differ
    // from text); failure holds the message when the text is not a number
    // (the value stays then).
    struct ChangeResult {
        QString text;
        std::optional<QString> failure;
    };
    ChangeResult Edit1Change(const QString &text);

    // The up/down pair. False when the step is outside its bound (nothing
    // changes then).
    bool SpinButton1UpClick();
    bool SpinButton1DownClick();

    // "OK": the values of the set targets, in the hand-back order, and the
    // flags cleared; the keypad closes. A text that is not a number for its
    // target hands nothing back and the keypad stays open (failure).
    struct HandBackResult {
        std::vector<KeypadHandBack> handedBack;
        std::optional<QString> failure;
    };
    HandBackResult Button1Click();

    // The window's close box: nothing is handed back, and the target is
    // cleared so that a later "OK" cannot write into this field.
    void closedWithoutHandBack();

signals:
    // Prompt, visibility or number text changed.
    void changed();
    void weightValueChanged(Real value);

private:
    static std::size_t index(KeypadTarget t) { return static_cast<std::size_t>(t); }
    // Sets the number field's text as a change (the rules run on it).
    std::optional<QString> takeText(const QString &text);
    QString valueText(int value) const;
    bool step(bool up);

    std::array<bool, kKeypadTargetCount> m_flags{};
    QString m_prompt = kKeypadFirstPrompt;
    int m_promptTop = kKeypadPromptTopOther;
    bool m_weightControls = false;
    bool m_open = false;
    QString m_text = QStringLiteral("0");
    int m_value = 0;
    Real m_weightValue = 0;
    int m_stepIndex = 0;
};

// Where the keypad goes when it paints. With the entry dialog maximised (as
// it is on a touch screen) the keypad stands on the list group, whatever
// field it edits: the touch form gives that group the keypad's height, so
// the keypad hides the list and never a field or button the user taps next.
// Otherwise its right edge lines up with the list group's right edge and its
// top stays.
struct KeypadPlacement {
    bool entryMaximised = false;
    QPoint entryTopLeft; // the entry dialog's client area on the screen
    QRect listGroup;     // in the entry dialog
    int keypadWidth = 0;
    QPoint keypadTopLeft; // where the keypad stands now
};
QPoint KeypadPosition(const KeypadPlacement &p);

} // namespace kordavo
