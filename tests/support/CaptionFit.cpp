/*
 * Walks a window and every widget below it and reports problems a user would see, one text line
 * each: captions larger than their control, controls that stick out of their parent or overlap a
 * sibling, read-only text boxes whose lines do not fit, and controls whose accessible name is
 * missing or equals the object name. Each public check gathers widgets with findChildren and
 * passes each one to a helper for its kind. The helpers measure text with QFontMetrics or the
 * style's pixel metrics, and report or name turns any mismatch into a line. The checks read only
 * the current geometry, so they see whatever sizes the widgets have when called. A process-wide
 * list holds the factories that RegisterWindow objects add.
 */
#include "support/CaptionFit.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOption>
#include <QTextDocument>
#include <QToolButton>

namespace kordavo::test {
namespace {

// The text as shown: "&&" is one ampersand, a single "&" marks the mnemonic.
QString shownText(const QString &caption)
{
    QString out;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // A lone trailing "&" is kept, because no character follows it. For example "Save &&
        // &Quit" becomes "Save & Quit".
        if (caption.at(i) == u'&' && i + 1 < caption.size()) {
            ++i;
        }
        out += caption.at(i);
    }
    return out;
}

QSize textSize(const QFont &font, const QString &text)
{
    const QFontMetrics fm(font);
    // The huge rectangle lets every line lay out unbroken, so the height covers each "\n" line.
    // The width is the larger of the bounding width and the first shown line's advance, so neither
    // measure alone undercounts.
    const QRect r = fm.boundingRect(QRect(0, 0, 100000, 100000), Qt::TextShowMnemonic, text);
    return {std::max(r.width(), fm.horizontalAdvance(shownText(text).split(u'\n').first())), r.height()};
}

QString name(const QWidget *w)
{
    // An empty object name falls back to the class name, so an unnamed QPushButton in a window
    // named "main" gives "main / QPushButton".
    const QWidget *top = w->window();
    const QString window =
        top->objectName().isEmpty() ? QString::fromLatin1(top->metaObject()->className()) : top->objectName();
    const QString control =
        w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    return window + QStringLiteral(" / ") + control;
}

QString report(const QWidget *w, const QString &text, QSize needed, QSize has)
{
    // For example: main / ok: "Speichern" needs 80 x 18, has 72 x 24.
    return name(w) + QStringLiteral(": \"") + text
           + QStringLiteral("\" needs %1 x %2, has %3 x %4")
                 .arg(needed.width())
                 .arg(needed.height())
                 .arg(has.width())
                 .arg(has.height());
}

std::optional<QString> checkLabel(const QLabel *l)
{
    // Labels without text and labels showing a pixmap have no caption to measure.
    if (l->text().isEmpty() || !l->pixmap().isNull())
        return std::nullopt;
    // The room left for text is the contents rectangle shrunk by the label's margin on each of the
    // four sides.
    const QRect room = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
    // A wrapping label may use any number of lines, so only the height its current width needs is
    // compared.
    if (l->wordWrap()) {
        const int needed = l->heightForWidth(l->width());
        if (needed > l->height())
            return report(l, l->text(), {l->width(), needed}, l->size());
        return std::nullopt;
    }
    QSize needed;
    if (Qt::mightBeRichText(l->text()) && l->textFormat() != Qt::PlainText) {
        // A zero document margin measures the HTML at its natural size, with nothing added around
        // it.
        QTextDocument doc;
        doc.setDefaultFont(l->font());
        doc.setDocumentMargin(0);
        doc.setHtml(l->text());
        needed = doc.size().toSize();
    } else {
        needed = textSize(l->font(), l->textFormat() == Qt::PlainText ? l->text() : l->text());
    }
    // Width and height fail separately: 100 x 20 text in 90 x 30 room is reported.
    if (needed.width() > room.width() || needed.height() > room.height())
        return report(l, l->text(), needed, room.size());
    return std::nullopt;
}

std::optional<QString> checkButton(const QAbstractButton *b)
{
    if (b->text().isEmpty())
        return std::nullopt;
    // Each button kind adds its own furniture to the bare text size.
    QSize needed = textSize(b->font(), b->text());
    const QStyle *st = b->style();
    QStyleOptionButton opt;
    opt.initFrom(b);
    if (qobject_cast<const QCheckBox *>(b)) {
        needed.rwidth() += st->pixelMetric(QStyle::PM_IndicatorWidth, &opt, b)
                           + st->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &opt, b);
    } else if (qobject_cast<const QRadioButton *>(b)) {
        needed.rwidth() += st->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, &opt, b)
                           + st->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, &opt, b);
    } else {
        // Push and tool buttons: the text with its icon inside the frame.
        if (!b->icon().isNull())
            needed.rwidth() += b->iconSize().width() + 4;
        const int frame = st->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, b);
        // Adds the frame on both sides plus 2 pixels of width. With text of 60 x 16 and a frame of
        // 2, this gives 66 x 20.
        needed += QSize(2 * frame + 2, 2 * frame);
    }
    if (needed.width() > b->width() || needed.height() > b->height())
        return report(b, b->text(), needed, b->size());
    return std::nullopt;
}

std::optional<QString> checkGroupBox(const QGroupBox *g)
{
    if (g->title().isEmpty())
        return std::nullopt;
    QStyleOptionGroupBox opt;
    opt.initFrom(g);
    opt.text = g->title();
    // The sub-controls are set as the group box would draw them, so the style places the label as
    // it does on screen, checkable box included.
    opt.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    if (g->isCheckable())
        opt.subControls |= QStyle::SC_GroupBoxCheckBox;
    const QRect label = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
    const QSize needed = textSize(g->font(), g->title());
    // The title's place must lie inside the box and hold the whole text.
    if (label.right() >= g->width() || needed.width() > label.width() + 1 || label.left() + needed.width() > g->width())
        return report(g, g->title(), needed, {g->width() - label.left(), label.height()});
    return std::nullopt;
}

} // namespace

QStringList CaptionsThatDoNotFit(const QWidget *window)
{
    QStringList out;
    // The window itself and every descendant are checked, hidden ones included. Child windows are
    // descendants too.
    QList<const QWidget *> widgets{window};
    for (const QWidget *w : window->findChildren<QWidget *>())
        widgets << w;
    for (const QWidget *w : widgets) {
        std::optional<QString> problem;
        // Only the first matching kind is checked, in the order label, button, group box.
        if (const auto *l = qobject_cast<const QLabel *>(w))
            problem = checkLabel(l);
        else if (const auto *b = qobject_cast<const QAbstractButton *>(w))
            problem = checkButton(b);
        else if (const auto *g = qobject_cast<const QGroupBox *>(w))
            problem = checkGroupBox(g);
        if (problem)
            out << *problem;
    }
    return out;
}

namespace {

QString rectText(const QRect &r)
{
    return QStringLiteral("%1,%2 %3 x %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// A control as a user sees it: shown in its window, and not one of Qt's
// own inner parts (a scroll area's viewport, a spin box's editor).
bool isControl(const QWidget *w)
{
    // A zero width or zero height also leaves a widget out.
    return !w->isWindow() && !w->isHidden() && !w->size().isEmpty()
           && !w->objectName().startsWith(QLatin1String("qt_"));
}

QList<const QWidget *> controlsIn(const QWidget *parent)
{
    QList<const QWidget *> out;
    // Only direct children count. Deeper widgets are compared within their own parent.
    for (const QObject *o : parent->children()) {
        const auto *w = qobject_cast<const QWidget *>(o);
        if (w && isControl(w))
            out << w;
    }
    return out;
}

// A frame drawn around controls that stand beside it (not in it).
bool isDecoration(const QWidget *w)
{
    // The class must be exactly QFrame, not a subclass. QLabel derives from QFrame, so a label is
    // never a decoration.
    const bool plainFrame = w->metaObject() == &QFrame::staticMetaObject;
    return (plainFrame || qobject_cast<const QGroupBox *>(w)) && controlsIn(w).isEmpty();
}

// The content of a scroll area that is the background of what lies on it.
const QWidget *scrollContent(const QWidget *w)
{
    const auto *area = qobject_cast<const QScrollArea *>(w);
    return area ? area->widget() : nullptr;
}

// A control with its rectangle in the coordinates of the parent it is
// compared in.
struct Placed {
    const QWidget *control;
    QRect rect;
};

// What a control stands on: the control itself, or for a scroll area the
// controls its viewport shows (cut to the viewport).
QList<Placed> surfaces(const QWidget *w)
{
    const QWidget *content = scrollContent(w);
    if (!content)
        return {{w, w->geometry()}};
    const auto *area = static_cast<const QScrollArea *>(w);
    // The area's inside, from its own geometry: a window that never showed
    // has not placed the viewport yet.
    const QRect shown = area->contentsRect().translated(area->pos());
    QList<Placed> out;
    for (const QWidget *c : controlsIn(content)) {
        // The content's position is relative to the viewport and turns negative when scrolled.
        // Adding the inside's top-left moves it into the parent's coordinates.
        const QRect r = c->geometry().translated(shown.topLeft() + content->pos());
        if (r.intersects(shown))
            out.append({c, r.intersected(shown)});
    }
    return out;
}

bool overlapCounts(const Placed &a, const Placed &b)
{
    if (!a.rect.intersects(b.rect))
        return false;
    // A decoration excuses only a control it contains entirely. A partial overlap still counts.
    if (isDecoration(a.control) && a.rect.contains(b.rect))
        return false;
    if (isDecoration(b.control) && b.rect.contains(a.rect))
        return false;
    return true;
}

bool isScrollContent(const QWidget *w)
{
    // A scroll area's content sits in its viewport, so the area is the content's grandparent.
    const QWidget *viewport = w->parentWidget();
    const QWidget *area = viewport ? viewport->parentWidget() : nullptr;
    return area && scrollContent(area) == w;
}

void checkPlacement(const QWidget *parent, QStringList &out)
{
    const QList<const QWidget *> controls = controlsIn(parent);
    for (const QWidget *c : controls) {
        // A scroll area's content scrolls: it may be larger than its area.
        if (!isScrollContent(c) && !parent->rect().contains(c->geometry())) {
            out << name(c)
                       + QStringLiteral(": lies outside %1 (%2 in %3 x %4)")
                             .arg(parent->isWindow() ? QStringLiteral("its window") : name(parent))
                             .arg(rectText(c->geometry()))
                             .arg(parent->width())
                             .arg(parent->height());
        }
    }
    // Each unordered pair is compared once, j always after i.
    for (qsizetype i = 0; i < controls.size(); ++i) {
        for (qsizetype j = i + 1; j < controls.size(); ++j) {
            // A scroll area may stand for several clipped surfaces. Every surface of one is
            // compared with every surface of the other.
            const QList<Placed> first = surfaces(controls.at(i));
            const QList<Placed> second = surfaces(controls.at(j));
            for (const Placed &a : first) {
                for (const Placed &b : second) {
                    if (overlapCounts(a, b)) {
                        out << name(a.control) + QStringLiteral(" overlaps ") + b.control->objectName()
                                   + QStringLiteral(" (%1)").arg(rectText(a.rect.intersected(b.rect)));
                    }
                }
            }
        }
    }
}

// A read-only text box with its lines as the box lays them out (no line
// is wrapped).
std::optional<QString> checkTextBox(const QPlainTextEdit *box)
{
    const QStringList lines = box->toPlainText().split(u'\n');
    const QFontMetrics fm(box->font());
    const QStyle *st = box->style();
    // The text stands inside the frame, the document margin and the caret.
    const int inner = 2 * box->frameWidth() + 2 * static_cast<int>(box->document()->documentMargin());
    const int bar = st->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, box);
    int roomWidth = box->width() - inner - box->cursorWidth();
    int roomHeight = box->height() - inner;
    // A scroll bar that is always on takes its extent from the room. One shown only as needed is
    // not subtracted.
    if (box->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn)
        roomWidth -= bar;
    if (box->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn)
        roomHeight -= bar;
    for (const QString &line : lines) {
        const int width = fm.horizontalAdvance(line);
        if (width > roomWidth)
            return report(box, line, {width, fm.height()}, {roomWidth, roomHeight});
    }
    // Unwrapped lines stack at line spacing: 5 lines at 17 pixels need 85.
    const int height = static_cast<int>(lines.size()) * fm.lineSpacing();
    // With a vertical bar always on, scrolling the lines is expected, so height is not checked.
    if (box->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOn && height > roomHeight)
        return report(box, lines.constLast(), {roomWidth, height}, {roomWidth, roomHeight});
    return std::nullopt;
}

} // namespace

QStringList ControlsThatOverlapOrLieOutside(const QWidget *window)
{
    QStringList out;
    QList<const QWidget *> parents{window};
    for (const QWidget *w : window->findChildren<QWidget *>()) {
        // Every window below this one is a window of its own, hidden or not.
        if (w->isWindow() || (!w->isHidden() && w->isVisibleTo(w->window())))
            parents << w;
    }
    for (const QWidget *p : parents)
        checkPlacement(p, out);
    return out;
}

QStringList TextBoxLinesThatDoNotFit(const QWidget *window)
{
    QStringList out;
    for (const QPlainTextEdit *box : window->findChildren<QPlainTextEdit *>()) {
        // Editable and empty boxes are skipped.
        if (!box->isReadOnly() || box->toPlainText().isEmpty())
            continue;
        if (const std::optional<QString> problem = checkTextBox(box))
            out << *problem;
    }
    return out;
}

namespace {

bool isWindowRole(QAccessible::Role role)
{
    return role == QAccessible::Window || role == QAccessible::Dialog || role == QAccessible::PopupMenu;
}

// The roles of what a user acts on or reads a value from.
bool isNamedControlRole(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::ComboBox:
    case QAccessible::List:
    case QAccessible::Table:
    case QAccessible::Tree:
    case QAccessible::Slider:
    case QAccessible::Graphic: return true;
    default: return false;
    }
}

QString roleName(QAccessible::Role role)
{
    // Gives the role's number in hex, so role 43 prints as "0x2b".
    return QString::number(static_cast<int>(role), 16).prepend(QStringLiteral("0x"));
}

} // namespace

QStringList ControlsWithoutAccessibleName(const QWidget *window)
{
    QStringList out;
    QList<const QWidget *> widgets{window};
    for (const QWidget *w : window->findChildren<QWidget *>())
        widgets << w;
    for (const QWidget *w : widgets) {
        // Qt's own inner parts carry no name of ours, or one of Qt's own.
        const bool qtPart = w->objectName().startsWith(QLatin1String("qt_"))
                            || (w->objectName().isEmpty() && w->metaObject()->className()[0] == 'Q');
        if (dynamic_cast<const WindowHolder *>(w) || qtPart)
            continue;
        // queryAccessibleInterface takes a non-const object, hence the cast. Widgets without an
        // interface are skipped.
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(const_cast<QWidget *>(w));
        if (!iface)
            continue;
        const QAccessible::Role role = iface->role();
        const QString accessible = iface->text(QAccessible::Name);
        // Windows are checked for a window role. Other widgets need a non-blank name only if their
        // role is one a user acts on.
        if (w->isWindow()) {
            if (!isWindowRole(role))
                out << name(w) + QStringLiteral(": role ") + roleName(role) + QStringLiteral(", not a window");
        } else if (isNamedControlRole(role) && accessible.trimmed().isEmpty()) {
            out << name(w) + QStringLiteral(": no accessible name");
        }
        // This applies to windows and controls alike, so one widget may produce two lines.
        if (!w->objectName().isEmpty() && accessible == w->objectName())
            out << name(w) + QStringLiteral(": accessible name is its object name");
    }
    return out;
}

std::vector<WindowFactory> &RegisteredWindows()
{
    // A function-local static exists before first use, so RegisterWindow objects in other source
    // files can add to it during their own static initialisation.
    static std::vector<WindowFactory> windows;
    return windows;
}

RegisterWindow::RegisterWindow(const QString &name, std::function<std::unique_ptr<QWidget>()> make, const QString &form)
{
    // Factories are kept in registration order. Duplicate names are not merged.
    RegisteredWindows().push_back({name, std::move(make), form});
}

} // namespace kordavo::test
