#pragma once
#include "app/AppState.h"
#include "app/DrawMode.h"
#include "common/Outcome.h"
#include "common/Settings.h"
#include "table/windows/TTabellenDlg.h"

#include <QObject>
#include <QString>
#include <functional>

class QWidget;

namespace kordavo {

class EntryModel;
class MonthChart;
class TEingabeDlg;
class TForm_UhrzeitDropdownMemo;
class TNameEingDlg;
class CommandTiming;

// The main window's commands: each starts with a menu entry (or a signal of
// another window) and runs models and windows in turn: the file choice, the
// month commands, the entry dialog, the chart and the table window. They
// show what the models report. The composition root (KordavoProgram)
// connects the windows' signals to them; the handler names are those of the
// main window's design.
class MainCommands : public QObject
{
    Q_OBJECT
public:
    struct Windows {
        // The about box stands over it.
        QWidget &mainWindow;
        TEingabeDlg &entryDialog;
        TNameEingDlg &nameDialog;
        TForm_UhrzeitDropdownMemo &timePresets;
        TTabellenDlg &tableDialog;
    };

    MainCommands(AppState &state, Settings &settings, MonthChart &chart, EntryModel &entryModel, CommandTiming &timing,
                 const Windows &windows, QObject *parent = nullptr);

    // The chart loader as a command: draws the month of the table at path and
    // shows what the drawing reports; a table that cannot be read is opened
    // for editing then. The mode is the one "Messwerte" and "Mittelwerte"
    // ask for.
    void GrafikZeichnen(const QString &path, DrawMode mode = {});
    // The start-up beyond the main window, once it has been painted: the
    // stored weight into the entry dialog, the time presets, then the table
    // shown last, or the user name dialog when there is no user yet.
    void deferredStartup();
    // The table path that the deferred start-up draws (empty: none).
    QString tableShownLast() const;

    // Menu commands.
    void neuerstellen1Click();
    void OeffnenUndalsGrafikAnzeigenClick();
    void OffnenUndTabelleAnzeigenClick();
    void OeffnenUndTabelleBearbeitenClick();
    void aktuellebearbeiten1Click();
    void anzeigen1Click();
    void DiagrammimBrowseranzeigenClick();
    void Messwerte1Click();
    void Mittelwerte1Click();
    void Benutzernamendern1Click();
    void Hilfethemen1Click();
    void Info1Click();

    // The file-open dialog in the data folder; empty when cancelled.
    QString ChooseTableFile();

    // Shows the table window of the month shown: restores the main window,
    // sets the table window's caption to the title text, builds the table
    // and starts the table timer, which shows the window; `request` is the
    // table window's command to run once it is shown.
    void showTableWindow(TablePendingRequest request);
    // The entry dialog's "&Tabelle zeigen": the table window takes the month
    // shown and builds its table; the table timer shows it.
    void TabelleAnzeigenVorbereiten();
    // The table timer ran out: the table window is shown (modal).
    void TabellenAnzeigeTimerTimer();
    // The table window was closed: the entry dialog closes with it and the
    // month is drawn again.
    void tableWindowClosed();

signals:
    // A command has ended that may change what the main window shows (its
    // dialog closed, another month drawn): the main window lays itself out
    // again.
    void mainWindowLayoutDue();

private:
    // "Messwerte" and "Mittelwerte" draw through the entry dialog's
    // save-and-draw; what it reports is shown at once.
    Outcome redrawThroughEntry(DrawMode mode);

    AppState &m_state;
    Settings &m_settings;
    MonthChart &m_chart;
    EntryModel &m_entryModel;
    CommandTiming &m_timing;
    Windows m_windows;
};

} // namespace kordavo
