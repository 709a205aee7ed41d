#pragma once
#include <QDialog>
#include <functional>
#include <memory>

namespace Ui {
class TNameEingDlg;
}

namespace kordavo {

class AppState;
class Settings;

// Asks for the user name that begins every table file name. Confirming
// has the table shown last drawn when it is the user's, and starts a new
// month in the entry dialog; "Abbrechen" ends the program.
class TNameEingDlg : public QDialog
{
    Q_OBJECT
public:
    TNameEingDlg(AppState &state, Settings &settings, QWidget *parent = nullptr);
    ~TNameEingDlg() override;

    // Ends the program at once; tests replace it.
    std::function<void()> terminateProgram;

    void FormCreate();
    void FormPaint();
    void OKBtnClick();
    void CancelBtnClick();

signals:
    // A name was confirmed (and stored).
    void userNameConfirmed(const QString &name);
    // The table shown last is the user's: it is to be drawn.
    void drawChartRequested(const QString &path);
    // The new-month command (it shows the entry dialog).
    void newMonthRequested();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    std::unique_ptr<Ui::TNameEingDlg> ui;
    AppState &m_state;
    Settings &m_settings;
};

// Ends the process at once, without any window's closing work.
[[noreturn]] void EndProgramNow();

} // namespace kordavo
