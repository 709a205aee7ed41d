#include "entry/MonthCommands.h"

#include "browser/BrowserSeries.h"
#include "common/Clock.h"
#include "data/MonthTable.h"
#include "data/ReadingLine.h"
#include "common/TextFile.h"

#include <QFileInfo>

#include <algorithm>

namespace kordavo {

namespace {

void resetChart(EntryModel &model)
{
    emit model.chartTemplateRequested();
    model.state().setMeanWeight(0);
    model.clearMeanWeightLabel();
}

void emptyList(AppState &state)
{
    state.setEntryList({});
}

// The header and the reading lines of a table into the list and the fields.
// The user name of the header is taken also when empty only when
// emptyUserToo is set.
Outcome readTableForEditing(EntryModel &model, const QString &path, bool emptyUserToo)
{
    AppState &st = model.state();
    // Header and lines come from one reading of the file, which a later save
    // compares the file with.
    const std::optional<QStringList> file = readTextLines(path);
    const MonthTableHeader header = ReadMonthTableHeader(file.value_or(QStringList()));
    SlotFlags flags = st.slotFlags();
    ApplySlotKeys(header, flags);
    st.setSlotFlags(flags);
    const QString user = TableUserName(path, header.userName, st.settings().dataFolder);
    model.setListTitle(QStringLiteral("Messwerte ") + header.datum + QStringLiteral("  ") + user);
    if (emptyUserToo || !user.isEmpty())
        st.setUserName(user);

    if (!file) {
        model.notifyChanged();
        return Outcome::failure(QStringLiteral("Fehler Lesen der Datei!"));
    }
    const QStringList lines = ReadingLinesOf(*file);
    // The last line's month and year name the file the dialog saves to.
    if (!lines.isEmpty()) {
        const LineParts period = SplitReadingLine(lines.last(), LineReading::Period);
        if (!IsMonthForPath(*period.month) || !IsYearForPath(*period.year)) {
            model.notifyChanged();
            return Outcome::failure(TableDateRefusalText(path, lines.last()));
        }
    }
    TableOnDisk known = st.tableOnDisk();
    NoteTableRead(known, path, *file);
    st.setTableOnDisk(known);
    QStringList entries = st.entryList();
    for (const QString &line : lines) {
        // The month rule below compares with the list as it grows.
        if (line.contains(QStringLiteral("den"))) {
            entries.append(SplitForDisplay(line));
            st.setEntryList(entries);
        }
        const LineParts period = SplitReadingLine(line, LineReading::Period);
        model.setMonth(*period.month);
        st.setShownMonth(*period.month);
        st.setShownYear(*period.year);
    }
    model.setDateLabelToday();
    return {};
}

} // namespace

Outcome BeginNewMonth(EntryModel &model)
{
    AppState &st = model.state();
    Outcome outcome = st.savePendingRemarks();
    emit model.chartTemplateRequested();
    model.setListTitleOfUser(st.userName());
    emptyList(st);
    // The month's file, where there is one already, was not read: its first
    // save keeps every reading it holds.
    st.setTableOnDisk({});
    model.keepNewMonthAtFirstShowing();
    model.clearMismatch();

    const QDate today = Clock::today();
    model.setDateLabelToday();
    model.setDay(QStringLiteral("1"));
    model.setMonth(QString::number(today.month()));
    model.setYear(QString::number(today.year()));

    model.setCurrentSlot(ReadingSlot::Morgens);
    model.applyTimePreset(ReadingSlot::Morgens);
    MeanCollectors collectors = st.collectors();
    collectors.clearPageLists();
    st.setCollectors(collectors);
    model.notifyChanged();
    return outcome;
}

Outcome OpenAsChart(EntryModel &model, const QString &path)
{
    AppState &st = model.state();
    Outcome outcome = st.savePendingRemarks();
    MeanCollectors collectors = st.collectors();
    MachDieListenFuerDenBrowserLeer(collectors);
    st.setCollectors(collectors);
    resetChart(model);
    emit model.drawChartRequested(path, DrawMode{});
    model.yearFieldChangedOutside();
    model.notifyChanged();
    return outcome;
}

Outcome LoadForEditing(EntryModel &model, const QString &path)
{
    AppState &st = model.state();
    Outcome outcome = st.savePendingRemarks();
    resetChart(model);
    emptyList(st);

    st.setCurrentTablePath(path);
    const QString folder = QFileInfo(path).path().trimmed();
    st.setYearFolderName(folder.right(4));
    st.setShownYear(st.yearFolderName());
    model.setYear(path.mid(std::max<qsizetype>(0, path.size() - 8), 4));

    model.applyTimePreset(model.currentSlot());
    return outcome.add(readTableForEditing(model, path, true));
}

Result<CurrentMonthLoad> LoadCurrentForEditing(EntryModel &model)
{
    AppState &st = model.state();
    model.clearMismatch();
    emptyList(st);
    model.applyTimePreset(model.currentSlot());
    if (!QFileInfo::exists(st.currentTablePath())) {
        // The header of a missing file reads as empty values.
        const MonthTableHeader header = ReadMonthTableHeader(st.currentTablePath());
        SlotFlags flags = st.slotFlags();
        ApplySlotKeys(header, flags);
        st.setSlotFlags(flags);
        model.setListTitle(QStringLiteral("Messwerte ") + header.datum + QStringLiteral("  ") + header.userName);
        return CurrentMonthLoad::NewMonthNeeded;
    }
    const Outcome read = readTableForEditing(model, st.currentTablePath(), false);
    Result<CurrentMonthLoad> result(read ? CurrentMonthLoad::Loaded : CurrentMonthLoad::ReadFailed);
    result.add(read);
    return result;
}

} // namespace kordavo
