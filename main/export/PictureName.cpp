#include "PictureName.h"

namespace kordavo {

PictureName PictureNameFromTitle(const QString &title)
{
    static const QString kWord = QStringLiteral("Kordavomesswerte");
    QString t = title;
    // The word is counted off the start wherever it stands.
    if (t.contains(kWord))
        t.remove(0, kWord.size());
    t = t.trimmed();
    const qsizetype doubled = t.indexOf(QStringLiteral("  "));
    if (doubled >= 0)
        t.remove(doubled, 1);
    for (QChar &c : t) {
        const char16_t u = c.unicode();
        const bool kept = u == u'.' || u == u'_' || (u >= u'0' && u <= u'9')
                          || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
        if (!kept)
            c = u'_';
    }

    PictureName out;
    out.name = t;
    for (const char *start : {"199", "200", "201", "202", "203"}) {
        const qsizetype at = t.indexOf(QLatin1String(start));
        if (at >= 0)
            out.year = t.mid(at, 4);
    }
    return out;
}

} // namespace kordavo
