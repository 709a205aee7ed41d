#include "FormFonts.h"

#include <QFont>
#include <QStringList>
#include <QVariant>
#include <QWidget>

namespace kordavo {
namespace {

QStringList withFallback(const QStringList &families)
{
    static const QStringList narrow = {QStringLiteral("MS Sans Serif"),
                                       QStringLiteral("Arial Unicode MS")};
    QStringList out = families;
    if (!families.isEmpty() && narrow.contains(families.first())
        && !families.contains(QStringLiteral("Liberation Sans")))
        out << QStringLiteral("Liberation Sans");
    return out;
}

void applyTo(QWidget *w, bool isForm)
{
    const QVariant pixels = w->property("pixelSize");
    if (!isForm && !pixels.isValid() && !w->testAttribute(Qt::WA_SetFont))
        return; // inherits its parent's font
    QFont f = w->font();
    f.setFamilies(withFallback(f.families().isEmpty() ? QStringList{f.family()} : f.families()));
    if (pixels.isValid())
        f.setPixelSize(pixels.toInt());
    w->setFont(f);
}

} // namespace

void ApplyFormFonts(QWidget *form)
{
    applyTo(form, true);
    const QList<QWidget *> children = form->findChildren<QWidget *>();
    for (QWidget *w : children)
        applyTo(w, false);
}

} // namespace kordavo
