#pragma once
#include "app/AppState.h"
#include "csv/CsvImport.h"

#include <QObject>

namespace kordavo {

class EntryModel;
class MainCommands;
class TCsvExportDlg;
class TCsvImportDlg;

// The commands of the menu "Extras": the readings out to a CSV file and in
// from one. Each asks through its window and the file dialog, runs the csv
// model and shows what it reports; after an import the month it wrote is
// drawn.
class CsvCommands : public QObject
{
    Q_OBJECT
public:
    struct Windows {
        TCsvExportDlg &exportDialog;
        TCsvImportDlg &importDialog;
    };

    CsvCommands(AppState &state, const Settings &settings, EntryModel &entryModel, MainCommands &commands,
                const Windows &windows, QObject *parent = nullptr);

    // "Messwerte als CSV-Datei exportieren...": period and format, then
    // the file; the readings of the user's tables go into it.
    void exportReadings();
    // "Messwerte aus CSV-Datei importieren...": the file, the preview, and
    // with "Übernehmen" the readings into the month tables.
    void importReadings();

    // Where an import goes: the data folder, the user, the entry dialog's
    // slot boxes for a new month, the preset times of the slots.
    ImportTarget importTarget() const;

signals:
    // An import drew the month it wrote: the main window lays itself out
    // again.
    void mainWindowLayoutDue();

private:
    bool userKnown();

    AppState &m_state;
    const Settings &m_settings;
    EntryModel &m_entryModel;
    MainCommands &m_commands;
    Windows m_windows;
};

} // namespace kordavo
