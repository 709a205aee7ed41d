/*
 * Builds one big-button panel window per PanelId from the matching designer form and connects it
 * to the shared MenuPanels state. A button press goes to MenuPanels::press by index, and the
 * panelShown and panelClosed signals show or hide the window whose id matches. A close by the
 * close box reports back through closedByUser. MenuPanelWindows creates all six windows, and
 * ConnectPanelsToApplication closes every panel when the application stops being active.
 */
#include "shell/windows/TMenuPanel.h"

#include "common/ui/FormFonts.h"
#include "common/ui/ScreenPlacement.h"
#include "common/ui/WindowFrame.h"
#include "ui_DateiMenuePanel.h"
#include "ui_DateiOeffnenMenuePanel.h"
#include "ui_HauptMenuePanel.h"
#include "ui_HilfeMenuePanel.h"
#include "ui_OptionenMenuePanel.h"
#include "ui_TabelleMenuePanel.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPushButton>
#include <variant>

namespace kordavo {

// Holds whichever generated form the panel's id chose; monostate is the empty state before the
// constructor's switch runs.
struct TMenuPanel::Form {
    std::variant<std::monostate, Ui::HauptMenuePanel, Ui::DateiMenuePanel, Ui::DateiOeffnenMenuePanel,
                 Ui::TabelleMenuePanel, Ui::OptionenMenuePanel, Ui::HilfeMenuePanel>
        ui;
};

namespace {

template <typename UiForm>
void setUp(std::variant<std::monostate, Ui::HauptMenuePanel, Ui::DateiMenuePanel, Ui::DateiOeffnenMenuePanel,
                        Ui::TabelleMenuePanel, Ui::OptionenMenuePanel, Ui::HilfeMenuePanel> &ui,
           QDialog *dialog)
{
    // emplace constructs the form inside the variant, so it lives as long as the panel; the
    // template keyword is needed because ui has a dependent type.
    ui.template emplace<UiForm>().setupUi(dialog);
}

} // namespace

TMenuPanel::TMenuPanel(PanelId id, MenuPanels &panels, QWidget *parent)
    : QDialog(parent),
      m_id(id),
      m_panels(panels),
      m_form(std::make_unique<Form>())
{
    switch (id) {
    case PanelId::Main: setUp<Ui::HauptMenuePanel>(m_form->ui, this); break;
    case PanelId::File: setUp<Ui::DateiMenuePanel>(m_form->ui, this); break;
    case PanelId::Open: setUp<Ui::DateiOeffnenMenuePanel>(m_form->ui, this); break;
    case PanelId::Table: setUp<Ui::TabelleMenuePanel>(m_form->ui, this); break;
    case PanelId::Options: setUp<Ui::OptionenMenuePanel>(m_form->ui, this); break;
    case PanelId::Help: setUp<Ui::HilfeMenuePanel>(m_form->ui, this); break;
    }
    SetFixedFrame(*this, {TitleButtons::CloseBox, WindowKind::MenuPanel});
    ApplyFormFonts(this);
    setModal(false);

    const PanelTable &table = MenuPanelTable(id);
    // Button i is the i-th entry of the panel's table, and that captured index is what press
    // receives. The table order and the form's object names must therefore agree.
    for (int i = 0; i < static_cast<int>(table.buttons.size()); ++i) {
        QPushButton *b = button(i);
        connect(b, &QPushButton::clicked, this, [this, i] { m_panels.press(m_id, i); });
    }
    connect(&m_panels, &MenuPanels::panelShown, this, [this](PanelId shown) {
        if (shown != m_id)
            return;
        // Centring happens only while the panel is hidden, so a panel already on screen stays
        // where it is.
        if (!isVisible())
            CentreOnScreen(*this);
        show();
        raise();
        activateWindow();
    });
    connect(&m_panels, &MenuPanels::panelClosed, this, [this](PanelId closed) {
        if (closed == m_id)
            hide();
    });
}

TMenuPanel::~TMenuPanel() = default;

QPushButton *TMenuPanel::button(int index) const
{
    const PanelTable &table = MenuPanelTable(m_id);
    if (index < 0 || index >= static_cast<int>(table.buttons.size()))
        return nullptr;
    // Looks the button up by the table's object name; the result is nullptr for an index outside
    // the table or for a name the form lacks.
    return findChild<QPushButton *>(QString::fromLatin1(table.buttons.at(static_cast<std::size_t>(index)).name));
}

QList<QPushButton *> TMenuPanel::buttons() const
{
    QList<QPushButton *> all;
    for (int i = 0; i < static_cast<int>(MenuPanelTable(m_id).buttons.size()); ++i)
        all << button(i);
    return all;
}

void TMenuPanel::closeEvent(QCloseEvent *event)
{
    // Runs the base close first, then tells MenuPanels, so its open state matches the hidden
    // window.
    QDialog::closeEvent(event);
    m_panels.closedByUser(m_id);
}

void ConnectPanelsToApplication(MenuPanels &panels)
{
    QObject::connect(qGuiApp, &QGuiApplication::applicationStateChanged, &panels,
                     [&panels](Qt::ApplicationState state) {
                         // Any state other than active (inactive, hidden, suspended) closes all
                         // the panels.
                         if (state != Qt::ApplicationActive)
                             panels.AlleMenuesSchliessen();
                     });
}

MenuPanelWindows::MenuPanelWindows(MenuPanels &panels, QWidget *parent)
{
    // Each window gets the given parent; m_panels keeps plain pointers indexed by PanelId.
    for (PanelId id : kAllPanels)
        m_panels.at(static_cast<std::size_t>(id)) = new TMenuPanel(id, panels, parent);
}

MenuPanelWindows::~MenuPanelWindows() = default;

TMenuPanel *MenuPanelWindows::panel(PanelId id) const
{
    return m_panels.at(static_cast<std::size_t>(id));
}

} // namespace kordavo
