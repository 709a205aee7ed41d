#include "entry/windows/TEingabeDlg.h"

#include "ui_TEingabeDlg.h"

#include "common/Convert.h"
#include "common/Dialogs.h"
#include "entry/EntryTouchLayout.h"
#include "entry/windows/EntryWidgets.h"
#include "common/ui/DialogKeys.h"
#include "common/ui/ScreenPlacement.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QKeyEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

namespace kordavo {
namespace {

constexpr int kClientWidth = 924;
constexpr int kClientHeight = 651;
constexpr int kRowHeight = 14;
constexpr int kVisibleRows = 18;
constexpr int kHintMs = 10000;
// Room between a part of a reading and the next in the list.
constexpr int kTabStopGap = 4;
const QColor kClAqua(0x00, 0xFF, 0xFF);

QFont verdanaPx(int pixels, bool bold)
{
    QFont f(QStringLiteral("Verdana"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

// The small clock on the time presets button.
QIcon clockIcon()
{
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

TEingabeDlg::TEingabeDlg(EntryModel &model, QWidget *parent)
    : QDialog(parent),
      ui(std::make_unique<Ui::TEingabeDlg>()),
      m_model(model)
{
    createControls();
    connectControls();
    FormCreate();
}

TEingabeDlg::~TEingabeDlg()
{
    // Taking the fields down takes the focus from one, and a field that loses
    // the focus corrects its text. That change must not reach this dialog,
    // which is half destroyed by then, nor its model, which may be gone.
    for (QWidget *field : std::as_const(m_valueFields))
        field->disconnect(this);
}

void TEingabeDlg::createControls()
{
    ui->setupUi(this);
    // The dialog is left through its buttons only: a stray Escape would
    // drop a reading taken out of the list for correcting unsaved.
    KeepOpenOnEscape(*this);
    KeepCentredOnScreenWhenShown(*this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    // Pixel sizes and pictures are not form data.
    setFont(verdanaPx(11, false));
    ui->Label4->setFont(verdanaPx(13, true));
    ui->ListBox1->setFont(verdanaPx(12, true));
    ui->BitBtn3->setFont(verdanaPx(13, true));
    for (QWidget *field : {static_cast<QWidget *>(ui->Edit1), static_cast<QWidget *>(ui->SpinEdit1),
                           static_cast<QWidget *>(ui->SpinEdit2), static_cast<QWidget *>(ui->SpinEdit3),
                           static_cast<QWidget *>(ui->SpinEdit4), static_cast<QWidget *>(ui->SpinEdit5),
                           static_cast<QWidget *>(ui->SpinEdit6), static_cast<QWidget *>(ui->GewichtEdit)})
        field->setFont(verdanaPx(24, true));
    ui->Label5->setFont(verdanaPx(16, true));
    ui->OKBtn->setFont(verdanaPx(15, true));
    ui->BitBtn4->setFont(verdanaPx(15, true));
    ui->BitBtn1->setFont(verdanaPx(13, true));
    ui->SpeedButton1->setIcon(clockIcon());

    m_listDelegate = new TabStopDelegate(kRowHeight, ui->ListBox1);
    m_listDelegate->setTabStops(tabStopPixels());
    ui->ListBox1->setItemDelegate(m_listDelegate);
    // Whole rows only: the list is as high as its rows and the style's frame.
    ui->ListBox1->resize(ui->ListBox1->width(), kVisibleRows * kRowHeight + 2 * ui->ListBox1->frameWidth());

    m_keyFilter = new FieldKeyFilter(this);
    m_weightKeyFilter = new FieldKeyFilter(this, KeyDownPasses, WeightCharacterPasses, WeightCharacterTyped);
    m_valueFields = {ui->Edit1,     ui->SpinEdit1, ui->SpinEdit2, ui->SpinEdit3,
                     ui->SpinEdit4, ui->SpinEdit5, ui->SpinEdit6, ui->GewichtEdit};
    for (QWidget *field : m_valueFields) {
        field->installEventFilter(field == ui->GewichtEdit ? m_weightKeyFilter : m_keyFilter);
        field->installEventFilter(this); // taps in touch mode
        field->setContextMenuPolicy(Qt::NoContextMenu);
        // A press on a spin field's number lands on its text editor.
        if (auto *spin = qobject_cast<TSpinEdit *>(field))
            spin->editor()->installEventFilter(this);
    }
    // The controls without a caption, for assistive technology.
    ui->SpinButton1->upButton()->setAccessibleName(QStringLiteral("Uhrzeit später"));
    ui->SpinButton1->downButton()->setAccessibleName(QStringLiteral("Uhrzeit früher"));
    ui->SpinButton2->upButton()->setAccessibleName(QStringLiteral("Gewicht erhöhen"));
    ui->SpinButton2->downButton()->setAccessibleName(QStringLiteral("Gewicht verringern"));
    ui->ScrollBox1->viewport()->installEventFilter(this);
    ui->ScrollBox1->installEventFilter(this);
}

void TEingabeDlg::connectControls()
{
    // The text a field announces is the field's own text, by reference, and
    // the rules that handle it write the field again while they run: each
    // handler works on a copy. What the user types waits for its rule until
    // the field is left; a text the program writes (arrows, keypad) gets it
    // at once. A spin field is left before it brings its number into range.
    using Field = EntryModel::Field;
    auto field = [this](auto *control, Field which, auto typedByUser) {
        connect(control, &std::remove_pointer_t<decltype(control)>::textChanged, this,
                [this, which, typedByUser](const QString &text) {
                    if (m_showing)
                        return;
                    const QString typed = text;
                    if (typedByUser())
                        m_model.typeField(which, typed);
                    else
                        ShowOutcome(m_model.setFieldText(which, typed));
                });
        connect(control, &std::remove_pointer_t<decltype(control)>::editingFinished, this,
                [this, which] { ShowOutcome(m_model.leaveField(which)); });
    };
    const std::pair<TSpinEdit *, Field> spins[] = {{ui->SpinEdit1, Field::Day},       {ui->SpinEdit2, Field::Month},
                                                   {ui->SpinEdit3, Field::Year},      {ui->SpinEdit4, Field::Systolic},
                                                   {ui->SpinEdit5, Field::Diastolic}, {ui->SpinEdit6, Field::Pulse}};
    for (const auto &[spin, which] : spins)
        field(spin, which, [spin] { return spin->editedByUser(); });
    field(ui->GewichtEdit, Field::Weight, [edit = ui->GewichtEdit] { return edit->isModified(); });
    connect(ui->Edit1, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (!m_showing)
            m_model.setTime(QString(text));
    });

    connect(ui->BitBtn1, &QPushButton::clicked, this, &TEingabeDlg::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TEingabeDlg::BitBtn2Click);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &TEingabeDlg::BitBtn3Click);
    connect(ui->OKBtn, &QPushButton::clicked, this, &TEingabeDlg::OKBtnClick);
    connect(ui->BitBtn4, &QPushButton::clicked, this, &TEingabeDlg::BitBtn4Click);
    connect(ui->CheckBoxM1, &QCheckBox::clicked, this, &TEingabeDlg::CheckBoxM1Click);
    connect(ui->CheckBoxM2, &QCheckBox::clicked, this, &TEingabeDlg::CheckBoxM2Click);
    connect(ui->CheckBoxM3, &QCheckBox::clicked, this, &TEingabeDlg::CheckBoxM3Click);
    connect(ui->CheckBoxM4, &QCheckBox::clicked, this, &TEingabeDlg::CheckBoxM4Click);
    connect(ui->GewichtsEingabeCheckBox, &QCheckBox::clicked, this, &TEingabeDlg::GewichtsEingabeCheckBoxClick);
    connect(ui->SpeedButton1, &QToolButton::clicked, this, &TEingabeDlg::SpeedButton1Click);
    connect(ui->SpinButton1, &TSpinButton::upClick, this, [this] { ShowOutcome(m_model.SpinButton1UpClick()); });
    connect(ui->SpinButton1, &TSpinButton::downClick, this, [this] { ShowOutcome(m_model.SpinButton1DownClick()); });
    connect(ui->SpinButton2, &TSpinButton::upClick, this, [this] { ShowOutcome(m_model.SpinButton2UpClick()); });
    connect(ui->SpinButton2, &TSpinButton::downClick, this, [this] { ShowOutcome(m_model.SpinButton2DownClick()); });
    const QList<QRadioButton *> radios = {ui->RadioButton1, ui->RadioButton2, ui->RadioButton3};
    for (int i = 0; i < radios.size(); ++i) {
        connect(radios[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                m_model.setWeightStepIndex(i);
        });
    }

    connect(&m_model, &EntryModel::changed, this, &TEingabeDlg::showModel);
    connect(&m_model, &EntryModel::listEndRequested, this, [this] {
        showList();
        ui->ListBox1->setFocus();
        selectLastEntry();
    });
    connect(&m_model.state(), &AppState::entriesChanged, this, &TEingabeDlg::showModel);
    connect(&m_model.state(), &AppState::monthChanged, this, &TEingabeDlg::showModel);
}

void TEingabeDlg::FormCreate()
{
    // The slot is the first set flag; with none set it stays.
    showModel();
    takeTouchForm();
}

void TEingabeDlg::takeTouchForm()
{
    if (!m_model.state().settings().touchMode)
        return;
    // The form's fixed size would keep the window system from maximising it.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setWindowState(windowState() | Qt::WindowMaximized);
}

void TEingabeDlg::setVisible(bool visible)
{
    // Maximised as it comes up, every time: a window manager forgets the
    // state of a window it took down.
    if (visible)
        takeTouchForm();
    QDialog::setVisible(visible);
}

QList<int> TEingabeDlg::tabStopPixels() const
{
    // The stops stand where the widest text of each part ends in the list's
    // font, so that every reading fits the list whole, the weight at its
    // end included. (Fixed stops of 2 pixels a dialog unit left no room for
    // "Gewicht=99,5" in the fonts we ship.)
    const QFontMetrics fm(ui->ListBox1->font());
    QChar widestDigit = u'0';
    for (char16_t d = u'1'; d <= u'9'; ++d) {
        if (fm.horizontalAdvance(QChar(d)) > fm.horizontalAdvance(widestDigit))
            widestDigit = QChar(d);
    }
    auto widest = [&](const QStringList &texts) {
        int w = 0;
        for (QString t : texts)
            w = std::max(w, fm.horizontalAdvance(t.replace(u'0', widestDigit)));
        return w;
    };
    const QList<QStringList> parts = {
        {QStringLiteral("Morgens den "), QStringLiteral("Messung2 den "), QStringLiteral("Messung3 den "),
         QStringLiteral("Abends den ")},
        {QStringLiteral("00.00.0000 ")},
        {QStringLiteral("Z=00:00 ")},
        {QStringLiteral("s=000, ")},
        {QStringLiteral("d=000, ")},
        {QStringLiteral("p=000, ")},
    };
    QList<int> px;
    int x = 0;
    for (const QStringList &part : parts) {
        x += widest(part) + kTabStopGap;
        px.append(x);
    }
    return px;
}

void TEingabeDlg::showList()
{
    const QStringList &entries = m_model.state().entryList();
    bool same = ui->ListBox1->count() == entries.size();
    for (int i = 0; same && i < entries.size(); ++i)
        same = ui->ListBox1->item(i)->text() == entries.at(i);
    if (same)
        return;
    const int row = ui->ListBox1->currentRow();
    ui->ListBox1->clear();
    ui->ListBox1->addItems(entries);
    if (row >= 0 && row < ui->ListBox1->count())
        ui->ListBox1->setCurrentRow(row);
}

void TEingabeDlg::showModel()
{
    if (m_showing)
        return;
    m_showing = true;
    const AppState &st = m_model.state();
    const EntryModel::Fields &f = m_model.fields();
    auto setLine = [](QLineEdit *e, const QString &t) {
        if (e->text() != t)
            e->setText(t);
    };
    ui->SpinEdit1->setText(f.day);
    ui->SpinEdit2->setText(f.month);
    ui->SpinEdit3->setText(m_model.yearText());
    ui->SpinEdit4->setText(f.systolic);
    ui->SpinEdit5->setText(f.diastolic);
    ui->SpinEdit6->setText(f.pulse);
    setLine(ui->Edit1, f.time);
    setLine(ui->GewichtEdit, f.weight);
    ui->BitBtn3->setText(m_model.slotCaption());
    const QList<QCheckBox *> boxes = {ui->CheckBoxM1, ui->CheckBoxM2, ui->CheckBoxM3, ui->CheckBoxM4};
    for (int i = 0; i < 4; ++i)
        boxes[i]->setChecked(st.slotFlags()[static_cast<size_t>(i)]);
    ui->GewichtsEingabeCheckBox->setChecked(m_model.weightEntryOn());
    for (QWidget *wgt : {static_cast<QWidget *>(ui->GewichtEdit), static_cast<QWidget *>(ui->SpinButton2),
                         static_cast<QWidget *>(ui->RadioButton1), static_cast<QWidget *>(ui->RadioButton2),
                         static_cast<QWidget *>(ui->RadioButton3)})
        wgt->setEnabled(m_model.weightEntryOn());
    ui->Label3->setText(m_model.dateLabel());
    if (ui->Label4->text() != m_model.listTitle()) {
        ui->Label4->setText(m_model.listTitle());
        ui->Label4->adjustSize();
    }
    ui->GewichtInfoLabel->setText(m_model.meanWeightLabel());
    QPalette p = ui->GewichtInfoLabel->palette();
    p.setColor(QPalette::WindowText, bgrToQColor(m_model.weightLabelColor()));
    ui->GewichtInfoLabel->setPalette(p);
    if (!m_model.weightLabelHint().isEmpty())
        ui->GewichtInfoLabel->setToolTip(m_model.weightLabelHint());
    showList();
    m_showing = false;
}

void TEingabeDlg::selectLastEntry()
{
    const int last = ui->ListBox1->count() - 1;
    if (last < 0) {
        ui->ListBox1->setCurrentRow(-1);
        return;
    }
    ui->ListBox1->setCurrentRow(last);
    ui->ListBox1->scrollToItem(ui->ListBox1->item(last), QAbstractItemView::PositionAtTop);
}

void TEingabeDlg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The work of a paint may close the dialog or open message boxes, so it
    // runs right after the dialog has come up.
    if (!m_paintQueued) {
        m_paintQueued = true;
        QTimer::singleShot(0, this, [this] {
            m_paintQueued = false;
            if (isVisible())
                FormPaint();
        });
    }
}

void TEingabeDlg::FormPaint()
{
    const AppState &st = m_model.state();
    m_listDelegate->setTabStops(tabStopPixels());
    ui->ListBox1->viewport()->update();
    ui->Label4->adjustSize();
    ui->Label4->move(ui->ListBox1->x() + ui->ListBox1->width() / 2 - ui->Label4->width() / 2, ui->Label4->y());

    QPalette pal = QApplication::palette(this);
    QPalette listPal = QApplication::palette(ui->ListBox1);
    if (st.settings().touchMode) {
        pal.setColor(QPalette::Window, kClAqua);
        listPal.setColor(QPalette::Base, kClAqua);
        setAutoFillBackground(true);
        ui->ScrollContent->setAutoFillBackground(true);
    }
    setPalette(pal);
    ui->ScrollContent->setPalette(pal);
    ui->ListBox1->setPalette(listPal);
    GroupsAusrichtung();

    for (QWidget *wgt : findChildren<QWidget *>())
        wgt->setToolTipDuration(kHintMs);
    ui->Bevel2->setToolTip(QStringLiteral(
        "Wenn Sie regelmäßig weniger als 4 Messungen am Tag eingeben,\r\ndann entsprechend hier einstellen. "
        "Die nicht aktivierten Messungen\r\nwerden dann übersprungen."));

    ShowOutcome(m_model.paintRules([this] { BitBtn4Click(); }));
    selectLastEntry();
    if (!m_firstPaintDone) {
        // The first time the dialog comes up, the keys go to the list.
        m_firstPaintDone = true;
        if (isVisible())
            ui->ListBox1->setFocus();
    }
}

void TEingabeDlg::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    FormResize();
}

void TEingabeDlg::FormResize()
{
    if (!ui->ScrollBox1)
        return;
    ui->ScrollBox1->setGeometry(0, 0, width(), height());
    GroupsAusrichtung();
    ScrollBox1ConstrainedResize();
}

void TEingabeDlg::GroupsAusrichtung()
{
    if (!m_model.state().settings().touchMode)
        return;
    // The dialog is maximised (see FormPaint) and arranges its groups in the
    // room the window system gives it.
    EntryTouchSizes sizes;
    sizes.client = size();
    sizes.listGroupWidth = ui->ListGroup->width();
    sizes.valueGroup = ui->UpDownSchalterGroup->size();
    sizes.weightGroup = ui->GewichtGroup->size();
    sizes.listButtonFrameWidth = ui->Bevel3->width();
    sizes.slotFrame = ui->Bevel2->size();
    sizes.bottomButtonHeight = ui->OKBtn->height();
    sizes.listButtonWidth = ui->BitBtn1->width();
    sizes.keypad = m_keypadRoom;
    const EntryTouchLayout l = TouchLayout(sizes);

    ui->ScrollContent->resize(l.content);
    ui->ListGroup->setGeometry(l.listGroup);
    ui->ListBox1->resize(ui->ListBox1->width(), l.listHeight);
    ui->UpDownSchalterGroup->setGeometry(l.valueGroup);
    ui->GewichtGroup->setGeometry(l.weightGroup);
    ui->Bevel1->setGeometry(l.bottomButtonFrame);
    ui->OKBtn->setGeometry(l.okButton);
    ui->BitBtn4->setGeometry(l.tableButton);
    ui->Bevel3->setGeometry(l.listButtonFrame);
    // The slot boxes go with their frame.
    const QPoint slotShift = l.slotFrame.topLeft() - ui->Bevel2->pos();
    ui->Bevel2->setGeometry(l.slotFrame);
    for (QWidget *box : {ui->CheckBoxM1, ui->CheckBoxM2, ui->CheckBoxM3, ui->CheckBoxM4})
        box->move(box->pos() + slotShift);
    placeListButtons();
}

void TEingabeDlg::placeListButtons()
{
    // The list buttons lie on the dialog; their frame lies in the scroll box.
    const QRect frame(ui->Bevel3->mapTo(this, QPoint(0, 0)), ui->Bevel3->size());
    const ListButtons b = ListButtonsIn(frame, ui->BitBtn1->width());
    ui->BitBtn1->setGeometry(b.takeIn);
    ui->BitBtn2->setGeometry(b.edit);
}

void TEingabeDlg::setKeypadRoom(QSize keypad)
{
    m_keypadRoom = keypad;
}

void TEingabeDlg::ScrollBox1ConstrainedResize()
{
    if (ui->ScrollBox1->verticalScrollBar()->isVisible())
        placeListButtons();
}

bool TEingabeDlg::scrollByWheel(QWheelEvent *event)
{
    const QPoint inBox = ui->ScrollBox1->viewport()->mapFromGlobal(event->globalPosition().toPoint());
    if (!ui->ScrollBox1->viewport()->rect().contains(inBox))
        return false;
    QScrollBar *bar = ui->ScrollBox1->verticalScrollBar();
    const int lines = std::max(1, QApplication::wheelScrollLines());
    const int dy = event->angleDelta().y();
    if (dy == 0)
        return true;
    for (int i = 0; i < lines; ++i)
        bar->triggerAction(dy > 0 ? QAbstractSlider::SliderSingleStepSub : QAbstractSlider::SliderSingleStepAdd);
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

namespace {

// The fields the touch keypad edits (the time field is not one of them).
struct KeypadField {
    KeypadTarget target;
    const char *name;
};
constexpr KeypadField kKeypadFields[] = {
    {KeypadTarget::Day, "SpinEdit1"},      {KeypadTarget::Month, "SpinEdit2"},     {KeypadTarget::Year, "SpinEdit3"},
    {KeypadTarget::Systolic, "SpinEdit4"}, {KeypadTarget::Diastolic, "SpinEdit5"}, {KeypadTarget::Pulse, "SpinEdit6"},
    {KeypadTarget::Weight, "GewichtEdit"},
};

const KeypadField *keypadFieldOf(const QWidget *field)
{
    for (const KeypadField &f : kKeypadFields) {
        if (field && field->objectName() == QLatin1String(f.name))
            return &f;
    }
    return nullptr;
}

} // namespace

bool TEingabeDlg::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Wheel) {
        // The wheel scrolls the box wherever it turns inside it, also over
        // the fields and the list.
        if (watched == ui->ScrollBox1->viewport() && scrollByWheel(static_cast<QWheelEvent *>(event)))
            return true;
    }
    if (event->type() == QEvent::Resize && watched == ui->ScrollBox1)
        QTimer::singleShot(0, this, &TEingabeDlg::ScrollBox1ConstrainedResize);
    const bool press = event->type() == QEvent::MouseButtonPress;
    if ((press || event->type() == QEvent::MouseButtonDblClick) && m_model.state().settings().touchMode) {
        // A tap anywhere on a field the keypad edits, on its number or on
        // its arrows, opens the keypad; the field itself takes no press then.
        auto *w = qobject_cast<QWidget *>(watched);
        if (w && !m_valueFields.contains(w))
            w = w->parentWidget();
        if (m_valueFields.contains(w) && keypadFieldOf(w)) {
            if (press)
                TouchEingabeOeffnen(w);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TEingabeDlg::TouchEingabeOeffnen(QWidget *field)
{
    // The touch keypad edits the tapped field and hands the value back.
    const KeypadField *f = keypadFieldOf(field);
    if (!f)
        return;
    if (auto *spin = qobject_cast<TSpinEdit *>(field))
        emit touchKeypadRequested(f->target, QString::number(spin->value()));
    else if (auto *edit = qobject_cast<QLineEdit *>(field))
        emit touchKeypadRequested(f->target, edit->text());
}

void TEingabeDlg::takeKeypadValue(KeypadTarget target, const QString &text)
{
    for (const KeypadField &f : kKeypadFields) {
        if (f.target != target)
            continue;
        QWidget *field = findChild<QWidget *>(QLatin1String(f.name));
        if (auto *spin = qobject_cast<TSpinEdit *>(field)) {
            bool ok = false;
            const int value = text.toInt(&ok);
            if (ok)
                spin->setValue(value);
        } else if (auto *edit = qobject_cast<QLineEdit *>(field)) {
            edit->setText(text);
        }
        return;
    }
}

KeypadPlacement TEingabeDlg::keypadPlacement() const
{
    KeypadPlacement p;
    // In touch form the dialog fills the screen as a maximised one does,
    // also where the window manager does not report it maximised.
    p.entryMaximised = isMaximized() || m_model.state().settings().touchMode;
    p.entryTopLeft = mapToGlobal(QPoint(0, 0));
    // The group stands in the scroll box; its place in the dialog.
    p.listGroup = QRect(ui->ListGroup->mapTo(this, QPoint(0, 0)), ui->ListGroup->size());
    return p;
}

void TEingabeDlg::BitBtn1Click()
{
    // Taken in by its shortcut, the field being typed in is not left first:
    // its rule runs, then its number comes into range, as when it is left.
    if (!ShowOutcome(m_model.settleTypedFields()))
        return;
    if (auto *spin = qobject_cast<TSpinEdit *>(QApplication::focusWidget()))
        spin->normalise();
    ShowOutcome(m_model.BitBtn1Click());
}

void TEingabeDlg::BitBtn2Click()
{
    const int row = ui->ListBox1->selectedItems().isEmpty() ? -1 : ui->ListBox1->currentRow();
    ShowOutcome(m_model.BitBtn2Click(row));
}

void TEingabeDlg::BitBtn3Click()
{
    m_model.BitBtn3Click();
}

bool TEingabeDlg::GrafikZeigen()
{
    return ShowOutcome(m_model.GrafikZeigen());
}

void TEingabeDlg::ZeigGewichtInfo()
{
    ShowOutcome(m_model.ZeigGewichtInfo());
}

void TEingabeDlg::OKBtnClick()
{
    emit weightChartResetRequested();
    // A month that could not be saved keeps the dialog open, with the
    // message shown, so no reading is left in the list alone.
    if (!GrafikZeigen())
        return;
    emit mainWindowLayoutRequested();
    accept();
}

void TEingabeDlg::BitBtn4Click()
{
    if (!GrafikZeigen())
        return;
    emit tableRequested();
    reject();
}

void TEingabeDlg::CheckBoxM1Click()
{
    m_model.setSlotChecked(0, ui->CheckBoxM1->isChecked());
}

void TEingabeDlg::CheckBoxM2Click()
{
    m_model.setSlotChecked(1, ui->CheckBoxM2->isChecked());
}

void TEingabeDlg::CheckBoxM3Click()
{
    m_model.setSlotChecked(2, ui->CheckBoxM3->isChecked());
}

void TEingabeDlg::CheckBoxM4Click()
{
    m_model.setSlotChecked(3, ui->CheckBoxM4->isChecked());
}

void TEingabeDlg::GewichtsEingabeCheckBoxClick()
{
    m_model.setWeightEntry(ui->GewichtsEingabeCheckBox->isChecked());
}

void TEingabeDlg::SpeedButton1Click()
{
    emit timePresetsRequested();
}

} // namespace kordavo
