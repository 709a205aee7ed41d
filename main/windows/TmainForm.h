#pragma once
#include "app/AppState.h"
#include "windows/MainWindowLayout.h"
#include "common/MachPause.h"
#include "export/MonthPictures.h"
#include "common/Settings.h"

#include <QImage>
#include <QMainWindow>
#include <functional>
#include <memory>

class QTimer;

namespace Ui {
class TmainForm;
}

namespace kordavo {

class MonthChart;
struct ChartStyle;

// The main window: chart, weight chart, remarks and the legend strip, and
// the menus. Its controls are the form TmainForm.ui. It lays itself out,
// shows the month chart's pictures and keeps the remarks; every menu command
// that reaches beyond the window is a signal, which the program's
// composition root connects to its command.
class TmainForm : public QMainWindow
{
    Q_OBJECT
public:
    TmainForm(AppState &state, Settings &settings, MonthChart &chart, QWidget *parent = nullptr);
    ~TmainForm() override;

    // After the program's start-up: the pictures shown and the window laid
    // out for them.
    void FormCreate();
    // Lays the window out for its state: the resize handler, also run by
    // the commands after a dialog closed.
    void FormResize();

    // The window's outer height (frame and title bar included) for its
    // visible parts under one of its height rules.
    int heightFor(MainWindowHeight rule) const;

    // Where the window shows the month's pictures now: the chart's place,
    // and the weight chart and the remarks field when they are shown. The
    // picture exports compose the month as the window shows it.
    MonthPictureLayout pictureLayout() const;

    // The settings dialog's display boxes: the weight chart with its
    // caption, or the remarks with theirs, shown or hidden and placed below
    // the chart.
    void showWeightChart(bool shown);
    void showRemarks(bool shown);
    // After such a switch: the window's height for the visible parts and
    // the remarks caption 15 pixels above the editor.
    void StelleMainformHoeheEin();
    bool weightChartShown() const;
    bool remarksShown() const;

    // A main menu entry by its name (nullptr when there is none), for the
    // big-button panels, which run the menu's own entries.
    QAction *menuEntry(const QString &name) const;

    // The start-up that waits for the window to be first on the screen has run.
    bool deferredStartupDone() const { return !m_startupPending; }

signals:
    // Menu commands that reach beyond the window.
    void newMonthRequested();         // neuerstellen1, Tabelleneuerstellen1
    void openAsChartRequested();      // OeffnenUndalsGrafikAnzeigen
    void openAndShowTableRequested(); // OffnenUndTabelleAnzeigen
    void openForEditingRequested();   // OeffnenUndTabelleBearbeiten
    void editCurrentRequested();      // aktuellebearbeiten1
    void showTableRequested();        // anzeigen1
    void browserPageRequested();      // DiagrammimBrowseranzeigen
    void readingsRequested();         // Messwerte1
    void meansRequested();            // Mittelwerte1
    void userNameRequested();         // Benutzernamendern1
    void settingsRequested();         // Einstellungen1, once the window is restored
    void helpRequested();             // Hilfethemen1
    void aboutRequested();            // Infober1
    void csvExportRequested();        // CsvExport1
    void csvImportRequested();        // CsvImport1
    // The exports.
    void chartPictureRequested();          // GrafikSpeichernJpg
    void chartPlusTablePictureRequested(); // GrafikPlusTabelleSpeichernJpg
    void chartPdfRequested();              // GrafikSpeichernPdf
    void tablePdfRequested();              // TabelleSpeichernPdf
    void chartAndTablePdfRequested();      // GrafikUndTabelleSpeichernPdf
    // The popup menu's entries: the big-button panels are wanted.
    void bigMenuRequested();
    // The window is first on the screen: it is laid out for the display settings and
    // the rest of the start-up is due.
    void startupRequested();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The pictures the window shows (the chart's canvases draw into them).
    void showPictures();
    // Takes the pictures from the month chart and shows them with the title
    // overlay and the weight chart's heading.
    void refreshPictures();
    // Handlers of the window's own work.
    void Timer1Timer();
    void RichEdit1Change();
    void FormClose();
    void Einstellungen1Click();
    void Beenden1Click();

    // The layout's inputs as the window stands, and the layout applied:
    // every part placed, and the window's height when asked for.
    MainWindowParts layoutParts(MainWindowHeight rule) const;
    void placeParts(MainWindowHeight rule, bool setHeight);
    void setOuterHeight(int outerHeight);
    void placeTitleOverlay();
    // The chart is drawn as the window shows it: changes the chart's style.
    void restyleChart(const std::function<void(ChartStyle &)> &change);
    void connectMenus();
    void deferredStartup();
    void scrollByWheel(int delta);

    std::unique_ptr<Ui::TmainForm> ui;
    // The window's components that are not controls: the timer that draws
    // the chart title again after a resize, and the pause before the
    // settings dialog opens out of a maximised window.
    QTimer *Timer1 = nullptr;
    TMachPause *MachPause1 = nullptr;
    QImage chartPicture;
    QImage weightPicture;
    QImage legendPicture;
    AppState &m_state;
    Settings &m_settings;
    MonthChart &m_chart;
    bool m_startupPending = true;
    bool m_startupQueued = false;
    bool m_remarksHiddenByMaximise = false;
    // FormResize is running (each window has its own).
    bool m_resizing = false;
    int m_timerTicks = 0;
    bool m_settingRemarks = false;
    // The start-up places the remarks caption 17 pixels above the field, a
    // switch of the display boxes 15 (also the switch that the settings
    // dialog makes when it takes the stored settings after the first
    // month); a resize keeps it where it is.
    int m_remarksLabelGap = 17;
};

} // namespace kordavo
