/*
 * Checks that TMachPause starts with an interval of 1000, keeps the length of the last pause, and
 * lets timer events run during it.
 */
#include "common/MachPause.h"

#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

using namespace kordavo;

TEST(MachPause, EventsRunDuringThePause)
{
    TMachPause pause;
    EXPECT_EQ(pause.Interval(), 1000);
    bool fired = false;
    QTimer::singleShot(5, [&] { fired = true; });
    pause.Pause(40);
    EXPECT_TRUE(fired);
    EXPECT_EQ(pause.Interval(), 40);
}
