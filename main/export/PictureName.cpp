#include "export/PictureName.h"

#include "common/PictureNames.h"
#include "data/Reading.h"

#include <QRegularExpression>

namespace kordavo {

std::optional<PictureName> PictureNameOf(const QString &title, const QString &userName)
{
    static const QString kWord = QStringLiteral("Kordavomesswerte");
    QString t = title;
    if (t.startsWith(kWord))
        t.remove(0, kWord.size());
    t = t.trimmed();
    // The month shown stands first, as the table's header names it: the
    // month's name and its four-digit year. Digits further on (a user
    // "Max2020") say nothing about the year.
    static const QRegularExpression monthAndYear = [] {
        QStringList names;
        for (int month = 1; month <= 12; ++month)
            names << QRegularExpression::escape(GibMonatLang(month));
        return QRegularExpression(QStringLiteral("^(") + names.join(u'|') + QStringLiteral(") +(\\d{4})(?!\\S)"),
                                  QRegularExpression::CaseInsensitiveOption);
    }();
    const QRegularExpressionMatch m = monthAndYear.match(t);
    if (!m.hasMatch())
        return std::nullopt;
    PictureName out;
    out.year = m.captured(2);
    out.name = MonthPictureName(m.captured(1), out.year, userName);
    return out;
}

QString NoMonthShownText()
{
    return QStringLiteral("Es wird noch kein Monat angezeigt, daher kann keine Grafik gespeichert "
                          "werden.\nÖffnen Sie zuerst die Tabelle eines Monats.");
}

} // namespace kordavo
