/*
 * A time-of-day picker that keeps its presets as the lines of a plain text field. The field
 * reports a mouse press, a key release and a double click after handling them. A press or release
 * re-judges the caret's line, which sets whether OK is enabled and the window title. A double
 * click acts as OK. Typed text is checked only while neither m_changing nor presetsOpening is set
 * and checking is switched on; each check removes one disallowed character. OK hands a valid line
 * on through timeTaken, saves all lines to the program folder and closes only if saving worked; an
 * invalid line is deleted instead.
 */
#include "entry/windows/TForm_UhrzeitDropdownMemo.h"

#include "ui_TForm_UhrzeitDropdownMemo.h"

#include "app/AppState.h"
#include "common/Dialogs.h"
#include "common/FontFamilies.h"
#include "entry/TimePresets.h"
#include "common/ui/DialogKeys.h"
#include "common/ui/WindowFrame.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QStyle>
#include <QTextBlock>
#include <QTimer>

#include <algorithm>

namespace kordavo {

void PresetMemo::mousePressEvent(QMouseEvent *event)
{
    QPlainTextEdit::mousePressEvent(event);
    emit mouseDown();
}

void PresetMemo::keyReleaseEvent(QKeyEvent *event)
{
    QPlainTextEdit::keyReleaseEvent(event);
    emit keyUp();
}

void PresetMemo::mouseDoubleClickEvent(QMouseEvent *event)
{
    QPlainTextEdit::mouseDoubleClickEvent(event);
    emit doubleClicked();
}

namespace {

// Builds a font from a family plus its fallback families, sized in pixels rather than points.
QFont fontPx(const QString &family, int pixels, bool bold)
{
    QFont f;
    f.setFamilies(FamiliesWithFallback({family}));
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

} // namespace

TForm_UhrzeitDropdownMemo::TForm_UhrzeitDropdownMemo(AppState &state, QWidget *parent)
    : QDialog(parent),
      ui(std::make_unique<Ui::TForm_UhrzeitDropdownMemo>()),
      m_state(state)
{
    m_changing = true;
    ui->setupUi(this);
    // Escape is bound to no button.
    KeepOpenOnEscape(*this);
    m_changing = false;
    // No border icons: the dialog is left through its buttons.
    SetFixedFrame(*this, {TitleButtons::None});
    // Pixel sizes, the tooltip colours of the desktop and the standard
    // icons are not form data.
    ui->Memo1->setFont(fontPx(QStringLiteral("Verdana"), 24, true));
    ui->Memo2->setFont(fontPx(QStringLiteral("Arial Unicode MS"), 11, false));
    // The second field takes the desktop's tooltip background and text colours.
    QPalette info = ui->Memo2->palette();
    info.setColor(QPalette::Base, info.color(QPalette::ToolTipBase));
    info.setColor(QPalette::Text, info.color(QPalette::ToolTipText));
    ui->Memo2->setPalette(info);
    ui->OKbtn->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    ui->AbbrechenBtn->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));

    PresetMemo *memo = ui->Memo1;
    connect(memo, &QPlainTextEdit::textChanged, this, &TForm_UhrzeitDropdownMemo::Memo1Change);
    connect(memo, &PresetMemo::mouseDown, this, &TForm_UhrzeitDropdownMemo::Memo1MouseDown);
    connect(memo, &PresetMemo::keyUp, this, &TForm_UhrzeitDropdownMemo::Memo1KeyUp);
    // A double click takes the clicked line just as OK does.
    connect(memo, &PresetMemo::doubleClicked, this, &TForm_UhrzeitDropdownMemo::OKbtnClick);
    connect(ui->OKbtn, &QPushButton::clicked, this, &TForm_UhrzeitDropdownMemo::OKbtnClick);
    connect(ui->SpeichernBtn, &QPushButton::clicked, this, &TForm_UhrzeitDropdownMemo::SpeichernBtnClick);
}

TForm_UhrzeitDropdownMemo::~TForm_UhrzeitDropdownMemo() = default;

QStringList TForm_UhrzeitDropdownMemo::lines() const
{
    // A line break at the very end starts no further line.
    QStringList all = ui->Memo1->toPlainText().split(u'\n');
    // "08:00\n12:30\n" splits into three parts, and the empty last one is dropped, giving two
    // lines; an empty text stays as one empty line, since its size is 1.
    if (all.size() > 1 && all.constLast().isEmpty())
        all.removeLast();
    return all;
}

void TForm_UhrzeitDropdownMemo::setLines(const QStringList &lines)
{
    ui->Memo1->setPlainText(lines.join(u'\n'));
}

QString TForm_UhrzeitDropdownMemo::currentLine() const
{
    return ui->Memo1->textCursor().block().text();
}

void TForm_UhrzeitDropdownMemo::loadPresetsFile()
{
    // When LoadTimePresets yields no value, the field keeps what it already holds.
    if (const auto presets = LoadTimePresets(m_state.settings().programFolder))
        setLines(*presets);
}

int TForm_UhrzeitDropdownMemo::openFromEntryDialog()
{
    // Set before trimming so the rewrite below is not checked as typing; the deferred FormPaint
    // clears it once the dialog is shown.
    presetsOpening = true;
    QStringList trimmed = lines();
    for (QString &line : trimmed)
        line = line.trimmed();
    // The text is replaced only when some line actually changed, so an unchanged text keeps its
    // caret.
    if (trimmed != lines())
        setLines(trimmed);
    return exec();
}

void TForm_UhrzeitDropdownMemo::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Runs after the show event has been handled; the visibility test covers a dialog closed
    // before the timer fires.
    QTimer::singleShot(0, this, [this] {
        if (isVisible())
            FormPaint();
    });
}

void TForm_UhrzeitDropdownMemo::FormPaint()
{
    ui->Memo1->setFocus();
    presetsOpening = false;
}

void TForm_UhrzeitDropdownMemo::judgeCurrentLine()
{
    const QString line = currentLine();
    ui->OKbtn->setEnabled(TakeEnabledFor(line));
    setWindowTitle(SelectedTimeCaption(line));
}

void TForm_UhrzeitDropdownMemo::Memo1MouseDown()
{
    judgeCurrentLine();
}

void TForm_UhrzeitDropdownMemo::Memo1KeyUp()
{
    judgeCurrentLine();
}

void TForm_UhrzeitDropdownMemo::Memo1Change()
{
    if (m_changing || presetsOpening || !m_checksInput)
        return;
    const QString line = currentLine();
    // Unlike judgeCurrentLine, typing only needs a five-character line here, e.g. "07:30".
    ui->OKbtn->setEnabled(line.size() == 5);
    setWindowTitle(SelectedTimeCaption(line));

    const QString text = ui->Memo1->toPlainText();
    // A negative result means every character is allowed; otherwise only that first offending
    // character is removed.
    const qsizetype bad = FirstDisallowedPresetChar(text);
    if (bad < 0)
        return;
    const int position = ui->Memo1->textCursor().position();
    QString shortened = text;
    shortened.remove(bad, 1);
    ui->Memo1->setPlainText(shortened);
    QTextCursor cursor = ui->Memo1->textCursor();
    // The caret steps back one place to where the bad character stood: a position of 5 in "07:3x"
    // gives "07:3" and a caret of 4. The character after the caret is selected while the message
    // shows, then the caret collapses back to 4.
    const int caret = std::clamp(position - 1, 0, static_cast<int>(shortened.size()));
    cursor.setPosition(caret);
    cursor.setPosition(std::min(caret + 1, static_cast<int>(shortened.size())), QTextCursor::KeepAnchor);
    ui->Memo1->setTextCursor(cursor);
    setWindowTitle(QStringLiteral("Auswahl der Uhrzeit"));
    ui->OKbtn->setEnabled(false);
    MessageDlg(kOnlyDigitsAndColonMessage, MsgType::Information);
    cursor.setPosition(caret);
    ui->Memo1->setTextCursor(cursor);
}

void TForm_UhrzeitDropdownMemo::OKbtnClick()
{
    const QString line = currentLine();
    // The time is emitted before saving, so the entry dialog receives it even when saving fails
    // and the dialog stays open.
    if (IsPresetTime(line)) {
        emit timeTaken(line);
        presetsOpening = false;
        if (ShowOutcome(SaveTimePresets(m_state.settings().programFolder, lines())))
            accept();
        return;
    }
    MessageDlg(kWrongTimeMessage, MsgType::Information);
    setWindowTitle(QStringLiteral("Falsche Eingabe der Uhrzeit."));
    // The caret's line is removed, and m_changing keeps this rewrite from being checked as typing.
    const int block = ui->Memo1->textCursor().blockNumber();
    QStringList all = lines();
    if (block >= 0 && block < all.size())
        all.removeAt(block);
    m_changing = true;
    setLines(all);
    m_changing = false;
    ui->OKbtn->setEnabled(false);
}

void TForm_UhrzeitDropdownMemo::SpeichernBtnClick()
{
    // Saves the lines and leaves the dialog open.
    presetsOpening = false;
    ShowOutcome(SaveTimePresets(m_state.settings().programFolder, lines()));
}

} // namespace kordavo
