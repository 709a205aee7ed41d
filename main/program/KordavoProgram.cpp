#include "program/KordavoProgram.h"

#include "program/CommandTiming.h"
#include "program/CsvCommands.h"
#include "program/ExportCommands.h"
#include "program/MainCommands.h"
#include "app/Startup.h"
#include "export/windows/TBildspeichernForm.h"
#include "csv/windows/TCsvExportDlg.h"
#include "csv/windows/TCsvImportDlg.h"
#include "entry/windows/TEingabeDlg.h"
#include "shell/windows/TEinstellDlg.h"
#include "entry/windows/TForm_UhrzeitDropdownMemo.h"
#include "shell/windows/TMenuPanel.h"
#include "entry/windows/TNameEingDlg.h"
#include "export/windows/TPatientenDatenInPDFform.h"
#include "table/windows/TTabellenDlg.h"
#include "export/windows/TmachPdfDateiForm.h"
#include "entry/windows/TTouchEingabeDlg.h"
#include "windows/TmainForm.h"
#include "shell/TouchMode.h"

#include <QAction>
#include <QCoreApplication>

namespace kordavo {

KordavoProgram::KordavoProgram()
{
    m_mainForm = std::make_unique<TmainForm>(m_state, m_settings, m_chart);
    if (!start()) {
        m_mustEnd = true;
        return;
    }
    m_mainForm->FormCreate();
    createWindows();
    m_timing = std::make_unique<CommandTiming>(*m_mainForm);
    m_commands = std::make_unique<MainCommands>(
        m_state, m_settings, m_chart, m_entryModel, *m_timing,
        MainCommands::Windows{*m_mainForm, *m_entryDialog, *m_nameDialog, *m_timePresets, *m_tableDialog});
    m_exportCommands = std::make_unique<ExportCommands>(
        m_state, m_chart, *m_commands, *m_timing,
        ExportCommands::Windows{[form = m_mainForm.get()] { return form->pictureLayout(); }, *m_tableDialog,
                                *m_progress, *m_patientData, *m_pdfForm});
    m_csvCommands = std::make_unique<CsvCommands>(m_state, m_settings, m_entryModel, *m_commands,
                                                  CsvCommands::Windows{*m_csvExport, *m_csvImport});
    connectModels();
    connectWindows();
}

KordavoProgram::~KordavoProgram() = default;

bool KordavoProgram::start()
{
    ProgramSettings settings = m_state.settings();
    settings.programFolder = CurrentProgramFolder();
    settings.touchMode = TouchModeOn(QCoreApplication::arguments());
    m_state.setSettings(settings);

    StartupDecision(m_settings, settings.programFolder);
    ReadFoldersAndColours(m_settings, m_state);
    if (!ShowOutcome(EnsureProgramFolders(m_state)))
        return false;

    // A picture file that is missing is replaced by the built-in picture,
    // so the window opens all the same.
    m_chart.loadLegendPicture();
    m_chart.loadChartTemplate();
    m_chart.loadWeightTemplate();
    return true;
}

void KordavoProgram::createWindows()
{
    // In the order of the program's windows: the entry dialog, the user name
    // dialog (it reads the stored name), the time presets, the table window,
    // the exports' progress window, patient data dialog and PDF window.
    m_entryDialog = new TEingabeDlg(m_entryModel, m_mainForm.get());
    m_nameDialog = new TNameEingDlg(m_state, m_settings, m_mainForm.get());
    m_timePresets = new TForm_UhrzeitDropdownMemo(m_state, m_mainForm.get());
    m_tableDialog = new TTabellenDlg(m_state, m_mainForm.get());
    m_progress = new TBildspeichernForm(m_mainForm.get());
    m_patientData = new TPatientenDatenInPDFform(m_mainForm.get());
    m_pdfForm = new TmachPdfDateiForm(m_mainForm.get());
    // The settings dialog runs the browser detection when it is made.
    m_settingsModel = std::make_unique<SettingsDialogModel>(m_state, m_settings);
    m_settingsDialog = new TEinstellDlg(*m_settingsModel, m_mainForm.get());
    // The keypad belongs to the entry dialog: the dialog runs modally, and
    // only a window of its own is not blocked by it.
    m_touchKeypad = new TTouchEingabeDlg(m_keypadModel, m_entryDialog);
    m_panelWindows = std::make_unique<MenuPanelWindows>(m_menuPanels, m_mainForm.get());
    // The windows of the menu "Extras".
    m_csvExport = new TCsvExportDlg(m_mainForm.get());
    m_csvImport = new TCsvImportDlg(m_mainForm.get());
}

TMenuPanel &KordavoProgram::menuPanel(PanelId id)
{
    return *m_panelWindows->panel(id);
}

// Model to model, and model to the commands that show what it asks for.
void KordavoProgram::connectModels()
{
    MainCommands *commands = m_commands.get();
    QObject::connect(&m_entryModel, &EntryModel::drawChartRequested, commands, &MainCommands::GrafikZeichnen);
    QObject::connect(&m_entryModel, &EntryModel::chartTemplateRequested, &m_chart, &MonthChart::loadChartTemplate);
    QObject::connect(&m_entryModel, &EntryModel::readingNoticeRequested, &m_chart,
                     &MonthChart::SchreibHinweisNurEinDatensatzVorhanden);
    // The title names the year of the month shown: its year folder becomes
    // the one in use and is made when missing, once the command that showed
    // another month has finished.
    QObject::connect(
        &m_state, &AppState::monthChanged, commands, [this] { ShowOutcome(TakeYearFolderFromTitle(m_state)); },
        Qt::QueuedConnection);
}

void KordavoProgram::connectWindows()
{
    connectMainWindow();
    connectEntryDialogs();
    connectExports();
    connectSettingsDialog();
    connectMenuPanels();
}

void KordavoProgram::connectMainWindow()
{
    MainCommands *commands = m_commands.get();
    TmainForm *form = m_mainForm.get();

    // The main window's menu.
    QObject::connect(form, &TmainForm::newMonthRequested, commands, &MainCommands::neuerstellen1Click);
    QObject::connect(form, &TmainForm::openAsChartRequested, commands, &MainCommands::OeffnenUndalsGrafikAnzeigenClick);
    QObject::connect(form, &TmainForm::openAndShowTableRequested, commands,
                     &MainCommands::OffnenUndTabelleAnzeigenClick);
    QObject::connect(form, &TmainForm::openForEditingRequested, commands,
                     &MainCommands::OeffnenUndTabelleBearbeitenClick);
    QObject::connect(form, &TmainForm::editCurrentRequested, commands, &MainCommands::aktuellebearbeiten1Click);
    QObject::connect(form, &TmainForm::showTableRequested, commands, &MainCommands::anzeigen1Click);
    QObject::connect(form, &TmainForm::browserPageRequested, commands, &MainCommands::DiagrammimBrowseranzeigenClick);
    QObject::connect(form, &TmainForm::readingsRequested, commands, &MainCommands::Messwerte1Click);
    QObject::connect(form, &TmainForm::meansRequested, commands, &MainCommands::Mittelwerte1Click);
    QObject::connect(form, &TmainForm::userNameRequested, commands, &MainCommands::Benutzernamendern1Click);
    QObject::connect(form, &TmainForm::helpRequested, commands, &MainCommands::Hilfethemen1Click);
    QObject::connect(form, &TmainForm::aboutRequested, commands, &MainCommands::Info1Click);
    QObject::connect(form, &TmainForm::settingsRequested, m_settingsDialog, [this] { m_settingsDialog->exec(); });

    // The main window's start-up and its table timer.
    // Once the first month is drawn, the settings dialog takes the stored
    // settings, with the effects of a change by the user.
    QObject::connect(form, &TmainForm::startupRequested, commands, [this] {
        m_commands->deferredStartup();
        m_settingsModel->takeStoredSettings();
    });
    QObject::connect(m_timing.get(), &CommandTiming::tableWindowDue, commands,
                     &MainCommands::TabellenAnzeigeTimerTimer);

    // The menu "Extras".
    CsvCommands *csv = m_csvCommands.get();
    QObject::connect(form, &TmainForm::csvExportRequested, csv, &CsvCommands::exportReadings);
    QObject::connect(form, &TmainForm::csvImportRequested, csv, &CsvCommands::importReadings);
    // A command that may have changed what the main window shows ends with
    // the window laid out again.
    QObject::connect(commands, &MainCommands::mainWindowLayoutDue, form, &TmainForm::FormResize);
    QObject::connect(csv, &CsvCommands::mainWindowLayoutDue, form, &TmainForm::FormResize);
}

// The entry dialog with its keypad, time presets and name dialog, and the
// table window.
void KordavoProgram::connectEntryDialogs()
{
    MainCommands *commands = m_commands.get();
    TmainForm *form = m_mainForm.get();

    // The entry dialog.
    QObject::connect(m_entryDialog, &TEingabeDlg::weightChartResetRequested, &m_chart, &MonthChart::loadWeightTemplate);
    QObject::connect(m_entryDialog, &TEingabeDlg::mainWindowLayoutRequested, form, [this] {
        m_mainForm->FormResize();
        m_chart.SchreibeNameUndMonatInGrafik();
    });
    QObject::connect(m_entryDialog, &TEingabeDlg::tableRequested, commands, &MainCommands::TabelleAnzeigenVorbereiten);
    QObject::connect(m_entryDialog, &TEingabeDlg::timePresetsRequested, m_timePresets,
                     &TForm_UhrzeitDropdownMemo::openFromEntryDialog);
    // In touch mode a tapped field opens the touch keypad, which hands its
    // value back to that field and stands next to the dialog.
    QObject::connect(m_entryDialog, &TEingabeDlg::touchKeypadRequested, m_touchKeypad, &TTouchEingabeDlg::openFor);
    QObject::connect(m_touchKeypad, &TTouchEingabeDlg::handedBack, m_entryDialog, &TEingabeDlg::takeKeypadValue);
    m_touchKeypad->entryDialogPlacement = [this] { return m_entryDialog->keypadPlacement(); };
    // The keypad stands on the entry dialog's list group, which leaves it
    // room, and goes when the dialog goes.
    m_entryDialog->setKeypadRoom(m_touchKeypad->size());
    QObject::connect(m_entryDialog, &QDialog::finished, m_touchKeypad, &TTouchEingabeDlg::closeWithoutHandBack);
    // The weight being stepped is one value for the keypad and the entry
    // dialog's stepper.
    QObject::connect(&m_keypadModel, &TouchKeypadModel::weightValueChanged, &m_entryModel,
                     [this](Real value) { m_entryModel.setWeightValue(value); });

    // The time presets and the user name dialog.
    QObject::connect(m_timePresets, &TForm_UhrzeitDropdownMemo::timeTaken, &m_entryModel, &EntryModel::setTime);
    QObject::connect(m_nameDialog, &TNameEingDlg::userNameConfirmed, &m_entryModel, &EntryModel::setListTitleOfUser);
    QObject::connect(m_nameDialog, &TNameEingDlg::drawChartRequested, commands,
                     [commands](const QString &path) { commands->GrafikZeichnen(path); });
    QObject::connect(m_nameDialog, &TNameEingDlg::newMonthRequested, commands, &MainCommands::neuerstellen1Click);

    // The table window.
    QObject::connect(m_tableDialog, &TTabellenDlg::closed, commands, &MainCommands::tableWindowClosed);
}

void KordavoProgram::connectExports()
{
    TmainForm *form = m_mainForm.get();
    // The exports, from the main window and from the table window.
    ExportCommands *exports = m_exportCommands.get();
    QObject::connect(form, &TmainForm::chartPictureRequested, exports,
                     &ExportCommands::GrafikspeichernalsBilddateiClick);
    QObject::connect(form, &TmainForm::chartPlusTablePictureRequested, exports,
                     &ExportCommands::GrafikplusTabellespeichernalsBilddateiClick);
    QObject::connect(form, &TmainForm::chartPdfRequested, exports, &ExportCommands::GrafikspeichernalsPDFDateiClick);
    QObject::connect(form, &TmainForm::tablePdfRequested, exports, &ExportCommands::TabellespeichernalsPDFDateiClick);
    QObject::connect(form, &TmainForm::chartAndTablePdfRequested, exports,
                     &ExportCommands::GrafikundTabellespeichernalsPDFDateiClick);
    QObject::connect(m_tableDialog, &TTabellenDlg::chartPlusTablePictureRequested, exports,
                     &ExportCommands::TabelleGrafikplusTabellespeichernalsBilddateiClick);
    QObject::connect(m_tableDialog, &TTabellenDlg::chartPdfRequested, exports,
                     &ExportCommands::TabelleGrafikspeichernalsPDFDateiClick);
    QObject::connect(m_tableDialog, &TTabellenDlg::tablePdfRequested, exports,
                     &ExportCommands::TabelleTabellespeichernalsPDFDateiClick);
    QObject::connect(m_tableDialog, &TTabellenDlg::chartAndTablePdfRequested, exports,
                     &ExportCommands::TabelleGrafikundTabellespeichernalsPDFDateiClick);
}

// Every change in the settings dialog takes effect at once.
void KordavoProgram::connectSettingsDialog()
{
    SettingsDialogModel *model = m_settingsModel.get();
    MainCommands *commands = m_commands.get();
    TmainForm *form = m_mainForm.get();
    QObject::connect(model, &SettingsDialogModel::redrawRequested, commands,
                     [this] { ShowOutcome(m_entryModel.GrafikZeigen()); });
    QObject::connect(model, &SettingsDialogModel::templatesReloadRequested, &m_chart, [this] {
        m_chart.loadLegendPicture();
        m_chart.loadChartTemplate();
        m_chart.loadWeightTemplate();
    });
    QObject::connect(model, &SettingsDialogModel::weightChartSwitched, form, [this](bool shown) {
        m_mainForm->showWeightChart(shown);
        // Before the first month there is nothing to draw again.
        if (!m_state.currentTablePath().isEmpty())
            m_commands->Messwerte1Click();
        m_mainForm->StelleMainformHoeheEin();
    });
    QObject::connect(model, &SettingsDialogModel::remarksSwitched, form, [this](bool shown) {
        m_mainForm->showRemarks(shown);
        m_mainForm->StelleMainformHoeheEin();
    });
}

// The popup menu opens the big-button panels; a panel button runs the main
// menu's own entry; the panels close when another program is activated.
void KordavoProgram::connectMenuPanels()
{
    QObject::connect(m_mainForm.get(), &TmainForm::bigMenuRequested, &m_menuPanels, &MenuPanels::MenueleisteGrossClick);
    QObject::connect(&m_menuPanels, &MenuPanels::commandRequested, m_mainForm.get(), [this](PanelCommand command) {
        if (QAction *entry = m_mainForm->menuEntry(QLatin1String(MenuEntryOf(command))))
            entry->trigger();
    });
    ConnectPanelsToApplication(m_menuPanels);
}

} // namespace kordavo
