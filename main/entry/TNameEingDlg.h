#pragma once
#include <QDialog>
#include <functional>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kordavo {

class AppState;

// Asks for the user name that begins every table file name. Confirming
// starts a new month in the entry dialog; "Abbrechen" ends the program.
class TNameEingDlg : public QDialog
{
    Q_OBJECT
public:
    explicit TNameEingDlg(AppState &state, QWidget *parent = nullptr);

    QFrame *Bevel1 = nullptr;
    QLabel *Label1 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QPushButton *OKBtn = nullptr;
    QPushButton *CancelBtn = nullptr;

    // The chart loader, for the table shown last.
    std::function<void(const QString &)> drawChart;
    // The new-month command (it shows the entry dialog).
    std::function<void()> startNewMonth;
    // Ends the program at once; tests replace it.
    std::function<void()> terminateProgram;

    void FormCreate();
    void FormPaint();
    void OKBtnClick();
    void CancelBtnClick();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    AppState &m_state;
};

// Ends the process at once, without any window's closing work.
[[noreturn]] void EndProgramNow();

} // namespace kordavo
