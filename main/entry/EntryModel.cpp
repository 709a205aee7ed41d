#include "EntryModel.h"

#include "Clock.h"
#include "Convert.h"
#include "Dialogs.h"
#include "MonthTable.h"
#include "SettingsStore.h"
#include "TableSave.h"

#include <algorithm>
#include <cmath>

namespace kordavo {

namespace {

void info(const QString &text)
{
    MessageDlg(text, MsgType::Information);
}

} // namespace

QString ShownMonthTablePath(const AppState &state)
{
    return MonthTablePath(state.dataFolder, state.userName, state.shownMonth, state.shownYear);
}

QString CannotCreateTableMessage(const QString &user, const QString &month, const QString &year)
{
    return QStringLiteral("Fehler beim Erzeugen der Datei ") + user + u'_' + month + u'_' + year
           + QStringLiteral(".tab!");
}

EntryModel::EntryModel(AppState &state, QObject *parent) : QObject(parent), m_state(state)
{
    if (m_state.entryYearField.isEmpty())
        m_state.entryYearField = QStringLiteral("1998");
}

void EntryModel::setField(QString &field, const QString &text)
{
    field = text;
    emit changed();
}

void EntryModel::setDay(const QString &text)
{
    setField(m_fields.day, SettleRule(text, DayRule));
}

void EntryModel::applyMonthRule(const QString &text)
{
    m_fields.month = SettleRule(text, [this](const QString &t) {
        return MonthRule(t, m_state.entryList, m_dates);
    });
}

void EntryModel::setMonth(const QString &text)
{
    applyMonthRule(text);
    emit changed();
}

void EntryModel::applyYearRule(const QString &text)
{
    m_state.entryYearField = SettleRule(text, [this](const QString &t) {
        return YearRule(t, m_state.entryList, m_dates);
    });
}

void EntryModel::setYear(const QString &text)
{
    applyYearRule(text);
    emit changed();
}

void EntryModel::yearFieldChangedOutside()
{
    setYear(m_state.entryYearField);
}

void EntryModel::setTime(const QString &text)
{
    setField(m_fields.time, text);
}

void EntryModel::setSystolic(const QString &text)
{
    setField(m_fields.systolic, SettleRule(text, ValueRule));
}

void EntryModel::setDiastolic(const QString &text)
{
    setField(m_fields.diastolic, SettleRule(text, ValueRule));
}

void EntryModel::setPulse(const QString &text)
{
    setField(m_fields.pulse, SettleRule(text, ValueRule));
}

void EntryModel::setWeight(const QString &text)
{
    setField(m_fields.weight, SettleRule(text, WeightRule));
    ZeigGewichtInfo();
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
    if (index < 0 || index > 3)
        return;
    m_state.slotFlags[static_cast<size_t>(index)] = checked;
    const auto &f = m_state.slotFlags;
    if (!f[0] && !f[1] && !f[2] && !f[3])
        m_state.slotFlags[0] = true;
    emit changed();
}

void EntryModel::setWeightEntry(bool on)
{
    m_weightEntry = on;
    emit changed();
}

void EntryModel::setWeightStepIndex(int index)
{
    m_weightStep = std::clamp(index, 0, 2);
}

void EntryModel::setDateLabelToday()
{
    m_dateLabel = TodayLabelText(Clock::today().toString(QStringLiteral("dd.MM.yyyy")));
    emit changed();
}

void EntryModel::applyTimePreset(ReadingSlot slot)
{
    const QString preset = SettingsStore::Lies_String_aus_Registry(TimePresetKey(slot));
    if (!preset.isEmpty())
        setTime(preset);
}

bool EntryModel::BitBtn1Click()
{
    if (m_dates.MonthMismatch)
        info(MonthMismatchMessage(m_fields.month));
    if (m_dates.YearMismatch)
        info(YearMismatchMessage(yearText()));
    if (m_dates.MonthMismatch || m_dates.YearMismatch)
        return false;

    SettingsStore::Schreib_String_in_Registry(TimePresetKey(m_slot), m_fields.time);

    if (WeightRefused(m_fields.weight, m_weightDifference)) {
        info(kWeightRefusedMessage);
        return false;
    }

    m_state.shownMonth = m_fields.month;
    m_state.shownYear = yearText();
    const QString line = FormatNewReadingLine(slotPrefix(), m_fields.day, m_fields.month, yearText(),
                                              m_fields.time, m_fields.systolic, m_fields.diastolic,
                                              m_fields.pulse,
                                              m_weightEntry ? m_fields.weight : QStringLiteral("0"));
    if (!m_state.lastReadingLine.isEmpty())
        m_state.lastReadingLine = line;

    if (const auto dup = DuplicateMessage(m_state.entryList, slotPrefix(), m_fields.day,
                                          m_fields.month, yearText())) {
        info(*dup);
        return false;
    }

    m_state.yearFolderName = m_state.shownYear;
    const bool saved = SaveNewReading(m_state.entryList, line, m_state.dataFolder, m_state.userName,
                                      m_fields.month, yearText(), m_state.slotFlags,
                                      m_state.currentTablePath);
    emit m_state.entriesChanged();
    emit changed();
    if (!saved)
        return false;

    emit listEndRequested();
    BitBtn3Click();
    GrafikZeigen();
    ZeigGewichtInfo();
    return true;
}

void EntryModel::BitBtn3Click()
{
    setCurrentSlot(NextSlot(m_slot, m_state.slotFlags));
    applyTimePreset(m_slot);
}

EntryModel::CorrectResult EntryModel::BitBtn2Click(int selectedRow)
{
    if (selectedRow < 0 || selectedRow >= m_state.entryList.size()) {
        info(QStringLiteral("Sie müssen zuerst einen Eintrag in der Liste durch Anklicken auswählen!"));
        return CorrectResult::NoSelection;
    }
    if (MessageDlg(QStringLiteral("Der ausgewählte Eintrag wird in der Liste gelöscht und die einzelnen "
                                  "Werte in die Eingabefelder zum Bearbeiten eingetragen. Möchten Sie das?"),
                   MsgType::Information, MsgButtons::YesNo)
        != MsgResult::Yes)
        return CorrectResult::Declined;

    QString entry = m_state.entryList.takeAt(selectedRow);
    entry.replace(u'\t', u' ');
    emit m_state.entriesChanged();
    FillFieldsFromLine(entry);
    GrafikZeigen();
    ZeigGewichtInfo();
    return CorrectResult::Done;
}

bool EntryModel::GrafikZeigen()
{
    if (!m_state.entryList.isEmpty()) {
        if (m_slot == ReadingSlot::Morgens)
            applyTimePreset(ReadingSlot::Morgens);
        // The table always goes to the folder of its own year, whatever
        // year folder the main window took from its title since.
        m_state.yearFolderName = m_state.shownYear;
        const QString path = ShownMonthTablePath(m_state);
        m_state.currentTablePath = path;
        // The month name is read before anything is written, so a month text
        // that is not a number leaves the file as it was.
        const QString monthName = GibMonatLang(StrToInt(m_state.shownMonth));
        if (!WriteMonthTable(path, m_state.userName, monthName, m_state.shownYear, m_state.slotFlags,
                             m_state.entryList)) {
            MessageDlg(CannotCreateTableMessage(m_state.userName, m_state.shownMonth, m_state.shownYear),
                       MsgType::Warning);
            return false;
        }
        m_state.shownMonthName = monthName;
        SettingsStore::Schreib_String_in_Registry(QStringLiteral("BenutzerName"), m_state.userName);
        if (clearBrowserLists)
            clearBrowserLists();
        if (drawChart)
            drawChart(m_state.currentTablePath);
        yearFieldChangedOutside();
    }
    const auto count = m_state.entryList.size();
    if (count <= 1 && drawReadingNotice)
        drawReadingNotice(static_cast<int>(count));
    emit changed();
    return true;
}

void EntryModel::FillFieldsFromLine(const QString &line, bool firstShowPreset)
{
    const FieldsFromLine f = ReadFieldsFromLine(line);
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
    if (f.weightFromPulseEnd && firstShowPreset) {
        setWeight(QStringLiteral("0"));
        m_weightValue = 0;
    }
    if (f.weight) {
        setWeight(*f.weight);
        m_weightValue = StrToFloat(*f.weight);
    }
}

void EntryModel::ZeigGewichtInfo()
{
    if (m_state.entryList.isEmpty()) {
        m_state.meanWeight = 0;
        m_state.meanWeightLabel.clear();
    }
    if (m_state.meanWeight == 0) {
        m_weightDifference = 0;
        emit changed();
        return;
    }
    Real w = StrToFloat(m_fields.weight);
    if (w > kMaxWeight) {
        info(kWeightTooHighMessage);
        setWeight(QStringLiteral("310"));
        m_weightValue = kMaxWeight;
        w = kMaxWeight;
    }
    m_weightDifference = std::fabs(w - m_state.meanWeight);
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
    m_state.meanWeightLabel = MeanWeightLabelText(m_state.meanWeight);
    emit changed();
}

void EntryModel::SpinButton1UpClick()
{
    setTime(TimeStepUp(m_fields.time));
}

void EntryModel::SpinButton1DownClick()
{
    setTime(TimeStepDown(m_fields.time));
}

void EntryModel::SpinButton2UpClick()
{
    if (const auto v = WeightStep(m_weightValue, m_weightStep, true)) {
        m_weightValue = *v;
        setWeight(FloatToStr(*v));
    }
}

void EntryModel::SpinButton2DownClick()
{
    if (const auto v = WeightStep(m_weightValue, m_weightStep, false)) {
        m_weightValue = *v;
        setWeight(FloatToStr(*v));
    }
}

void EntryModel::paintRules(const std::function<void()> &showTableNow)
{
    if (m_fields.day == QStringLiteral("1"))
        setDay(QStringLiteral("01"));
    if (m_fields.month == QStringLiteral("1"))
        setMonth(QStringLiteral("01"));
    if (m_state.showTableOnOpen) {
        // Cleared first: the table command saves and draws, and a paint in
        // between must not run it twice.
        m_state.showTableOnOpen = false;
        if (showTableNow)
            showTableNow();
    }
    setWeightEntry(false);
    if (m_firstShowPending) {
        m_firstShowPending = false;
        auto &f = m_state.slotFlags;
        if (!f[0] && !f[1] && !f[2] && !f[3])
            f[0] = true;
        const bool preset = !m_state.lastReadingLine.isEmpty() && !m_state.newTableStarted;
        m_state.newTableStarted = false;
        if (preset)
            FillFieldsFromLine(m_state.lastReadingLine, true);
    }
    emit changed();
}

} // namespace kordavo
