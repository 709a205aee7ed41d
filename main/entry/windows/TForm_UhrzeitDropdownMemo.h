#pragma once
#include <QDialog>
#include <QPlainTextEdit>
#include <memory>

namespace Ui {
class TForm_UhrzeitDropdownMemo;
}

namespace kordavo {

class AppState;

// The presets field: tells its owner about a mouse press and a key release
// after the field has handled them (the caret stands in its new line then),
// and about a double click.
class PresetMemo : public QPlainTextEdit
{
    Q_OBJECT
public:
    using QPlainTextEdit::QPlainTextEdit;

signals:
    void mouseDown();
    void keyUp();
    void doubleClicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};

// "Auswahl der Uhrzeit": the times of day the user measures at, one per
// line, kept in "Uhrzeiten.txt" in the program folder. The chosen line goes
// into the entry dialog's time field.
class TForm_UhrzeitDropdownMemo : public QDialog
{
    Q_OBJECT
public:
    explicit TForm_UhrzeitDropdownMemo(AppState &state, QWidget *parent = nullptr);
    ~TForm_UhrzeitDropdownMemo() override;

    // While set, text changes are not checked (loading, trimming).
    bool presetsOpening = false;
    // Typed text is checked only once the start-up has loaded the presets
    // file; until then the text comes from the program itself.
    void setChecksInput(bool on) { m_checksInput = on; }
    bool checksInput() const { return m_checksInput; }

    // Start-up: the lines of program folder + "Uhrzeiten.txt" when it exists.
    void loadPresetsFile();
    // The entry dialog's time button: trims every line, shows the dialog.
    int openFromEntryDialog();

    QStringList lines() const;
    void setLines(const QStringList &lines);
    QString currentLine() const;

    void FormPaint();
    void Memo1Change();
    void Memo1MouseDown();
    void Memo1KeyUp();
    void OKbtnClick();
    void SpeichernBtnClick();

signals:
    // A time was taken (it goes into the entry dialog's time field).
    void timeTaken(const QString &time);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void judgeCurrentLine();

    std::unique_ptr<Ui::TForm_UhrzeitDropdownMemo> ui;
    AppState &m_state;
    bool m_changing = false;
    bool m_checksInput = false;
};

} // namespace kordavo
