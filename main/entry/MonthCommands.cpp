#include "MonthCommands.h"

#include "Clock.h"
#include "Convert.h"
#include "Dialogs.h"
#include "MonthTable.h"
#include "SettingsStore.h"
#include "TextFile.h"

#include <QFileInfo>

#include <algorithm>

namespace kordavo {

namespace {

void resetChart(EntryModel &model)
{
    if (model.loadChartTemplate)
        model.loadChartTemplate();
    model.state().meanWeight = 0;
    model.state().meanWeightLabel.clear();
}

// The header and the reading lines of a table into the list and the fields.
// The user name of the header is taken also when empty only when
// emptyUserToo is set.
bool readTableForEditing(EntryModel &model, const QString &path, bool emptyUserToo)
{
    AppState &st = model.state();
    const MonthTableHeader header = ReadMonthTableHeader(path);
    ApplySlotKeys(header, st.slotFlags);
    const QString user = TableUserName(path, header.userName, st.dataFolder);
    st.listTitle = QStringLiteral("Messwerte ") + header.datum + QStringLiteral("  ") + user;
    if (emptyUserToo || !user.isEmpty())
        st.userName = user;

    const auto lines = ReadReadingLines(path);
    if (!lines) {
        MessageDlg(QStringLiteral("Fehler Lesen der Datei!"), MsgType::Warning);
        model.notifyChanged();
        return false;
    }
    for (const QString &line : *lines) {
        if (line.contains(QStringLiteral("den")))
            st.entryList.append(SplitForDisplay(line));
        QString rest = line;
        const qsizetype den = rest.indexOf(QStringLiteral("den "));
        if (den >= 0)
            rest.remove(0, den + 4);
        const qsizetype dot = rest.indexOf(u'.');
        rest.remove(0, dot + 1);
        const qsizetype next = rest.indexOf(u'.');
        const QString month = next < 0 ? QString() : rest.left(next);
        QString year = next < 0 ? rest : rest.mid(next + 1);
        const qsizetype blank = year.indexOf(u' ');
        if (blank >= 0)
            year.truncate(blank);
        model.setMonth(month);
        st.shownMonth = month;
        st.shownYear = year;
    }
    emit st.entriesChanged();
    model.setDateLabelToday();
    return true;
}

} // namespace

void BeginNewMonth(EntryModel &model)
{
    AppState &st = model.state();
    st.savePendingRemarks();
    if (model.loadChartTemplate)
        model.loadChartTemplate();
    st.listTitle = QStringLiteral("Messwerte von ") + st.userName;
    st.entryList.clear();
    emit st.entriesChanged();
    st.newTableStarted = true;
    model.clearMismatch();

    const QString today = Clock::today().toString(QStringLiteral("dd.MM.yyyy"));
    model.setDateLabelToday();
    model.setDay(QStringLiteral("1"));
    model.setMonth(QString::number(StrToInt(today.mid(3, 2))));
    model.setYear(QString::number(StrToInt(today.mid(6, 4))));

    model.setCurrentSlot(ReadingSlot::Morgens);
    model.applyTimePreset(ReadingSlot::Morgens);
    st.collectors.clearPageLists();
    model.notifyChanged();
}

void OpenAsChart(EntryModel &model, const QString &path)
{
    model.state().savePendingRemarks();
    if (model.clearBrowserLists)
        model.clearBrowserLists();
    resetChart(model);
    if (model.drawChart)
        model.drawChart(path);
    model.yearFieldChangedOutside();
    model.notifyChanged();
}

bool LoadForEditing(EntryModel &model, const QString &path)
{
    AppState &st = model.state();
    st.savePendingRemarks();
    resetChart(model);
    st.entryList.clear();
    emit st.entriesChanged();

    st.currentTablePath = path;
    const QString folder = QFileInfo(path).path().trimmed();
    st.yearFolderName = folder.right(4);
    st.shownYear = st.yearFolderName;
    model.setYear(path.mid(std::max<qsizetype>(0, path.size() - 8), 4));

    model.applyTimePreset(model.currentSlot());
    return readTableForEditing(model, path, true);
}

CurrentMonthLoad LoadCurrentForEditing(EntryModel &model)
{
    AppState &st = model.state();
    model.clearMismatch();
    st.entryList.clear();
    emit st.entriesChanged();
    model.applyTimePreset(model.currentSlot());
    if (!QFileInfo::exists(st.currentTablePath)) {
        // The header of a missing file reads as empty values.
        const MonthTableHeader header = ReadMonthTableHeader(st.currentTablePath);
        ApplySlotKeys(header, st.slotFlags);
        st.listTitle = QStringLiteral("Messwerte ") + header.datum + QStringLiteral("  ") + header.userName;
        return CurrentMonthLoad::NewMonthNeeded;
    }
    return readTableForEditing(model, st.currentTablePath, false) ? CurrentMonthLoad::Loaded
                                                                   : CurrentMonthLoad::ReadFailed;
}

QString UserNameCodePageMessage(const QString &chars)
{
    return QStringLiteral("Der Name enthält Zeichen, die in den Tabellen-Dateien nicht gespeichert "
                          "werden können: ")
           + chars + QStringLiteral("\nBitte geben Sie den Namen ohne diese Zeichen ein.");
}

bool ConfirmUserName(AppState &state, const QString &name,
                     const std::function<void(const QString &)> &drawChart)
{
    if (!IsAcceptableUserName(name)) {
        const QString outside = CharactersOutsideCodePage(name);
        MessageDlg(outside.isEmpty() ? kUserNameRefusedMessage : UserNameCodePageMessage(outside),
                   MsgType::Information);
        return false;
    }
    state.userName = name;
    SettingsStore::Schreib_String_in_Registry(QStringLiteral("BenutzerName"), state.userName);
    state.titleText = QStringLiteral(" von ") + state.userName;
    state.listTitle = QStringLiteral("Messwerte von ") + state.userName;
    emit state.titleChanged();

    const QString stored = SettingsStore::Lies_String_aus_Registry(QStringLiteral("TabellenDateiName"));
    if (stored.isEmpty() || state.userName.isEmpty())
        return true;
    // The file name is compared without regard to case; the file itself is
    // opened under its stored name, since the file system may tell case.
    const qsizetype cut = std::max({stored.lastIndexOf(u'\\'), stored.lastIndexOf(u':'),
                                    stored.lastIndexOf(u'/')});
    const QString fileName = stored.mid(cut + 1);
    if (fileName.startsWith(state.userName, Qt::CaseInsensitive) && drawChart)
        drawChart(stored);
    return true;
}

bool PresetCharAllowed(QChar c)
{
    return (c >= u'0' && c <= u'9') || c == u':' || c == u'\r' || c == u'\n';
}

bool TakeEnabledFor(const QString &line)
{
    return line.size() == 5 && FirstDisallowedPresetChar(line) < 0;
}

qsizetype FirstDisallowedPresetChar(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!PresetCharAllowed(text.at(i)))
            return i;
    }
    return -1;
}

bool IsPresetTime(const QString &line)
{
    return line.size() == 5 && line.indexOf(u':') == 2;
}

QString SelectedTimeCaption(const QString &line)
{
    return QStringLiteral("Ausgewählte Uhrzeit: ") + line;
}

QString TimePresetsPath(const QString &programFolder)
{
    return programFolder + kTimePresetsFileName;
}

std::optional<QStringList> LoadTimePresets(const QString &programFolder)
{
    const QString path = TimePresetsPath(programFolder);
    if (!QFileInfo::exists(path))
        return std::nullopt;
    return readTextLines(path);
}

bool SaveTimePresets(const QString &programFolder, const QStringList &lines)
{
    const QString path = TimePresetsPath(programFolder);
    if (writeTextLines(path, lines))
        return true;
    MessageDlg(QStringLiteral("Datei ") + path + QStringLiteral(" kann nicht erstellt werden."),
               MsgType::Error);
    return false;
}

} // namespace kordavo
