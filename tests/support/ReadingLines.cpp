/*
 * Builds reading lines, whole months and month table files for tests by calling the program's own
 * formatters, so the expected text follows whatever the program writes. A reading is first
 * formatted as a new entry line, and readingLine passes it through display splitting and joining
 * to get its saved form. Tables are produced as bytes or written to disk, with an optional remarks
 * file beside them.
 */
#include "support/ReadingLines.h"

#include "common/TextFile.h"

#include <QDir>
#include <QFileInfo>

namespace kordavo::test {
namespace {

// Pads to two digits with a leading zero: 4 gives "04", 12 stays "12"; wider numbers are not cut.
QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

QString newReadingLine(InMonth in, ReadingSlot slot, int day, int systolic, int diastolic, int pulse,
                       const QString &weight, const QString &time)
{
    // For day 4 of InMonth{3, 2024} this passes "04", "03" and "2024" as the date parts.
    return FormatNewReadingLine(slotPrefix(slot), twoDigits(day), twoDigits(in.month), QString::number(in.year), time,
                                QString::number(systolic), QString::number(diastolic), QString::number(pulse), weight);
}

QString readingLine(InMonth in, ReadingSlot slot, int day, int systolic, int diastolic, int pulse,
                    const QString &weight, const QString &time)
{
    // What the save leaves: the new line read back into display form and
    // written again without its TABs.
    return JoinDisplay(SplitForDisplay(newReadingLine(in, slot, day, systolic, diastolic, pulse, weight, time)));
}

QString readingLine(ReadingSlot slot, int day, int systolic, int diastolic, int pulse, const QString &weight)
{
    // InMonth{} is March 2024, and the time keeps its default 07:30.
    return readingLine(InMonth{}, slot, day, systolic, diastolic, pulse, weight);
}

// Each day gets one line per slot in kAllSlots order, so days = 2 gives day 1's slots and then day
// 2's.
QStringList fullMonth(int days, const std::function<QString(int day, ReadingSlot slot)> &line)
{
    QStringList lines;
    for (int day = 1; day <= days; ++day) {
        for (const ReadingSlot slot : kAllSlots)
            lines << line(day, slot);
    }
    return lines;
}

QStringList displayLines(const QStringList &fileLines)
{
    QStringList out;
    for (const QString &line : fileLines)
        out << SplitForDisplay(line);
    return out;
}

QStringList displayLinesOfFile(const QString &path)
{
    const auto lines = ReadReadingLines(path);
    // An unreadable file gives an empty list rather than a test failure.
    return lines ? displayLines(*lines) : QStringList();
}

QByteArray tableFileBytes(const TableFile &table)
{
    // The month goes in as its long name from GibMonatLang, the year as a decimal string.
    return MonthTableBytes(table.user, GibMonatLang(table.month), QString::number(table.year), table.slotFlags,
                           table.lines);
}

bool writeTableFile(const QString &path, const TableFile &table)
{
    // The folder is made first, so a year folder that does not exist yet does not stop the write.
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!WriteMonthTable(path, table.user, GibMonatLang(table.month), QString::number(table.year), table.slotFlags,
                         table.lines))
        return false;
    // The remarks file is written only when there are remarks; with none, the result is the table
    // write's success.
    return table.remarks.isEmpty() || writeTextLines(RemarksPathFor(path), table.remarks);
}

QString tablePathIn(const QString &dataFolder, const TableFile &table)
{
    // The month is passed in two-digit form, so month 3 gives "03" in the path.
    return MonthTablePath(dataFolder, table.user, twoDigits(table.month), QString::number(table.year));
}

} // namespace kordavo::test
