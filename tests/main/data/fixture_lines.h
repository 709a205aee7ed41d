#pragma once
#include "support/ReadingLines.h"

namespace kordavo::test {

// A month of four readings a day in the one-blank form of a saved table;
// two months with other systolic values differ in every line.
inline QStringList fullMonthLines(int days, int systolic, int month = 3, int year = 2024)
{
    return fullMonth(days, [=](int day, ReadingSlot slot) {
        return readingLine({month, year}, slot, day, systolic + slotIndex(slot), 80 + day % 7, 60 + day % 11,
                           QStringLiteral("7%1,5").arg(day % 10));
    });
}

} // namespace kordavo::test
