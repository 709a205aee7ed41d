#include "CaptionFit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QRadioButton>
#include <QRegularExpression>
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
    const QRect r = fm.boundingRect(QRect(0, 0, 100000, 100000), Qt::TextShowMnemonic, text);
    return {std::max(r.width(), fm.horizontalAdvance(shownText(text).split(u'\n').first())), r.height()};
}

QString name(const QWidget *w)
{
    const QWidget *top = w->window();
    const QString window = top->objectName().isEmpty() ? QString::fromLatin1(top->metaObject()->className())
                                                        : top->objectName();
    const QString control = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                       : w->objectName();
    return window + QStringLiteral(" / ") + control;
}

QString report(const QWidget *w, const QString &text, QSize needed, QSize has)
{
    return name(w) + QStringLiteral(": \"") + text + QStringLiteral("\" needs %1 x %2, has %3 x %4")
                                                          .arg(needed.width())
                                                          .arg(needed.height())
                                                          .arg(has.width())
                                                          .arg(has.height());
}

std::optional<QString> checkLabel(const QLabel *l)
{
    if (l->text().isEmpty() || !l->pixmap().isNull())
        return std::nullopt;
    const QRect room = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
    if (l->wordWrap()) {
        const int needed = l->heightForWidth(l->width());
        if (needed > l->height())
            return report(l, l->text(), {l->width(), needed}, l->size());
        return std::nullopt;
    }
    QSize needed;
    if (Qt::mightBeRichText(l->text()) && l->textFormat() != Qt::PlainText) {
        QTextDocument doc;
        doc.setDefaultFont(l->font());
        doc.setDocumentMargin(0);
        doc.setHtml(l->text());
        needed = doc.size().toSize();
    } else {
        needed = textSize(l->font(), l->textFormat() == Qt::PlainText ? l->text() : l->text());
    }
    if (needed.width() > room.width() || needed.height() > room.height())
        return report(l, l->text(), needed, room.size());
    return std::nullopt;
}

std::optional<QString> checkButton(const QAbstractButton *b)
{
    if (b->text().isEmpty())
        return std::nullopt;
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
    opt.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    if (g->isCheckable())
        opt.subControls |= QStyle::SC_GroupBoxCheckBox;
    const QRect label = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
    const QSize needed = textSize(g->font(), g->title());
    // The title's place must lie inside the box and hold the whole text.
    if (label.right() >= g->width() || needed.width() > label.width() + 1
        || label.left() + needed.width() > g->width())
        return report(g, g->title(), needed, {g->width() - label.left(), label.height()});
    return std::nullopt;
}

} // namespace

QStringList CaptionsThatDoNotFit(const QWidget *window)
{
    QStringList out;
    QList<const QWidget *> widgets{window};
    for (const QWidget *w : window->findChildren<QWidget *>())
        widgets << w;
    for (const QWidget *w : widgets) {
        std::optional<QString> problem;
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
    if (box->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn)
        roomWidth -= bar;
    if (box->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn)
        roomHeight -= bar;
    for (const QString &line : lines) {
        const int width = fm.horizontalAdvance(line);
        if (width > roomWidth)
            return report(box, line, {width, fm.height()}, {roomWidth, roomHeight});
    }
    const int height = static_cast<int>(lines.size()) * fm.lineSpacing();
    if (box->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOn && height > roomHeight)
        return report(box, lines.constLast(), {roomWidth, height}, {roomWidth, roomHeight});
    return std::nullopt;
}

} // namespace

QStringList TextBoxLinesThatDoNotFit(const QWidget *window)
{
    QStringList out;
    for (const QPlainTextEdit *box : window->findChildren<QPlainTextEdit *>()) {
        if (!box->isReadOnly() || box->toPlainText().isEmpty())
            continue;
        if (const std::optional<QString> problem = checkTextBox(box))
            out << *problem;
    }
    return out;
}

std::vector<WindowFactory> &RegisteredWindows()
{
    static std::vector<WindowFactory> windows;
    return windows;
}

RegisterWindow::RegisterWindow(const QString &name, std::function<std::unique_ptr<QWidget>()> make)
{
    RegisteredWindows().push_back({name, std::move(make)});
}

} // namespace kordavo::test
