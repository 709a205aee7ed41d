/*
 * Main window that stacks the month chart, an optional weight chart with its heading, and an
 * optional remarks editor in a scroll area, with the legend strip fixed below it. Construction
 * runs createControls, createMenus, FormCreate and createEntryWindows in that order. The last of
 * these wires the entry dialogs and enables the menu commands they serve. MonthChart's
 * picturesChanged signal feeds refreshPictures, and callbacks stored on MonthChart, EntryModel and
 * the dialogs lead back into this window. Layout is redone on every resize and window-state
 * change, and the first paint starts deferredStartup, which reads the settings and draws the last
 * table.
 */
#include "TmainForm.h"

#include "BrowserPage.h"
#include "BrowserSeries.h"
#include "Convert.h"
#include "Dialogs.h"
#include "MonthChart.h"
#include "MonthTable.h"
#include "OpenWithShell.h"
#include "SettingsStore.h"
#include "Startup.h"
#include "TAboutBox.h"
#include "MonthCommands.h"
#include "TEingabeDlg.h"
#include "TForm_UhrzeitDropdownMemo.h"
#include "TNameEingDlg.h"
#include "table/TTabellenDlg.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace kordavo {
namespace {

// kFullHeight is the window height with both the weight chart and the remarks shown;
// heightForVisibleParts subtracts the hidden parts from it.
constexpr int kFullHeight = 795;
constexpr int kClientWidth = 574;
constexpr int kClientHeight = 576;
// Background of the two heading labels, applied through setBackground.
const QColor kLabelBackground(0xDF, 0xDF, 0xDF);

QFont verdana(int points, bool bold)
{
    QFont f(QStringLiteral("Verdana"));
    f.setPointSize(points);
    f.setBold(bold);
    return f;
}

QFont arialPixels(int pixels)
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(pixels);
    f.setBold(true);
    return f;
}

// Without autoFillBackground a label does not paint its palette's Window colour, so the colour
// would not show.
void setBackground(QLabel *label, const QColor &c)
{
    label->setAutoFillBackground(true);
    QPalette p = label->palette();
    p.setColor(QPalette::Window, c);
    label->setPalette(p);
}

} // namespace

// Delegates to the owning constructor with a chart built on the same state, so the window keeps
// that chart alive itself.
TmainForm::TmainForm(AppState &state, QWidget *parent)
    : TmainForm(state, std::make_unique<MonthChart>(state), parent)
{
}

// m_chart is bound to the object m_ownChart holds, which needs m_ownChart to be initialised first.
TmainForm::TmainForm(AppState &state, std::unique_ptr<MonthChart> ownChart, QWidget *parent)
    : QMainWindow(parent), m_state(state), m_ownChart(std::move(ownChart)), m_chart(*m_ownChart)
{
    // The order matters: FormCreate uses the widgets and the menu bar's height, and
    // createEntryWindows connects and enables actions that createMenus made.
    createControls();
    createMenus();
    FormCreate();
    createEntryWindows();
}

// Here the chart belongs to the caller and m_ownChart stays empty, so the chart may outlive this
// window.
TmainForm::TmainForm(AppState &state, MonthChart &chart, QWidget *parent)
    : QMainWindow(parent), m_state(state), m_chart(chart)
{
    createControls();
    createMenus();
    FormCreate();
    createEntryWindows();
}

// Both callbacks capture this, so they are cleared so that a chart which outlives the window
// cannot call into it. The edit hook is cleared only when this window installed it, which leaves a
// hook set by someone else in place.
TmainForm::~TmainForm()
{
    if (m_ownsEditHook)
        m_chart.openTableForEditing = nullptr;
    m_chart.entryDialogShowChart = nullptr;
}

void TmainForm::createControls()
{
    setWindowTitle(QStringLiteral("Kordavomesswerte -  "));
    QFont sans(QStringLiteral("MS Sans Serif"));
    sans.setPointSize(8);
    setFont(sans);

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    ScrollBox1 = new QScrollArea(central);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    // With resizing off, ScrollContent keeps the size that placeBelowChart and FormResize give it,
    // and the area scrolls instead of squeezing the pictures.
    ScrollBox1->setWidgetResizable(false);
    ScrollContent = new QWidget;
    ScrollContent->setObjectName(QStringLiteral("ScrollContent"));
    ScrollBox1->setWidget(ScrollContent);
    // The filter on the viewport lets eventFilter take over wheel scrolling.
    ScrollBox1->viewport()->installEventFilter(this);
    layout->addWidget(ScrollBox1, 1);

    Image = new QLabel(ScrollContent);
    Image->setObjectName(QStringLiteral("Image"));
    Image->setScaledContents(true);
    // 570 by 464 is the chart size outside maximised mode; FormResize and Timer1Timer return to
    // it.
    Image->setGeometry(0, 0, 570, 464);
    // The filter on the chart picture lets eventFilter open PopupMenu1 on a right click.
    Image->installEventFilter(this);

    GewichtLabel = new QLabel(QStringLiteral("Gewicht:"), ScrollContent);
    GewichtLabel->setObjectName(QStringLiteral("GewichtLabel"));
    GewichtLabel->setFont(verdana(10, true));
    setBackground(GewichtLabel, kLabelBackground);

    GewichtImage = new QLabel(ScrollContent);
    GewichtImage->setObjectName(QStringLiteral("GewichtImage"));
    GewichtImage->setScaledContents(true);
    GewichtImage->installEventFilter(this);

    BemerkungLabel = new QLabel(QStringLiteral("Bemerkungen"), ScrollContent);
    BemerkungLabel->setObjectName(QStringLiteral("BemerkungLabel"));
    BemerkungLabel->setFont(arialPixels(13));
    setBackground(BemerkungLabel, kLabelBackground);

    RichEdit1 = new QPlainTextEdit(ScrollContent);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    RichEdit1->setFont(arialPixels(13));
    RichEdit1->setLineWrapMode(QPlainTextEdit::NoWrap);
    RichEdit1->setTabChangesFocus(false);
    RichEdit1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Only x, width and height stay fixed; placeBelowChart moves the editor's y below whatever is
    // visible above it.
    RichEdit1->setGeometry(10, 461, 550, 76);
    RichEdit1->setContextMenuPolicy(Qt::NoContextMenu);
    // The built-in context menu is off and the viewport is filtered, so a right click in the
    // remarks opens PopupMenu1 instead.
    RichEdit1->viewport()->installEventFilter(this);
    connect(RichEdit1, &QPlainTextEdit::textChanged, this, &TmainForm::RichEdit1Change);

    // As a child of Image, the title overlay moves and scrolls with the chart. Because it ignores
    // the mouse, right clicks reach Image's filter.
    Image3 = new QLabel(Image);
    Image3->setObjectName(QStringLiteral("Image3"));
    Image3->setAttribute(Qt::WA_TranslucentBackground);
    Image3->setAttribute(Qt::WA_TransparentForMouseEvents);
    Image3->setGeometry(376, 80, 241, 48);

    // The legend strip sits outside the scroll area at a fixed height of 24, so it stays visible
    // while the pictures scroll.
    Panel1 = new QWidget(central);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(24);
    Image2 = new QLabel(Panel1);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setScaledContents(true);
    Image2->setGeometry(0, 1, 572, 21);
    layout->addWidget(Panel1);

    setCentralWidget(central);

    // FormResize starts Timer1, which ticks every 100 ms; Timer1Timer stops it after two ticks.
    Timer1 = new QTimer(this);
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, &TmainForm::Timer1Timer);
    // Showing the table dialog is put off by 500 ms. The handler stops this timer at once, so each
    // start shows the dialog at most once.
    TabellenAnzeigeTimer = new QTimer(this);
    TabellenAnzeigeTimer->setInterval(500);
    connect(TabellenAnzeigeTimer, &QTimer::timeout, this, &TmainForm::TabellenAnzeigeTimerTimer);
    MachPause1 = new TMachPause(this);
    MachPause1->setInterval(1000);

    // Every change of the chart's pictures is copied into the labels through refreshPictures.
    connect(&m_chart, &MonthChart::picturesChanged, this, &TmainForm::refreshPictures);
    // A hook installed earlier by someone else is left alone. m_ownsEditHook records that this
    // window set it, so createEntryWindows may replace it and the destructor may clear it.
    if (!m_chart.openTableForEditing) {
        m_ownsEditHook = true;
        m_chart.openTableForEditing = [this] {
            // A table that could not be read: the open-for-editing command of
            // the entry windows is started here once it exists (it shows the
            // chosen table at once, showTableOnOpen is set).
            FormResize();
        };
    }
    // The commands "Messwerte" and "Mittelwerte" draw through the entry
    // dialog's save-and-draw once it is connected to
    // MonthChart::entryDialogShowChart; until then they draw the current
    // table directly.

    connect(&m_state, &AppState::remarksReplaced, this, [this] {
        // m_settingRemarks keeps RichEdit1Change from treating text loaded from the state as a
        // user edit and setting remarksChanged.
        m_settingRemarks = true;
        RichEdit1->setPlainText(m_state.remarks);
        m_settingRemarks = false;
    });
}

void TmainForm::createMenus()
{
    QMenuBar *bar = menuBar();
    // Adds a disabled entry, used as a spacer line between groups of commands.
    auto blank = [](QMenu *menu, const QString &caption) {
        QAction *a = menu->addAction(caption);
        a->setEnabled(false);
        return a;
    };

    Datei1 = bar->addMenu(QStringLiteral("Datei"));
    neuerstellen1 = Datei1->addAction(QStringLiteral("Neu erstellen (neuer Monat oder Jahr)"));
    Oeffnen1 = Datei1->addMenu(QStringLiteral("Öffnen"));
    OeffnenUndalsGrafikAnzeigen = Oeffnen1->addAction(QStringLiteral("und als Grafik anzeigen"));
    OffnenUndTabelleAnzeigen = Oeffnen1->addAction(QStringLiteral("und Tabelle anzeigen"));
    OeffnenUndTabelleBearbeiten = Oeffnen1->addAction(QStringLiteral("und Tabelle bearbeiten"));
    blank(Datei1, QStringLiteral("      "));
    DiagrammimBrowseranzeigen = Datei1->addAction(QStringLiteral("Grafik im Browser anzeigen"));
    connect(DiagrammimBrowseranzeigen, &QAction::triggered, this,
            &TmainForm::DiagrammimBrowseranzeigenClick);
    blank(Datei1, QStringLiteral("  "));
    GrafikSpeichernJpg = Datei1->addAction(QStringLiteral("Grafik speichern als  Bilddatei (.jpg)"));
    GrafikPlusTabelleSpeichernJpg =
        Datei1->addAction(QStringLiteral("Grafik plus Tabelle speichern als Bilddatei (.jpg)"));
    blank(Datei1, QStringLiteral(" "));
    GrafikSpeichernPdf = Datei1->addAction(QStringLiteral("&Grafik speichern als PDF-Datei"));
    TabelleSpeichernPdf = Datei1->addAction(QStringLiteral("&Tabelle speichern als  PDF-Datei"));
    GrafikUndTabelleSpeichernPdf =
        Datei1->addAction(QStringLiteral("Grafik &und Tabelle speichern als PDF-Datei"));
    blank(Datei1, QStringLiteral("  "));
    Beenden1 = Datei1->addAction(QStringLiteral("Be&enden"));
    connect(Beenden1, &QAction::triggered, this, &TmainForm::Beenden1Click);

    // Menu titles that are commands themselves.
    Einstellungen1 = bar->addAction(QStringLiteral("Einstellungen"));
    connect(Einstellungen1, &QAction::triggered, this, &TmainForm::Einstellungen1Click);
    Mittelwerte1 = bar->addAction(QStringLiteral("Mittelwerte"));
    connect(Mittelwerte1, &QAction::triggered, this, &TmainForm::Mittelwerte1Click);
    Messwerte1 = bar->addAction(QStringLiteral("Messwerte"));
    connect(Messwerte1, &QAction::triggered, this, &TmainForm::Messwerte1Click);

    Tabelle1 = bar->addMenu(QStringLiteral("&Tabelle"));
    anzeigen1 = Tabelle1->addAction(QStringLiteral("&aktuelle anzeigen"));
    connect(anzeigen1, &QAction::triggered, this, &TmainForm::anzeigen1Click);
    aktuellebearbeiten1 = Tabelle1->addAction(QStringLiteral("aktuelle &bearbeiten"));
    blank(Tabelle1, QStringLiteral(" "));
    Tabelleneuerstellen1 = Tabelle1->addAction(QStringLiteral("&neu erstellen (neuer Monat oder Jahr)"));

    Optionen1 = bar->addMenu(QStringLiteral("&Optionen"));
    Benutzernamendern1 = Optionen1->addAction(QStringLiteral("&Benutzername ändern"));
    connect(Benutzernamendern1, &QAction::triggered, this, &TmainForm::Benutzernamendern1Click);

    Hilfe1 = bar->addMenu(QStringLiteral("&Hilfe"));
    Hilfethemen1 = Hilfe1->addAction(QStringLiteral("&Hilfethemen"));
    connect(Hilfethemen1, &QAction::triggered, this, &TmainForm::Hilfethemen1Click);
    Infober1 = Hilfe1->addAction(QStringLiteral("&Info über..."));
    connect(Infober1, &QAction::triggered, this, &TmainForm::Info1Click);

    // PopupMenu1 is opened by eventFilter on right clicks over the pictures and the remarks.
    PopupMenu1 = new QMenu(this);
    blank(PopupMenu1, QStringLiteral(" "));
    MenueleisteGross1 = PopupMenu1->addAction(QStringLiteral("Menüleiste GROß anzeigen"));
    blank(PopupMenu1, QStringLiteral(" "));

    // Commands whose windows are not part of the program yet stay visible
    // in the menu tree but cannot be chosen.
    for (QAction *a : {neuerstellen1, OeffnenUndalsGrafikAnzeigen, OffnenUndTabelleAnzeigen,
                       OeffnenUndTabelleBearbeiten, GrafikSpeichernJpg,
                       GrafikPlusTabelleSpeichernJpg, GrafikSpeichernPdf, TabelleSpeichernPdf,
                       GrafikUndTabelleSpeichernPdf, Einstellungen1, aktuellebearbeiten1,
                       Tabelleneuerstellen1, Benutzernamendern1,
                       MenueleisteGross1})
        a->setEnabled(false);
}

// Resets the start-up flags. firstPaintPending makes the first FormPaint run deferredStartup and
// marks loading as still in progress for the code that checks it.
void TmainForm::FormCreate()
{
    m_state.templateKept = false;
    m_state.templateLoaded = false;
    m_state.firstPaintPending = true;

    m_state.programFolder = CurrentProgramFolder();
    // A 200 by 200 white placeholder is shown until the chart delivers a picture, because
    // refreshPictures keeps the old picture while the chart's picture is null.
    chartPicture = QImage(200, 200, QImage::Format_RGB32);
    chartPicture.fill(Qt::white);

    StartupDecision(m_state.programFolder);
    ReadFoldersAndColours(m_state);
    // If the program folders cannot be ensured, m_mustEnd is set and the templates, pictures and
    // window size below are skipped.
    if (!EnsureProgramFolders(m_state)) {
        m_mustEnd = true;
        return;
    }

    // A picture file that is missing is replaced by the built-in picture,
    // so the window opens all the same.
    m_chart.loadLegendPicture();
    m_chart.loadChartTemplate();
    m_chart.loadWeightTemplate();
    refreshPictures();

    // Client size plus the menu bar's height, so the pictures get the full 574 by 576 below the
    // menu.
    resize(kClientWidth, kClientHeight + menuBar()->sizeHint().height());
    placeBelowChart();
}

// Copies the stored images into their labels. The weight label takes the picture's height only
// when the window is not maximised, because FormResize sets that geometry itself when maximised.
void TmainForm::showPictures()
{
    Image->setPixmap(QPixmap::fromImage(chartPicture));
    if (!weightPicture.isNull()) {
        GewichtImage->setPixmap(QPixmap::fromImage(weightPicture));
        if (!isMaximized())
            GewichtImage->resize(Image->width(), weightPicture.height());
    }
    if (!legendPicture.isNull())
        Image2->setPixmap(QPixmap::fromImage(legendPicture));
}

void TmainForm::refreshPictures()
{
    // A null chart picture keeps the previous one, or the placeholder, instead of blanking the
    // chart.
    if (!m_chart.chart.picture().isNull())
        chartPicture = m_chart.chart.picture();
    weightPicture = m_chart.weight.picture();
    legendPicture = m_chart.legend.picture();
    showPictures();
    placeTitleOverlay();
    // The heading is re-centred only when its text changes. For example, a 570-wide viewport and a
    // 100-wide label give x = 285 - 50 = 235.
    if (GewichtLabel->text() != m_chart.weightHeading) {
        GewichtLabel->setText(m_chart.weightHeading);
        GewichtLabel->adjustSize();
        GewichtLabel->move(ScrollBox1->viewport()->width() / 2 - GewichtLabel->width() / 2,
                           GewichtLabel->y());
    }
}

void TmainForm::placeTitleOverlay()
{
    // The overlay is transparent where it has the colour of its bottom left
    // pixel, so only the title's cell shows over the chart.
    QImage overlay = m_chart.title.picture().convertToFormat(QImage::Format_ARGB32);
    if (overlay.isNull()) {
        Image3->clear();
        Image3->resize(0, 0);
        return;
    }
    // Every pixel that equals the bottom-left key colour becomes fully transparent, including
    // pixels of that colour inside the title itself.
    const QRgb key = overlay.pixel(0, overlay.height() - 1);
    for (int y = 0; y < overlay.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(overlay.scanLine(y));
        for (int x = 0; x < overlay.width(); ++x) {
            if (line[x] == key)
                line[x] = qRgba(0, 0, 0, 0);
        }
    }
    Image3->setPixmap(QPixmap::fromImage(overlay));
    // titlePosition is taken in Image's coordinates, since the overlay is Image's child.
    Image3->setGeometry(QRect(m_chart.titlePosition, overlay.size()));
    Image3->raise();
}

// m_paintQueued merges many paints into one queued FormPaint: later paints see the flag and add
// nothing until the queued call clears it.
void TmainForm::paintEvent(QPaintEvent *event)
{
    QMainWindow::paintEvent(event);
    // The work of a paint may open dialogs and move the window, so it runs
    // right after the paint instead of inside it.
    if (!m_paintQueued) {
        m_paintQueued = true;
        QTimer::singleShot(0, this, [this] {
            m_paintQueued = false;
            FormPaint();
        });
    }
}

void TmainForm::FormPaint()
{
    // Only the first FormPaint after FormCreate runs deferredStartup, because the flag is cleared
    // there.
    if (m_state.firstPaintPending)
        deferredStartup();

    // Every paint: centred vertically, year folder from the title text.
    if (QScreen *s = screen()) {
        // Centres the frame vertically. For example, a 1080 screen and a 795 frame give 540 - 397
        // = 143. The window moves only when its top differs, so the paints its own move causes do
        // not move it again.
        const int top = isMaximized() ? 0 : s->geometry().height() / 2 - frameGeometry().height() / 2;
        if (!isMaximized() && frameGeometry().top() != top)
            move(frameGeometry().left(), top);
    }
    // A title without a year keeps the previous yearFolderName.
    const QString year = YearFromTitle(m_state.titleText);
    if (!year.isEmpty())
        m_state.yearFolderName = year;
    const QString folder = m_state.dataFolder + m_state.yearFolderName;
    // The year folder is checked on every paint, so a folder that cannot be created brings the
    // message up again on later paints.
    if (!QDir(folder).exists() && !QDir().mkpath(folder))
        ShowMessage(QStringLiteral("Ordner \"") + QuotedForMessage(m_state.yearFolderName)
                    + QStringLiteral("\" konnte nicht erstellt werden! "));
}

void TmainForm::deferredStartup()
{
    // The settings dialog takes "WerteOberhalbKurveAnzeigen" and
    // "LinieBeiNullUnterbrechen" into its check boxes here once it exists.
    const DisplaySettings shown = ReadDisplaySettings(m_state);
    // These two settings decide which parts are shown; heightForVisibleParts and placeBelowChart
    // read the result back from the widgets' hidden state.
    const bool showWeight = shown.weightChart;
    const bool showRemarks = shown.remarks;
    // A stored weight fills the entry dialog's weight field.
    const QString weight = SettingsStore::Lies_String_aus_Registry(QStringLiteral("Gewicht"));
    if (!weight.isEmpty()) {
        RunGuarded([&] {
            EingabeModel->setWeight(weight);
            EingabeModel->setWeightValue(m_state.lastWeight);
        });
    }
    GewichtImage->setVisible(showWeight);
    GewichtLabel->setVisible(showWeight);
    m_chart.weightChartVisible = showWeight;
    RichEdit1->setVisible(showRemarks);
    BemerkungLabel->setVisible(showRemarks);
    placeBelowChart();
    // afterResize is false here, so the height subtracts the actual heights of the hidden parts
    // instead of using the fixed fallbacks.
    resize(width(), heightForVisibleParts(false));

    // The time presets are loaded also when the user name dialog comes
    // first, so a later save cannot replace the file with the defaults.
    Form_UhrzeitDropdownMemo->loadPresetsFile();
    const QString user = SettingsStore::Lies_String_aus_Registry(QStringLiteral("BenutzerName"));
    // With a stored user name, the titles are set and the last table is drawn. Without one, the
    // name dialog runs modally.
    if (!user.isEmpty()) {
        m_state.userName = user;
        m_state.titleText = QStringLiteral("von ") + user;
        m_state.listTitle = QStringLiteral("Messwerte von ") + user;
        emit m_state.titleChanged();
        const QString path = tableShownLast();
        if (!path.isEmpty())
            GrafikZeichnen(path);
    } else {
        // What the start-up loads is in place; from here on the user types,
        // and what is typed is checked (the name dialog leads on to the
        // entry dialog and its time presets).
        m_state.firstPaintPending = false;
        NameEingDlg->exec();
    }
    // The chart's side labels and its name and month are written whichever branch ran, after any
    // drawing above.
    RunGuarded([this] {
        m_chart.SchreibeZahlenInGrafikLinks();
        m_chart.SchreibeNameUndMonatInGrafik();
        m_chart.SchreibeZahlenInGewichtsGrafikLinks();
    });
    // Only now: the files loaded above (the time presets above all) are
    // taken as they stand, without the checks that typing runs.
    m_state.firstPaintPending = false;
}

// Returns the stored table path. If it does not contain dataBase, dataBase plus that path is tried
// and used when the file exists; otherwise the stored text is returned unchanged. Empty means
// nothing is stored.
QString TmainForm::tableShownLast() const
{
    const QString stored = SettingsStore::Lies_String_aus_Registry(QStringLiteral("TabellenDateiName"));
    if (stored.isEmpty())
        return {};
    if (!stored.contains(m_state.dataBase)) {
        const QString relative = m_state.dataBase + stored;
        return QFileInfo::exists(relative) ? relative : stored;
    }
    return stored;
}

// The drawing runs through RunGuarded, as do all chart commands in this window.
void TmainForm::GrafikZeichnen(const QString &path)
{
    RunGuarded([&] { m_chart.GrafikZeichnen(path); });
}

void TmainForm::Messwerte1Click()
{
    RunGuarded([this] { m_chart.Messwerte(); });
}

void TmainForm::Mittelwerte1Click()
{
    RunGuarded([this] { m_chart.Mittelwerte(); });
}

// The height depends on which parts are shown. For example, with only the remarks and a 150-high
// weight chart, the result is 795 - 150 - 20 = 625. With neither part and afterResize false, a
// 76-high editor gives 795 - 150 - 76 - 40 = 529. After a resize, fixed heights replace the
// measured ones.
int TmainForm::heightForVisibleParts(bool afterResize) const
{
    const bool weight = !GewichtImage->isHidden();
    const bool remarks = !RichEdit1->isHidden();
    const int weightH = GewichtImage->height();
    const int remarksH = RichEdit1->height();
    if (weight && remarks)
        return kFullHeight;
    if (remarks)
        return kFullHeight - weightH - 20;
    if (weight)
        return afterResize ? kFullHeight - 96 : kFullHeight - remarksH - 20;
    return afterResize ? 549 : kFullHeight - weightH - remarksH - 40;
}

// Stacks the visible parts below the chart with gaps of 20 and centres each heading just above its
// part. For example, a 464-high chart puts the weight picture at y 484 and its heading at 466.
// isHidden is used instead of isVisible, so the layout also works before the window is shown.
void TmainForm::placeBelowChart()
{
    const int boxWidth = ScrollBox1->viewport()->width();
    int bottom = Image->y() + Image->height();
    if (!GewichtImage->isHidden()) {
        GewichtImage->move(0, bottom + 20);
        GewichtImage->resize(Image->width(), GewichtImage->height());
        GewichtLabel->adjustSize();
        GewichtLabel->move(boxWidth / 2 - GewichtLabel->width() / 2, GewichtImage->y() - 18);
        bottom = GewichtImage->y() + GewichtImage->height();
    }
    if (!RichEdit1->isHidden()) {
        RichEdit1->move(RichEdit1->x(), bottom + 20);
        BemerkungLabel->adjustSize();
        BemerkungLabel->move(boxWidth / 2 - BemerkungLabel->width() / 2, RichEdit1->y() - 17);
        bottom = RichEdit1->y() + RichEdit1->height();
    }
    // Content width is the wider of the chart and the editor's right edge, for example max(570,
    // 560) = 570. The height adds 4 below the last part.
    ScrollContent->resize(std::max(Image->width(), RichEdit1->x() + RichEdit1->width()), bottom + 4);
}

void TmainForm::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    FormResize();
}

// Maximising and restoring do not always bring a resize event, so state changes also relayout.
void TmainForm::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        FormResize();
}

void TmainForm::FormResize()
{
    // The static busy flag stops the recursion that the resizes inside would cause through
    // resizeEvent; it is shared by all instances. The ScrollBox1 check covers calls made before
    // the controls exist.
    static bool busy = false;
    if (busy || !ScrollBox1)
        return;
    busy = true;
    // Restarting the tick count gives Timer1 its full two ticks after every relayout.
    m_timerTicks = 0;
    m_state.maximised = isMaximized();
    if (isMaximized()) {
        // m_remarksHiddenByMaximise remembers that maximising hid the remarks, so restoring brings
        // back only what maximising removed.
        if (!RichEdit1->isHidden())
            m_remarksHiddenByMaximise = true;
        BemerkungLabel->hide();
        RichEdit1->hide();
        const QSize box = ScrollBox1->viewport()->size();
        // The chart fills the viewport less 4 in width and 24 in height; the weight picture goes
        // 20 below it, 58 taller than its image.
        Image->setGeometry(0, 0, box.width() - 4, box.height() - 24);
        GewichtImage->setGeometry(0, Image->height() + 20, Image->width(),
                                  weightPicture.height() + 58);
        Image2->resize(box.width() - 4, Image2->height());
        if (!GewichtImage->isHidden()) {
            GewichtLabel->setFont(verdana(12, true));
            GewichtLabel->adjustSize();
            GewichtLabel->move(box.width() / 2 - GewichtLabel->width() / 2, GewichtImage->y() - 20);
            GewichtLabel->show();
        }
        ScrollContent->resize(Image->width(), GewichtImage->isHidden()
                                                  ? Image->height()
                                                  : GewichtImage->y() + GewichtImage->height());
    } else {
        Image->setGeometry(0, 0, 570, 464);
        // When there is no weight image, the label keeps its current height.
        GewichtImage->setGeometry(0, Image->height() + 20, Image->width(),
                                  weightPicture.isNull() ? GewichtImage->height() : weightPicture.height());
        Image2->resize(Image->width(), Image2->height());
        if (!GewichtImage->isHidden())
            GewichtLabel->setFont(verdana(10, true));
        if (m_remarksHiddenByMaximise) {
            RichEdit1->show();
            BemerkungLabel->show();
            m_remarksHiddenByMaximise = false;
        }
        placeBelowChart();
        // The window height is fitted only after start-up and not while minimised, so the start-up
        // size and the minimised state stay untouched.
        if (!m_state.firstPaintPending && !isMinimized())
            resize(width(), heightForVisibleParts(true));
    }
    // The chart's size is published to the shared state after each relayout.
    m_state.chartWidth = Image->width();
    m_state.chartHeight = Image->height();
    Timer1->start();
    busy = false;
}

// Runs two ticks, about 200 ms, after a relayout. Outside maximised mode it forces the 570 width
// back and redraws the name and month.
void TmainForm::Timer1Timer()
{
    if (!isMaximized()) {
        Image->resize(570, Image->height());
        GewichtImage->resize(570, GewichtImage->height());
    }
    m_chart.SchreibeNameUndMonatInGrafik();
    if (++m_timerTicks >= 2) {
        Timer1->stop();
        m_timerTicks = 0;
    }
}

void TmainForm::TabellenAnzeigeTimerTimer()
{
    // Stopping first makes each start of the timer a single show.
    TabellenAnzeigeTimer->stop();
    if (TabellenDlg && !TabellenDlg->isVisible())
        TabellenDlg->show(); // modal: it blocks the other windows
}

void TmainForm::anzeigen1Click()
{
    showTableWindow(TablePendingRequest::None);
}

// The restore to normal size is queued so that it runs after this handler returns. If
// ErstelleTabelle fails, nothing is shown. Otherwise the request is handed to the dialog, and the
// dialog appears when the timer fires.
void TmainForm::showTableWindow(TablePendingRequest request)
{
    if (isMaximized() || isMinimized())
        QMetaObject::invokeMethod(this, &QWidget::showNormal, Qt::QueuedConnection);
    MachPause1->Pause(100);
    if (!TabellenDlg)
        return;
    TabellenDlg->setWindowTitle(m_state.titleText);
    if (!TabellenDlg->ErstelleTabelle())
        return;
    TabellenDlg->setPendingRequest(request);
    TabellenAnzeigeTimer->start();
}

// Only user edits reach the state; text set from remarksReplaced is skipped through
// m_settingRemarks.
void TmainForm::RichEdit1Change()
{
    if (m_settingRemarks)
        return;
    m_state.remarks = RichEdit1->toPlainText();
    m_state.remarksChanged = true;
}

void TmainForm::closeEvent(QCloseEvent *event)
{
    FormClose();
    QMainWindow::closeEvent(event);
}

// The current table is stored under the same key tableShownLast reads, so the next start draws it
// again.
void TmainForm::FormClose()
{
    SettingsStore::Schreib_String_in_Registry(QStringLiteral("TabellenDateiName"),
                                              m_state.currentTablePath);
    m_state.savePendingRemarks();
}

void TmainForm::Hilfethemen1Click()
{
    // A missing help file is not reported.
    OpenDocument(m_state.programFolder + QStringLiteral("Kordavo-Hilfe.pdf"));
}

void TmainForm::Info1Click()
{
    TAboutBox box(this);
    box.exec();
}

void TmainForm::Benutzernamendern1Click()
{
    NameEingDlg->exec();
}

void TmainForm::Einstellungen1Click()
{
    // The window leaves maximised mode before the settings dialog would appear.
    if (isMaximized()) {
        showNormal();
        MachPause1->Pause(100);
    }
    // The settings dialog is shown modally here once it exists.
}

void TmainForm::Beenden1Click()
{
    close();
}

void TmainForm::DiagrammimBrowseranzeigenClick()
{
    try {
        kordavo::DiagrammimBrowseranzeigen(m_state);
    } catch (const ConversionError &e) {
        MessageDlg(e.message(), MsgType::Error);
    }
}

// Scrolls by a third of the wheel delta; for example, one notch of 120 moves the bar 40 pixels.
// When maximised, the title overlay's y becomes 70 on a landscape screen and 120 otherwise.
void TmainForm::scrollByWheel(int delta)
{
    QScrollBar *bar = ScrollBox1->verticalScrollBar();
    bar->setValue(bar->value() - delta / 3);
    if (isMaximized() && screen()) {
        const QSize s = screen()->geometry().size();
        const int below = s.width() >= s.height() ? 70 : 120;
        Image3->move(Image3->x(), below);
    }
}

void TmainForm::wheelEvent(QWheelEvent *event)
{
    scrollByWheel(event->angleDelta().y());
    event->accept();
}

bool TmainForm::eventFilter(QObject *watched, QEvent *event)
{
    // The wheel event is consumed, so the scroll area does not scroll a second time by its own
    // amount.
    if (event->type() == QEvent::Wheel && watched == ScrollBox1->viewport()) {
        scrollByWheel(static_cast<QWheelEvent *>(event)->angleDelta().y());
        return true;
    }
    if (event->type() == QEvent::MouseButtonPress) {
        auto *me = static_cast<QMouseEvent *>(event);
        if (me->button() == Qt::RightButton) {
            const QPoint global = me->globalPosition().toPoint();
            // Over the chart, the menu opens only below global y 120. The click is consumed either
            // way, so Image never sees right presses.
            if (watched == Image) {
                if (global.y() > 120)
                    PopupMenu1->popup(global);
                return true;
            }
            if (watched == GewichtImage || watched == RichEdit1->viewport()) {
                PopupMenu1->popup(global);
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace kordavo

namespace kordavo {

// Replaces the placeholder hooks with ones that reach the entry model and dialogs, and enables the
// menu commands that need them. It must run after createMenus and FormCreate.
void TmainForm::createEntryWindows()
{
    // Created in the order of the program's windows: the entry dialog, the
    // user name dialog, then (after the other windows) the time presets.
    EingabeModel = new EntryModel(m_state, this);
    EingabeDlg = new TEingabeDlg(*EingabeModel, this);
    NameEingDlg = new TNameEingDlg(m_state, this);
    Form_UhrzeitDropdownMemo = new TForm_UhrzeitDropdownMemo(m_state, this);

    // The entry model and the name dialog draw through EingabeGrafikZeichnen, and so through
    // RunGuarded.
    EingabeModel->drawChart = [this](const QString &path) { EingabeGrafikZeichnen(path); };
    EingabeModel->loadChartTemplate = [this] { m_chart.loadChartTemplate(); };
    EingabeModel->drawReadingNotice = [this](int count) {
        m_chart.SchreibHinweisNurEinDatensatzVorhanden(count);
    };
    EingabeModel->clearBrowserLists = [this] { MachDieListenFuerDenBrowserLeer(m_state.collectors); };
    // "Messwerte" and "Mittelwerte" draw through the dialog's save-and-draw;
    // a table that cannot be read is opened for editing.
    m_chart.entryDialogShowChart = [this] { EingabeModel->GrafikZeigen(); };
    // Only a hook this window installed is replaced; a hook set by someone else stays.
    if (m_ownsEditHook) {
        m_chart.openTableForEditing = [this] {
            OeffnenUndTabelleBearbeitenClick();
            FormResize();
        };
    }

    EingabeDlg->UhrzeitDlg = Form_UhrzeitDropdownMemo;
    EingabeDlg->resetWeightChart = [this] { m_chart.loadWeightTemplate(); };
    EingabeDlg->relayoutMainWindow = [this] {
        FormResize();
        m_chart.SchreibeNameUndMonatInGrafik();
    };
    EingabeDlg->showTableSoon = [this] { TabelleAnzeigenVorbereiten(); };
    // In touch mode a tapped field opens the touch keypad through
    // EingabeDlg->openTouchKeypad.

    Form_UhrzeitDropdownMemo->takeTime = [this](const QString &time) { EingabeModel->setTime(time); };

    NameEingDlg->drawChart = [this](const QString &path) { EingabeGrafikZeichnen(path); };
    NameEingDlg->startNewMonth = [this] { neuerstellen1Click(); };

    // Each bound action is enabled as it is connected, undoing the disabling in createMenus.
    // Benutzernamendern1 is connected there already and is only enabled here.
    const auto bind = [this](QAction *action, void (TmainForm::*handler)()) {
        action->setEnabled(true);
        connect(action, &QAction::triggered, this, handler);
    };
    bind(neuerstellen1, &TmainForm::neuerstellen1Click);
    bind(Tabelleneuerstellen1, &TmainForm::neuerstellen1Click);
    bind(OeffnenUndalsGrafikAnzeigen, &TmainForm::OeffnenUndalsGrafikAnzeigenClick);
    bind(OffnenUndTabelleAnzeigen, &TmainForm::OffnenUndTabelleAnzeigenClick);
    bind(OeffnenUndTabelleBearbeiten, &TmainForm::OeffnenUndTabelleBearbeitenClick);
    bind(aktuellebearbeiten1, &TmainForm::aktuellebearbeiten1Click);
    Benutzernamendern1->setEnabled(true);
}

void TmainForm::EingabeGrafikZeichnen(const QString &path)
{
    GrafikZeichnen(path);
}

// Same as showTableWindow with no request, but without leaving maximised mode or pausing.
void TmainForm::TabelleAnzeigenVorbereiten()
{
    if (!TabellenDlg)
        return;
    TabellenDlg->setWindowTitle(m_state.titleText);
    if (!TabellenDlg->ErstelleTabelle())
        return;
    TabellenDlg->setPendingRequest(TablePendingRequest::None);
    TabellenAnzeigeTimer->start();
}

// Opens the table file dialog in the data folder with the table filter; callers treat an empty
// result as no choice.
QString TmainForm::ChooseTableFile()
{
    FileDialogRequest r;
    r.mode = FileDialogRequest::Mode::Open;
    r.caption = QStringLiteral("Öffnen");
    r.directory = m_state.dataFolder;
    r.fileName = m_state.dataFolder + QStringLiteral("*.tab");
    r.filter = qtFileFilter(kTableFileFilter);
    return dialogs().fileDialog(r);
}

void TmainForm::OeffnenUndalsGrafikAnzeigenClick()
{
    const QString path = ChooseTableFile();
    if (!path.isEmpty())
        RunGuarded([&] { OpenAsChart(*EingabeModel, path); });
    FormResize();
}

void TmainForm::OffnenUndTabelleAnzeigenClick()
{
    // showTableOnOpen is set before the shared edit path runs, so the loaded table is also shown.
    m_state.showTableOnOpen = true;
    OeffnenUndTabelleBearbeitenClick();
    FormResize();
}

void TmainForm::OeffnenUndTabelleBearbeitenClick()
{
    // clearMismatch runs before the file dialog, so a cancelled choice also leaves it cleared.
    EingabeModel->clearMismatch();
    const QString path = ChooseTableFile();
    if (path.isEmpty()) {
        FormResize();
        return;
    }
    bool loaded = false;
    RunGuarded([&] { loaded = LoadForEditing(*EingabeModel, path); });
    // When loading fails or throws, the method returns without relayouting.
    if (!loaded)
        return;
    // Started by a drawing out of the open dialog, the dialog shows the
    // chosen table as it is.
    if (EingabeDlg->isVisible())
        return;
    EingabeDlg->exec();
    FormResize();
}

void TmainForm::neuerstellen1Click()
{
    // When starting the new month fails, the entry dialog is not opened.
    if (!RunGuarded([this] { BeginNewMonth(*EingabeModel); }))
        return;
    EingabeDlg->exec();
    FormResize();
}

void TmainForm::aktuellebearbeiten1Click()
{
    CurrentMonthLoad result = CurrentMonthLoad::ReadFailed;
    RunGuarded([&] { result = LoadCurrentForEditing(*EingabeModel); });
    // ReadFailed ends without relayout, NewMonthNeeded runs the new-month command instead, and
    // Loaded opens the entry dialog.
    switch (result) {
    case CurrentMonthLoad::ReadFailed:
        return;
    case CurrentMonthLoad::NewMonthNeeded:
        neuerstellen1Click();
        break;
    case CurrentMonthLoad::Loaded:
        EingabeDlg->exec();
        break;
    }
    FormResize();
}

} // namespace kordavo
