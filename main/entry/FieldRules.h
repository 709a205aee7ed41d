#pragma once
#include "common/Numbers.h"
#include "data/Reading.h"
#include "common/Settings.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <utility>

namespace kordavo {

// The entry dialog's fields take typed input only in a narrow form, and a
// reading is checked against the month in the list before it is taken in.
// Everything here is text and number logic on the field texts and the entry
// list, so the dialog only forwards its keys and texts.

// --- Key filters of the value, date, time and weight fields ---------------

// Virtual key codes of the keys that pass as keys.
inline constexpr int kVkBack = 8;
inline constexpr int kVkTab = 9;
inline constexpr int kVkLeft = 37;
inline constexpr int kVkRight = 39;
inline constexpr int kVkDelete = 46;
// A key-down passes only for codes below 10 (Backspace, Tab), Left, Right
// and Delete.
bool KeyDownPasses(int virtualKey);
// Only "0" to "9", "." and Backspace pass as characters.
bool CharacterPasses(QChar c);
// The weight field takes its decimal comma as well: "0" to "9", ",", "."
// and Backspace pass, and a "." (the point of the number pad) is written as
// the comma the weight is stored with.
bool WeightCharacterPasses(QChar c);
QChar WeightCharacterTyped(QChar c);

// --- Change rules ---------------------------------------------------------
// Each rule is one pass over the changed text; writing the corrected text is
// a change again, so a field applies its rule until the text stays
// (SettleRule). What the user types is held as typed until the field is
// left or the reading is taken in (EntryModel::typeField), so the rules see
// the finished text and never one digit of it.

// Day: empty -> "1"; longer than 3 characters -> "1"; one character gets a
// leading "0".
QString DayRule(const QString &text);
// Systolic, diastolic, pulse: empty -> "1".
QString ValueRule(const QString &text);
// Weight: empty -> "1" (the weight info follows every change).
QString WeightRule(const QString &text);

// What the month and year rules remember between changes.
struct DateCheck {
    bool MonthMismatch = false;
    bool YearMismatch = false;
    QString lastSetMonth; // taken from the list's last entry
    QString lastSetYear;
};
// Month: empty -> "1"; longer than 3 -> "1"; the month comparison with the
// list's last entry; one character gets a leading "0".
QString MonthRule(const QString &text, const QStringList &entryList, DateCheck &check);
// Year: empty -> "1"; longer or shorter than 4 characters -> "1900"; the
// year comparison with the list's last entry.
QString YearRule(const QString &text, const QStringList &entryList, DateCheck &check);

template <typename Rule>
QString SettleRule(QString text, Rule rule)
{
    for (int i = 0; i < 8; ++i) {
        QString next = rule(text);
        if (next == text)
            break;
        text = std::move(next);
    }
    return text;
}

// --- Checks before a reading is taken in ---------------------------------

QString MonthMismatchMessage(const QString &monthText);
QString YearMismatchMessage(const QString &yearText);

// The refusal of a second reading of the same slot and date: the first list
// entry that holds prefix + day + "." + month + "." + year once its TABs are
// gone. nullopt when there is none.
std::optional<QString> DuplicateMessage(const QStringList &entryList, const QString &slotPrefix, const QString &day,
                                        const QString &month, const QString &year);

inline const QString kWeightRefusedMessage =
    QStringLiteral("Bitte überprüfen Sie Ihre aktuelle Gewichtsangabe. Es sind 15 Kg Unterschied zum bisherigen "
                   "Mittelwert!");
inline const QString kWeightTooHighMessage =
    QStringLiteral("Die Eingabe von mehr als 310 Kilogramm ist nicht möglich!");
inline constexpr Real kMaxWeight = 310;
inline constexpr Real kWeightDifferenceLimit = 15;

// The weight is refused when the field's number is above 0 and differs from
// the month's mean weight by 15 kg or more. Throws ConversionError when the
// text is not a decimal number.
bool WeightRefused(const QString &weightText, Real weightDifference);

// Colours and hints of the mean weight label.
inline constexpr BgrColor kClRed = 0x000000FF;
inline constexpr BgrColor kClBlue = 0x00FF0000;
inline constexpr BgrColor kClGray = 0x00808080;
inline const QString kWeightHintRed =
    QStringLiteral("Bitte aktuelle Eingabe überprüfen. Rot = 15 Kg Unterschied zum bisherigen Mittelwert!");
inline const QString kWeightHintNormal = QStringLiteral("Zeigt den bisherigen monatlichen Mittelwert an.");
// "Monatlicher Mittelwert: " + mean ("#,##0.0") + " Kg".
QString MeanWeightLabelText(Real meanWeight);

// --- Steppers -------------------------------------------------------------

// The time in steps of 10 minutes. A text without ":" counts as "24:00".
// Throws ConversionError when hours or minutes are not whole numbers.
QString TimeStepUp(const QString &time);
QString TimeStepDown(const QString &time);

// The weight stepper: 10, 1 or 0.1 kg for the radio buttons 0, 1, 2. Down
// only while the value is 1 or more and the step leaves it at 0 or more, up
// only while it is 500 or less; nullopt when the button does nothing. The
// touch keypad steps the weight by the same rule.
std::optional<Real> WeightStep(Real weightValue, int radioIndex, bool up);

// --- Slots ----------------------------------------------------------------

// "Morgens", "Messung 2", "Messung 3", "Abends".
QString SlotCaption(ReadingSlot s);
// "UhrzeitMorgens", "UhrzeitMessung2", "UhrzeitMessung3", "UhrzeitAbends".
StringSetting TimePresetKey(ReadingSlot s);
// The first checked slot after current in the order Morgens, Messung2,
// Messung3, Abends, Morgens...; current when no other slot is checked.
ReadingSlot NextSlot(ReadingSlot current, const std::array<bool, 4> &checked);

// --- Taking a line back into the fields ----------------------------------

// The field texts that a stored or listed line gives back. A step whose
// marker is missing leaves its field unset.
struct FieldsFromLine {
    std::optional<ReadingSlot> slot;
    std::optional<QString> day, month, year, time, systolic, diastolic, pulse, weight;
    bool weightFromPulseEnd = false; // no "," after the pulse (a line without weight)
};
FieldsFromLine ReadFieldsFromLine(const QString &line);

// "Heute ist der " + date.
QString TodayLabelText(const QString &dateText);

} // namespace kordavo
