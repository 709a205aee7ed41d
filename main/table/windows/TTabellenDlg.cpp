/*
 * The table window: it fills the grid view from the application state's entry list, and it copies
 * the marked range or the whole grid as text or picture. It also prints through the print dialog
 * seam and hands the exports that need the chart on as signals. Key presses and wheel events from
 * the grid reach eventFilter first. A pending request set before showing runs once after the
 * window appears. Every way the dialog ends passes through done, which emits closed().
 */
#include "table/windows/TTabellenDlg.h"

#include "ui_TTabellenDlg.h"

#include "common/Convert.h"
#include "common/Dialogs.h"
#include "table/GridPicture.h"
#include "table/GridPrint.h"
#include "table/windows/PrintDialogSeam.h"
#include "common/ui/ScreenPlacement.h"
#include "table/windows/TStringGridView.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

namespace kordavo {

TTabellenDlg::TTabellenDlg(AppState &state, QWidget *parent)
    : QDialog(parent),
      ui(std::make_unique<Ui::TTabellenDlg>()),
      m_state(state)
{
    ui->setupUi(this);
    // A dialog frame that also has maximise and close buttons.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint
                   | Qt::WindowCloseButtonHint);
    // The menu bar from the form becomes the layout's menu bar, so it sits above the grid.
    layout()->setMenuBar(ui->MainMenu1);

    // The window's key presses come here before the grid's.
    ui->StringGrid1->installEventFilter(this);
    // Wheel events arrive at the viewport and key presses at the view itself, so the filter
    // watches both.
    ui->StringGrid1->viewport()->installEventFilter(this);
    connect(ui->StringGrid1, &TStringGridView::rightButtonPressed, this,
            [this](const QPoint &global) { ui->PopupMenu1->popup(global); });

    connect(ui->Drucken1, &QAction::triggered, this, &TTabellenDlg::Drucken1Click);
    // The menu command and the context menu's print command share one handler.
    connect(ui->Drucken2, &QAction::triggered, this, &TTabellenDlg::Drucken1Click);
    connect(ui->Beenden1, &QAction::triggered, this, &TTabellenDlg::Beenden1Click);
    connect(ui->MarkierterTextkopieren1, &QAction::triggered, this, &TTabellenDlg::MarkierterTextkopieren1Click);
    connect(ui->AllesalsGrafikkopieren1, &QAction::triggered, this, &TTabellenDlg::AllesalsGrafikkopieren1Click);
    connect(ui->NurmarkierterBereichalsGrafikkopieren1, &QAction::triggered, this,
            &TTabellenDlg::NurmarkierterBereichalsGrafikkopieren1Click);
    // These four commands need the chart, which this window does not hold; they are only passed on
    // as signals.
    connect(ui->GrafikplusTabellespeichernalsBilddatei1, &QAction::triggered, this,
            &TTabellenDlg::chartPlusTablePictureRequested);
    connect(ui->GrafikspeichernalsPDFDatei1, &QAction::triggered, this, &TTabellenDlg::chartPdfRequested);
    connect(ui->TabellespeichernalsPDFDatei1, &QAction::triggered, this, &TTabellenDlg::tablePdfRequested);
    connect(ui->GrafikundTabellespeichernalsPDFDatei1, &QAction::triggered, this,
            &TTabellenDlg::chartAndTablePdfRequested);
}

TTabellenDlg::~TTabellenDlg() = default;

TableGrid &TTabellenDlg::grid()
{
    return ui->StringGrid1->grid();
}

bool TTabellenDlg::ErstelleTabelle()
{
    const bool ok = ShowOutcome(grid().ErstelleTabelle(m_state.entryList()));
    // Called even after a failed fill, so the part filled so far is shown.
    ui->StringGrid1->gridChanged();
    // A new table starts unmarked at its first cell: cells marked in the
    // month shown before would copy or picture this month's cells unasked.
    ui->StringGrid1->setCurrentCell({0, 0});
    return ok;
}

void TTabellenDlg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    CentreOnScreen(*this);
    ui->StringGrid1->setFocus();
    // A zero-delay timer runs the request after the show event has finished and the window is on
    // screen.
    if (m_request != TablePendingRequest::None)
        QTimer::singleShot(0, this, &TTabellenDlg::runPendingRequest);
}

void TTabellenDlg::runPendingRequest()
{
    // The request runs its menu command once, as if the user had chosen it.
    const TablePendingRequest request = m_request;
    // Cleared before the trigger, so the request cannot run a second time from a later show.
    m_request = TablePendingRequest::None;
    QAction *action = nullptr;
    switch (request) {
    case TablePendingRequest::PictureJpg: action = ui->GrafikplusTabellespeichernalsBilddatei1; break;
    case TablePendingRequest::TablePdf: action = ui->TabellespeichernalsPDFDatei1; break;
    case TablePendingRequest::ChartAndTablePdf: action = ui->GrafikundTabellespeichernalsPDFDatei1; break;
    case TablePendingRequest::None: break;
    }
    // The window may have been closed before the timer fired; then nothing runs.
    if (action && isVisible())
        action->trigger();
}

void TTabellenDlg::MarkierterTextkopieren1Click()
{
    // The same range the view marks, turned into TAB and CR LF text.
    QGuiApplication::clipboard()->setText(grid().copyText(grid().selection()));
}

void TTabellenDlg::AllesalsGrafikkopieren1Click()
{
    QImage picture;
    // The clipboard is changed only when the whole picture was made.
    if (ShowOutcome(GridToBitmap(grid(), picture)))
        QGuiApplication::clipboard()->setImage(picture);
}

void TTabellenDlg::NurmarkierterBereichalsGrafikkopieren1Click()
{
    Outcome outcome;
    const QImage part = MarkedRangeToBitmap(grid(), grid().selection(), outcome);
    ShowOutcome(outcome);
    QGuiApplication::clipboard()->setImage(part);
}

void TTabellenDlg::Drucken1Click()
{
    QPrinter printer(QPrinter::HighResolution);
    // A cancelled dialog prints nothing and shows no message.
    if (!runPrintDialog(printer, this))
        return;
    // The title text from the application state goes onto the printout.
    if (!PrintGrid(grid(), printer, m_state.titleText()))
        MessageDlg(QStringLiteral("Die Tabelle konnte nicht gedruckt werden."), MsgType::Warning);
}

void TTabellenDlg::Beenden1Click()
{
    close();
}

void TTabellenDlg::done(int result)
{
    // close() and Escape reach QDialog through reject(), which calls done, so closed() is emitted
    // for every ending.
    FormClose();
    QDialog::done(result);
}

void TTabellenDlg::FormClose()
{
    emit closed();
}

void TTabellenDlg::FormMouseWheel(int delta)
{
    QScrollBar *bar = ui->StringGrid1->verticalScrollBar();
    // Scrolls a third of the wheel delta, in pixels: one notch of 120 moves 40 pixels, and a
    // positive delta scrolls up.
    bar->setValue(bar->value() - delta / 3);
}

bool TTabellenDlg::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Wheel && watched == ui->StringGrid1->viewport()) {
        FormMouseWheel(static_cast<QWheelEvent *>(event)->angleDelta().y());
        // Consumed, so the scroll area does not scroll a second time.
        return true;
    }
    if (event->type() == QEvent::KeyPress && watched == ui->StringGrid1) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Ctrl+C copies the marked text; returning true keeps the grid view from also handling the
        // key.
        if (key->key() == Qt::Key_C && key->modifiers().testFlag(Qt::ControlModifier)) {
            MarkierterTextkopieren1Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace kordavo
