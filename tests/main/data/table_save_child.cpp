// Saves two versions of a month table in turn until it is killed.
#include "data/MonthTable.h"
#include "fixture_lines.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Without a path argument the process ends at once with 2.
    if (argc < 2)
        return 2;
    const QString path = QString::fromLocal8Bit(argv[1]);
    // The two versions differ in every line (systolic from 111 versus from 222), so file contents
    // that equal neither list in full mix both.
    const QStringList a = kordavo::test::fullMonthLines(31, 111);
    const QStringList b = kordavo::test::fullMonthLines(31, 222);
    // "ready" is flushed before the first write.
    std::fprintf(stdout, "ready\n");
    std::fflush(stdout);
    // The loop never ends; the process stops only when killed.
    for (;;) {
        kordavo::WriteMonthTable(path, QStringLiteral("Eva"), QStringLiteral("März"), QStringLiteral("2024"),
                                 {true, true, true, true}, a);
        kordavo::WriteMonthTable(path, QStringLiteral("Eva"), QStringLiteral("März"), QStringLiteral("2024"),
                                 {true, true, true, true}, b);
    }
}
