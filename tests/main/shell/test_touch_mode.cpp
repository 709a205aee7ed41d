// Touch mode: reported by Qt, or forced by the start option or the
// environment.
#include "shell/TouchMode.h"

#include <gtest/gtest.h>

using namespace kordavo;

TEST(TouchMode, IsForcedByTheStartOptionOrTheEnvironment)
{
    qunsetenv(kTouchEnvironment);
    EXPECT_FALSE(TouchModeForced({"kordavo"}));
    EXPECT_TRUE(TouchModeForced({"kordavo", "--touch"}));
    // The program's own name is no option.
    EXPECT_FALSE(TouchModeForced({"--touch"}));
    qputenv(kTouchEnvironment, "1");
    EXPECT_TRUE(TouchModeForced({"kordavo"}));
    qputenv(kTouchEnvironment, "0");
    EXPECT_FALSE(TouchModeForced({"kordavo"}));
    qunsetenv(kTouchEnvironment);
}

TEST(TouchMode, TheOffscreenPlatformReportsNoTouchScreen)
{
    qunsetenv(kTouchEnvironment);
    EXPECT_FALSE(TouchScreenPresent());
    EXPECT_FALSE(TouchModeOn({"kordavo"}));
    EXPECT_TRUE(TouchModeOn({"kordavo", "--touch"}));
}
