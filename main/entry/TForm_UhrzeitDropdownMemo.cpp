/*
 * A dialog for picking a time of day from a user-edited list of presets, one time per line in
 * Memo1, with Memo2 as a fixed read-only hint. Memo1's mouse-down, key-up and text-changed signals
 * run judgeCurrentLine and Memo1Change, which enable "Übernehmen" and show the line under the
 * caret in the title. A double click or "Übernehmen" hands that line to takeTime, saves every line
 * through SaveTimePresets and accepts. m_changing and presetsOpening silence Memo1Change while the
 * code rewrites the text itself; openFromEntryDialog sets presetsOpening and the deferred
 * FormPaint clears it. loadPresetsFile replaces the default "06:00" with the file's lines when the
 * file exists.
 */
#include "TForm_UhrzeitDropdownMemo.h"

#include "AppState.h"
#include "Dialogs.h"
#include "MonthCommands.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QStyle>
#include <QTextBlock>
#include <QTimer>

#include <algorithm>

namespace kordavo {

// Each of these signals is emitted after the base handling, so the caret has already moved when
// judgeCurrentLine reads the line under it.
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

// Sets the size in pixels rather than points, to match the fixed pixel geometry the controls are
// placed at.
QFont fontPx(const QString &family, int pixels, bool bold)
{
    QFont f(family);
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

} // namespace

TForm_UhrzeitDropdownMemo::TForm_UhrzeitDropdownMemo(AppState &state, QWidget *parent)
    : QDialog(parent), m_state(state)
{
    setObjectName(QStringLiteral("Form_UhrzeitDropdownMemo"));
    setWindowTitle(QStringLiteral("Auswahl der Uhrzeit"));
    // No border icons: the dialog is left through its buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(297, 265);

    Memo1 = new PresetMemo(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setFont(fontPx(QStringLiteral("Verdana"), 24, true));
    QPalette green = Memo1->palette();
    green.setColor(QPalette::Text, QColor(0x00, 0x80, 0x00));
    Memo1->setPalette(green);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Memo1->setGeometry(8, 8, 140, 249);
    // m_changing keeps Memo1Change from judging this first text before anything is shown.
    m_changing = true;
    Memo1->setPlainText(QStringLiteral("06:00"));
    m_changing = false;

    Memo2 = new QPlainTextEdit(this);
    Memo2->setObjectName(QStringLiteral("Memo2"));
    Memo2->setReadOnly(true);
    Memo2->setFont(fontPx(QStringLiteral("Arial Unicode MS"), 11, false));
    QPalette info = Memo2->palette();
    info.setColor(QPalette::Base, info.color(QPalette::ToolTipBase));
    info.setColor(QPalette::Text, info.color(QPalette::ToolTipText));
    Memo2->setPalette(info);
    Memo2->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo2->setPlainText(QStringList{QStringLiteral("Wenn Sie hier mehrere Uhr-"),
                                    QStringLiteral("zeiten eintragen, z.B. für "),
                                    QStringLiteral("Morgens, dann brauchen "),
                                    QStringLiteral("Sie später nur noch die "),
                                    QStringLiteral("passende Uhrzeit auszu-"),
                                    QStringLiteral("wählen, \"Übernehmen\" "),
                                    QStringLiteral("betätigen und sie wird in "),
                                    QStringLiteral("das Uhrzeitfeld eingetragen.")}
                            .join(u'\n'));
    Memo2->setGeometry(156, 8, 133, 158);
    Memo2->setFocusPolicy(Qt::NoFocus);

    OKbtn = new QPushButton(QStringLiteral("Übernehmen"), this);
    OKbtn->setObjectName(QStringLiteral("OKbtn"));
    OKbtn->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    OKbtn->setLayoutDirection(Qt::RightToLeft); // picture right of the text
    // Starts disabled; it is enabled only once the line under the caret has five characters.
    OKbtn->setEnabled(false);
    OKbtn->setAutoDefault(false);
    OKbtn->setGeometry(156, 172, 133, 28);
    SpeichernBtn = new QPushButton(QStringLiteral("Speichern               "), this);
    SpeichernBtn->setObjectName(QStringLiteral("SpeichernBtn"));
    SpeichernBtn->setAutoDefault(false);
    SpeichernBtn->setGeometry(156, 202, 133, 28);
    AbbrechenBtn = new QPushButton(QStringLiteral("Abbrechen      "), this);
    AbbrechenBtn->setObjectName(QStringLiteral("AbbrechenBtn"));
    AbbrechenBtn->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    AbbrechenBtn->setAutoDefault(false);
    AbbrechenBtn->setGeometry(156, 232, 133, 28);

    connect(Memo1, &QPlainTextEdit::textChanged, this, &TForm_UhrzeitDropdownMemo::Memo1Change);
    connect(Memo1, &PresetMemo::mouseDown, this, &TForm_UhrzeitDropdownMemo::Memo1MouseDown);
    connect(Memo1, &PresetMemo::keyUp, this, &TForm_UhrzeitDropdownMemo::Memo1KeyUp);
    // A double click on a line takes it just like the button does.
    connect(Memo1, &PresetMemo::doubleClicked, this, &TForm_UhrzeitDropdownMemo::OKbtnClick);
    connect(OKbtn, &QPushButton::clicked, this, &TForm_UhrzeitDropdownMemo::OKbtnClick);
    connect(SpeichernBtn, &QPushButton::clicked, this, &TForm_UhrzeitDropdownMemo::SpeichernBtnClick);
    // Cancelling leaves without saving, so edits to the list since the last save are not written.
    connect(AbbrechenBtn, &QPushButton::clicked, this, &QDialog::reject);
}

// Example: "06:00\n07:30\n" gives ["06:00", "07:30"]; an empty memo gives one empty line, which
// the size check keeps.
QStringList TForm_UhrzeitDropdownMemo::lines() const
{
    // A line break at the very end starts no further line.
    QStringList all = Memo1->toPlainText().split(u'\n');
    if (all.size() > 1 && all.constLast().isEmpty())
        all.removeLast();
    return all;
}

void TForm_UhrzeitDropdownMemo::setLines(const QStringList &lines)
{
    Memo1->setPlainText(lines.join(u'\n'));
}

QString TForm_UhrzeitDropdownMemo::currentLine() const
{
    return Memo1->textCursor().block().text();
}

void TForm_UhrzeitDropdownMemo::loadPresetsFile()
{
    if (const auto presets = LoadTimePresets(m_state.programFolder))
        setLines(*presets);
}

int TForm_UhrzeitDropdownMemo::openFromEntryDialog()
{
    presetsOpening = true;
    // presetsOpening stays set until the deferred FormPaint, so the textChanged raised by trimming
    // leaves the button and title alone.
    QStringList trimmed = lines();
    for (QString &line : trimmed)
        line = line.trimmed();
    // The text is set again only when trimming changed a line; otherwise the memo is left
    // untouched.
    if (trimmed != lines())
        setLines(trimmed);
    return exec();
}

void TForm_UhrzeitDropdownMemo::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // FormPaint runs on the next turn of the event loop, once the dialog is on screen; the
    // visibility check skips it if the dialog was closed in between.
    QTimer::singleShot(0, this, [this] {
        if (isVisible())
            FormPaint();
    });
}

void TForm_UhrzeitDropdownMemo::FormPaint()
{
    Memo1->setFocus();
    presetsOpening = false;
}

void TForm_UhrzeitDropdownMemo::keyPressEvent(QKeyEvent *event)
{
    // Escape is bound to no button.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TForm_UhrzeitDropdownMemo::judgeCurrentLine()
{
    const QString line = currentLine();
    // Uses the full rule: exactly five characters, each a digit, colon or line break.
    OKbtn->setEnabled(TakeEnabledFor(line));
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
    // Also silent while the application's first paint is still pending.
    if (m_changing || presetsOpening || m_state.firstPaintPending)
        return;
    const QString line = currentLine();
    // Only the length is checked here; disallowed characters are dealt with below.
    OKbtn->setEnabled(line.size() == 5);
    setWindowTitle(SelectedTimeCaption(line));

    const QString text = Memo1->toPlainText();
    // Example: typing "a" into "06:0" gives "06:a0" with the caret at 4; bad is 3, the text
    // becomes "06:0", and the caret goes to 3 with the following "0" selected.
    const qsizetype bad = FirstDisallowedPresetChar(text);
    if (bad < 0)
        return;
    const int position = Memo1->textCursor().position();
    QString shortened = text;
    shortened.remove(bad, 1);
    // setPlainText raises textChanged again, so this handler runs once more on the shortened text
    // before the lines below; any further disallowed character is removed by that run.
    Memo1->setPlainText(shortened);
    QTextCursor cursor = Memo1->textCursor();
    // Clamped so a caret at the start or past the shortened end stays inside the text.
    const int caret = std::clamp(position - 1, 0, static_cast<int>(shortened.size()));
    cursor.setPosition(caret);
    cursor.setPosition(std::min(caret + 1, static_cast<int>(shortened.size())), QTextCursor::KeepAnchor);
    Memo1->setTextCursor(cursor);
    setWindowTitle(QStringLiteral("Auswahl der Uhrzeit"));
    OKbtn->setEnabled(false);
    // The message is shown with that position selected; afterwards the selection collapses to the
    // caret.
    MessageDlg(kOnlyDigitsAndColonMessage, MsgType::Information);
    cursor.setPosition(caret);
    Memo1->setTextCursor(cursor);
}

void TForm_UhrzeitDropdownMemo::OKbtnClick()
{
    const QString line = currentLine();
    // Needs five characters with the first colon third, so "6:00" or "0600:" are rejected.
    if (IsPresetTime(line)) {
        // takeTime is optional; without it the line is only saved.
        if (takeTime)
            takeTime(line);
        presetsOpening = false;
        // The dialog closes as accepted only when the save's outcome tests true; otherwise it
        // stays open with the list as it is.
        if (SaveTimePresets(m_state.programFolder, lines()))
            accept();
        return;
    }
    MessageDlg(kWrongTimeMessage, MsgType::Information);
    setWindowTitle(QStringLiteral("Falsche Eingabe der Uhrzeit."));
    // The rejected line is removed from the list under m_changing, so Memo1Change does not react
    // to this rewrite.
    const int block = Memo1->textCursor().blockNumber();
    QStringList all = lines();
    if (block >= 0 && block < all.size())
        all.removeAt(block);
    m_changing = true;
    setLines(all);
    m_changing = false;
    OKbtn->setEnabled(false);
}

void TForm_UhrzeitDropdownMemo::SpeichernBtnClick()
{
    // Saves the current lines and keeps the dialog open.
    presetsOpening = false;
    SaveTimePresets(m_state.programFolder, lines());
}

} // namespace kordavo
