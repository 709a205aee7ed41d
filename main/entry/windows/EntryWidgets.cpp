/*
 * The widgets of the entry dialog. TSpinEdit is a spin field whose text stays as typed and is only
 * corrected when it loses the focus or is stepped. TSpinButton is a stacked up/down pair of
 * auto-repeating arrows that re-emits their clicks. FieldKeyFilter is installed as an event filter
 * and swallows key presses its rules refuse, and can write a typed character as another.
 * TabStopDelegate draws TAB-separated list rows at pixel stops; painting and textEnd share
 * partStarts, so the measured width matches the drawn text.
 */
#include "entry/windows/EntryWidgets.h"

#include "common/Convert.h"
#include "entry/FieldRules.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>

namespace kordavo {

TSpinEdit::TSpinEdit(QWidget *parent) : TSpinEdit(0, 100, parent) {}

TSpinEdit::TSpinEdit(int minValue, int maxValue, QWidget *parent)
    : QAbstractSpinBox(parent),
      m_min(minValue),
      m_max(maxValue)
{
    setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    setKeyboardTracking(true);
    // Every change of the editor's text is forwarded, typed or written by setText, so listeners
    // see both kinds.
    connect(lineEdit(), &QLineEdit::textChanged, this, &TSpinEdit::textChanged);
}

QString TSpinEdit::text() const
{
    return lineEdit()->text();
}

void TSpinEdit::setText(const QString &text)
{
    // Writing only on a real change avoids a textChanged signal for text that is already there.
    if (lineEdit()->text() != text)
        lineEdit()->setText(text);
}

int TSpinEdit::value() const
{
    int v = 0;
    // A text that is not a number counts as the lowest value, so stepping an empty field gives
    // m_min plus the steps, clamped.
    return TryStrToInt(text(), v) ? v : m_min;
}

void TSpinEdit::setValue(int v)
{
    // Clamped to the range, e.g. 150 with a range of 0 to 100 writes "100".
    setText(QString::number(std::clamp(v, m_min, m_max)));
}

void TSpinEdit::stepBy(int steps)
{
    setValue(value() + steps);
}

QValidator::State TSpinEdit::validate(QString &, int &) const
{
    // Any text is accepted, so typing is never blocked; the change rules correct it instead.
    return QValidator::Acceptable;
}

QAbstractSpinBox::StepEnabled TSpinEdit::stepEnabled() const
{
    // Both arrows stay enabled at a limit; the clamp in setValue keeps the value there.
    return StepUpEnabled | StepDownEnabled;
}

void TSpinEdit::normalise()
{
    int v = 0;
    if (!TryStrToInt(text(), v))
        v = m_min;
    // Rewritten only when out of range or when a leading zero stands before a number of two digits
    // or more: "012" becomes "12", but "05" stays, since its value is below 10.
    if (v < m_min || v > m_max || (text().size() > 1 && text().startsWith(u'0') && v >= 10))
        setValue(v);
}

bool TSpinEdit::editedByUser() const
{
    // QLineEdit::setText clears the modified flag, so this holds only when the user has typed
    // since the program last wrote the text.
    return lineEdit()->isModified();
}

void TSpinEdit::focusOutEvent(QFocusEvent *event)
{
    QAbstractSpinBox::focusOutEvent(event);
    // The corrected text may emit textChanged after the base class has handled the focus loss.
    normalise();
}

void TSpinEdit::wheelEvent(QWheelEvent *event)
{
    // Ignored, so the event goes on to the parent.
    event->ignore();
}

TSpinButton::TSpinButton(QWidget *parent) : QWidget(parent)
{
    m_up = new QToolButton(this);
    m_up->setArrowType(Qt::UpArrow);
    m_up->setAutoRepeat(true);
    m_down = new QToolButton(this);
    m_down->setArrowType(Qt::DownArrow);
    m_down->setAutoRepeat(true);
    connect(m_up, &QToolButton::clicked, this, &TSpinButton::upClick);
    connect(m_down, &QToolButton::clicked, this, &TSpinButton::downClick);
    // The two halves of the pair, whatever its size.
    auto *halves = new QVBoxLayout(this);
    halves->setContentsMargins(0, 0, 0, 0);
    halves->setSpacing(0);
    for (QToolButton *b : {m_up, m_down}) {
        // With Ignored policies the layout splits the pair's height evenly between the two
        // buttons, whatever their size hints.
        b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        halves->addWidget(b);
    }
    resize(20, 40);
}

namespace {

// The virtual key code of a Qt key, for the keys the filter asks about;
// 0x100 + key for every other key, which never passes.
int virtualKeyOf(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Backspace: return kVkBack;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return kVkTab;
    case Qt::Key_Left: return kVkLeft;
    case Qt::Key_Right: return kVkRight;
    case Qt::Key_Delete: return kVkDelete;
    default: return 0x100 + qtKey;
    }
}

} // namespace

FieldKeyFilter::FieldKeyFilter(QObject *parent, KeyRule keyRule, CharacterRule characterRule, CharacterMap characterMap)
    : QObject(parent),
      m_keyRule(keyRule),
      m_characterRule(characterRule),
      m_characterMap(characterMap)
{
}

bool FieldKeyFilter::discards(const QKeyEvent *event, KeyRule keyRule, CharacterRule characterRule)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    // Enter, Return and Escape always pass, so the dialog keeps its keys.
    case Qt::Key_Escape: return false;
    default: break;
    }
    // A key the key rule passes is kept, whatever text it carries.
    if (keyRule(virtualKeyOf(event->key())))
        return false;
    const QString text = event->text();
    // A single character without Ctrl or Alt is judged by the character rule; anything else, such
    // as Ctrl+V or a key with several or no characters, is swallowed.
    if (text.size() == 1 && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return !characterRule(text.at(0));
    return true;
}

bool FieldKeyFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (discards(key, m_keyRule, m_characterRule))
            return true;
        auto *edit = qobject_cast<QLineEdit *>(watched);
        // Runs only for presses that passed the rules, and only on a line edit.
        if (m_characterMap && edit && key->text().size() == 1) {
            const QChar typed = key->text().at(0);
            const QChar written = m_characterMap(typed);
            if (written != typed) {
                // Typed in as the user's own edit, at the caret and over
                // the marked text.
                edit->insert(QString(written));
                // Consuming the original press keeps the typed character from being inserted as
                // well.
                return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

TabStopDelegate::TabStopDelegate(int rowHeight, QObject *parent) : QStyledItemDelegate(parent), m_rowHeight(rowHeight)
{
}

namespace {

constexpr int kRowTextMargin = 2;

} // namespace

QList<int> TabStopDelegate::partStarts(const QFontMetrics &fm, const QStringList &parts) const
{
    QList<int> starts;
    int x = 0;
    for (int i = 0; i < parts.size(); ++i) {
        if (i > 0) {
            // Each part after the first starts at the first stop strictly beyond where the
            // previous part ended; with stops 50 and 120, a first part ending at 60 puts the
            // second at 120.
            int next = -1;
            for (const int stop : m_stops) {
                if (stop > x) {
                    next = stop;
                    break;
                }
            }
            // Past the last stop, the part starts four space widths further on.
            x = next >= 0 ? next : x + fm.horizontalAdvance(u' ') * 4;
        }
        starts << x;
        x += fm.horizontalAdvance(parts.at(i));
    }
    return starts;
}

int TabStopDelegate::textEnd(const QFont &font, const QString &row) const
{
    const QFontMetrics fm(font);
    const QStringList parts = row.split(u'\t');
    const QList<int> starts = partStarts(fm, parts);
    // The margin is the one paint leaves before the first part.
    return kRowTextMargin + starts.last() + fm.horizontalAdvance(parts.last());
}

void TabStopDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QString text = opt.text;
    // The style draws the background and selection without text; the parts are drawn over it
    // below.
    opt.text.clear();
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

    painter->save();
    painter->setFont(opt.font);
    const bool selected = opt.state & QStyle::State_Selected;
    painter->setPen(opt.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    const QFontMetrics fm(opt.font);
    const QRect r = opt.rect.adjusted(kRowTextMargin, 0, -kRowTextMargin, 0);
    const QStringList parts = text.split(u'\t');
    const QList<int> starts = partStarts(fm, parts);
    for (int i = 0; i < parts.size(); ++i) {
        const int x = starts.at(i);
        // Each part's rectangle runs to the row's right edge, so a part that is too long is
        // clipped there.
        painter->drawText(QRect(r.left() + x, r.top(), r.width() - x, r.height()),
                          Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, parts.at(i));
    }
    painter->restore();
}

QSize TabStopDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize s = QStyledItemDelegate::sizeHint(option, index);
    // Every row takes the fixed height, whatever the style suggests.
    s.setHeight(m_rowHeight);
    return s;
}

} // namespace kordavo
