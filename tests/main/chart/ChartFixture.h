#pragma once
// Month tables for the chart tests.
#include "ProgramBefore.h"
#include "ReadingLines.h"

#include <gtest/gtest.h>

namespace kordavo::test {

// A table as the chart tests write it: slots M1 and M4 in use.
inline void writeTable(const QString &path, const QStringList &lines, const QString &user = QStringLiteral("Eva"),
                       int month = 3)
{
    TableFile table;
    table.user = user;
    table.month = month;
    table.slotFlags = {true, false, false, true};
    table.lines = lines;
    ASSERT_TRUE(writeTableFile(path, table)) << path.toStdString();
}

} // namespace kordavo::test
