/*
 * Moves readings between the user's month tables and CSV files. Both commands stop first when no
 * user name is set. They ask for paths through the shared dialogs() service and report each result
 * through ShowOutcome. Export offers the shown month and year only when they are valid. Import
 * first shows a preview plan and then applies the import against tables read again. After that it
 * draws one written month and emits mainWindowLayoutDue.
 */
#include "program/CsvCommands.h"

#include "csv/CsvExport.h"
#include "csv/CsvReadings.h"
#include "common/Dialogs.h"
#include "program/MainCommands.h"
#include "entry/MonthCommands.h"
#include "common/PathNames.h"
#include "data/Reading.h"
#include "csv/windows/TCsvExportDlg.h"
#include "csv/windows/TCsvImportDlg.h"

#include <QDir>

namespace kordavo {

CsvCommands::CsvCommands(AppState &state, const Settings &settings, EntryModel &entryModel, MainCommands &commands,
                         const Windows &windows, QObject *parent)
    : QObject(parent),
      m_state(state),
      m_settings(settings),
      m_entryModel(entryModel),
      m_commands(commands),
      m_windows(windows)
{
}

bool CsvCommands::userKnown()
{
    // Both commands file readings under the user's name, so without one they stop here with the
    // hint.
    if (!m_state.userName().isEmpty())
        return true;
    MessageDlg(QStringLiteral("Es ist noch kein Benutzername festgelegt. Bitte geben Sie ihn zuerst unter "
                              "\"Optionen\" - \"Benutzername ändern\" ein."),
               MsgType::Information);
    return false;
}

ImportTarget CsvCommands::importTarget() const
{
    ImportTarget target;
    target.dataFolder = m_state.settings().dataFolder;
    target.userName = m_state.userName();
    target.newMonthFlags = m_state.slotFlags();
    target.slotTimes = SlotPresetTimes(m_settings, m_state.settings().programFolder);
    return target;
}

void CsvCommands::exportReadings()
{
    if (!userKnown())
        return;
    bool monthOk = false;
    bool yearOk = false;
    // The shown month and year are kept as text; the ok flags say whether they parse as numbers.
    const int month = m_state.shownMonth().toInt(&monthOk);
    const int year = m_state.shownYear().toInt(&yearOk);
    // Example: table path set, shownMonth "03", shownYear "2024" gives month 3 and year 2024, so
    // "GibMonatLang(3) 2024" is offered. Month "13" or an empty table path offers nothing.
    const bool shown = !m_state.currentTablePath().isEmpty() && monthOk && yearOk && month >= 1 && month <= 12
                       && year >= 1900 && year <= 9999;
    m_windows.exportDialog.offerShownMonth(shown ? GibMonatLang(month) + u' ' + m_state.shownYear() : QString(),
                                           shown ? m_state.shownYear() : QString());
    if (m_windows.exportDialog.exec() != QDialog::Accepted)
        return;

    CsvExportSource source;
    source.dataFolder = m_state.settings().dataFolder;
    source.userName = m_state.userName();
    QString part = QStringLiteral("alle");
    switch (m_windows.exportDialog.period()) {
    case TCsvExportDlg::Period::Month:
        // The span runs from a first year and month to a last one. For March 2024 it is {2024, 3,
        // 2024, 3}, and part becomes "2024-03".
        source.span = {year, month, year, month};
        part = m_state.shownYear() + u'-' + m_state.shownMonth();
        break;
    case TCsvExportDlg::Period::Year:
        source.span = {year, 1, year, 12};
        part = m_state.shownYear();
        break;
    // The span keeps its default and part stays "alle".
    case TCsvExportDlg::Period::All: break;
    }
    FileDialogRequest request;
    request.mode = FileDialogRequest::Mode::Save;
    request.caption = QStringLiteral("Messwerte als CSV-Datei speichern");
    request.directory = QDir::homePath();
    // Example: user part plus "_Messwerte_2024-03.csv" in the home folder.
    request.fileName = QDir(QDir::homePath())
                           .filePath(SafeUserNameForPath(source.userName) + QStringLiteral("_Messwerte_") + part
                                     + QStringLiteral(".csv"));
    request.filter = qtFileFilter(QStringLiteral("CSV-Dateien (*.csv)|*.csv|Alle Dateien|*.*"));
    request.defaultSuffix = QStringLiteral("csv");
    const QString path = dialogs().fileDialog(request);
    if (path.isEmpty())
        return;
    // The format comes from the export dialog; the result counts the rows and month tables
    // written.
    const Result<CsvExport> done = ExportReadingsCsv(path, source, m_windows.exportDialog.format());
    if (!ShowOutcome(done))
        return;
    MessageDlg(QStringLiteral("%1 Messwerte aus %2 Monatstabellen wurden in die Datei %3 geschrieben.")
                   .arg(done.value().rows)
                   .arg(done.value().tables)
                   .arg(QDir::toNativeSeparators(path)),
               MsgType::Information);
}

void CsvCommands::importReadings()
{
    if (!userKnown())
        return;
    FileDialogRequest request;
    request.mode = FileDialogRequest::Mode::Open;
    request.caption = QStringLiteral("CSV-Datei mit Messwerten öffnen");
    request.directory = QDir::homePath();
    request.filter = qtFileFilter(QStringLiteral("CSV-Dateien (*.csv *.txt)|*.csv;*.txt|Alle Dateien|*.*"));
    const QString path = dialogs().fileDialog(request);
    if (path.isEmpty())
        return;
    // The CSV file is read once; both the preview and the import use this content.
    const Result<CsvReadingsFile> file = ReadReadingsCsvFile(path);
    if (!ShowOutcome(file))
        return;
    const ImportTarget target = importTarget();
    // The plan shown is only a preview made from the current target; nothing is written until
    // "Übernehmen" accepts the dialog.
    m_windows.importDialog.showPreview(path, file.value(), PlanCsvImport(file.value(), target));
    if (m_windows.importDialog.exec() != QDialog::Accepted)
        return;

    // The tables are read again now: what the preview showed may have
    // changed on disk meanwhile.
    const Result<ImportPlan> done = ApplyCsvImport(file.value(), target);
    ShowOutcome(done);
    const ImportPlan &plan = done.value();
    MessageDlg(ImportSummary(plan, true), MsgType::Information);

    // The month shown when the import wrote into it, else the newest month
    // it wrote, is drawn from its table.
    QString drawn;
    // Example: with January, March and May written and March shown, March is drawn. With July
    // shown, May is drawn, because it is the last written month.
    for (const ImportMonth &month : plan.months) {
        if (!month.written)
            continue;
        drawn = month.path; // the months come oldest first
        // The paths are compared without regard to case.
        if (month.path.compare(m_state.currentTablePath(), Qt::CaseInsensitive) == 0)
            break;
    }
    // When nothing was written, nothing is drawn and no layout follows.
    if (drawn.isEmpty())
        return;
    ShowOutcome(OpenAsChart(m_entryModel, drawn));
    // The layout is emitted whatever OpenAsChart reported.
    emit mainWindowLayoutDue();
}

} // namespace kordavo
