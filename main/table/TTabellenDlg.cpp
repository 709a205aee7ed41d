/*
 * The table window: it builds the grid view and menus, fills the grid from the application state's
 * entry list, and serves the copy and print commands. On closing it shuts the entry dialog and has
 * the main form draw the chart. An export request set before showing runs once, through a zero
 * timer, after the window appears. Key presses and wheel turns of the grid pass through
 * eventFilter first.
 */
#include "TTabellenDlg.h"

#include "Convert.h"
#include "Dialogs.h"
#include "GridPicture.h"
#include "GridPrint.h"
#include "PrintDialogSeam.h"
#include "TEingabeDlg.h"
#include "TStringGridView.h"
#include "TmainForm.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace kordavo {

TTabellenDlg::TTabellenDlg(AppState &state, TmainForm *mainForm, QWidget *parent)
    : QDialog(parent), m_state(state), m_mainForm(mainForm)
{
    setObjectName(QStringLiteral("TabellenDlg"));
    setWindowTitle(QStringLiteral("Kordavomesswerte-Tabelle"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    // The window is modal, so the main form waits while it is open.
    setModal(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The view draws m_grid, the grid this dialog holds, and is told of new contents through
    // gridChanged.
    StringGrid1 = new TStringGridView(m_grid, this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    layout->addWidget(StringGrid1);
    createMenus();
    // The menu bar sits above the grid, outside the layout's item list.
    layout->setMenuBar(MainMenu1);

    // The window's key presses come here before the grid's.
    StringGrid1->installEventFilter(this);
    // Wheel events arrive at the viewport and key presses at the view itself, so both need the
    // filter.
    StringGrid1->viewport()->installEventFilter(this);
    connect(StringGrid1, &TStringGridView::rightButtonPressed, this,
            [this](const QPoint &global) { PopupMenu1->popup(global); });

    // 1210 x 655 outside: the client area without a usual frame and title.
    resize(1210 - 16, 655 - 39);
}

TTabellenDlg::~TTabellenDlg() = default;

void TTabellenDlg::createMenus()
{
    MainMenu1 = new QMenuBar(this);
    Datei1 = MainMenu1->addMenu(QStringLiteral("&Datei"));
    // A disabled two-blank entry that only spaces out the commands.
    auto blank = [this] {
        QAction *a = Datei1->addAction(QStringLiteral("  "));
        a->setEnabled(false);
    };
    Drucken1 = Datei1->addAction(QStringLiteral("&Drucken"));
    blank();
    GrafikplusTabellespeichernalsBilddatei1 =
        Datei1->addAction(QStringLiteral("Grafik plus Tabelle speichern als &Bilddatei (.jpg)"));
    blank();
    GrafikspeichernalsPDFDatei1 =
        Datei1->addAction(QStringLiteral("&Grafik speichern als PDF-Datei (ohne Tabelle)"));
    blank();
    TabellespeichernalsPDFDatei1 = Datei1->addAction(QStringLiteral("&Tabelle speichern als  PDF-Datei"));
    blank();
    GrafikundTabellespeichernalsPDFDatei1 =
        Datei1->addAction(QStringLiteral("Grafik &und Tabelle speichern als PDF-Datei"));
    blank();
    Beenden1 = Datei1->addAction(QStringLiteral("Be&enden"));

    PopupMenu1 = new QMenu(this);
    Drucken2 = PopupMenu1->addAction(QStringLiteral("Drucken"));
    MarkierterTextkopieren1 = PopupMenu1->addAction(QStringLiteral("Markierter Text kopieren"));
    AllesalsGrafikkopieren1 = PopupMenu1->addAction(QStringLiteral("Alles als Grafik kopieren"));
    NurmarkierterBereichalsGrafikkopieren1 =
        PopupMenu1->addAction(QStringLiteral("Nur markierter Bereich als Grafik kopieren"));

    // The menu bar's and the popup menu's print entries share one handler.
    connect(Drucken1, &QAction::triggered, this, &TTabellenDlg::Drucken1Click);
    connect(Drucken2, &QAction::triggered, this, &TTabellenDlg::Drucken1Click);
    connect(Beenden1, &QAction::triggered, this, &TTabellenDlg::Beenden1Click);
    connect(MarkierterTextkopieren1, &QAction::triggered, this,
            &TTabellenDlg::MarkierterTextkopieren1Click);
    connect(AllesalsGrafikkopieren1, &QAction::triggered, this,
            &TTabellenDlg::AllesalsGrafikkopieren1Click);
    connect(NurmarkierterBereichalsGrafikkopieren1, &QAction::triggered, this,
            &TTabellenDlg::NurmarkierterBereichalsGrafikkopieren1Click);

    // The picture and PDF exports are not part of the program yet; their
    // entries stay in the menu but cannot be chosen.
    for (QAction *a : {GrafikplusTabellespeichernalsBilddatei1, GrafikspeichernalsPDFDatei1,
                       TabellespeichernalsPDFDatei1, GrafikundTabellespeichernalsPDFDatei1})
        a->setEnabled(false);
}

bool TTabellenDlg::ErstelleTabelle()
{
    bool ok = true;
    try {
        m_grid.ErstelleTabelle(m_state.entryList);
    } catch (const ConversionError &e) {
        MessageDlg(e.message(), MsgType::Error);
        ok = false;
    }
    // Called after a failure too, so the view shows the grid as far as it was filled.
    StringGrid1->gridChanged();
    return ok;
}

void TTabellenDlg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Centred on the whole screen geometry, after the base showEvent so that the frame's size is
    // known.
    if (QScreen *s = screen()) {
        const QRect area = s->geometry();
        move(area.x() + (area.width() - frameGeometry().width()) / 2,
             area.y() + (area.height() - frameGeometry().height()) / 2);
    }
    StringGrid1->setFocus();
    // Deferred so that the command runs after showing has finished, from the dialog's own event
    // loop.
    if (m_request != TablePendingRequest::None)
        QTimer::singleShot(0, this, &TTabellenDlg::runPendingRequest);
}

void TTabellenDlg::runPendingRequest()
{
    // The request runs its menu command once, as if the user had chosen it.
    const TablePendingRequest request = m_request;
    // Cleared before running, so a later show does not repeat the request.
    m_request = TablePendingRequest::None;
    QAction *action = nullptr;
    switch (request) {
    case TablePendingRequest::PictureJpg: action = GrafikplusTabellespeichernalsBilddatei1; break;
    case TablePendingRequest::TablePdf: action = TabellespeichernalsPDFDatei1; break;
    case TablePendingRequest::ChartAndTablePdf: action = GrafikundTabellespeichernalsPDFDatei1; break;
    case TablePendingRequest::None: break;
    }
    // Nothing runs when the window was hidden again before the timer fired.
    if (action && isVisible())
        action->trigger();
}

void TTabellenDlg::MarkierterTextkopieren1Click()
{
    // copyText puts the copy headings into row 0 for the text and restores the display headings
    // afterwards.
    QGuiApplication::clipboard()->setText(m_grid.copyText(m_grid.selection()));
}

void TTabellenDlg::AllesalsGrafikkopieren1Click()
{
    QImage picture;
    // When the picture cannot be made the clipboard keeps what it had.
    if (GridToBitmap(m_grid, picture))
        QGuiApplication::clipboard()->setImage(picture);
}

void TTabellenDlg::NurmarkierterBereichalsGrafikkopieren1Click()
{
    QGuiApplication::clipboard()->setImage(MarkedRangeToBitmap(m_grid, m_grid.selection()));
}

void TTabellenDlg::Drucken1Click()
{
    // High resolution gives the printer's own resolution; PrintGrid scales every size by the
    // device's logical dots per inch.
    QPrinter printer(QPrinter::HighResolution);
    // A cancelled dialog prints nothing and shows no message.
    if (!runPrintDialog(printer, this))
        return;
    if (!PrintGrid(m_grid, printer, m_state.titleText))
        MessageDlg(QStringLiteral("Die Tabelle konnte nicht gedruckt werden."), MsgType::Warning);
}

void TTabellenDlg::Beenden1Click()
{
    close();
}

void TTabellenDlg::done(int result)
{
    // Closing with the box or through Beenden reaches done through reject, so FormClose runs on
    // every way out, before the base class hides the dialog.
    FormClose();
    QDialog::done(result);
}

void TTabellenDlg::FormClose()
{
    // The entry dialog is closed before the main form redraws the chart for the current table
    // path.
    closeEntryDialog();
    if (m_mainForm)
        m_mainForm->GrafikZeichnen(m_state.currentTablePath);
}

void TTabellenDlg::closeEntryDialog()
{
    // The entry dialog closes together with the table.
    if (m_mainForm && m_mainForm->EingabeDlg && m_mainForm->EingabeDlg->isVisible())
        m_mainForm->EingabeDlg->reject();
}

void TTabellenDlg::FormMouseWheel(int delta)
{
    QScrollBar *bar = StringGrid1->verticalScrollBar();
    // One wheel notch of 120 moves the bar 40 steps; turning away from the user gives a positive
    // delta and scrolls up.
    bar->setValue(bar->value() - delta / 3);
}

bool TTabellenDlg::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Wheel && watched == StringGrid1->viewport()) {
        FormMouseWheel(static_cast<QWheelEvent *>(event)->angleDelta().y());
        // Consumed, so the view does not scroll a second time on its own.
        return true;
    }
    if (event->type() == QEvent::KeyPress && watched == StringGrid1) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Ctrl+C copies the marked text; testFlag also accepts Ctrl with further modifiers such as
        // Shift.
        if (key->key() == Qt::Key_C && key->modifiers().testFlag(Qt::ControlModifier)) {
            MarkierterTextkopieren1Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace kordavo
