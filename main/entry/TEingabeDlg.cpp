/*
 * Builds the fixed-size reading entry dialog inside a scroll area, forwards every field edit and
 * button click to EntryModel, and redraws all widgets from the model and AppState in showModel.
 * The model's changed signal and the state's entriesChanged and titleChanged signals all lead to
 * showModel. Because showModel sets widget texts, which emit textChanged again, the m_showing flag
 * stops those changes from going back to the model. Showing the dialog queues FormPaint, which
 * applies the touch mode colours and layout and runs the model's paint rules. In touch mode, taps
 * on the value fields open the touch keypad instead of the field.
 */
#include "TEingabeDlg.h"

#include <QKeyEvent>

#include "Convert.h"
#include "Dialogs.h"
#include "EntryWidgets.h"
#include "TForm_UhrzeitDropdownMemo.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

namespace kordavo {
namespace {

// The design size: the dialog is fixed at this size, and the scroll content is never made smaller
// than it, even in touch mode.
constexpr int kClientWidth = 924;
constexpr int kClientHeight = 651;
// Used both as the delegate's row height and to size the list: 18 rows of 14 px give 252 px plus
// the two frame widths.
constexpr int kRowHeight = 14;
constexpr int kVisibleRows = 18;
// Tooltip display time in milliseconds (10 s); FormPaint applies it to every child widget.
constexpr int kHintMs = 10000;
// Horizontal pixels of one dialog unit of the list's tab stops.
constexpr int kPixelsPerDialogUnit = 2;
// Tab stops in dialog units: 60 becomes 120 px and 240 becomes 480 px, which stays inside the 580
// px list.
const QList<int> kTabStopUnits = {60, 110, 145, 180, 210, 240};
// Background of the dialog and the list in touch mode.
const QColor kClAqua(0x00, 0xFF, 0xFF);
const QColor kValueGreen(0x00, 0x80, 0x00);

// Fonts are sized in pixels, so text keeps fitting the fixed pixel geometry used below.
QFont verdanaPx(int pixels, bool bold)
{
    QFont f(QStringLiteral("Verdana"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

// Large bold green text, used for all eight value fields.
void setValueLook(QWidget *w)
{
    w->setFont(verdanaPx(24, true));
    QPalette p = w->palette();
    p.setColor(QPalette::Text, kValueGreen);
    w->setPalette(p);
}

// An empty sunken box that groups controls visually; it draws no content of its own.
QFrame *bevel(QWidget *parent, const QRect &r)
{
    auto *f = new QFrame(parent);
    f->setFrameShape(QFrame::Box);
    f->setFrameShadow(QFrame::Sunken);
    f->setGeometry(r);
    return f;
}

// The small clock on the time presets button.
QIcon clockIcon()
{
    // A 20x20 transparent pixmap with a 16 px white circle centred at (10,10) and two hands drawn
    // from that centre.
    QPixmap pm(20, 20);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.5));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(2, 2, 16, 16));
    p.drawLine(QPointF(10, 10), QPointF(10, 5));
    p.drawLine(QPointF(10, 10), QPointF(14, 10));
    return QIcon(pm);
}

} // namespace

// createControls must run first because connectControls uses the widget pointers; FormCreate then
// fills the widgets from the model.
TEingabeDlg::TEingabeDlg(EntryModel &model, QWidget *parent) : QDialog(parent), m_model(model)
{
    createControls();
    connectControls();
    FormCreate();
}

TEingabeDlg::~TEingabeDlg() = default;

void TEingabeDlg::createControls()
{
    setWindowTitle(QStringLiteral("Eingabe der Kordavomesswerte"));
    setObjectName(QStringLiteral("EingabeDlg"));
    setFont(verdanaPx(11, false));
    // Fixed size; GroupsAusrichtung lifts the minimum and maximum again in touch mode.
    setFixedSize(kClientWidth, kClientHeight);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);

    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    // The content keeps its own size, so scroll bars appear whenever the dialog is smaller than
    // the content.
    ScrollBox1->setWidgetResizable(false);
    ScrollBox1->setGeometry(0, 0, kClientWidth, kClientHeight);
    ScrollContent = new QWidget;
    ScrollContent->resize(kClientWidth, kClientHeight);
    ScrollBox1->setWidget(ScrollContent);
    QWidget *c = ScrollContent;

    // The list.
    ListGroup = new QGroupBox(c);
    ListGroup->setObjectName(QStringLiteral("ListGroup"));
    ListGroup->setGeometry(8, 4, 596, 300);
    // The list title; FormPaint centres it over the list after adjustSize.
    Label4 = new QLabel(QStringLiteral("----"), ListGroup);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setFont(verdanaPx(13, true));
    Label4->setAutoFillBackground(true);
    QPalette white = Label4->palette();
    white.setColor(QPalette::Window, Qt::white);
    Label4->setPalette(white);
    Label4->move(8, 14);
    ListBox1 = new QListWidget(ListGroup);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setFont(verdanaPx(12, true));
    ListBox1->setUniformItemSizes(true);
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Entry texts hold TABs, and the delegate draws their columns at these pixel stops with rows
    // 14 px high.
    m_listDelegate = new TabStopDelegate(kRowHeight, ListBox1);
    m_listDelegate->setTabStops(tabStopPixels());
    ListBox1->setItemDelegate(m_listDelegate);
    // Whole rows only.
    ListBox1->setGeometry(8, 38, 580, kVisibleRows * kRowHeight + 2 * ListBox1->frameWidth());

    // The two list buttons' frame and the slot boxes.
    Bevel3 = bevel(c, QRect(612, 4, 304, 172));
    // Frames the four slot boxes; FormPaint gives it the tooltip that explains skipping slots.
    Bevel2 = bevel(c, QRect(612, 184, 304, 40));
    const QStringList slotHints = {QStringLiteral("Messung 1 am Morgen"), QStringLiteral("Messung 2"),
                                   QStringLiteral("Messung 3"), QStringLiteral("Messung 4 am Abend")};
    // Pointers to the member pointers, so the loop can store each new box in its own member.
    QCheckBox **boxes[] = {&CheckBoxM1, &CheckBoxM2, &CheckBoxM3, &CheckBoxM4};
    for (int i = 0; i < 4; ++i) {
        auto *box = new QCheckBox(QStringLiteral("M%1").arg(i + 1), c);
        box->setObjectName(QStringLiteral("CheckBoxM%1").arg(i + 1));
        box->setLayoutDirection(Qt::RightToLeft); // text left of the box
        box->setChecked(true);
        box->setToolTip(slotHints.at(i));
        // Boxes 64 px wide placed every 72 px: x = 624, 696, 768, 840.
        box->setGeometry(624 + i * 72, 194, 64, 22);
        *boxes[i] = box;
    }

    // Slot, time, date and values.
    UpDownSchalterGroup = new QGroupBox(c);
    UpDownSchalterGroup->setObjectName(QStringLiteral("UpDownSchalterGroup"));
    UpDownSchalterGroup->setGeometry(8, 312, 596, 232);
    QWidget *g = UpDownSchalterGroup;
    // Slot button; showModel replaces the text with the model's slot caption.
    BitBtn3 = new QPushButton(QStringLiteral("Morgens"), g);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    BitBtn3->setFont(verdanaPx(13, true));
    BitBtn3->setGeometry(12, 22, 170, 44);
    BitBtn3->setAutoDefault(false);
    // Starting text only; the first showModel overwrites it with the model's time.
    Edit1 = new QLineEdit(QStringLiteral("07:00"), g);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    setValueLook(Edit1);
    Edit1->setGeometry(194, 22, 110, 44);
    SpinButton1 = new TSpinButton(g);
    SpinButton1->setObjectName(QStringLiteral("SpinButton1"));
    SpinButton1->setGeometry(306, 22, 20, 44);
    SpeedButton1 = new QToolButton(g);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setIcon(clockIcon());
    SpeedButton1->setToolTip(QStringLiteral("Auswahl einer Uhrzeit"));
    SpeedButton1->setGeometry(334, 30, 28, 28);
    // Placeholder; showModel sets the model's date label.
    Label3 = new QLabel(QStringLiteral("Label3"), g);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setGeometry(372, 36, 216, 18);
    Label2 = new QLabel(QStringLiteral("Tag               Monat             Jahr"), g);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(12, 78, 400, 16);
    // Day 1–31, month 1–12, year 1900–9999; the texts set below are replaced on the first
    // showModel.
    SpinEdit1 = new TSpinEdit(1, 31, g);
    SpinEdit2 = new TSpinEdit(1, 12, g);
    SpinEdit3 = new TSpinEdit(1900, 9999, g);
    SpinEdit1->setText(QStringLiteral("31"));
    SpinEdit2->setText(QStringLiteral("12"));
    SpinEdit3->setText(QStringLiteral("1998"));
    SpinEdit1->setGeometry(12, 96, 100, 44);
    SpinEdit2->setGeometry(124, 96, 100, 44);
    SpinEdit3->setGeometry(236, 96, 130, 44);
    Label1 = new QLabel(QStringLiteral("systolisch      diastolisch      Puls/Minute"), g);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(12, 152, 400, 16);
    // Systolic, diastolic and pulse all take 0–280.
    SpinEdit4 = new TSpinEdit(0, 280, g);
    SpinEdit5 = new TSpinEdit(0, 280, g);
    SpinEdit6 = new TSpinEdit(0, 280, g);
    SpinEdit4->setText(QStringLiteral("140"));
    SpinEdit5->setText(QStringLiteral("90"));
    SpinEdit6->setText(QStringLiteral("70"));
    SpinEdit4->setToolTip(QStringLiteral("Geben sie hier den systolischen (oberen) Kordavomeßwert ein."));
    SpinEdit5->setToolTip(QStringLiteral("Geben sie hier den diastolischen Kordavomeßwert ein."));
    SpinEdit6->setToolTip(QStringLiteral("Geben Sie hier den Pulsschlag pro Minute ein."));
    SpinEdit4->setGeometry(12, 170, 110, 44);
    SpinEdit5->setGeometry(134, 170, 110, 44);
    SpinEdit6->setGeometry(256, 170, 110, 44);
    // Names the spin edits SpinEdit1 to SpinEdit6 in this order and gives them the value look.
    const QList<TSpinEdit *> spins = {SpinEdit1, SpinEdit2, SpinEdit3, SpinEdit4, SpinEdit5, SpinEdit6};
    for (int i = 0; i < spins.size(); ++i) {
        spins[i]->setObjectName(QStringLiteral("SpinEdit%1").arg(i + 1));
        setValueLook(spins[i]);
    }

    // Weight.
    GewichtGroup = new QGroupBox(c);
    GewichtGroup->setObjectName(QStringLiteral("GewichtGroup"));
    GewichtGroup->setGeometry(612, 232, 304, 160);
    QWidget *w = GewichtGroup;
    // Shows the month's mean weight text and colour from the model.
    GewichtInfoLabel = new QLabel(QString(), w);
    GewichtInfoLabel->setObjectName(QStringLiteral("GewichtInfoLabel"));
    GewichtInfoLabel->setGeometry(10, 20, 284, 18);
    Label6 = new QLabel(QStringLiteral("Gewicht:               Ganze Kilo , Zehntel"), w);
    Label6->setObjectName(QStringLiteral("Label6"));
    Label6->setGeometry(10, 44, 290, 16);
    // The weight is written with a decimal comma.
    GewichtEdit = new QLineEdit(QStringLiteral("70,5"), w);
    GewichtEdit->setObjectName(QStringLiteral("GewichtEdit"));
    setValueLook(GewichtEdit);
    GewichtEdit->setGeometry(10, 64, 130, 44);
    SpinButton2 = new TSpinButton(w);
    SpinButton2->setObjectName(QStringLiteral("SpinButton2"));
    SpinButton2->setGeometry(142, 64, 20, 44);
    // The checked button's index 0, 1 or 2 is passed to setWeightStepIndex when it is toggled on.
    RadioButton1 = new QRadioButton(w);
    RadioButton2 = new QRadioButton(w);
    RadioButton3 = new QRadioButton(w);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    RadioButton3->setObjectName(QStringLiteral("RadioButton3"));
    RadioButton1->setToolTip(QStringLiteral("Ganzzahl vor dem Komma"));
    RadioButton2->setToolTip(QStringLiteral("1.Stelle nach dem Komma"));
    RadioButton3->setToolTip(QStringLiteral("2.Stelle nach dem Komma"));
    RadioButton1->setChecked(true);
    RadioButton1->setGeometry(178, 76, 20, 20);
    Label5 = new QLabel(QStringLiteral(","), w);
    Label5->setObjectName(QStringLiteral("Label5"));
    Label5->setFont(verdanaPx(16, true));
    Label5->setGeometry(200, 74, 8, 22);
    RadioButton2->setGeometry(210, 76, 20, 20);
    RadioButton3->setGeometry(236, 76, 20, 20);
    // Switches weight entry; showModel enables or disables the weight field, its stepper and the
    // radio buttons from the model's setting.
    GewichtsEingabeCheckBox = new QCheckBox(QStringLiteral("Das Gewicht eingeben"), w);
    GewichtsEingabeCheckBox->setObjectName(QStringLiteral("GewichtsEingabeCheckBox"));
    GewichtsEingabeCheckBox->setGeometry(10, 120, 260, 22);

    // Leaving the dialog.
    Bevel1 = bevel(c, QRect(8, 566, 908, 74));
    OKBtn = new QPushButton(QStringLiteral("OK / &Grafik zeigen"), c);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setFont(verdanaPx(15, true));
    OKBtn->setGeometry(16, 577, 440, 52);
    // Enter presses OK; the other buttons have autoDefault off, so focusing them does not move the
    // default.
    OKBtn->setDefault(true);
    BitBtn4 = new QPushButton(QStringLiteral("&Tabelle zeigen"), c);
    BitBtn4->setObjectName(QStringLiteral("BitBtn4"));
    BitBtn4->setFont(verdanaPx(15, true));
    BitBtn4->setGeometry(468, 577, 440, 52);
    BitBtn4->setAutoDefault(false);

    // The two list buttons lie on the dialog itself, above the scroll box.
    BitBtn1 = new QPushButton(QStringLiteral("In Liste &aufnehmen"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setFont(verdanaPx(13, true));
    BitBtn1->setGeometry(620, 24, 288, 45);
    BitBtn1->setAutoDefault(false);
    BitBtn2 = new QPushButton(QStringLiteral("Eintrag &bearbeiten"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    // 24 + 45 + 44 = 113, which leaves a 44 px gap below BitBtn1.
    BitBtn2->setGeometry(620, 24 + 45 + 44, 288, 45);
    BitBtn2->setAutoDefault(false);
    // Keeps both buttons drawn above the scroll area, which shares the dialog as parent.
    BitBtn1->raise();
    BitBtn2->raise();

    // Qt runs the most recently installed filter first, so the dialog's tap filter sees each event
    // before the key filter.
    m_keyFilter = new FieldKeyFilter(this);
    m_valueFields = {Edit1, SpinEdit1, SpinEdit2, SpinEdit3, SpinEdit4, SpinEdit5, SpinEdit6, GewichtEdit};
    for (QWidget *field : m_valueFields) {
        field->installEventFilter(m_keyFilter);
        field->installEventFilter(this); // taps in touch mode
        field->setContextMenuPolicy(Qt::NoContextMenu);
    }
    // The viewport filter catches the wheel; the filter on the scroll area itself catches its
    // resize.
    ScrollBox1->viewport()->installEventFilter(this);
    ScrollBox1->installEventFilter(this);
}

void TEingabeDlg::connectControls()
{
    // Binds a spin edit to an EntryModel setter. While showModel is writing the widgets, the
    // change is ignored, so the model is not fed its own values back.
    auto field = [this](TSpinEdit *spin, void (EntryModel::*setter)(const QString &)) {
        connect(spin, &TSpinEdit::textChanged, this, [this, setter](const QString &text) {
            if (!m_showing)
                guarded([&] { (m_model.*setter)(text); });
        });
    };
    field(SpinEdit1, &EntryModel::setDay);
    field(SpinEdit2, &EntryModel::setMonth);
    field(SpinEdit3, &EntryModel::setYear);
    field(SpinEdit4, &EntryModel::setSystolic);
    field(SpinEdit5, &EntryModel::setDiastolic);
    field(SpinEdit6, &EntryModel::setPulse);
    // Same guard for the time line edit.
    connect(Edit1, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (!m_showing)
            guarded([&] { m_model.setTime(text); });
    });
    // Same guard for the weight line edit.
    connect(GewichtEdit, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (!m_showing)
            guarded([&] { m_model.setWeight(text); });
    });

    connect(BitBtn1, &QPushButton::clicked, this, &TEingabeDlg::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TEingabeDlg::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TEingabeDlg::BitBtn3Click);
    connect(OKBtn, &QPushButton::clicked, this, &TEingabeDlg::OKBtnClick);
    connect(BitBtn4, &QPushButton::clicked, this, &TEingabeDlg::BitBtn4Click);
    connect(CheckBoxM1, &QCheckBox::clicked, this, &TEingabeDlg::CheckBoxM1Click);
    connect(CheckBoxM2, &QCheckBox::clicked, this, &TEingabeDlg::CheckBoxM2Click);
    connect(CheckBoxM3, &QCheckBox::clicked, this, &TEingabeDlg::CheckBoxM3Click);
    connect(CheckBoxM4, &QCheckBox::clicked, this, &TEingabeDlg::CheckBoxM4Click);
    connect(GewichtsEingabeCheckBox, &QCheckBox::clicked, this, &TEingabeDlg::GewichtsEingabeCheckBoxClick);
    connect(SpeedButton1, &QToolButton::clicked, this, &TEingabeDlg::SpeedButton1Click);
    connect(SpinButton1, &TSpinButton::upClick, this,
            [this] { guarded([this] { m_model.SpinButton1UpClick(); }); });
    connect(SpinButton1, &TSpinButton::downClick, this,
            [this] { guarded([this] { m_model.SpinButton1DownClick(); }); });
    connect(SpinButton2, &TSpinButton::upClick, this,
            [this] { guarded([this] { m_model.SpinButton2UpClick(); }); });
    connect(SpinButton2, &TSpinButton::downClick, this,
            [this] { guarded([this] { m_model.SpinButton2DownClick(); }); });
    const QList<QRadioButton *> radios = {RadioButton1, RadioButton2, RadioButton3};
    for (int i = 0; i < radios.size(); ++i) {
        // Only the button turned on reports, so each change sends exactly one index.
        connect(radios[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                m_model.setWeightStepIndex(i);
        });
    }

    connect(&m_model, &EntryModel::changed, this, &TEingabeDlg::showModel);
    // Rebuilds the list if needed, then focuses it and scrolls to its last entry.
    connect(&m_model, &EntryModel::listEndRequested, this, [this] {
        showList();
        ListBox1->setFocus();
        selectLastEntry();
    });
    connect(&m_model.state(), &AppState::entriesChanged, this, &TEingabeDlg::showModel);
    connect(&m_model.state(), &AppState::titleChanged, this, &TEingabeDlg::showModel);
}

void TEingabeDlg::FormCreate()
{
    // The slot is the first set flag; with none set it stays.
    showModel();
}

// Example: units {60, 110, 145, 180, 210, 240} give {120, 220, 290, 360, 420, 480} px.
QList<int> TEingabeDlg::tabStopPixels() const
{
    QList<int> px;
    for (const int units : kTabStopUnits)
        px.append(units * kPixelsPerDialogUnit);
    return px;
}

// When RunGuarded reports false, the widgets are loaded again from the model, so they no longer
// show input the model did not take.
void TEingabeDlg::guarded(const std::function<void()> &command)
{
    if (!RunGuarded(command))
        showModel();
}

// Rebuilds the list only when the count or any text differs from the entry list. The current row
// is kept if it is still in range; for example, row 9 of 10 is dropped when the list shrinks to 5.
void TEingabeDlg::showList()
{
    const QStringList &entries = m_model.state().entryList;
    bool same = ListBox1->count() == entries.size();
    for (int i = 0; same && i < entries.size(); ++i)
        same = ListBox1->item(i)->text() == entries.at(i);
    if (same)
        return;
    const int row = ListBox1->currentRow();
    ListBox1->clear();
    ListBox1->addItems(entries);
    if (row >= 0 && row < ListBox1->count())
        ListBox1->setCurrentRow(row);
}

// Re-entrancy guard: setting widget texts here emits signals that would lead back into showModel.
void TEingabeDlg::showModel()
{
    if (m_showing)
        return;
    m_showing = true;
    const AppState &st = m_model.state();
    const EntryModel::Fields &f = m_model.fields();
    // QLineEdit::setText moves the cursor and clears undo, so it is skipped when the text is
    // already equal.
    auto setLine = [](QLineEdit *e, const QString &t) {
        if (e->text() != t)
            e->setText(t);
    };
    SpinEdit1->setText(f.day);
    SpinEdit2->setText(f.month);
    // The year comes from yearText, not from the fields struct.
    SpinEdit3->setText(m_model.yearText());
    SpinEdit4->setText(f.systolic);
    SpinEdit5->setText(f.diastolic);
    SpinEdit6->setText(f.pulse);
    setLine(Edit1, f.time);
    setLine(GewichtEdit, f.weight);
    BitBtn3->setText(m_model.slotCaption());
    const QList<QCheckBox *> boxes = {CheckBoxM1, CheckBoxM2, CheckBoxM3, CheckBoxM4};
    // Flags 0 to 3 map to M1 to M4; setChecked does not emit clicked, so this does not call
    // setSlotChecked.
    for (int i = 0; i < 4; ++i)
        boxes[i]->setChecked(st.slotFlags[static_cast<size_t>(i)]);
    GewichtsEingabeCheckBox->setChecked(m_model.weightEntryOn());
    for (QWidget *wgt : {static_cast<QWidget *>(GewichtEdit), static_cast<QWidget *>(SpinButton2),
                         static_cast<QWidget *>(RadioButton1), static_cast<QWidget *>(RadioButton2),
                         static_cast<QWidget *>(RadioButton3)})
        wgt->setEnabled(m_model.weightEntryOn());
    Label3->setText(m_model.dateLabel());
    // adjustSize runs only on a new title, so the label's width changes only then.
    if (Label4->text() != st.listTitle) {
        Label4->setText(st.listTitle);
        Label4->adjustSize();
    }
    GewichtInfoLabel->setText(st.meanWeightLabel);
    QPalette p = GewichtInfoLabel->palette();
    // The model gives a BGR value such as kClRed 0x000000FF; bgrToQColor turns it into a QColor.
    p.setColor(QPalette::WindowText, bgrToQColor(m_model.weightLabelColor()));
    GewichtInfoLabel->setPalette(p);
    // An empty hint leaves the tooltip that was set before.
    if (!m_model.weightLabelHint().isEmpty())
        GewichtInfoLabel->setToolTip(m_model.weightLabelHint());
    showList();
    m_showing = false;
}

// With an empty list, no row is current; otherwise the last row becomes current and is scrolled to
// the top of the view.
void TEingabeDlg::selectLastEntry()
{
    const int last = ListBox1->count() - 1;
    if (last < 0) {
        ListBox1->setCurrentRow(-1);
        return;
    }
    ListBox1->setCurrentRow(last);
    ListBox1->scrollToItem(ListBox1->item(last), QAbstractItemView::PositionAtTop);
}

void TEingabeDlg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The work of a paint may close the dialog or open message boxes, so it
    // runs right after the dialog has come up.
    if (!m_paintQueued) {
        // Prevents a second queued paint when the dialog is shown again before the timer fires.
        m_paintQueued = true;
        QTimer::singleShot(0, this, [this] {
            m_paintQueued = false;
            // The dialog may already be hidden when the zero-delay timer runs.
            if (isVisible())
                FormPaint();
        });
    }
}

void TEingabeDlg::FormPaint()
{
    const AppState &st = m_model.state();
    // Tab stops are set again and the viewport repainted, so the rows are redrawn with them.
    m_listDelegate->setTabStops(tabStopPixels());
    ListBox1->viewport()->update();
    Label4->adjustSize();
    // Centres the title over the list: x = 8 + 580/2 − 200/2 = 198 for a 200 px label.
    Label4->move(ListBox1->x() + ListBox1->width() / 2 - Label4->width() / 2, Label4->y());

    // Starting from the application palettes, a non-touch paint sets the default colours again.
    QPalette pal = QApplication::palette(this);
    QPalette listPal = QApplication::palette(ListBox1);
    if (st.touchMode) {
        pal.setColor(QPalette::Window, kClAqua);
        listPal.setColor(QPalette::Base, kClAqua);
        setAutoFillBackground(true);
        ScrollContent->setAutoFillBackground(true);
    }
    setPalette(pal);
    ScrollContent->setPalette(pal);
    ListBox1->setPalette(listPal);
    // Touch mode maximises the dialog; GroupsAusrichtung then lays the groups out for the screen.
    if (st.touchMode && !isMaximized())
        setWindowState(windowState() | Qt::WindowMaximized);
    GroupsAusrichtung();

    for (QWidget *wgt : findChildren<QWidget *>())
        wgt->setToolTipDuration(kHintMs);
    // CRLF line breaks split the tooltip into three lines.
    Bevel2->setToolTip(QStringLiteral(
        "Wenn Sie regelmäßig weniger als 4 Messungen am Tag eingeben,\r\ndann entsprechend hier einstellen. "
        "Die nicht aktivierten Messungen\r\nwerden dann übersprungen."));

    // The model's paint rules get a callback that runs the table command, which saves and closes
    // the dialog.
    guarded([this] { m_model.paintRules([this] { BitBtn4Click(); }); });
    // Runs after the paint rules, which may have changed the entry list.
    selectLastEntry();
    if (!m_firstPaintDone) {
        // The first time the dialog comes up, the keys go to the list.
        m_firstPaintDone = true;
        if (isVisible())
            ListBox1->setFocus();
    }
}

void TEingabeDlg::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    FormResize();
}

void TEingabeDlg::FormResize()
{
    // Returns while the scroll area has not been made yet.
    if (!ScrollBox1)
        return;
    ScrollBox1->setGeometry(0, 0, width(), height());
    GroupsAusrichtung();
    ScrollBox1ConstrainedResize();
}

void TEingabeDlg::GroupsAusrichtung()
{
    // Outside touch mode the fixed design layout stays as built.
    if (!m_model.state().touchMode)
        return;
    // Falls back to 1280x1024 when the dialog has no screen; 25 px of height are left free.
    const QRect screenRect = screen() ? screen()->geometry() : QRect(0, 0, 1280, 1024);
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setGeometry(0, 0, screenRect.width(), screenRect.height() - 25);
    ScrollContent->resize(std::max(width(), kClientWidth), std::max(height(), kClientHeight));

    auto bottom = [](const QWidget *w) { return w->y() + w->height(); };
    auto right = [](const QWidget *w) { return w->x() + w->width(); };
    // Centres the list group: on a 1280 px wide dialog, x = 640 − 596/2 = 342; the group becomes
    // 200 px high and the list 150 px.
    ListGroup->setGeometry(width() / 2 - ListGroup->width() / 2, 0, ListGroup->width(), 200);
    ListBox1->resize(ListBox1->width(), 150);
    UpDownSchalterGroup->move(ListGroup->x(), bottom(ListGroup));
    GewichtGroup->move(right(UpDownSchalterGroup) + 4, UpDownSchalterGroup->y());
    Bevel1->setGeometry(ListGroup->x(), bottom(UpDownSchalterGroup) + 5, ListGroup->width(), 54);
    OKBtn->setGeometry(ListGroup->x() + 4, bottom(UpDownSchalterGroup) + 15,
                       UpDownSchalterGroup->width() - 8, OKBtn->height());
    // Aligns the table button's right edge 4 px inside the list group's right edge.
    const int tableLeft = right(ListGroup) - (BitBtn4->width() + 4);
    BitBtn4->setGeometry(tableLeft, bottom(UpDownSchalterGroup) + 15, UpDownSchalterGroup->width() - 8,
                         BitBtn4->height());
    // Puts the list-button frame under the weight group, since the buttons follow it.
    Bevel3->setGeometry(GewichtGroup->x(), bottom(GewichtGroup) + 4, Bevel3->width(), 172);
    placeListButtons();
}

// mapTo includes the scroll offset, so buttons parented to the dialog line up with the frame
// inside the scrolled content; they take the table button's width.
void TEingabeDlg::placeListButtons()
{
    // The list buttons lie on the dialog; the frame lies in the scroll box.
    const QPoint frame = Bevel3->mapTo(this, QPoint(0, 0));
    const int left = GewichtGroup->mapTo(this, QPoint(0, 0)).x() + 6;
    BitBtn1->setGeometry(left, frame.y() + 20, BitBtn4->width(), 45);
    BitBtn2->setGeometry(left, BitBtn1->y() + BitBtn1->height() + 44, BitBtn1->width(), 45);
}

// The buttons are moved again only while the vertical bar is visible, which is when the content
// can be scrolled away from them.
void TEingabeDlg::ScrollBox1ConstrainedResize()
{
    if (ScrollBox1->verticalScrollBar()->isVisible())
        placeListButtons();
}

bool TEingabeDlg::scrollByWheel(QWheelEvent *event)
{
    // A wheel outside the viewport is not handled here.
    const QPoint inBox = ScrollBox1->viewport()->mapFromGlobal(event->globalPosition().toPoint());
    if (!ScrollBox1->viewport()->rect().contains(inBox))
        return false;
    QScrollBar *bar = ScrollBox1->verticalScrollBar();
    const int lines = std::max(1, QApplication::wheelScrollLines());
    const int dy = event->angleDelta().y();
    // A purely horizontal turn is consumed without scrolling.
    if (dy == 0)
        return true;
    // Only the sign of the delta counts: one notch of 120 with 3 wheel lines gives 3 single steps
    // up.
    for (int i = 0; i < lines; ++i)
        bar->triggerAction(dy > 0 ? QAbstractSlider::SliderSingleStepSub
                                  : QAbstractSlider::SliderSingleStepAdd);
    ScrollBox1ConstrainedResize();
    return true;
}

void TEingabeDlg::wheelEvent(QWheelEvent *event)
{
    if (scrollByWheel(event))
        event->accept();
    else
        QDialog::wheelEvent(event);
}

bool TEingabeDlg::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Wheel) {
        // The wheel scrolls the box wherever it turns inside it, also over
        // the fields and the list.
        if (watched == ScrollBox1->viewport() && scrollByWheel(static_cast<QWheelEvent *>(event)))
            return true;
    }
    // Deferred so the scroll bar's visibility is updated before the buttons are placed.
    if (event->type() == QEvent::Resize && watched == ScrollBox1)
        QTimer::singleShot(0, this, &TEingabeDlg::ScrollBox1ConstrainedResize);
    // In touch mode a press on a value field is consumed, so the field gets no cursor and the
    // keypad opens instead.
    if (event->type() == QEvent::MouseButtonPress && m_model.state().touchMode) {
        auto *w = qobject_cast<QWidget *>(watched);
        if (w && m_valueFields.contains(w)) {
            TouchEingabeOeffnen(w);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TEingabeDlg::TouchEingabeOeffnen(QWidget *field)
{
    // The touch keypad edits the tapped field and hands the value back.
    if (openTouchKeypad)
        openTouchKeypad(field);
}

void TEingabeDlg::BitBtn1Click()
{
    // Taken in by its shortcut, the field being typed in is not left first.
    if (auto *spin = qobject_cast<TSpinEdit *>(QApplication::focusWidget()))
        spin->normalise();
    guarded([this] { m_model.BitBtn1Click(); });
}

void TEingabeDlg::BitBtn2Click()
{
    guarded([this] {
        // Row −1 when nothing is selected, even if a row is current.
        const int row = ListBox1->selectedItems().isEmpty() ? -1 : ListBox1->currentRow();
        m_model.BitBtn2Click(row);
    });
}

void TEingabeDlg::BitBtn3Click()
{
    guarded([this] { m_model.BitBtn3Click(); });
}

bool TEingabeDlg::GrafikZeigen()
{
    // Stays false when the guarded command fails, so the callers keep the dialog open.
    bool saved = false;
    guarded([&] { saved = m_model.GrafikZeigen(); });
    return saved;
}

void TEingabeDlg::keyPressEvent(QKeyEvent *event)
{
    // The dialog is left through its buttons only: a stray Escape would
    // drop a reading taken out of the list for correcting unsaved.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TEingabeDlg::ZeigGewichtInfo()
{
    guarded([this] { m_model.ZeigGewichtInfo(); });
}

void TEingabeDlg::OKBtnClick()
{
    // Runs before the save, whether or not the save succeeds.
    if (resetWeightChart)
        resetWeightChart();
    // A month that could not be saved keeps the dialog open, with the
    // message shown, so no reading is left in the list alone.
    if (!GrafikZeigen())
        return;
    // Runs only after a successful save, just before accept.
    if (relayoutMainWindow)
        relayoutMainWindow();
    accept();
}

void TEingabeDlg::BitBtn4Click()
{
    // A failed save leaves the dialog open, as with OK.
    if (!GrafikZeigen())
        return;
    if (showTableSoon)
        showTableSoon();
    // Closes with reject after the month was saved; the table is shown through showTableSoon.
    reject();
}

void TEingabeDlg::CheckBoxM1Click()
{
    // Connected to clicked, not toggled, so the setChecked calls in showModel do not reach the
    // model.
    m_model.setSlotChecked(0, CheckBoxM1->isChecked());
}

void TEingabeDlg::CheckBoxM2Click()
{
    m_model.setSlotChecked(1, CheckBoxM2->isChecked());
}

void TEingabeDlg::CheckBoxM3Click()
{
    m_model.setSlotChecked(2, CheckBoxM3->isChecked());
}

void TEingabeDlg::CheckBoxM4Click()
{
    m_model.setSlotChecked(3, CheckBoxM4->isChecked());
}

void TEingabeDlg::GewichtsEingabeCheckBoxClick()
{
    // Also on clicked only; showModel then enables or disables the weight widgets.
    m_model.setWeightEntry(GewichtsEingabeCheckBox->isChecked());
}

void TEingabeDlg::SpeedButton1Click()
{
    // The time presets dialog is optional; without it the button does nothing.
    if (UhrzeitDlg)
        UhrzeitDlg->openFromEntryDialog();
}

} // namespace kordavo
