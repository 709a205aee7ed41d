#pragma once
#include "entry/FieldRules.h"

#include <QAbstractSpinBox>
#include <QList>
#include <QObject>
#include <QStyledItemDelegate>
#include <QWidget>

class QFontMetrics;
class QKeyEvent;
class QLineEdit;
class QToolButton;

namespace kordavo {

// A spin field whose text is free (the change rules correct it, not a
// validator): "05" stays "05". The arrows step the value within its range,
// and a value outside the range is brought to the nearest limit when the
// field loses the focus. The wheel is left to the dialog, which scrolls.
class TSpinEdit : public QAbstractSpinBox
{
    Q_OBJECT
    Q_PROPERTY(int minValue READ minValue WRITE setMinValue)
    Q_PROPERTY(int maxValue READ maxValue WRITE setMaxValue)
public:
    explicit TSpinEdit(QWidget *parent = nullptr);
    TSpinEdit(int minValue, int maxValue, QWidget *parent = nullptr);

    QString text() const;
    void setText(const QString &text);
    // The field's text editor, which takes the presses on the number.
    QLineEdit *editor() const { return lineEdit(); }
    // The text as a whole number; the lowest value when it is none.
    int value() const;
    void setValue(int v);
    int minValue() const { return m_min; }
    int maxValue() const { return m_max; }
    void setMinValue(int v) { m_min = v; }
    void setMaxValue(int v) { m_max = v; }

    // A text that is a number but not in its plain form ("012") is written
    // plainly, so the field's rules see the number it stands for; a number
    // outside the range is brought to the nearest limit, and a text that is
    // none to the lowest value.
    void normalise();
    // Whether the text is the user's typing (not yet replaced by the
    // program since).
    bool editedByUser() const;

    void stepBy(int steps) override;
    QValidator::State validate(QString &input, int &pos) const override;
    void fixup(QString &) const override {}

signals:
    void textChanged(const QString &text);

protected:
    StepEnabled stepEnabled() const override;
    void focusOutEvent(QFocusEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    int m_min = 0;
    int m_max = 100;
};

// An up/down pair of small arrow buttons.
class TSpinButton : public QWidget
{
    Q_OBJECT
public:
    explicit TSpinButton(QWidget *parent = nullptr);
    QToolButton *upButton() const { return m_up; }
    QToolButton *downButton() const { return m_down; }

signals:
    void upClick();
    void downClick();

private:
    QToolButton *m_up;
    QToolButton *m_down;
};

// Lets through only what the entry fields accept: Backspace, Tab, Left,
// Right and Delete as keys, "0"-"9" and "." as characters (or what the
// given rules pass, for the weight field and the touch keypad). Enter,
// Escape and Tab reach the dialog as before (they are dialog keys, handled
// ahead of a field's own filter). A character map writes a character that
// passes as another one into a line edit (the weight's "." as ",").
class FieldKeyFilter : public QObject
{
    Q_OBJECT
public:
    using KeyRule = bool (*)(int virtualKey);
    using CharacterRule = bool (*)(QChar c);
    using CharacterMap = QChar (*)(QChar c);
    explicit FieldKeyFilter(QObject *parent = nullptr, KeyRule keyRule = KeyDownPasses,
                            CharacterRule characterRule = CharacterPasses, CharacterMap characterMap = nullptr);
    // True when the event is discarded.
    static bool discards(const QKeyEvent *event, KeyRule keyRule = KeyDownPasses,
                         CharacterRule characterRule = CharacterPasses);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    KeyRule m_keyRule;
    CharacterRule m_characterRule;
    CharacterMap m_characterMap;
};

// Draws a list row's TAB-separated parts at fixed tab stops (pixels), as a
// list box with tab stops does: a part that reaches past its stop starts at
// the next stop behind it.
class TabStopDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    TabStopDelegate(int rowHeight, QObject *parent = nullptr);
    void setTabStops(const QList<int> &pixels) { m_stops = pixels; }
    const QList<int> &tabStops() const { return m_stops; }

    // Where a row's text ends when drawn in font, from the row's left edge
    // (with the margin before the first part).
    int textEnd(const QFont &font, const QString &row) const;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    // The left edges of a row's parts, from the row's text margin.
    QList<int> partStarts(const QFontMetrics &fm, const QStringList &parts) const;

    int m_rowHeight;
    QList<int> m_stops;
};

} // namespace kordavo
