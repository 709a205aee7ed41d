// The notices the chart writes for a month of no reading and of a single
// one, judged on the chart's own pixels in the fonts we ship.
#include "app/AppState.h"
#include "chart/ChartGeometry.h"
#include "chart/MonthChart.h"
#include "support/ProgramBefore.h"
#include "support/ReadingLines.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

using namespace kordavo;

namespace {

constexpr BgrColor kNoticeRed = 0x000000FF;
constexpr BgrColor kWhite = 0x00FFFFFF;

} // namespace

// Every letter of a notice stands inside the grid: no red pixel reaches the
// grid's right edge, and the white behind the text leaves that edge whole.
TEST(Captions, TheChartNoticesStayInsideTheGrid)
{
    for (const int readings : {0, 1}) {
        SCOPED_TRACE(readings);
        test::TestEnv env;
        test::ScriptedDialogs dialogs;
        test::ProgramBefore program{env};
        AppState state;
        ASSERT_TRUE(program.fill(state));
        MonthChart chart{state};
        test::TableFile table;
        table.month = 3;
        if (readings == 1)
            table.lines = {test::readingLine(ReadingSlot::Morgens, 3, 130, 80, 60)};
        const QString path = program.writeTable(table);
        chart.GrafikZeichnen(path);
        ASSERT_EQ(state.entryList().size(), readings);

        const int gridRight = dayX(32);
        int left = kChartWidth, right = -1, top = kChartHeight, bottom = -1;
        for (int y = 0; y < kChartHeight; ++y) {
            for (int x = 0; x < kChartWidth; ++x) {
                if (chart.chart.pixel(x, y) != kNoticeRed)
                    continue;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
        ASSERT_GE(right, 0) << "no notice on the chart";
        EXPECT_GE(left, 45);
        EXPECT_LT(right, gridRight) << "the notice runs " << right - gridRight + 1 << " pixels past the grid";
        int covered = 0;
        for (int y = top; y <= bottom; ++y)
            covered += chart.chart.pixel(gridRight, y) == kWhite;
        EXPECT_EQ(covered, 0) << "the text's white covers the grid's edge in " << covered << " rows";
    }
}
