#include "TmainForm.h"

#include "BrowserPage.h"
#include "BrowserSeries.h"
#include "Convert.h"
#include "Dialogs.h"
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

constexpr int kFullHeight = 795;
constexpr int kClientWidth = 574;
constexpr int kClientHeight = 576;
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

void setBackground(QLabel *label, const QColor &c)
{
    label->setAutoFillBackground(true);
    QPalette p = label->palette();
    p.setColor(QPalette::Window, c);
    label->setPalette(p);
}

} // namespace

TmainForm::TmainForm(AppState &state, QWidget *parent) : QMainWindow(parent), m_state(state)
{
    createControls();
    createMenus();
    FormCreate();
    createEntryWindows();
}

TmainForm::~TmainForm() = default;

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
    ScrollBox1->setWidgetResizable(false);
    ScrollContent = new QWidget;
    ScrollContent->setObjectName(QStringLiteral("ScrollContent"));
    ScrollBox1->setWidget(ScrollContent);
    ScrollBox1->viewport()->installEventFilter(this);
    layout->addWidget(ScrollBox1, 1);

    Image = new QLabel(ScrollContent);
    Image->setObjectName(QStringLiteral("Image"));
    Image->setScaledContents(true);
    Image->setGeometry(0, 0, 570, 464);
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
    RichEdit1->setGeometry(10, 461, 550, 76);
    RichEdit1->setContextMenuPolicy(Qt::NoContextMenu);
    RichEdit1->viewport()->installEventFilter(this);
    connect(RichEdit1, &QPlainTextEdit::textChanged, this, &TmainForm::RichEdit1Change);

    Image3 = new QLabel(Image);
    Image3->setObjectName(QStringLiteral("Image3"));
    Image3->setAttribute(Qt::WA_TranslucentBackground);
    Image3->setAttribute(Qt::WA_TransparentForMouseEvents);
    Image3->setGeometry(376, 80, 241, 48);

    Panel1 = new QWidget(central);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(24);
    Image2 = new QLabel(Panel1);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setScaledContents(true);
    Image2->setGeometry(0, 1, 572, 21);
    layout->addWidget(Panel1);

    setCentralWidget(central);

    Timer1 = new QTimer(this);
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, &TmainForm::Timer1Timer);
    TabellenAnzeigeTimer = new QTimer(this);
    TabellenAnzeigeTimer->setInterval(500);
    connect(TabellenAnzeigeTimer, &QTimer::timeout, this, &TmainForm::TabellenAnzeigeTimerTimer);
    MachPause1 = new TMachPause(this);
    MachPause1->setInterval(1000);

    connect(&m_state, &AppState::remarksReplaced, this, [this] {
        m_settingRemarks = true;
        RichEdit1->setPlainText(m_state.remarks);
        m_settingRemarks = false;
    });
}

void TmainForm::createMenus()
{
    QMenuBar *bar = menuBar();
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
    Messwerte1 = bar->addAction(QStringLiteral("Messwerte"));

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

    PopupMenu1 = new QMenu(this);
    blank(PopupMenu1, QStringLiteral(" "));
    MenueleisteGross1 = PopupMenu1->addAction(QStringLiteral("Menüleiste GROß anzeigen"));
    blank(PopupMenu1, QStringLiteral(" "));

    // Commands whose windows are not part of the program yet stay visible
    // in the menu tree but cannot be chosen.
    for (QAction *a : {neuerstellen1, OeffnenUndalsGrafikAnzeigen, OffnenUndTabelleAnzeigen,
                       OeffnenUndTabelleBearbeiten, GrafikSpeichernJpg,
                       GrafikPlusTabelleSpeichernJpg, GrafikSpeichernPdf, TabelleSpeichernPdf,
                       GrafikUndTabelleSpeichernPdf, Einstellungen1, Mittelwerte1, Messwerte1,
                       aktuellebearbeiten1, Tabelleneuerstellen1, Benutzernamendern1,
                       MenueleisteGross1})
        a->setEnabled(false);
}

void TmainForm::FormCreate()
{
    m_state.templateKept = false;
    m_state.templateLoaded = false;
    m_state.firstPaintPending = true;

    m_state.programFolder = CurrentProgramFolder();
    chartPicture = QImage(200, 200, QImage::Format_RGB32);
    chartPicture.fill(Qt::white);

    StartupDecision(m_state.programFolder);
    ReadFoldersAndColours(m_state);
    if (!EnsureProgramFolders(m_state)) {
        m_mustEnd = true;
        return;
    }

    loadPicture(legendPicture, m_state.legendPicturePath);
    loadPicture(chartPicture, m_state.chartTemplatePath);
    loadPicture(weightPicture, m_state.weightTemplatePath);
    showPictures();

    resize(kClientWidth, kClientHeight + menuBar()->sizeHint().height());
    placeBelowChart();
}

void TmainForm::loadPicture(QImage &target, const QString &path)
{
    // A missing picture file leaves the picture as it is; the window opens
    // all the same.
    if (path.isEmpty())
        return;
    QImage img(path);
    if (!img.isNull())
        target = img.convertToFormat(QImage::Format_RGB32);
}

void TmainForm::showPictures()
{
    Image->setPixmap(QPixmap::fromImage(chartPicture));
    if (!weightPicture.isNull()) {
        GewichtImage->setPixmap(QPixmap::fromImage(weightPicture));
        GewichtImage->resize(Image->width(), weightPicture.height());
    }
    if (!legendPicture.isNull())
        Image2->setPixmap(QPixmap::fromImage(legendPicture));
}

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
    if (m_state.firstPaintPending)
        deferredStartup();

    // Every paint: centred vertically, year folder from the title text.
    if (QScreen *s = screen()) {
        const int top = isMaximized() ? 0 : s->geometry().height() / 2 - frameGeometry().height() / 2;
        if (!isMaximized() && frameGeometry().top() != top)
            move(frameGeometry().left(), top);
    }
    const QString year = YearFromTitle(m_state.titleText);
    if (!year.isEmpty())
        m_state.yearFolderName = year;
    const QString folder = m_state.dataFolder + m_state.yearFolderName;
    if (!QDir(folder).exists() && !QDir().mkpath(folder))
        ShowMessage(QStringLiteral("Ordner \"") + m_state.yearFolderName
                    + QStringLiteral("\" konnte nicht erstellt werden! "));
}

void TmainForm::deferredStartup()
{
    m_state.firstPaintPending = false;
    // The settings dialog takes "WerteOberhalbKurveAnzeigen" and
    // "LinieBeiNullUnterbrechen" into its check boxes here once it exists.
    const QString above = SettingsStore::Lies_String_aus_Registry(QStringLiteral("DatenwerteOberhalbFarbe"));
    int aboveColour = 0;
    m_state.valuesAboveColor =
        (!above.isEmpty() && TryStrToInt(above, aboveColour)) ? static_cast<BgrColor>(aboveColour) : 0;
    const QString pen = SettingsStore::Lies_Integer_aus_Registry(QStringLiteral("StiftBreite"));
    m_state.penWidth = pen.isEmpty() ? QStringLiteral("2") : pen;

    const QString weight = SettingsStore::Lies_String_aus_Registry(QStringLiteral("Gewicht"));
    long double w = 0;
    if (!weight.isEmpty() && TryStrToFloat(weight, w))
        m_state.lastWeight = w;
    if (!weight.isEmpty()) {
        RunGuarded([&] {
            EingabeModel->setWeight(weight);
            EingabeModel->setWeightValue(m_state.lastWeight);
        });
    }

    const bool showWeight = SettingsStore::Lies_Integer_aus_Registry(
                                QStringLiteral("FarbkurveGewichtAnzeigen")).startsWith(u'1');
    const bool showRemarks = SettingsStore::Lies_Integer_aus_Registry(
                                 QStringLiteral("BemerkungenAnzeigen")).startsWith(u'1');
    GewichtImage->setVisible(showWeight);
    GewichtLabel->setVisible(showWeight);
    RichEdit1->setVisible(showRemarks);
    BemerkungLabel->setVisible(showRemarks);
    placeBelowChart();
    resize(width(), heightForVisibleParts(false));

    // The time presets are loaded also when the user name dialog comes
    // first, so a later save cannot replace the file with the defaults.
    Form_UhrzeitDropdownMemo->loadPresetsFile();
    const QString user = SettingsStore::Lies_String_aus_Registry(QStringLiteral("BenutzerName"));
    if (!user.isEmpty()) {
        m_state.userName = user;
        m_state.titleText = QStringLiteral("von ") + user;
        m_state.listTitle = QStringLiteral("Messwerte von ") + user;
        emit m_state.titleChanged();
        const QString path = tableShownLast();
        if (!path.isEmpty())
            GrafikZeichnen(path);
    } else {
        NameEingDlg->exec();
    }
    // The chart's scale labels, title and weight scale labels are drawn here.
}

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

void TmainForm::GrafikZeichnen(const QString &path)
{
    if (!QFileInfo::exists(path))
        return;
    const MonthTableHeader header = ReadMonthTableHeader(path);
    ApplySlotKeys(header, m_state.slotFlags);
    m_state.userName = header.userName;
    SettingsStore::Schreib_String_in_Registry(QStringLiteral("BenutzerName"), header.userName);
    m_state.titleText = QStringLiteral("Kordavomesswerte  ") + header.datum + QStringLiteral("  ")
                        + header.userName;
    const auto lines = ReadReadingLines(path);
    if (!lines) {
        MessageDlg(QStringLiteral("Fehler beim Lesen der Datei: ") + path, MsgType::Warning);
        return;
    }
    m_state.entryList.clear();
    for (const QString &line : *lines) {
        m_state.lastReadingLine = line;
        m_state.entryList.append(SplitForDisplay(line));
        m_state.shownMonth = lineMonthText(line);
        m_state.shownMonthName = GibMonatLang(m_state.shownMonth.toInt());
        m_state.shownYear = lineYearText(line);
    }
    m_state.yearFolderName = m_state.shownYear;
    m_state.currentTablePath = path;
    emit m_state.titleChanged();
    emit m_state.entriesChanged();
}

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
    ScrollContent->resize(std::max(Image->width(), RichEdit1->x() + RichEdit1->width()), bottom + 4);
}

void TmainForm::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    FormResize();
}

void TmainForm::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        FormResize();
}

void TmainForm::FormResize()
{
    static bool busy = false;
    if (busy || !ScrollBox1)
        return;
    busy = true;
    m_timerTicks = 0;
    m_state.maximised = isMaximized();
    if (isMaximized()) {
        if (!RichEdit1->isHidden())
            m_remarksHiddenByMaximise = true;
        BemerkungLabel->hide();
        RichEdit1->hide();
        const QSize box = ScrollBox1->viewport()->size();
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
        if (!m_state.firstPaintPending && !isMinimized())
            resize(width(), heightForVisibleParts(true));
    }
    m_state.chartWidth = Image->width();
    m_state.chartHeight = Image->height();
    Timer1->start();
    busy = false;
}

void TmainForm::Timer1Timer()
{
    if (!isMaximized()) {
        Image->resize(570, Image->height());
        GewichtImage->resize(570, GewichtImage->height());
    }
    // The chart title is drawn again here.
    if (++m_timerTicks >= 2) {
        Timer1->stop();
        m_timerTicks = 0;
    }
}

void TmainForm::TabellenAnzeigeTimerTimer()
{
    TabellenAnzeigeTimer->stop();
    if (TabellenDlg && !TabellenDlg->isVisible())
        TabellenDlg->show(); // modal: it blocks the other windows
}

void TmainForm::anzeigen1Click()
{
    showTableWindow(TablePendingRequest::None);
}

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
    if (event->type() == QEvent::Wheel && watched == ScrollBox1->viewport()) {
        scrollByWheel(static_cast<QWheelEvent *>(event)->angleDelta().y());
        return true;
    }
    if (event->type() == QEvent::MouseButtonPress) {
        auto *me = static_cast<QMouseEvent *>(event);
        if (me->button() == Qt::RightButton) {
            const QPoint global = me->globalPosition().toPoint();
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

void TmainForm::createEntryWindows()
{
    // Created in the order of the program's windows: the entry dialog, the
    // user name dialog, then (after the other windows) the time presets.
    EingabeModel = new EntryModel(m_state, this);
    EingabeDlg = new TEingabeDlg(*EingabeModel, this);
    NameEingDlg = new TNameEingDlg(m_state, this);
    Form_UhrzeitDropdownMemo = new TForm_UhrzeitDropdownMemo(m_state, this);

    EingabeModel->drawChart = [this](const QString &path) { EingabeGrafikZeichnen(path); };
    EingabeModel->loadChartTemplate = [this] { ChartVorlageLaden(); };
    EingabeModel->clearBrowserLists = [this] { MachDieListenFuerDenBrowserLeer(m_state.collectors); };
    // The chart's notice for no reading or one reading is drawn through
    // EingabeModel->drawReadingNotice once the chart overlays exist.

    EingabeDlg->UhrzeitDlg = Form_UhrzeitDropdownMemo;
    EingabeDlg->resetWeightChart = [this] {
        loadPicture(weightPicture, m_state.weightTemplatePath);
        showPictures();
    };
    EingabeDlg->relayoutMainWindow = [this] {
        FormResize();
        // The chart title is drawn again here (SchreibeNameUndMonatInGrafik).
    };
    EingabeDlg->showTableSoon = [this] { TabelleAnzeigenVorbereiten(); };
    // In touch mode a tapped field opens the touch keypad through
    // EingabeDlg->openTouchKeypad.

    Form_UhrzeitDropdownMemo->takeTime = [this](const QString &time) { EingabeModel->setTime(time); };

    NameEingDlg->drawChart = [this](const QString &path) { EingabeGrafikZeichnen(path); };
    NameEingDlg->startNewMonth = [this] { neuerstellen1Click(); };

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

void TmainForm::ChartVorlageLaden()
{
    loadPicture(chartPicture, m_state.chartTemplatePath);
    showPictures();
}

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
    m_state.showTableOnOpen = true;
    OeffnenUndTabelleBearbeitenClick();
    FormResize();
}

void TmainForm::OeffnenUndTabelleBearbeitenClick()
{
    EingabeModel->clearMismatch();
    const QString path = ChooseTableFile();
    if (path.isEmpty()) {
        FormResize();
        return;
    }
    bool loaded = false;
    RunGuarded([&] { loaded = LoadForEditing(*EingabeModel, path); });
    if (!loaded)
        return;
    EingabeDlg->exec();
    FormResize();
}

void TmainForm::neuerstellen1Click()
{
    if (!RunGuarded([this] { BeginNewMonth(*EingabeModel); }))
        return;
    EingabeDlg->exec();
    FormResize();
}

void TmainForm::aktuellebearbeiten1Click()
{
    CurrentMonthLoad result = CurrentMonthLoad::ReadFailed;
    RunGuarded([&] { result = LoadCurrentForEditing(*EingabeModel); });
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
