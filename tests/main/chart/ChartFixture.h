#pragma once
// Month tables and a chart over a program's state for the chart tests.
#include "app/AppState.h"
#include "chart/MonthChart.h"
#include "support/ProgramBefore.h"
#include "support/ReadingLines.h"
#include "support/ScriptedDialogs.h"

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

// The chart over the state of a program that ran before, with the texts
// drawn on its canvases recorded.
class ChartTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(program.fill(state));
        chart.chart.setTextRecorder(&chartTexts);
        chart.weight.setTextRecorder(&weightTexts);
        chart.title.setTextRecorder(&titleTexts);
    }

    // "Messwerte" and "Mittelwerte" drawing the current table again, as
    // kordavo-cli has them.
    MonthChart::Redraw redrawItself()
    {
        return [this](DrawMode mode) -> Outcome { return chart.GrafikZeichnen(state.currentTablePath(), mode); };
    }

    // Writes the month's table at its place in the data folder; its path.
    QString table(const QStringList &lines, int month = 3, const QString &user = QStringLiteral("Eva"))
    {
        const QString path = program.tablePath(user, month, 2024);
        writeTable(path, lines, user, month);
        return path;
    }

    TestEnv env;
    ProgramBefore program{env};
    ScriptedDialogs dialogs;
    AppState state;
    MonthChart chart{state};
    QList<TextCall> chartTexts, weightTexts, titleTexts;
};

} // namespace kordavo::test
