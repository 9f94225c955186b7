/*
 * Checks that the Mach time calls report nanoseconds and read the same clock as CLOCK_MONOTONIC.
 */
#include <mach/mach_time.h>

#include <gtest/gtest.h>

#include <time.h>

TEST(MachTime, TimebaseIsNanosecondsAndRejectsNull)
{
    mach_timebase_info_data_t info{0, 0};
    EXPECT_EQ(mach_timebase_info(&info), KERN_SUCCESS);
    // A 1/1 timebase means one tick is one nanosecond, so callers need no conversion.
    EXPECT_EQ(info.numer, 1u);
    EXPECT_EQ(info.denom, 1u);
    EXPECT_EQ(mach_timebase_info(nullptr), KERN_INVALID_ARGUMENT);
}

TEST(MachTime, AbsoluteTimeFollowsTheMonotonicClock)
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    // Both clock readings are turned into nanoseconds, so they can be ordered directly against the
    // two mach_absolute_time values taken between them.
    const uint64_t before =
        static_cast<uint64_t>(ts.tv_sec) * 1000000000u + static_cast<uint64_t>(ts.tv_nsec);
    const uint64_t first = mach_absolute_time();
    const uint64_t second = mach_absolute_time();
    clock_gettime(CLOCK_MONOTONIC, &ts);
    const uint64_t after = static_cast<uint64_t>(ts.tv_sec) * 1000000000u + static_cast<uint64_t>(ts.tv_nsec);
    EXPECT_LE(before, first);
    EXPECT_LE(first, second);
    EXPECT_LE(second, after);
}
