#pragma once
#include "AppState.h"
#include "TableGrid.h"

#include <QDialog>

class QAction;
class QMenu;
class QMenuBar;

namespace kordavo {

class TmainForm;
class TStringGridView;

// The export commands of the table window that a caller can have run once
// the window is shown.
enum class TablePendingRequest : int {
    None = 0,
    PictureJpg,        // "Grafik plus Tabelle speichern als &Bilddatei (.jpg)" (B)
    TablePdf,          // "&Tabelle speichern als  PDF-Datei" (T)
    ChartAndTablePdf,  // "Grafik &und Tabelle speichern als PDF-Datei" (U)
};

// The table window: the month as a grid of days and slots, with copying,
// printing and the exports that include the table.
class TTabellenDlg : public QDialog
{
    Q_OBJECT
public:
    TTabellenDlg(AppState &state, TmainForm *mainForm, QWidget *parent = nullptr);
    ~TTabellenDlg() override;

    TableGrid &grid() { return m_grid; }

    TStringGridView *StringGrid1 = nullptr;
    QMenuBar *MainMenu1 = nullptr;
    QMenu *Datei1 = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QAction *Drucken1 = nullptr;
    QAction *GrafikplusTabellespeichernalsBilddatei1 = nullptr;
    QAction *GrafikspeichernalsPDFDatei1 = nullptr;
    QAction *TabellespeichernalsPDFDatei1 = nullptr;
    QAction *GrafikundTabellespeichernalsPDFDatei1 = nullptr;
    QAction *Beenden1 = nullptr;
    QAction *Drucken2 = nullptr;
    QAction *MarkierterTextkopieren1 = nullptr;
    QAction *AllesalsGrafikkopieren1 = nullptr;
    QAction *NurmarkierterBereichalsGrafikkopieren1 = nullptr;

    // Fills the grid from the entry list. A weight that is not a number
    // shows the conversion message and leaves the grid as far as it was
    // filled; the result is then false and the caller goes no further.
    bool ErstelleTabelle();

    void setPendingRequest(TablePendingRequest request) { m_request = request; }
    TablePendingRequest pendingRequest() const { return m_request; }

    // Handlers.
    void Drucken1Click();
    void Beenden1Click();
    void MarkierterTextkopieren1Click();
    void AllesalsGrafikkopieren1Click();
    void NurmarkierterBereichalsGrafikkopieren1Click();
    void FormClose();

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createMenus();
    void runPendingRequest();
    void closeEntryDialog();
    void FormMouseWheel(int delta);

    AppState &m_state;
    TmainForm *m_mainForm;
    TableGrid m_grid;
    TablePendingRequest m_request = TablePendingRequest::None;
};

} // namespace kordavo
