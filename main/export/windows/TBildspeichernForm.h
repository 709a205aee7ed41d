#pragma once
#include <QDialog>
#include <QTimer>
#include <memory>

namespace Ui {
class TBildspeichernForm;
}

namespace kordavo {

// The progress window of the picture exports: what is made and where it
// goes, and a countdown of the one-second pauses the work takes. It stays on
// top while the export pauses and keeps its events running.
class TBildspeichernForm : public QDialog
{
    Q_OBJECT
public:
    explicit TBildspeichernForm(QWidget *parent = nullptr);
    ~TBildspeichernForm() override;

    // Shows the window with its caption and text and starts the countdown
    // from `seconds`.
    void begin(const QString &caption, const QString &text, int seconds);
    // Stops the countdown and closes the window.
    void finish();

    int countdown() const { return m_countdown; }
    // The explanation as it was given.
    QString text() const;
    QString countdownText() const;

    // The one-second timer: the countdown goes down by one and is shown.
    void Timer1Timer();

    // Neither Escape nor a close request ends the window while it counts:
    // the export it shows goes on.
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    std::unique_ptr<Ui::TBildspeichernForm> ui;
    QTimer m_timer;
    int m_countdown = 0;
    QString m_text;
};

} // namespace kordavo
