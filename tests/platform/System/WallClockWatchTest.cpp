// The wall-clock watch arms its timer on this kernel. Stepping the clock needs a privilege no test has here, so the
// step itself is covered through the watch's fake in the notch's tests.

#include "System/WallClockWatch.h"

#include <gtest/gtest.h>

namespace {

TEST(WallClockWatch, ItsTimerIsArmedOnThisKernel)
{
    LinuxWallClockWatch watch;
    EXPECT_TRUE(watch.available());
}

}  // namespace
