#pragma once
#include "app/AppState.h"
#include "table/TableGrid.h"

#include <QDialog>
#include <memory>

namespace Ui {
class TTabellenDlg;
}

namespace kordavo {

class TStringGridView;

// The export commands of the table window that a caller can have run once
// the window is shown.
enum class TablePendingRequest : int {
    None = 0,
    PictureJpg,       // "Grafik plus Tabelle speichern als &Bilddatei (.jpg)" (B)
    TablePdf,         // "&Tabelle speichern als  PDF-Datei" (T)
    ChartAndTablePdf, // "Grafik &und Tabelle speichern als PDF-Datei" (U)
};

// The table window: the month as a grid of days and slots, with copying,
// printing and the exports that include the table. When it closes it says
// so (closed()); the program closes the entry dialog with it and draws the
// month again.
class TTabellenDlg : public QDialog
{
    Q_OBJECT
public:
    explicit TTabellenDlg(AppState &state, QWidget *parent = nullptr);
    ~TTabellenDlg() override;

    // The month's grid (the grid view shows it).
    TableGrid &grid();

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

signals:
    // The window was closed.
    void closed();
    // The exports that take the table from this window.
    void chartPlusTablePictureRequested(); // GrafikplusTabellespeichernalsBilddatei1
    void chartPdfRequested();              // GrafikspeichernalsPDFDatei1
    void tablePdfRequested();              // TabellespeichernalsPDFDatei1
    void chartAndTablePdfRequested();      // GrafikundTabellespeichernalsPDFDatei1

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void runPendingRequest();
    void FormMouseWheel(int delta);

    std::unique_ptr<Ui::TTabellenDlg> ui;
    AppState &m_state;
    TablePendingRequest m_request = TablePendingRequest::None;
};

} // namespace kordavo
