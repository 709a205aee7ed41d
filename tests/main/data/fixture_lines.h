#pragma once
#include <QString>
#include <QStringList>

namespace kordavo::test {

// A month of four readings a day in the one-blank form of a saved table.
inline QStringList fullMonthLines(int days, int systolic, int month = 3, int year = 2024)
{
    const char *slotNames[] = {"Morgens", "Messung2", "Messung3", "Abends"};
    QStringList lines;
    for (int d = 1; d <= days; ++d) {
        for (int s = 0; s < 4; ++s) {
            lines << QStringLiteral("%1 den %2.%3.%4 Z=07:30 s=%5, d=%6, p=%7, Gewicht=7%8,5")
                         .arg(QString::fromUtf8(slotNames[s]))
                         .arg(d, 2, 10, QLatin1Char('0'))
                         .arg(month, 2, 10, QLatin1Char('0'))
                         .arg(year)
                         .arg(systolic + s)
                         .arg(80 + d % 7)
                         .arg(60 + d % 11)
                         .arg(d % 10);
        }
    }
    return lines;
}

} // namespace kordavo::test
