/*
 * Appends Liberation Sans to a family list only when its first family is one of the two narrow
 * faces and the list does not already name it.
 */
#include "common/FontFamilies.h"

namespace kordavo {

QStringList FamiliesWithFallback(const QStringList &families)
{
    static const QStringList narrow = {QStringLiteral("MS Sans Serif"), QStringLiteral("Arial Unicode MS")};
    const QString shipped = QStringLiteral("Liberation Sans");
    QStringList out = families;
    if (!families.isEmpty() && narrow.contains(families.first()) && !families.contains(shipped))
        out << shipped;
    return out;
}

} // namespace kordavo
