/*
 * Holds the state of the reading entry dialog and carries out its commands. The field texts live
 * in m_fields, except the year, which AppState keeps. A field being typed into is only marked in
 * m_typed; its rule runs when the field is left or when a command settles all fields. Public
 * commands run their private counterpart inside atEdge and return the messages as an Outcome.
 * takeIn, takeOut and saveAndDraw copy the list, the table path and the TableOnDisk out of
 * AppState, pass them to the TableSave functions, write them back and then signal the dialog.
 */
#include "entry/EntryModel.h"

#include "browser/BrowserSeries.h"
#include "common/Clock.h"
#include "common/Convert.h"
#include "common/Dialogs.h"
#include "data/MonthTable.h"
#include "data/TableSave.h"

#include <algorithm>
#include <cmath>

namespace kordavo {

QString ShownMonthTablePath(const AppState &state)
{
    return MonthTablePath(state.settings().dataFolder, state.userName(), state.shownMonth(), state.shownYear());
}

QString CannotCreateTableMessage(const QString &user, const QString &month, const QString &year)
{
    // The message names the file as user_month_year.tab with the raw month text, not the full
    // path.
    return QStringLiteral("Fehler beim Erzeugen der Datei ") + user + u'_' + month + u'_' + year
           + QStringLiteral(".tab!");
}

EntryModel::EntryModel(AppState &state, Settings &settings, QObject *parent)
    : QObject(parent),
      m_state(state),
      m_settings(settings)
{
    // An empty year field gets a fixed preset, so the year rule has text to work on.
    if (m_state.entryYearField().isEmpty())
        m_state.setEntryYearField(QStringLiteral("1998"));
}

void EntryModel::setField(QString &field, const QString &text)
{
    field = text;
    emit changed();
}

// The commands that read a field's text as a number end at a text that is
// none; the dialog then shows the model as it stands.
template <typename Command>
auto EntryModel::atEdge(Command &&command)
{
    return Converted(command, [this] { emit changed(); });
}

Outcome EntryModel::setWeight(const QString &text)
{
    return atEdge([&] { return applyWeight(text); });
}

Outcome EntryModel::setFieldText(Field field, const QString &text)
{
    return atEdge([&] { return applyFieldText(field, text); });
}

Outcome EntryModel::leaveField(Field field)
{
    return atEdge([&] { return settleField(field); });
}

Outcome EntryModel::settleTypedFields()
{
    return atEdge([&] { return settleFields(); });
}

Outcome EntryModel::BitBtn1Click()
{
    return atEdge([&] { return takeIn(); });
}

Result<EntryModel::CorrectResult> EntryModel::BitBtn2Click(int selectedRow)
{
    return atEdge([&] { return takeOut(selectedRow); });
}

Outcome EntryModel::GrafikZeigen(DrawMode mode)
{
    return atEdge([&] { return saveAndDraw(mode); });
}

Outcome EntryModel::FillFieldsFromLine(const QString &line, bool firstShowPreset)
{
    return atEdge([&] { return fillFields(line, firstShowPreset); });
}

Outcome EntryModel::ZeigGewichtInfo()
{
    return atEdge([&] { return showWeightInfo(); });
}

namespace {

size_t indexOf(EntryModel::Field field)
{
    // The enumerator's value is the index into m_typed.
    return static_cast<size_t>(field);
}

// The model's text of a field; the year's lives in AppState (none here).
QString EntryModel::Fields::*textOf(EntryModel::Field field)
{
    using F = EntryModel::Field;
    switch (field) {
    case F::Day: return &EntryModel::Fields::day;
    case F::Month: return &EntryModel::Fields::month;
    // Year has no member here: callers read and write it through AppState's year field.
    case F::Year: return nullptr;
    case F::Systolic: return &EntryModel::Fields::systolic;
    case F::Diastolic: return &EntryModel::Fields::diastolic;
    case F::Pulse: return &EntryModel::Fields::pulse;
    case F::Weight: return &EntryModel::Fields::weight;
    }
    // Reached only for a value outside the enumerators, which callers then treat as the year.
    return nullptr;
}

} // namespace

void EntryModel::setDay(const QString &text)
{
    // A field set through its setter is settled, so it no longer counts as typed and settleField
    // skips it.
    m_typed[indexOf(Field::Day)] = false;
    setField(m_fields.day, SettleRule(text, DayRule));
}

void EntryModel::applyMonthRule(const QString &text)
{
    // The rule also gets the entry list and m_dates; takeIn later reads the mismatch flags from
    // m_dates.
    m_fields.month = SettleRule(text, [this](const QString &t) { return MonthRule(t, m_state.entryList(), m_dates); });
}

void EntryModel::setMonth(const QString &text)
{
    m_typed[indexOf(Field::Month)] = false;
    applyMonthRule(text);
    emit changed();
}

void EntryModel::applyYearRule(const QString &text)
{
    m_state.setEntryYearField(
        SettleRule(text, [this](const QString &t) { return YearRule(t, m_state.entryList(), m_dates); }));
}

void EntryModel::setYear(const QString &text)
{
    m_typed[indexOf(Field::Year)] = false;
    applyYearRule(text);
    emit changed();
}

void EntryModel::yearFieldChangedOutside()
{
    // Re-runs the year rule on whatever AppState now holds, for example after saveAndDraw.
    setYear(m_state.entryYearField());
}

void EntryModel::setTime(const QString &text)
{
    // Time has no rule and no typed flag; the spin buttons and presets set it directly.
    setField(m_fields.time, text);
}

void EntryModel::setSystolic(const QString &text)
{
    m_typed[indexOf(Field::Systolic)] = false;
    setField(m_fields.systolic, SettleRule(text, ValueRule));
}

void EntryModel::setDiastolic(const QString &text)
{
    m_typed[indexOf(Field::Diastolic)] = false;
    setField(m_fields.diastolic, SettleRule(text, ValueRule));
}

void EntryModel::setPulse(const QString &text)
{
    m_typed[indexOf(Field::Pulse)] = false;
    setField(m_fields.pulse, SettleRule(text, ValueRule));
}

Outcome EntryModel::applyWeight(const QString &text)
{
    m_typed[indexOf(Field::Weight)] = false;
    setField(m_fields.weight, SettleRule(text, WeightRule));
    // Every weight change recomputes the difference to the mean weight and the label.
    return showWeightInfo();
}

void EntryModel::typeField(Field field, const QString &text)
{
    // Only marks the field and stores the raw text; its rule waits for leaveField or
    // settleTypedFields.
    m_typed[indexOf(field)] = true;
    if (const auto member = textOf(field))
        m_fields.*member = text;
    else
        m_state.setEntryYearField(text);
    emit changed();
}

Outcome EntryModel::applyFieldText(Field field, const QString &text)
{
    switch (field) {
    case Field::Day: setDay(text); break;
    case Field::Month: setMonth(text); break;
    case Field::Year: setYear(text); break;
    case Field::Systolic: setSystolic(text); break;
    case Field::Diastolic: setDiastolic(text); break;
    case Field::Pulse: setPulse(text); break;
    // Only the weight can yield messages, from its weight info.
    case Field::Weight: return applyWeight(text);
    }
    return {};
}

Outcome EntryModel::settleField(Field field)
{
    // A field that was never typed into, or is already settled, is left alone, so leaving a field
    // twice runs its rule once. The setter called by applyFieldText clears the flag.
    if (!m_typed[indexOf(field)])
        return {};
    const auto member = textOf(field);
    const QString typed = member ? m_fields.*member : yearText();
    return applyFieldText(field, typed);
}

Outcome EntryModel::settleFields()
{
    Outcome outcome;
    for (const Field field :
         {Field::Day, Field::Month, Field::Year, Field::Systolic, Field::Diastolic, Field::Pulse, Field::Weight})
        outcome.add(settleField(field));
    return outcome;
}

void EntryModel::setCurrentSlot(ReadingSlot slot)
{
    m_slot = slot;
    emit changed();
}

void EntryModel::clearMismatch()
{
    m_dates.MonthMismatch = false;
    m_dates.YearMismatch = false;
}

void EntryModel::setSlotChecked(int index, bool checked)
{
    // Only the four slot boxes 0 to 3 exist; other indexes are ignored.
    if (index < 0 || index > 3)
        return;
    SlotFlags f = m_state.slotFlags();
    f[static_cast<size_t>(index)] = checked;
    // At least one slot stays checked: unchecking the last one, say slot 2, turns slot 0 back on.
    if (!f[0] && !f[1] && !f[2] && !f[3])
        f[0] = true;
    m_state.setSlotFlags(f);
    emit changed();
}

void EntryModel::setWeightEntry(bool on)
{
    m_weightEntry = on;
    emit changed();
}

void EntryModel::setWeightStepIndex(int index)
{
    // Clamped to the three step sizes: index 5 becomes 2 and -1 becomes 0. No repaint follows.
    m_weightStep = std::clamp(index, 0, 2);
}

void EntryModel::clearMeanWeightLabel()
{
    m_meanWeightLabel.clear();
    emit changed();
}

void EntryModel::setListTitle(const QString &title)
{
    m_listTitle = title;
    emit changed();
}

void EntryModel::setListTitleOfUser(const QString &userName)
{
    setListTitle(QStringLiteral("Messwerte von ") + userName);
}

void EntryModel::setDateLabelToday()
{
    m_dateLabel = TodayLabelText(Clock::today().toString(QStringLiteral("dd.MM.yyyy")));
    emit changed();
}

void EntryModel::applyTimePreset(ReadingSlot slot)
{
    const QString preset = m_settings.text(TimePresetKey(slot));
    // A slot without a stored preset keeps the time shown.
    if (!preset.isEmpty())
        setTime(preset);
}

Outcome EntryModel::takeIn()
{
    // A field still being typed in is finished first, as if it was left.
    Outcome outcome = settleFields();
    // Both mismatch notices are gathered before the check, so when month and year both differ the
    // user sees both at once.
    if (m_dates.MonthMismatch)
        outcome.fail(MonthMismatchMessage(m_fields.month), MsgType::Information);
    if (m_dates.YearMismatch)
        outcome.fail(YearMismatchMessage(yearText()), MsgType::Information);
    if (!outcome)
        return outcome;

    // The time is stored as the slot's preset even when the weight check or the duplicate check
    // below refuses the reading.
    m_settings.set(TimePresetKey(m_slot), m_fields.time);

    if (WeightRefused(m_fields.weight, m_weightDifference))
        return outcome.fail(kWeightRefusedMessage, MsgType::Information);

    m_state.setShownMonth(m_fields.month);
    m_state.setShownYear(yearText());
    // Without weight entry the line carries weight 0.
    const QString line =
        FormatNewReadingLine(slotPrefix(), m_fields.day, m_fields.month, yearText(), m_fields.time, m_fields.systolic,
                             m_fields.diastolic, m_fields.pulse, m_weightEntry ? m_fields.weight : QStringLiteral("0"));
    // lastReadingLine is only kept current once it holds a line; an empty one stays empty.
    if (!m_state.lastReadingLine().isEmpty())
        m_state.setLastReadingLine(line);

    // A duplicate slot and date is refused before anything is written.
    if (const auto dup = DuplicateMessage(m_state.entryList(), slotPrefix(), m_fields.day, m_fields.month, yearText()))
        return outcome.fail(*dup, MsgType::Information);

    m_state.setYearFolderName(m_state.shownYear());
    QStringList entries = m_state.entryList();
    QString tablePath = m_state.currentTablePath();
    TableOnDisk known = m_state.tableOnDisk();
    // The copies are written back below whatever the outcome, since SaveNewReading may have merged
    // disk lines and changed known even when it fails.
    outcome.add(SaveNewReading(entries, line, m_state.settings().dataFolder, m_state.userName(), m_fields.month,
                               yearText(), m_state.slotFlags(), tablePath, known));
    m_state.setTableOnDisk(known);
    m_state.setCurrentTablePath(tablePath);
    m_state.setEntryList(entries);
    emit changed();
    if (!outcome)
        return outcome;

    // On success the dialog is asked for the list's end, the next checked slot and its time are
    // preset, and the month is saved and drawn once more.
    emit listEndRequested();
    BitBtn3Click();
    outcome.add(saveAndDraw());
    outcome.add(showWeightInfo());
    return outcome;
}

void EntryModel::BitBtn3Click()
{
    // NextSlot picks the following slot among the checked ones, and its stored time preset then
    // replaces the time.
    setCurrentSlot(NextSlot(m_slot, m_state.slotFlags()));
    applyTimePreset(m_slot);
}

Result<EntryModel::CorrectResult> EntryModel::takeOut(int selectedRow)
{
    // No selection (-1) or a row past the list's end is refused with a notice.
    if (selectedRow < 0 || selectedRow >= m_state.entryList().size()) {
        Result<CorrectResult> refused(CorrectResult::NoSelection);
        refused.fail(QStringLiteral("Sie müssen zuerst einen Eintrag in der Liste durch Anklicken auswählen!"),
                     MsgType::Information);
        return refused;
    }
    // A question in the middle of the command: the answer decides how it
    // goes on.
    if (MessageDlg(QStringLiteral("Der ausgewählte Eintrag wird in der Liste gelöscht und die einzelnen "
                                  "Werte in die Eingabefelder zum Bearbeiten eingetragen. Möchten Sie das?"),
                   MsgType::Information, MsgButtons::YesNo)
        != MsgResult::Yes)
        return CorrectResult::Declined;

    QStringList entries = m_state.entryList();
    QString entry = entries.takeAt(selectedRow);
    // The entry stays out of the month, also where the file still holds it
    // when the month is saved next.
    TableOnDisk known = m_state.tableOnDisk();
    // NoteTakenOut brings the entry into line form, so its tabs do not matter there.
    NoteTakenOut(known, entry);
    m_state.setTableOnDisk(known);
    // Tabs become blanks, so the line reads into the fields like a table line.
    entry.replace(u'\t', u' ');
    m_state.setEntryList(entries);
    Result<CorrectResult> done(CorrectResult::Done);
    done.add(fillFields(entry));
    // The month is saved at once without the entry.
    done.add(saveAndDraw());
    done.add(showWeightInfo());
    return done;
}

Outcome EntryModel::saveAndDraw(DrawMode mode)
{
    Outcome outcome;
    // An empty list writes no table and draws nothing; only the notice and the repaint below run.
    if (!m_state.entryList().isEmpty()) {
        // A morning reading gets the stored morning time again.
        if (m_slot == ReadingSlot::Morgens)
            applyTimePreset(ReadingSlot::Morgens);
        // The table always goes to the folder of its own year, whatever
        // year folder the main window took from its title since.
        m_state.setYearFolderName(m_state.shownYear());
        const QString path = ShownMonthTablePath(m_state);
        m_state.setCurrentTablePath(path);
        // The month name is read before anything is written, so a month text
        // that is not a number leaves the file as it was.
        const QString monthName = GibMonatLang(StrToInt(m_state.shownMonth()));
        // Readings that came into the file from elsewhere meanwhile are
        // merged, and the list shows them.
        QStringList entries = m_state.entryList();
        TableOnDisk known = m_state.tableOnDisk();
        outcome.add(SaveMonthTable(
            path, m_state.userName(), monthName, m_state.shownYear(), m_state.slotFlags(), entries, known,
            CannotCreateTableMessage(m_state.userName(), m_state.shownMonth(), m_state.shownYear())));
        // Written back before the failure check, so the list shows disk readings merged in even
        // when the write failed.
        m_state.setTableOnDisk(known);
        m_state.setEntryList(entries);
        if (!outcome)
            return outcome;
        // Only after a successful write do the month name, the user setting, the emptied browser
        // collectors and the chart follow.
        m_state.setShownMonthName(monthName);
        m_settings.set(setting::BenutzerName, m_state.userName());
        MeanCollectors collectors = m_state.collectors();
        MachDieListenFuerDenBrowserLeer(collectors);
        m_state.setCollectors(collectors);
        emit drawChartRequested(m_state.currentTablePath(), mode);
        yearFieldChangedOutside();
    }
    const auto count = m_state.entryList().size();
    // With zero or one reading left, the dialog gets the count for a notice.
    if (count <= 1)
        emit readingNoticeRequested(static_cast<int>(count));
    emit changed();
    return outcome;
}

Outcome EntryModel::fillFields(const QString &line, bool firstShowPreset)
{
    Outcome outcome;
    const FieldsFromLine f = ReadFieldsFromLine(line);
    // Each part the line yields goes through its setter and rule; a missing part leaves its field
    // as it was.
    if (f.slot)
        setCurrentSlot(*f.slot);
    if (f.day)
        setDay(*f.day);
    if (f.month)
        setMonth(*f.month);
    if (f.year)
        setYear(*f.year);
    if (f.time)
        setTime(*f.time);
    if (f.systolic)
        setSystolic(*f.systolic);
    if (f.diastolic)
        setDiastolic(*f.diastolic);
    if (f.pulse)
        setPulse(*f.pulse);
    // At the first showing, a line that ends with its pulse presets weight 0; a weight in the line
    // still overrides it below.
    if (f.weightFromPulseEnd && firstShowPreset) {
        outcome.add(applyWeight(QStringLiteral("0")));
        m_weightValue = 0;
    }
    if (f.weight) {
        outcome.add(applyWeight(*f.weight));
        // m_weightValue mirrors the weight for the spin buttons.
        m_weightValue = StrToFloat(*f.weight);
    }
    return outcome;
}

Outcome EntryModel::showWeightInfo()
{
    Outcome outcome;
    // Without entries the mean weight is reset to 0, so the check below ends the update.
    if (m_state.entryList().isEmpty()) {
        m_state.setMeanWeight(0);
        m_meanWeightLabel.clear();
    }
    // With no mean weight the difference is 0 and the label is left as it is.
    if (m_state.meanWeight() == 0) {
        m_weightDifference = 0;
        emit changed();
        return outcome;
    }
    Real w = StrToFloat(m_fields.weight);
    if (w > kMaxWeight) {
        // The weight is corrected, and the user told so.
        outcome.tell(kWeightTooHighMessage, MsgType::Information);
        // applyWeight runs this function once more with the corrected text before the difference
        // below is taken.
        outcome.add(applyWeight(QStringLiteral("310")));
        m_weightValue = kMaxWeight;
        w = kMaxWeight;
    }
    // Absolute distance to the mean: weight 72.5 against a mean of 70 gives 2.5.
    m_weightDifference = std::fabs(w - m_state.meanWeight());
    // Red with its hint at or beyond the limit, blue otherwise. With weight entry off, the label
    // turns gray and its hint is left as it was.
    if (m_weightEntry) {
        if (m_weightDifference >= kWeightDifferenceLimit) {
            m_weightLabelColor = kClRed;
            m_weightLabelHint = kWeightHintRed;
        } else {
            m_weightLabelHint = kWeightHintNormal;
            m_weightLabelColor = kClBlue;
        }
    } else {
        m_weightLabelColor = kClGray;
    }
    m_meanWeightLabel = MeanWeightLabelText(m_state.meanWeight());
    emit changed();
    return outcome;
}

Outcome EntryModel::SpinButton1UpClick()
{
    return atEdge([this] { setTime(TimeStepUp(m_fields.time)); });
}

Outcome EntryModel::SpinButton1DownClick()
{
    return atEdge([this] { setTime(TimeStepDown(m_fields.time)); });
}

Outcome EntryModel::stepWeight(bool up)
{
    // WeightStep steps m_weightValue by the chosen step size; nullopt leaves the weight unchanged.
    if (const auto v = WeightStep(m_weightValue, m_weightStep, up)) {
        m_weightValue = *v;
        return applyWeight(FloatToStr(*v));
    }
    return {};
}

Outcome EntryModel::SpinButton2UpClick()
{
    return atEdge([this] { return stepWeight(true); });
}

Outcome EntryModel::SpinButton2DownClick()
{
    return atEdge([this] { return stepWeight(false); });
}

void EntryModel::keepNewMonthAtFirstShowing()
{
    // Only a pending preset is switched, so the first paint keeps the new month instead of filling
    // the fields from the last reading.
    if (m_firstShowing == FirstShowing::PresetFromLastReading)
        m_firstShowing = FirstShowing::KeepNewMonth;
}

Outcome EntryModel::paintRules(const std::function<void()> &showTableNow)
{
    return atEdge([&] { return applyPaintRules(showTableNow); });
}

Outcome EntryModel::applyPaintRules(const std::function<void()> &showTableNow)
{
    Outcome outcome;
    // A one-digit 1 in day or month is padded to 01 at every paint.
    if (m_fields.day == QStringLiteral("1"))
        setDay(QStringLiteral("01"));
    if (m_fields.month == QStringLiteral("1"))
        setMonth(QStringLiteral("01"));
    if (m_pendingCommand == PendingCommand::ShowTable) {
        // Cleared first: the table command saves and draws, and a paint in
        // between must not run it twice.
        m_pendingCommand = PendingCommand::None;
        if (showTableNow)
            showTableNow();
    }
    // Weight entry is switched off at each paint.
    setWeightEntry(false);
    // Runs once: makes sure a slot is checked and, when a preset is pending, fills the fields from
    // the last reading with firstShowPreset, so a line without weight shows weight 0.
    if (m_firstShowing != FirstShowing::Done) {
        const bool preset = m_firstShowing == FirstShowing::PresetFromLastReading;
        m_firstShowing = FirstShowing::Done;
        SlotFlags f = m_state.slotFlags();
        if (!f[0] && !f[1] && !f[2] && !f[3])
            f[0] = true;
        m_state.setSlotFlags(f);
        if (preset && !m_state.lastReadingLine().isEmpty())
            outcome.add(fillFields(m_state.lastReadingLine(), true));
    }
    emit changed();
    return outcome;
}

} // namespace kordavo
