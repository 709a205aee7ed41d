/*
 * Builds 31 days of reading lines for the table tests: fullMonth gets the lambda, which turns a
 * day and a reading slot into one line, with every value derived from the day so the lines differ
 * in a known way.
 */
#include "TableTestData.h"

#include "support/ReadingLines.h"

namespace kordavo::test {

QStringList fullMonthLines()
{
    return fullMonth(31, [](int day, ReadingSlot slot) {
        switch (slot) {
        case ReadingSlot::Morgens:
            // Day 5 gives 125, 80 and 65, a weight of "79,5" (78 + 5 % 4, then 5 % 10) and the
            // time "07:15"; days 7, 14, 21 and 28 weigh "0".
            return readingLine(InMonth{}, slot, day, 120 + day, 75 + day % 9, 60 + day % 11,
                               day % 7 == 0 ? QStringLiteral("0")
                                            : QStringLiteral("%1,%2").arg(78 + day % 4).arg(day % 10),
                               QStringLiteral("07:%1").arg(10 + day));
        case ReadingSlot::Messung2:
            return readingLine(InMonth{}, slot, day, 125 + day % 6, 80 + day % 5, 66 + day % 3, QStringLiteral("0"),
                               QStringLiteral("13:00"));
        case ReadingSlot::Messung3:
            return readingLine(InMonth{}, slot, day, 118 + day % 8, 78 + day % 4, 70 + day % 5, QStringLiteral("0"),
                               QStringLiteral("15:30"));
        case ReadingSlot::Abends: break;
        }
        return readingLine(InMonth{}, slot, day, 130 + day % 10, 82 + day % 6, 72 + day % 7,
                           day % 5 == 0 ? QStringLiteral("0") : QStringLiteral("79,5"), QStringLiteral("20:40"));
    });
}

} // namespace kordavo::test
