/*
 * Implements the main window. It shows the month chart's pictures, keeps the remarks field in step
 * with AppState, turns menu actions into signals and places its parts through LayOutMainWindow.
 * The first Expose of the native window queues deferredStartup, which applies the display
 * settings, sizes and centres the window and emits startupRequested. Every resize or window state
 * change goes through FormResize, which is guarded against re-entry. FormResize hides the remarks
 * while the window is maximised, lays the parts out again and restarts Timer1, which calls
 * SchreibeNameUndMonatInGrafik on two ticks. refreshPictures runs whenever MonthChart reports new
 * pictures.
 */
#include "windows/TmainForm.h"

#include "ui_TmainForm.h"

#include "common/Dialogs.h"
#include "chart/MonthChart.h"
#include "common/ui/ScreenPlacement.h"
#include "common/Settings.h"
#include "app/Startup.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>

namespace kordavo {
namespace {

// The client area in pixels without the menu bar. FormCreate adds the menu bar's hinted height,
// and setOuterHeight always keeps this width.
constexpr int kClientWidth = 574;
constexpr int kClientHeight = 576;

// Used for the weight chart's caption: 12 points bold when maximised, 10 points bold otherwise.
QFont verdana(int points, bool bold)
{
    QFont f(QStringLiteral("Verdana"));
    f.setPointSize(points);
    f.setBold(bold);
    return f;
}

// Always bold, with its size given in pixels rather than points.
QFont arialPixels(int pixels)
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(pixels);
    f.setBold(true);
    return f;
}

} // namespace

TmainForm::TmainForm(AppState &state, Settings &settings, MonthChart &chart, QWidget *parent)
    : QMainWindow(parent),
      ui(std::make_unique<Ui::TmainForm>()),
      m_state(state),
      m_settings(settings),
      m_chart(chart)
{
    // Must run before any ui widget is touched, because it creates them.
    ui->setupUi(this);
    // Pixel sizes are not form data.
    ui->BemerkungLabel->setFont(arialPixels(13));
    ui->RichEdit1->setFont(arialPixels(13));
    // The title overlay lies over the chart without taking its clicks.
    ui->Image3->setAttribute(Qt::WA_TranslucentBackground);
    ui->Image3->setAttribute(Qt::WA_TransparentForMouseEvents);

    // The wheel scrolls the box; a right click on the pictures or the
    // remarks opens the popup menu.
    ui->ScrollBox1->viewport()->installEventFilter(this);
    // eventFilter handles the wheel on the scroll box's viewport and right-button presses on both
    // pictures and on the remarks viewport.
    ui->Image->installEventFilter(this);
    ui->GewichtImage->installEventFilter(this);
    ui->RichEdit1->viewport()->installEventFilter(this);
    // Also fires on setPlainText, so RichEdit1Change relies on m_settingRemarks to ignore text
    // loaded by code.
    connect(ui->RichEdit1, &QPlainTextEdit::textChanged, this, &TmainForm::RichEdit1Change);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Timer1Timer stops the timer after two ticks, so it ends about 200 ms after the last
    // FormResize.
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, &TmainForm::Timer1Timer);
    MachPause1 = new TMachPause(this);
    MachPause1->setObjectName(QStringLiteral("MachPause1"));
    MachPause1->setInterval(1000);

    connectMenus();

    connect(&m_chart, &MonthChart::picturesChanged, this, &TmainForm::refreshPictures);
    connect(&m_state, &AppState::remarksReplaced, this, [this] {
        // The flag is set around setPlainText so that loaded remarks are not sent back to AppState
        // as a user edit.
        m_settingRemarks = true;
        ui->RichEdit1->setPlainText(m_state.remarks());
        m_settingRemarks = false;
        // Remarks typed over a file that could not be read could never be
        // saved; the field says why it stays empty.
        const bool readable = m_state.remarksReadable();
        ui->RichEdit1->setReadOnly(!readable);
        ui->RichEdit1->setPlaceholderText(readable ? QString()
                                                   : QStringLiteral("Die Bemerkungen konnten nicht gelesen werden."));
    });

    // A white placeholder, so the chart place has a picture before the chart has drawn one;
    // refreshPictures keeps it while the chart's picture is null.
    chartPicture = QImage(200, 200, QImage::Format_RGB32);
    chartPicture.fill(Qt::white);
}

TmainForm::~TmainForm() = default;

MonthPictureLayout TmainForm::pictureLayout() const
{
    MonthPictureLayout layout;
    layout.chartPlaceHeight = ui->Image->height();
    // isVisibleTo(this) gives the answer the window would have when shown, so it holds even while
    // the window itself is hidden.
    layout.weightShown = ui->GewichtImage->isVisibleTo(this);
    layout.remarksShown = ui->RichEdit1->isVisibleTo(this);
    layout.remarksField = ui->RichEdit1->size();
    return layout;
}

void TmainForm::connectMenus()
{
    // Connects an action's triggered signal straight to one of this class's parameterless signals,
    // so the window only relays the command.
    const auto forward = [this](QAction *action, void (TmainForm::*signal)()) {
        connect(action, &QAction::triggered, this, signal);
    };
    forward(ui->neuerstellen1, &TmainForm::newMonthRequested);
    // Both new-month entries raise the same signal.
    forward(ui->Tabelleneuerstellen1, &TmainForm::newMonthRequested);
    forward(ui->OeffnenUndalsGrafikAnzeigen, &TmainForm::openAsChartRequested);
    forward(ui->OffnenUndTabelleAnzeigen, &TmainForm::openAndShowTableRequested);
    forward(ui->OeffnenUndTabelleBearbeiten, &TmainForm::openForEditingRequested);
    forward(ui->aktuellebearbeiten1, &TmainForm::editCurrentRequested);
    forward(ui->anzeigen1, &TmainForm::showTableRequested);
    forward(ui->DiagrammimBrowseranzeigen, &TmainForm::browserPageRequested);
    forward(ui->Messwerte1, &TmainForm::readingsRequested);
    forward(ui->Mittelwerte1, &TmainForm::meansRequested);
    forward(ui->Benutzernamendern1, &TmainForm::userNameRequested);
    forward(ui->Hilfethemen1, &TmainForm::helpRequested);
    forward(ui->Infober1, &TmainForm::aboutRequested);
    forward(ui->CsvExport1, &TmainForm::csvExportRequested);
    forward(ui->CsvImport1, &TmainForm::csvImportRequested);
    forward(ui->GrafikSpeichernJpg, &TmainForm::chartPictureRequested);
    forward(ui->GrafikPlusTabelleSpeichernJpg, &TmainForm::chartPlusTablePictureRequested);
    forward(ui->GrafikSpeichernPdf, &TmainForm::chartPdfRequested);
    forward(ui->TabelleSpeichernPdf, &TmainForm::tablePdfRequested);
    forward(ui->GrafikUndTabelleSpeichernPdf, &TmainForm::chartAndTablePdfRequested);
    connect(ui->Einstellungen1, &QAction::triggered, this, &TmainForm::Einstellungen1Click);
    connect(ui->Beenden1, &QAction::triggered, this, &TmainForm::Beenden1Click);
    // All three entries ask for the big-button panels.
    for (QAction *entry : {ui->N7, ui->MenueleisteGross1, ui->N8})
        forward(entry, &TmainForm::bigMenuRequested);
}

QAction *TmainForm::menuEntry(const QString &name) const
{
    // Searches the children recursively by object name and returns nullptr when no action has that
    // name.
    return findChild<QAction *>(name);
}

void TmainForm::FormCreate()
{
    refreshPictures();
    // The resize gives the window its height, so placeParts is told not to set one.
    resize(kClientWidth, kClientHeight + menuBar()->sizeHint().height());
    placeParts(MainWindowHeight::AtStartup, false);
}

void TmainForm::showPictures()
{
    ui->Image->setPixmap(QPixmap::fromImage(chartPicture));
    // A null weight picture leaves the old pixmap in place and skips the relayout.
    if (!weightPicture.isNull()) {
        ui->GewichtImage->setPixmap(QPixmap::fromImage(weightPicture));
        // While maximised, FormResize does the layout.
        if (!isMaximized())
            placeParts(MainWindowHeight::AfterResize, false);
    }
    if (!legendPicture.isNull())
        ui->Image2->setPixmap(QPixmap::fromImage(legendPicture));
}

void TmainForm::refreshPictures()
{
    // A null chart picture keeps the previous one. Weight and legend are taken even when null;
    // showPictures then skips them.
    if (!m_chart.chart.picture().isNull())
        chartPicture = m_chart.chart.picture();
    weightPicture = m_chart.weight.picture();
    legendPicture = m_chart.legend.picture();
    showPictures();
    placeTitleOverlay();
    // The caption's size hint is an input of the layout, so the parts are placed again only when
    // the heading's text changes.
    if (ui->GewichtLabel->text() != m_chart.lastFacts().weightHeading) {
        ui->GewichtLabel->setText(m_chart.lastFacts().weightHeading);
        placeParts(MainWindowHeight::AfterResize, false);
    }
}

void TmainForm::placeTitleOverlay()
{
    // The overlay is transparent where it has the colour of its bottom left
    // pixel, so only the title's cell shows over the chart.
    QImage overlay = m_chart.title.picture().convertToFormat(QImage::Format_ARGB32);
    // Without a title picture, the overlay is emptied and shrunk to 0 by 0 so nothing covers the
    // chart.
    if (overlay.isNull()) {
        ui->Image3->clear();
        ui->Image3->resize(0, 0);
        return;
    }
    // Any pixel that exactly matches the key's ARGB value becomes fully transparent, including
    // pixels of that colour inside the title itself.
    const QRgb key = overlay.pixel(0, overlay.height() - 1);
    for (int y = 0; y < overlay.height(); ++y) {
        // Format_ARGB32 stores one QRgb per pixel, so each scanline can be treated as an array of
        // QRgb.
        auto *line = reinterpret_cast<QRgb *>(overlay.scanLine(y));
        for (int x = 0; x < overlay.width(); ++x) {
            if (line[x] == key)
                line[x] = qRgba(0, 0, 0, 0);
        }
    }
    ui->Image3->setPixmap(QPixmap::fromImage(overlay));
    ui->Image3->setGeometry(QRect(m_chart.lastFacts().titlePosition, overlay.size()));
    // Raised so the overlay stays above Image after it is placed again.
    ui->Image3->raise();
}

void TmainForm::restyleChart(const std::function<void(ChartStyle &)> &change)
{
    // Copy, change, set: callers change only the fields they touch, and the chart receives the
    // whole style.
    ChartStyle style = m_chart.style();
    change(style);
    m_chart.setStyle(style);
}

void TmainForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // The rest of the start-up waits until the window stands on the screen
    // with its frame, whose height counts in the window's height.
    if (m_startupPending && windowHandle())
        windowHandle()->installEventFilter(this);
}

void TmainForm::deferredStartup()
{
    // Cleared first, so the FormResize calls caused by the layout below already set the window's
    // height.
    m_startupPending = false;
    // The settings dialog takes "WerteOberhalbKurveAnzeigen" and
    // "LinieBeiNullUnterbrechen" into its check boxes here once it exists.
    const DisplaySettings shown = ReadDisplaySettings(m_settings, m_state);
    ui->GewichtImage->setVisible(shown.weightChart);
    ui->GewichtLabel->setVisible(shown.weightChart);
    // The chart style learns the weight chart's visibility together with the widgets.
    restyleChart([&](ChartStyle &style) { style.weightChartVisible = shown.weightChart; });
    ui->RichEdit1->setVisible(shown.remarks);
    ui->BemerkungLabel->setVisible(shown.remarks);
    // Sizes the window to its visible parts with the remarks gap still 17, unless a switch has
    // already changed it.
    placeParts(MainWindowHeight::AtStartup, true);
    // Shown for the first time, at its height: centred on the screen.
    CentreOnScreen(*this);
    // Emitted last, once the window is laid out and centred.
    emit startupRequested();
}

void TmainForm::setOuterHeight(int outerHeight)
{
    // The heights are those of the whole window with its frame and title
    // bar; the window's own height is what lies inside them.
    const int frame = frameGeometry().height() - height();
    const QSize size(kClientWidth, outerHeight - frame);
    // Skips the resize, and the FormResize it would trigger, when nothing changes.
    if (this->size() != size)
        resize(size);
}

MainWindowParts TmainForm::layoutParts(MainWindowHeight rule) const
{
    MainWindowParts parts;
    // isHidden reads the widget's own hidden flag, whether or not the window is shown.
    parts.weightShown = !ui->GewichtImage->isHidden();
    parts.remarksShown = !ui->RichEdit1->isHidden();
    parts.maximised = isMaximized();
    parts.box = ui->ScrollBox1->viewport()->size();
    // Without a weight chart picture the weight chart keeps its height
    // while the window is not maximised.
    parts.weightPictureHeight =
        weightPicture.isNull() && !parts.maximised ? ui->GewichtImage->height() : weightPicture.height();
    parts.remarksField = ui->RichEdit1->geometry();
    parts.weightLabel = ui->GewichtLabel->sizeHint();
    parts.remarksLabel = ui->BemerkungLabel->sizeHint();
    parts.remarksLabelGap = m_remarksLabelGap;
    parts.heightRule = rule;
    return parts;
}

int TmainForm::heightFor(MainWindowHeight rule) const
{
    // Runs the layout only for its height and places nothing.
    return LayOutMainWindow(layoutParts(rule)).outerHeight;
}

void TmainForm::placeParts(MainWindowHeight rule, bool setHeight)
{
    const MainWindowGeometry g = LayOutMainWindow(layoutParts(rule));
    // Every part is placed from the same geometry. Image2 changes only its width.
    ui->Image->setGeometry(g.chart);
    ui->GewichtImage->setGeometry(g.weightChart);
    ui->GewichtLabel->setGeometry(g.weightLabel);
    ui->RichEdit1->setGeometry(g.remarks);
    ui->BemerkungLabel->setGeometry(g.remarksLabel);
    ui->Image2->resize(g.legendWidth, ui->Image2->height());
    ui->ScrollContent->resize(g.content);
    // The height is set only on request and only for a normal window; a maximised or minimised
    // window keeps the size the window system gives it.
    if (setHeight && !isMaximized() && !isMinimized())
        setOuterHeight(g.outerHeight);
}

bool TmainForm::weightChartShown() const
{
    return !ui->GewichtImage->isHidden();
}

bool TmainForm::remarksShown() const
{
    return !ui->RichEdit1->isHidden();
}

void TmainForm::showWeightChart(bool shown)
{
    ui->GewichtImage->setVisible(shown);
    ui->GewichtLabel->setVisible(shown);
    restyleChart([&](ChartStyle &style) { style.weightChartVisible = shown; });
    // No height is set here; StelleMainformHoeheEin sets it after the switch.
    placeParts(MainWindowHeight::AfterSwitch, false);
}

void TmainForm::showRemarks(bool shown)
{
    ui->RichEdit1->setVisible(shown);
    ui->BemerkungLabel->setVisible(shown);
    // A remarks field switched on while maximised comes back with the
    // normal layout; one switched off stays off.
    m_remarksHiddenByMaximise = false;
    placeParts(MainWindowHeight::AfterSwitch, false);
}

void TmainForm::StelleMainformHoeheEin()
{
    // The gap stays at 15 for this layout and every later one.
    m_remarksLabelGap = 15;
    placeParts(MainWindowHeight::AfterSwitch, true);
}

void TmainForm::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    FormResize();
}

void TmainForm::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // Maximising and restoring also run FormResize, so the layout follows the new state.
    if (event->type() == QEvent::WindowStateChange)
        FormResize();
}

void TmainForm::FormResize()
{
    // Resizing the parts resizes the window, which would come back here.
    if (m_resizing || !ui->ScrollBox1)
        return;
    // Resets the flag to false on every way out of the method.
    const QScopedValueRollback resizing(m_resizing, true);
    // Restarting the count gives the timer two full ticks after the latest resize.
    m_timerTicks = 0;
    if (isMaximized()) {
        // Records the hiding only when the remarks were shown, so remarks the user switched off
        // stay off after a restore.
        if (!ui->RichEdit1->isHidden())
            m_remarksHiddenByMaximise = true;
        ui->BemerkungLabel->hide();
        ui->RichEdit1->hide();
        if (!ui->GewichtImage->isHidden()) {
            ui->GewichtLabel->setFont(verdana(12, true));
            ui->GewichtLabel->show();
        }
    } else {
        if (!ui->GewichtImage->isHidden())
            ui->GewichtLabel->setFont(verdana(10, true));
        if (m_remarksHiddenByMaximise) {
            ui->RichEdit1->show();
            ui->BemerkungLabel->show();
            m_remarksHiddenByMaximise = false;
        }
    }
    // A single border: not maximised, the window keeps its width and the
    // height of its visible parts whatever the border was dragged to.
    placeParts(MainWindowHeight::AfterResize, !m_startupPending);
    // Not maximised, the window stands in the middle of the screen's height
    // whatever height its parts give it, once the window system has given
    // it that height.
    QTimer::singleShot(0, this, [this] { CentreOnScreen(*this, Qt::Vertical); });
    restyleChart([this](ChartStyle &style) {
        // Set after placeParts, so the chart is drawn for Image's new size.
        style.viewSize = ui->Image->size();
        style.maximised = isMaximized();
    });
    // start() restarts the timer if it is already running.
    Timer1->start();
}

void TmainForm::Timer1Timer()
{
    if (!isMaximized()) {
        // While not maximised, both pictures are kept 570 pixels wide whatever the layout gave
        // them.
        ui->Image->resize(570, ui->Image->height());
        ui->GewichtImage->resize(570, ui->GewichtImage->height());
    }
    m_chart.SchreibeNameUndMonatInGrafik();
    // Example: after the second tick the timer stops and the count returns to 0.
    if (++m_timerTicks >= 2) {
        Timer1->stop();
        m_timerTicks = 0;
    }
}

void TmainForm::RichEdit1Change()
{
    if (m_settingRemarks)
        return;
    // Every change passes the whole text to AppState.
    m_state.editRemarks(ui->RichEdit1->toPlainText());
}

void TmainForm::closeEvent(QCloseEvent *event)
{
    FormClose();
    QMainWindow::closeEvent(event);
}

void TmainForm::FormClose()
{
    // The table path is stored first, then the result of saving pending remarks goes to
    // ShowOutcome.
    m_settings.set(setting::TabellenDateiName, m_state.currentTablePath());
    ShowOutcome(m_state.savePendingRemarks());
}

void TmainForm::Einstellungen1Click()
{
    if (isMaximized()) {
        showNormal();
        MachPause1->Pause(100);
    }
    emit settingsRequested();
}

void TmainForm::Beenden1Click()
{
    // close() goes through closeEvent, so FormClose also runs for this menu command.
    close();
}

void TmainForm::scrollByWheel(int delta)
{
    QScrollBar *bar = ui->ScrollBox1->verticalScrollBar();
    // One wheel notch of 120 moves the bar by 40. Upward turns scroll up. Because of integer
    // division, deltas from -2 to 2 move nothing.
    bar->setValue(bar->value() - delta / 3);
    if (isMaximized() && screen()) {
        const QSize s = screen()->geometry().size();
        // The overlay is moved to y 70 on a screen at least as wide as it is tall, 120 otherwise;
        // its x stays.
        const int below = s.width() >= s.height() ? 70 : 120;
        ui->Image3->move(ui->Image3->x(), below);
    }
}

void TmainForm::wheelEvent(QWheelEvent *event)
{
    // Wheel turns anywhere in the window also scroll the box.
    scrollByWheel(event->angleDelta().y());
    event->accept();
}

bool TmainForm::eventFilter(QObject *watched, QEvent *event)
{
    // Acts only on the first exposure: the filter is removed at once, and m_startupQueued keeps a
    // second call from being queued.
    if (watched == windowHandle() && event->type() == QEvent::Expose && windowHandle()->isExposed()) {
        windowHandle()->removeEventFilter(this);
        // The rest of the start-up may open dialogs and move the window, so
        // it runs right after the window is first on the screen.
        if (m_startupPending && !m_startupQueued) {
            m_startupQueued = true;
            // The zero-delay timer runs deferredStartup after the current event has been handled.
            QTimer::singleShot(0, this, &TmainForm::deferredStartup);
        }
        return false;
    }
    // Returning true keeps QScrollArea from scrolling the box a second time.
    if (event->type() == QEvent::Wheel && watched == ui->ScrollBox1->viewport()) {
        scrollByWheel(static_cast<QWheelEvent *>(event)->angleDelta().y());
        return true;
    }
    if (event->type() == QEvent::MouseButtonPress) {
        auto *me = static_cast<QMouseEvent *>(event);
        if (me->button() == Qt::RightButton) {
            const QPoint global = me->globalPosition().toPoint();
            if (watched == ui->Image) {
                // A right click on the chart at a global y of 120 or less opens no menu but is
                // still consumed. Example: at y 100 nothing happens; at y 200 the menu opens.
                if (global.y() > 120)
                    ui->PopupMenu1->popup(global);
                return true;
            }
            if (watched == ui->GewichtImage || watched == ui->RichEdit1->viewport()) {
                ui->PopupMenu1->popup(global);
                return true;
            }
        }
    }
    // Every other event goes on to the base class.
    return QMainWindow::eventFilter(watched, event);
}

} // namespace kordavo
