#include "TableTestData.h"

#include "Reading.h"

#include <QProcess>

namespace kordavo::test {

QStringList entryListOf(const QStringList &fileLines)
{
    QStringList out;
    for (const QString &line : fileLines)
        out << SplitForDisplay(line);
    return out;
}

QStringList fullMonthLines()
{
    QStringList lines;
    for (int day = 1; day <= 31; ++day) {
        const QString d = QStringLiteral("%1").arg(day, 2, 10, QLatin1Char('0'));
        const QString date = d + QStringLiteral(".03.2024");
        const QString morningWeight =
            day % 7 == 0 ? QStringLiteral("0") : QStringLiteral("%1,%2").arg(78 + day % 4).arg(day % 10);
        const QString eveningWeight = day % 5 == 0 ? QStringLiteral("0") : QStringLiteral("79,5");
        lines << QStringLiteral("Morgens den %1 Z=07:%2 s=%3, d=%4, p=%5, Gewicht=%6")
                     .arg(date).arg(10 + day).arg(120 + day).arg(75 + day % 9).arg(60 + day % 11)
                     .arg(morningWeight);
        lines << QStringLiteral("Messung2 den %1 Z=13:00 s=%2, d=%3, p=%4, Gewicht=0")
                     .arg(date).arg(125 + day % 6).arg(80 + day % 5).arg(66 + day % 3);
        lines << QStringLiteral("Messung3 den %1 Z=15:30 s=%2, d=%3, p=%4, Gewicht=0")
                     .arg(date).arg(118 + day % 8).arg(78 + day % 4).arg(70 + day % 5);
        lines << QStringLiteral("Abends den %1 Z=20:40 s=%2, d=%3, p=%4, Gewicht=%5")
                     .arg(date).arg(130 + day % 10).arg(82 + day % 6).arg(72 + day % 7)
                     .arg(eveningWeight);
    }
    return lines;
}

QString runTool(const QString &program, const QStringList &args, int *exitCode)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000)) {
        if (exitCode)
            *exitCode = -1;
        return {};
    }
    if (exitCode)
        *exitCode = p.exitCode();
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace kordavo::test
