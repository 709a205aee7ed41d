#pragma once
#include "AppState.h"
#include "MachPause.h"

#include <QImage>
#include <QMainWindow>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QScrollArea;
class QTimer;

namespace kordavo {

class EntryModel;
class MonthChart;
class TEingabeDlg;
class TForm_UhrzeitDropdownMemo;
class TNameEingDlg;
class TTabellenDlg;
enum class TablePendingRequest : int;

// The main window: chart, weight chart, remarks and the legend strip, the
// menus, and the start-up work that needs the other windows.
class TmainForm : public QMainWindow
{
    Q_OBJECT
public:
    // Draws with a month chart of its own.
    explicit TmainForm(AppState &state, QWidget *parent = nullptr);
    // Shows the program's month chart.
    TmainForm(AppState &state, MonthChart &chart, QWidget *parent = nullptr);
    ~TmainForm() override;

    AppState &state() { return m_state; }
    MonthChart &monthChart() { return m_chart; }

    // Controls, named as the window's design names them.
    QScrollArea *ScrollBox1 = nullptr;
    QWidget *ScrollContent = nullptr;
    QLabel *Image = nullptr;
    QLabel *GewichtLabel = nullptr;
    QLabel *GewichtImage = nullptr;
    QLabel *BemerkungLabel = nullptr;
    QPlainTextEdit *RichEdit1 = nullptr;
    QLabel *Image3 = nullptr;
    QWidget *Panel1 = nullptr;
    QLabel *Image2 = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QTimer *Timer1 = nullptr;
    QTimer *TabellenAnzeigeTimer = nullptr;
    TMachPause *MachPause1 = nullptr;

    // The table window, created right after the main window (main.cpp).
    TTabellenDlg *TabellenDlg = nullptr;

    // Menu entries (captions as in the menu tree).
    QMenu *Datei1 = nullptr;
    QMenu *Oeffnen1 = nullptr;
    QMenu *Tabelle1 = nullptr;
    QMenu *Optionen1 = nullptr;
    QMenu *Hilfe1 = nullptr;
    QAction *neuerstellen1 = nullptr;
    QAction *OeffnenUndalsGrafikAnzeigen = nullptr;
    QAction *OffnenUndTabelleAnzeigen = nullptr;
    QAction *OeffnenUndTabelleBearbeiten = nullptr;
    QAction *DiagrammimBrowseranzeigen = nullptr;
    QAction *GrafikSpeichernJpg = nullptr;
    QAction *GrafikPlusTabelleSpeichernJpg = nullptr;
    QAction *GrafikSpeichernPdf = nullptr;
    QAction *TabelleSpeichernPdf = nullptr;
    QAction *GrafikUndTabelleSpeichernPdf = nullptr;
    QAction *Beenden1 = nullptr;
    QAction *Einstellungen1 = nullptr;
    QAction *Mittelwerte1 = nullptr;
    QAction *Messwerte1 = nullptr;
    QAction *anzeigen1 = nullptr;
    QAction *aktuellebearbeiten1 = nullptr;
    QAction *Tabelleneuerstellen1 = nullptr;
    QAction *Benutzernamendern1 = nullptr;
    QAction *Hilfethemen1 = nullptr;
    QAction *Infober1 = nullptr;
    QAction *MenueleisteGross1 = nullptr;

    // The pictures the window shows (the chart's canvases draw into them).
    QImage chartPicture;
    QImage weightPicture;
    QImage legendPicture;
    void showPictures();
    // Takes the pictures from the month chart and shows them with the title
    // overlay and the weight chart's heading.
    void refreshPictures();

    // Handlers.
    void FormPaint();
    void FormResize();
    void Timer1Timer();
    void TabellenAnzeigeTimerTimer();
    void RichEdit1Change();
    void FormClose();
    void Hilfethemen1Click();
    void Info1Click();
    void Benutzernamendern1Click();
    void Einstellungen1Click();
    void Beenden1Click();
    void Messwerte1Click();
    void Mittelwerte1Click();
    void anzeigen1Click();
    void DiagrammimBrowseranzeigenClick();

    // Shows the table window of the month shown: restores the window, sets
    // the table window's caption to the title text, builds the table and
    // starts the table timer, which shows the window; `request` is the
    // table window's command to run once it is shown.
    void showTableWindow(TablePendingRequest request);

    // The window height for the visible parts (full height 795).
    int heightForVisibleParts(bool afterResize) const;
    // Places weight chart, remarks and their labels below the chart.
    void placeBelowChart();

    // Draws the month of the table file at path (the month chart fills the
    // state and draws; the window shows the result).
    void GrafikZeichnen(const QString &path);

    // The table path that the deferred start-up draws (empty: none).
    QString tableShownLast() const;

    bool deferredStartupDone() const { return !m_state.firstPaintPending; }

    // The reading entry windows, created right after the main window.
    EntryModel *EingabeModel = nullptr;
    TEingabeDlg *EingabeDlg = nullptr;
    TNameEingDlg *NameEingDlg = nullptr;
    TForm_UhrzeitDropdownMemo *Form_UhrzeitDropdownMemo = nullptr;

    // Commands that bring a stored month into view or into the entry
    // dialog, and begin a new month.
    void OeffnenUndalsGrafikAnzeigenClick();
    void OffnenUndTabelleAnzeigenClick();
    void OeffnenUndTabelleBearbeitenClick();
    void neuerstellen1Click();
    void aktuellebearbeiten1Click();
    // The file-open dialog in the data folder; empty when cancelled.
    QString ChooseTableFile();
    // How the entry windows have a month drawn.
    void EingabeGrafikZeichnen(const QString &path);
    // The table window takes the month shown and builds its table; the
    // table timer shows it (the entry dialog's "&Tabelle zeigen").
    void TabelleAnzeigenVorbereiten();

    // Lets the process end right after construction (a data folder that
    // cannot be made).
    bool mustEnd() const { return m_mustEnd; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TmainForm(AppState &state, std::unique_ptr<MonthChart> ownChart, QWidget *parent);
    void placeTitleOverlay();
    void FormCreate();
    void createControls();
    void createMenus();
    void deferredStartup();
    void scrollByWheel(int delta);
    void createEntryWindows();

    AppState &m_state;
    std::unique_ptr<MonthChart> m_ownChart;
    MonthChart &m_chart;
    bool m_mustEnd = false;
    bool m_paintQueued = false;
    bool m_remarksHiddenByMaximise = false;
    int m_timerTicks = 0;
    bool m_settingRemarks = false;
    bool m_ownsEditHook = false;
};

} // namespace kordavo
