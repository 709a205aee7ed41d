#pragma once
#include "app/AppState.h"
#include "entry/EntryModel.h"
#include "shell/MenuPanels.h"
#include "chart/MonthChart.h"
#include "common/Settings.h"
#include "shell/SettingsDialogModel.h"
#include "entry/TouchKeypad.h"

#include <memory>

namespace kordavo {

class CsvCommands;
class ExportCommands;
class CommandTiming;
class MainCommands;
class TCsvExportDlg;
class TCsvImportDlg;
class TBildspeichernForm;
class TPatientenDatenInPDFform;
class TmachPdfDateiForm;
class MenuPanelWindows;
class TEinstellDlg;
class TEingabeDlg;
class TMenuPanel;
class TTouchEingabeDlg;
class TForm_UhrzeitDropdownMemo;
class TNameEingDlg;
class TTabellenDlg;
class TmainForm;

// The composition root of Kordavo: the one place that creates the state,
// the models and the windows, runs the start-up, and connects their
// signals. No model or window knows another window; whatever crosses from
// one to another is a signal connected here, to a slot of the model or
// window concerned or to one of the main window's commands (MainCommands).
// main.cpp and the window tests build the program with it:
//
//   KordavoProgram program;
//   if (program.mustEnd())
//       return 0;
//   program.mainForm().show();
//
// A new window joins the same way: its class emits what the user asked for
// and shows what its model reports; it is created in createWindows() and
// its signals are connected in connectWindows().
class KordavoProgram
{
public:
    KordavoProgram();
    ~KordavoProgram();
    KordavoProgram(const KordavoProgram &) = delete;
    KordavoProgram &operator=(const KordavoProgram &) = delete;

    // The program has to end right after its start (a data folder that
    // cannot be made); no window but the main window exists then.
    bool mustEnd() const { return m_mustEnd; }

    AppState &state() { return m_state; }
    Settings &settings() { return m_settings; }
    MonthChart &chart() { return m_chart; }
    EntryModel &entryModel() { return m_entryModel; }
    MainCommands &commands() { return *m_commands; }
    CommandTiming &timing() { return *m_timing; }
    ExportCommands &exportCommands() { return *m_exportCommands; }
    CsvCommands &csvCommands() { return *m_csvCommands; }
    SettingsDialogModel &settingsModel() { return *m_settingsModel; }
    MenuPanels &menuPanels() { return m_menuPanels; }
    TouchKeypadModel &keypadModel() { return m_keypadModel; }

    TmainForm &mainForm() { return *m_mainForm; }
    TEingabeDlg &entryDialog() { return *m_entryDialog; }
    TNameEingDlg &nameDialog() { return *m_nameDialog; }
    TForm_UhrzeitDropdownMemo &timePresets() { return *m_timePresets; }
    TTabellenDlg &tableDialog() { return *m_tableDialog; }
    TBildspeichernForm &progressWindow() { return *m_progress; }
    TPatientenDatenInPDFform &patientDataDialog() { return *m_patientData; }
    TmachPdfDateiForm &pdfWindow() { return *m_pdfForm; }
    TEinstellDlg &settingsDialog() { return *m_settingsDialog; }
    TTouchEingabeDlg &touchKeypad() { return *m_touchKeypad; }
    TCsvExportDlg &csvExportDialog() { return *m_csvExport; }
    TCsvImportDlg &csvImportDialog() { return *m_csvImport; }
    TMenuPanel &menuPanel(PanelId id);

private:
    bool start();
    void createWindows();
    void connectModels();
    void connectWindows();
    void connectMainWindow();
    void connectEntryDialogs();
    void connectExports();
    void connectSettingsDialog();
    void connectMenuPanels();

    // The one settings object of the program; everything that reads or
    // writes a setting is handed it here.
    Settings m_settings;
    AppState m_state;
    MonthChart m_chart{m_state};
    EntryModel m_entryModel{m_state, m_settings};
    std::unique_ptr<SettingsDialogModel> m_settingsModel;
    MenuPanels m_menuPanels;
    TouchKeypadModel m_keypadModel;
    // The dialogs are children of the main window and go with it.
    std::unique_ptr<TmainForm> m_mainForm;
    TEingabeDlg *m_entryDialog = nullptr;
    TNameEingDlg *m_nameDialog = nullptr;
    TForm_UhrzeitDropdownMemo *m_timePresets = nullptr;
    TTabellenDlg *m_tableDialog = nullptr;
    TBildspeichernForm *m_progress = nullptr;
    TPatientenDatenInPDFform *m_patientData = nullptr;
    TmachPdfDateiForm *m_pdfForm = nullptr;
    TEinstellDlg *m_settingsDialog = nullptr;
    TTouchEingabeDlg *m_touchKeypad = nullptr;
    TCsvExportDlg *m_csvExport = nullptr;
    TCsvImportDlg *m_csvImport = nullptr;
    std::unique_ptr<MenuPanelWindows> m_panelWindows;
    std::unique_ptr<CommandTiming> m_timing;
    std::unique_ptr<MainCommands> m_commands;
    std::unique_ptr<ExportCommands> m_exportCommands;
    std::unique_ptr<CsvCommands> m_csvCommands;
    bool m_mustEnd = false;
};

} // namespace kordavo
