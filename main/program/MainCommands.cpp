#include "program/MainCommands.h"

#include "program/CommandTiming.h"

#include "browser/BrowserCommand.h"
#include "common/Dialogs.h"
#include "entry/EntryModel.h"
#include "chart/MonthChart.h"
#include "entry/MonthCommands.h"
#include "common/OpenWithShell.h"
#include "common/Settings.h"
#include "app/Startup.h"
#include "windows/TAboutBox.h"
#include "entry/windows/TEingabeDlg.h"
#include "entry/windows/TForm_UhrzeitDropdownMemo.h"
#include "entry/windows/TNameEingDlg.h"
#include "table/windows/TTabellenDlg.h"

#include <QFileInfo>
#include <QTimer>

namespace kordavo {

MainCommands::MainCommands(AppState &state, Settings &settings, MonthChart &chart, EntryModel &entryModel,
                           CommandTiming &timing, const Windows &windows, QObject *parent)
    : QObject(parent),
      m_state(state),
      m_settings(settings),
      m_chart(chart),
      m_entryModel(entryModel),
      m_timing(timing),
      m_windows(windows)
{
}

void MainCommands::GrafikZeichnen(const QString &path, DrawMode mode)
{
    const MonthDrawn drawn = m_chart.GrafikZeichnen(path, mode);
    ShowOutcome(drawn);
    StoreLoadedSettings(m_settings, m_chart.loader().takeSettingsToStore());
    if (drawn.tableUnreadable) {
        // The chosen table is shown at once.
        m_entryModel.setPendingCommand(EntryModel::PendingCommand::ShowTable);
        OeffnenUndTabelleBearbeitenClick();
        emit mainWindowLayoutDue();
    }
}

void MainCommands::deferredStartup()
{
    // A stored weight fills the entry dialog's weight field.
    const QString weight = m_settings.text(setting::Gewicht);
    if (!weight.isEmpty()) {
        const Outcome outcome = m_entryModel.setWeight(weight);
        m_entryModel.setWeightValue(m_state.lastWeight());
        ShowOutcome(outcome);
    }
    // The time presets are loaded also when the user name dialog comes
    // first, so a later save cannot replace the file with the defaults.
    m_windows.timePresets.loadPresetsFile();
    // Only now is what the presets show typed by the user and checked: the
    // file is taken as it stands (its lines are trimmed when the dialog
    // opens), and the name dialog below may lead on to the presets.
    m_windows.timePresets.setChecksInput(true);
    const QString user = m_settings.text(setting::BenutzerName);
    if (!user.isEmpty()) {
        m_state.setUserName(user);
        m_state.setTitleText(QStringLiteral("von ") + user);
        m_entryModel.setListTitleOfUser(user);
        const QString path = tableShownLast();
        if (!path.isEmpty())
            GrafikZeichnen(path);
    } else {
        m_windows.nameDialog.exec();
    }
    m_chart.SchreibeZahlenInGrafikLinks();
    m_chart.SchreibeNameUndMonatInGrafik();
    m_chart.SchreibeZahlenInGewichtsGrafikLinks();
}

QString MainCommands::tableShownLast() const
{
    return TableShownLast(m_settings, m_state.settings().dataBase);
}

QString MainCommands::ChooseTableFile()
{
    FileDialogRequest r;
    r.mode = FileDialogRequest::Mode::Open;
    r.caption = QStringLiteral("Öffnen");
    r.directory = m_state.settings().dataFolder;
    r.fileName = m_state.settings().dataFolder + QStringLiteral("*.tab");
    r.filter = qtFileFilter(kTableFileFilter);
    return dialogs().fileDialog(r);
}

void MainCommands::neuerstellen1Click()
{
    ShowOutcome(BeginNewMonth(m_entryModel));
    m_windows.entryDialog.exec();
    emit mainWindowLayoutDue();
}

void MainCommands::OeffnenUndalsGrafikAnzeigenClick()
{
    const QString path = ChooseTableFile();
    if (!path.isEmpty())
        ShowOutcome(OpenAsChart(m_entryModel, path));
    emit mainWindowLayoutDue();
}

void MainCommands::OffnenUndTabelleAnzeigenClick()
{
    m_entryModel.setPendingCommand(EntryModel::PendingCommand::ShowTable);
    OeffnenUndTabelleBearbeitenClick();
    emit mainWindowLayoutDue();
}

void MainCommands::OeffnenUndTabelleBearbeitenClick()
{
    m_entryModel.clearMismatch();
    const QString path = ChooseTableFile();
    if (path.isEmpty()) {
        emit mainWindowLayoutDue();
        return;
    }
    if (!ShowOutcome(LoadForEditing(m_entryModel, path)))
        return;
    // Started by a drawing out of the open dialog, the dialog shows the
    // chosen table as it is.
    if (m_windows.entryDialog.isVisible())
        return;
    m_windows.entryDialog.exec();
    emit mainWindowLayoutDue();
}

void MainCommands::aktuellebearbeiten1Click()
{
    const Result<CurrentMonthLoad> load = LoadCurrentForEditing(m_entryModel);
    ShowOutcome(load);
    switch (load.value()) {
    case CurrentMonthLoad::ReadFailed: return;
    case CurrentMonthLoad::NewMonthNeeded: neuerstellen1Click(); break;
    case CurrentMonthLoad::Loaded: m_windows.entryDialog.exec(); break;
    }
    emit mainWindowLayoutDue();
}

void MainCommands::anzeigen1Click()
{
    showTableWindow(TablePendingRequest::None);
}

void MainCommands::showTableWindow(TablePendingRequest request)
{
    m_timing.restoreMainWindow();
    TTabellenDlg &table = m_windows.tableDialog;
    table.setWindowTitle(m_state.titleText());
    if (!table.ErstelleTabelle())
        return;
    table.setPendingRequest(request);
    m_timing.showTableWindowSoon();
}

void MainCommands::TabelleAnzeigenVorbereiten()
{
    TTabellenDlg &table = m_windows.tableDialog;
    table.setWindowTitle(m_state.titleText());
    if (!table.ErstelleTabelle())
        return;
    table.setPendingRequest(TablePendingRequest::None);
    m_timing.showTableWindowSoon();
}

void MainCommands::TabellenAnzeigeTimerTimer()
{
    if (!m_windows.tableDialog.isVisible())
        m_windows.tableDialog.show(); // modal: it blocks the other windows
}

void MainCommands::tableWindowClosed()
{
    // The entry dialog closes together with the table.
    if (m_windows.entryDialog.isVisible())
        m_windows.entryDialog.reject();
    GrafikZeichnen(m_state.currentTablePath());
}

void MainCommands::DiagrammimBrowseranzeigenClick()
{
    ShowOutcome(DiagrammimBrowseranzeigen(m_settings, m_state));
}

Outcome MainCommands::redrawThroughEntry(DrawMode mode)
{
    ShowOutcome(m_entryModel.GrafikZeigen(mode));
    return {};
}

void MainCommands::Messwerte1Click()
{
    ShowOutcome(m_chart.Messwerte([this](DrawMode mode) { return redrawThroughEntry(mode); }));
}

void MainCommands::Mittelwerte1Click()
{
    ShowOutcome(m_chart.Mittelwerte([this](DrawMode mode) { return redrawThroughEntry(mode); }));
}

void MainCommands::Benutzernamendern1Click()
{
    m_windows.nameDialog.exec();
}

void MainCommands::Hilfethemen1Click()
{
    // A missing help file is not reported.
    OpenDocument(m_state.settings().programFolder + QStringLiteral("Kordavo-Hilfe.pdf"));
}

void MainCommands::Info1Click()
{
    TAboutBox box(&m_windows.mainWindow);
    box.exec();
}

} // namespace kordavo
