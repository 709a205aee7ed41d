/*
 * Lists the captions of a window's labels and buttons that are wider than the room their control
 * gives them, or whose font is taller than the control, one readable line each, so that a test can
 * expect an empty list. Word-wrapping labels and empty captions are skipped. The "&" marks are
 * dropped before measuring because they are not drawn. Check boxes and radio buttons lose their
 * indicator and its spacing from the width; other buttons lose the style's button margin on both
 * sides.
 */
#pragma once
#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QRadioButton>
#include <QString>
#include <QStringList>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>

namespace kordavo::test {

// The captions of a window's labels, buttons and check boxes that do not
// fit their controls in the fonts the window uses (empty when all fit).
inline QStringList captionsThatDoNotFit(QWidget *window)
{
    QStringList cut;
    const QList<QWidget *> all = window->findChildren<QWidget *>();
    for (QWidget *w : all) {
        QString text;
        int room = 0;
        if (auto *label = qobject_cast<QLabel *>(w)) {
            if (label->wordWrap() || label->text().isEmpty())
                continue;
            text = label->text();
            room = label->contentsRect().width();
        } else if (auto *b = qobject_cast<QAbstractButton *>(w)) {
            text = b->text();
            if (text.isEmpty())
                continue;
            text.remove(u'&');
            if (qobject_cast<QCheckBox *>(b) || qobject_cast<QRadioButton *>(b)) {
                const int indicator = b->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, b)
                                      + b->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, b);
                room = b->width() - indicator;
            } else {
                room = b->width() - 2 * b->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b);
            }
        } else {
            continue;
        }
        const QFontMetrics fm(w->font());
        const int need = fm.horizontalAdvance(text);
        // For example, a 120-pixel button with a margin of 6 has room 108, so a caption measuring
        // 110 pixels is reported as "110 > 108".
        if (need > room || fm.height() > w->height())
            cut << QStringLiteral("%1 \"%2\": %3 > %4 (or %5 > %6 high)")
                       .arg(w->objectName(), text)
                       .arg(need)
                       .arg(room)
                       .arg(fm.height())
                       .arg(w->height());
    }
    return cut;
}

} // namespace kordavo::test
