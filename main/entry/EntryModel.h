#pragma once
#include "app/AppState.h"
#include "app/DrawMode.h"
#include "entry/FieldRules.h"
#include "common/Outcome.h"
#include "common/Settings.h"

#include <QObject>
#include <QString>
#include <array>
#include <functional>

namespace kordavo {

// The entry dialog without its widgets: the field texts with their change
// rules, the slot, the labels, the checks and the commands that take a
// reading in, take one back out, and save and draw the month. The list, the
// slot boxes and the year field live in AppState, because the chart loader
// and the table window read and fill them too.
//
// The model names no window and no chart: what it needs from them it asks
// for with a signal (drawChartRequested, ...), which the program's
// composition root connects. What the user must be told comes back as an
// Outcome, which the dialog shows.
class EntryModel : public QObject
{
    Q_OBJECT
public:
    EntryModel(AppState &state, Settings &settings, QObject *parent = nullptr);

    AppState &state() { return m_state; }
    const AppState &state() const { return m_state; }

    // The field texts as the dialog shows them (the year is
    // AppState::entryYearField()).
    struct Fields {
        QString day = QStringLiteral("31");
        QString month = QStringLiteral("12");
        QString time = QStringLiteral("07:00");
        QString systolic = QStringLiteral("140");
        QString diastolic = QStringLiteral("90");
        QString pulse = QStringLiteral("70");
        QString weight = QStringLiteral("70,5");
    };
    const Fields &fields() const { return m_fields; }
    const QString &yearText() const { return m_state.entryYearField(); }

    // Each setter is a change of the field's text: the field's rule runs
    // until the text stays. setWeight runs the weight info, which may correct
    // a weight that is too high (and says so); a weight that is no number
    // fails with the conversion message and the text is kept.
    //
    // No command lets an exception out: one that meets a text that is no
    // number ends there, emits changed() and fails with its message.
    void setDay(const QString &text);
    void setMonth(const QString &text);
    void setYear(const QString &text);
    void setTime(const QString &text);
    void setSystolic(const QString &text);
    void setDiastolic(const QString &text);
    void setPulse(const QString &text);
    Outcome setWeight(const QString &text);
    // The chart loader writes the year field directly; this runs its rule.
    void yearFieldChangedOutside();

    // The fields the user types into. What is typed stands as typed: the
    // field's change rule waits until the field is left (leaveField) or the
    // reading is taken in (BitBtn1Click), so a year can be typed digit by
    // digit and a weight emptied and typed anew. The setters above are for
    // whole texts (steppers, the keypad, a line read back) and apply the
    // rule at once. leaveField and settleTypedFields fail as setWeight does.
    enum class Field { Day, Month, Year, Systolic, Diastolic, Pulse, Weight };
    void typeField(Field field, const QString &text);
    // A whole text for the field: its setter above.
    Outcome setFieldText(Field field, const QString &text);
    Outcome leaveField(Field field);
    // Every field typed into and not yet left gets its rule, in the order
    // of the fields.
    Outcome settleTypedFields();

    ReadingSlot currentSlot() const { return m_slot; }
    void setCurrentSlot(ReadingSlot slot);
    QString slotPrefix() const { return kordavo::slotPrefix(m_slot); }
    QString slotCaption() const { return SlotCaption(m_slot); }

    bool MonthMismatch() const { return m_dates.MonthMismatch; }
    bool YearMismatch() const { return m_dates.YearMismatch; }
    const DateCheck &dateCheck() const { return m_dates; }
    void clearMismatch();

    // A slot check box clicked: M1 comes back when none is left.
    void setSlotChecked(int index, bool checked);

    bool weightEntryOn() const { return m_weightEntry; }
    void setWeightEntry(bool on);
    int weightStepIndex() const { return m_weightStep; }
    void setWeightStepIndex(int index);
    Real weightValue() const { return m_weightValue; }
    void setWeightValue(Real v) { m_weightValue = v; }
    Real WeightDifference() const { return m_weightDifference; }

    // The mean weight label: its text, colour and hint.
    const QString &meanWeightLabel() const { return m_meanWeightLabel; }
    void clearMeanWeightLabel();
    BgrColor weightLabelColor() const { return m_weightLabelColor; }
    QString weightLabelHint() const { return m_weightLabelHint; }

    // The title above the list: "Messwerte " + Datum + "  " + user of a
    // table opened for editing, "Messwerte von " + user otherwise.
    const QString &listTitle() const { return m_listTitle; }
    void setListTitle(const QString &title);
    void setListTitleOfUser(const QString &userName);

    QString dateLabel() const { return m_dateLabel; }
    void setDateLabelToday();

    // What the dialog runs when it is painted next, set by the command that
    // opens it (as the table window's TablePendingRequest): ShowTable shows
    // the month's table over the dialog at once.
    enum class PendingCommand { None, ShowTable };
    PendingCommand pendingCommand() const { return m_pendingCommand; }
    void setPendingCommand(PendingCommand command) { m_pendingCommand = command; }

    // What the dialog's first showing does with its fields: presets them
    // from the month's last reading, or keeps the new month a command began
    // before it (KeepNewMonth); Done once it has been shown.
    enum class FirstShowing { PresetFromLastReading, KeepNewMonth, Done };
    FirstShowing firstShowing() const { return m_firstShowing; }
    bool firstShowPending() const { return m_firstShowing != FirstShowing::Done; }
    // A new month was begun: the first showing, when still to come, keeps it.
    void keepNewMonthAtFirstShowing();

    // "In Liste &aufnehmen". Succeeds when the reading was saved; a reading
    // that is refused fails with the reason.
    Outcome BitBtn1Click();
    // The slot button: the next checked slot and its time preset.
    void BitBtn3Click();
    // "Eintrag &bearbeiten" on the list row (-1: none selected). Asks
    // whether the entry may be taken out of the list.
    enum class CorrectResult { NoSelection, Declined, Done };
    Result<CorrectResult> BitBtn2Click(int selectedRow);
    // Saves the list into the month's table and has the month drawn. Fails
    // with CannotCreateTableMessage when the table cannot be written; a
    // month text that is not a number fails before anything is written.
    // The month is drawn in the mode given ("Messwerte", "Mittelwerte").
    Outcome GrafikZeigen(DrawMode mode = {});
    Outcome FillFieldsFromLine(const QString &line, bool firstShowPreset = false);
    Outcome ZeigGewichtInfo();

    Outcome SpinButton1UpClick();
    Outcome SpinButton1DownClick();
    Outcome SpinButton2UpClick();
    Outcome SpinButton2DownClick();

    // The registry preset of slot becomes the time when it is not empty.
    void applyTimePreset(ReadingSlot slot);

    // What every paint does to the fields: day and month "1" become "01";
    // showTableNow runs when ShowTable is pending; weight entry
    // goes off; the first showing presets the fields from the last reading.
    Outcome paintRules(const std::function<void()> &showTableNow);

    // Called by the commands that bring a month into the dialog; emits
    // changed() so the dialog shows the state again.
    void notifyChanged() { emit changed(); }

signals:
    // Fields, slot, flags, labels or list changed: the dialog shows them.
    void changed();
    // A reading was taken in: the list shows and selects its last entry.
    void listEndRequested();
    // The month of the table at path is to be drawn (the chart loader), in
    // the mode given.
    void drawChartRequested(const QString &path, DrawMode mode);
    // The chart's notice for a month of 0 or 1 reading.
    void readingNoticeRequested(int count);
    // The chart goes back to its template.
    void chartTemplateRequested();

private:
    template <typename Command>
    auto atEdge(Command &&command);
    // The commands' steps; these let ConversionError through to the
    // command's edge.
    Outcome applyWeight(const QString &text);
    Outcome applyFieldText(Field field, const QString &text);
    Outcome settleField(Field field);
    Outcome settleFields();
    Outcome takeIn();
    Result<CorrectResult> takeOut(int selectedRow);
    Outcome saveAndDraw(DrawMode mode = {});
    Outcome fillFields(const QString &line, bool firstShowPreset = false);
    Outcome showWeightInfo();
    Outcome stepWeight(bool up);
    Outcome applyPaintRules(const std::function<void()> &showTableNow);

    void setField(QString &field, const QString &text);
    void applyMonthRule(const QString &text);
    void applyYearRule(const QString &text);

    AppState &m_state;
    Settings &m_settings;
    Fields m_fields;
    ReadingSlot m_slot = ReadingSlot::Morgens;
    DateCheck m_dates;
    bool m_weightEntry = false;
    int m_weightStep = 0;
    Real m_weightValue = 70.5L;
    Real m_weightDifference = 0;
    BgrColor m_weightLabelColor = 0;
    QString m_weightLabelHint;
    QString m_meanWeightLabel;
    QString m_listTitle = QStringLiteral("----");
    // Empty until a command that opens the dialog gives today's date: the
    // form's placeholder is no text for a user.
    QString m_dateLabel;
    PendingCommand m_pendingCommand = PendingCommand::None;
    FirstShowing m_firstShowing = FirstShowing::PresetFromLastReading;
    // Fields typed into whose rule has not run yet.
    std::array<bool, 7> m_typed{};
};

// The path under which the dialog saves the month shown: the table of the
// user name, month and year in that year's folder.
QString ShownMonthTablePath(const AppState &state);

// "Fehler beim Erzeugen der Datei " + user + "_" + month + "_" + year + ".tab!"
QString CannotCreateTableMessage(const QString &user, const QString &month, const QString &year);

} // namespace kordavo
