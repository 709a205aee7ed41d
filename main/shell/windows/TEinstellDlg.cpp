/*
 * Builds the settings dialog from its designer form and wires each control to the matching
 * SettingsDialogModel handler. The model's changed and colourChanged signals come back to
 * showModel and showColour. showModel blocks the control signals while it sets values, so showing
 * the model never triggers a handler or a store. The browser symbol pictures are plain labels, so
 * their clicks reach the model through an event filter.
 */
#include "shell/windows/TEinstellDlg.h"

#include "shell/BrowserSymbolPictures.h"
#include "common/ui/FormFonts.h"
#include "ui_TEinstellDlg.h"

#include <QMouseEvent>
#include <QPixmap>
#include <QSignalBlocker>

namespace kordavo {

TEinstellDlg::TEinstellDlg(SettingsDialogModel &model, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_model(model),
      m_ui(std::make_unique<Ui::TEinstellDlg>())
{
    m_ui->setupUi(this);
    ApplyFormFonts(this);

    // Each colour button is found by the name in the row table; the row is captured by value, so
    // each lambda passes its own row.
    for (const ColourRowInfo &info : ColourRows()) {
        auto *button = findChild<QAbstractButton *>(QString::fromLatin1(info.button));
        const ColourRow row = info.row;
        connect(button, &QAbstractButton::clicked, this, [this, row] { m_model.ButtonClick(row); });
    }
    // valueChanged fires on every step of the spin field, so each step stores and redraws. clicked
    // on the check boxes fires only on user action, not on setChecked.
    connect(m_ui->SpinEdit1, &QSpinBox::valueChanged, &m_model, &SettingsDialogModel::SpinEdit1Change);
    connect(m_ui->GewichtCheckBox, &QCheckBox::clicked, &m_model, &SettingsDialogModel::GewichtCheckBoxClick);
    connect(m_ui->BemerkungenCheckBox, &QCheckBox::clicked, &m_model, &SettingsDialogModel::BemerkungenCheckBoxClick);
    connect(m_ui->LinieUnterbrechenCheckBox, &QCheckBox::clicked, &m_model,
            &SettingsDialogModel::LinieUnterbrechenCheckBoxClick);
    connect(m_ui->WerteOberhalbKurveAnzeigenCheckBox, &QCheckBox::clicked, &m_model,
            &SettingsDialogModel::WerteOberhalbKurveAnzeigenCheckBoxClick);
    // OK and Abbruch only close the dialog, because every change is already stored.
    connect(m_ui->OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->AbbruchButton, &QPushButton::clicked, this, &QDialog::reject);

    // Labels have no click signal, so each symbol label gets this dialog as its event filter and a
    // pointing-hand cursor.
    for (BrowserSymbol s : kAllBrowserSymbols) {
        QLabel *image = symbolImage(s);
        image->installEventFilter(this);
        image->setCursor(Qt::PointingHandCursor);
    }
    connect(&m_model, &SettingsDialogModel::changed, this, &TEinstellDlg::showModel);
    connect(&m_model, &SettingsDialogModel::colourChanged, this, &TEinstellDlg::showColour);
    showModel();
}

TEinstellDlg::~TEinstellDlg() = default;

QLabel *TEinstellDlg::symbolImage(BrowserSymbol symbol) const
{
    switch (symbol) {
    case BrowserSymbol::Standard: return m_ui->standard_Image;
    case BrowserSymbol::InternetExplorer: return m_ui->ie_Image;
    case BrowserSymbol::Edge: return m_ui->edge_Image;
    case BrowserSymbol::Chrome: return m_ui->chrome_Image;
    case BrowserSymbol::Opera: return m_ui->opera_Image;
    case BrowserSymbol::Safari: return m_ui->safari_Image;
    case BrowserSymbol::Firefox: return m_ui->firefox_Image;
    }
    return nullptr;
}

QLabel *TEinstellDlg::AktuellerBrowser_Image() const
{
    return m_ui->AktuellerBrowser_Image;
}

void TEinstellDlg::showColour(ColourRow row)
{
    // The label is looked up by the name in the row table, and its text colour is set from the
    // model's BGR value.
    auto *label = findChild<QLabel *>(QString::fromLatin1(ColourRowOf(row).label));
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, bgrToQColor(m_model.colour(row)));
    label->setPalette(p);
}

void TEinstellDlg::showSymbols()
{
    const BrowserSymbols &symbols = m_model.browserSymbols();
    for (BrowserSymbol s : kAllBrowserSymbols) {
        QLabel *image = symbolImage(s);
        // A browser that was not found keeps its place with the empty picture.
        image->setPixmap(QPixmap::fromImage(symbols.selectable(s) ? BrowserSymbolPicture(s) : EmptySymbolPicture()));
        image->setToolTip(symbols.hint(s));
    }
    // The current browser picture is the empty one while no browser is current.
    if (symbols.current)
        AktuellerBrowser_Image()->setPixmap(QPixmap::fromImage(BrowserSymbolPicture(*symbols.current)));
    else
        AktuellerBrowser_Image()->setPixmap(QPixmap::fromImage(EmptySymbolPicture()));
}

void TEinstellDlg::showModel()
{
    {
        // The blockers keep setValue and setChecked from emitting, so loading the spin value
        // cannot call SpinEdit1Change and redraw again. They release at the end of the block,
        // before the colours and symbols are shown.
        const QSignalBlocker b1(m_ui->SpinEdit1);
        const QSignalBlocker b2(m_ui->GewichtCheckBox);
        const QSignalBlocker b3(m_ui->BemerkungenCheckBox);
        const QSignalBlocker b4(m_ui->LinieUnterbrechenCheckBox);
        const QSignalBlocker b5(m_ui->WerteOberhalbKurveAnzeigenCheckBox);
        m_ui->SpinEdit1->setValue(m_model.lineWidth());
        m_ui->GewichtCheckBox->setChecked(m_model.weightChartShown());
        m_ui->BemerkungenCheckBox->setChecked(m_model.remarksShown());
        m_ui->LinieUnterbrechenCheckBox->setChecked(m_model.lineBreakAtZero());
        m_ui->WerteOberhalbKurveAnzeigenCheckBox->setChecked(m_model.valuesAboveCurves());
    }
    for (const ColourRowInfo &info : ColourRows())
        showColour(info.row);
    showSymbols();
}

void TEinstellDlg::showEvent(QShowEvent *event)
{
    // The curve labels take the colours in use whenever the dialog shows.
    showModel();
    QDialog::showEvent(event);
}

bool TEinstellDlg::eventFilter(QObject *watched, QEvent *event)
{
    // Only a left-button release on one of the symbol labels counts as a click. It is consumed
    // even when the model refuses the browser; all other events go to the base filter.
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        for (BrowserSymbol s : kAllBrowserSymbols) {
            if (watched == symbolImage(s)) {
                m_model.symbolClick(s);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace kordavo
