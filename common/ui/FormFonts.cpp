/*
 * Sets the font of a form and of each of its descendant widgets, extending the family list with
 * fall-backs and taking the size from the "pixelSize" property.
 */
#include "common/ui/FormFonts.h"

#include "common/FontFamilies.h"

#include <QFont>
#include <QStringList>
#include <QVariant>
#include <QWidget>

namespace kordavo {
namespace {

void applyTo(QWidget *w, bool isForm)
{
    const QVariant pixels = w->property("pixelSize");
    // A child with neither a pixel size nor its own font is skipped, because setting a font on it
    // would stop it following its parent's.
    if (!isForm && !pixels.isValid() && !w->testAttribute(Qt::WA_SetFont))
        return; // inherits its parent's font
    QFont f = w->font();
    f.setFamilies(FamiliesWithFallback(f.families().isEmpty() ? QStringList{f.family()} : f.families()));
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
