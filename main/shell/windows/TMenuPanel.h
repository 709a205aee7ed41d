#pragma once
#include "shell/MenuPanels.h"

#include <QDialog>
#include <memory>

class QPushButton;

namespace kordavo {

// One of the six big-button panels: a small non-modal window (only the
// system menu and close box in its frame, centred on the screen) with the
// buttons of its table. The buttons and the close box go to MenuPanels; the
// panel shows and hides as MenuPanels says.
class TMenuPanel : public QDialog
{
    Q_OBJECT
public:
    TMenuPanel(PanelId id, MenuPanels &panels, QWidget *parent = nullptr);
    ~TMenuPanel() override;

    PanelId id() const { return m_id; }
    QPushButton *button(int index) const;
    QList<QPushButton *> buttons() const;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    struct Form;

    PanelId m_id;
    MenuPanels &m_panels;
    std::unique_ptr<Form> m_form;
};

// The six panels in the order main, file, open, table, options, help, each
// following MenuPanels.
class MenuPanelWindows
{
public:
    MenuPanelWindows(MenuPanels &panels, QWidget *parent = nullptr);
    ~MenuPanelWindows();
    TMenuPanel *panel(PanelId id) const;

private:
    std::array<TMenuPanel *, kPanelCount> m_panels{};
};

// Every panel closes when the application loses the focus (another
// program becomes active).
void ConnectPanelsToApplication(MenuPanels &panels);

} // namespace kordavo
