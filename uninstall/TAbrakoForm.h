#pragma once
#include <QStringList>
#include <QWidget>

#include <memory>

class QLabel;

namespace Ui {
class TAbrakoForm;
}

namespace kordavo {

class TMachPause;

// Abrako's one window: its text, and the busy cursor while a raised second
// instance deletes the folder.
class TAbrakoForm : public QWidget
{
    Q_OBJECT
public:
    explicit TAbrakoForm(QStringList arguments, QWidget *parent = nullptr);
    ~TAbrakoForm() override;

    QLabel *Label1() const;
    TMachPause *MachPause1 = nullptr;

public slots:
    // The work of the window; the program runs it once the window shows.
    void FangAn();

private:
    std::unique_ptr<Ui::TAbrakoForm> m_ui;
    QStringList m_arguments;
};

} // namespace kordavo
