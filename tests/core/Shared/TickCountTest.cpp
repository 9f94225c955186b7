/*
 * Tests the millisecond tick count: it follows the monotonic clock, a manual clock can replace it
 * for a scope, and it converts raw ticks through a timebase. A TickTimeSource supplies ticks and a
 * numerator/denominator pair. installTickTimeSource puts one in place, and nullptr goes back to
 * the platform source.
 */
#include "QELTickCount.h"
#include "QELTickCountTesting.h"

#include <gtest/gtest.h>

#include <time.h>

namespace
{
// Gives CLOCK_MONOTONIC in milliseconds as the reference the tick count is checked against.
std::uint64_t monotonicMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::uint64_t>(now.tv_sec) * 1000u +
           static_cast<std::uint64_t>(now.tv_nsec) / 1000000u;
}

// Returns fixed ticks and timebase so each conversion result is exact.
class FixedSource final : public tonmira::testing::TickTimeSource
{
public:
    FixedSource(std::uint64_t ticks, std::uint32_t numer, std::uint32_t denom)
        : ticks(ticks), base{numer, denom}
    {
    }
    std::uint64_t absoluteTime() const override { return ticks; }
    mach_timebase_info_data_t timebase() const override { return base; }

    std::uint64_t ticks;
    mach_timebase_info_data_t base;
};
} // namespace

TEST(TickCount, PlatformClockIsMonotonicMilliseconds)
{
    const std::uint64_t before = monotonicMs();
    const std::uint64_t first = GetTickCountMiliSeconds();
    const std::uint64_t second = GetTickCountMiliSeconds();
    const std::uint64_t after = monotonicMs();
    // Reading the reference clock before and after both calls shows the tick count is monotonic
    // and on the same base.
    EXPECT_LE(before, first);
    EXPECT_LE(first, second);
    EXPECT_LE(second, after);
}

TEST(TickCount, ManualClockSetsAndAdvancesThenRestoresPlatform)
{
    {
        // While the clock exists the tick count is its value; destroying it brings back the
        // platform clock, checked to within a second.
        tonmira::testing::ManualTickClock clock(1000);
        EXPECT_EQ(GetTickCountMiliSeconds(), 1000u);
        clock.advanceMilliseconds(501);
        EXPECT_EQ(GetTickCountMiliSeconds(), 1501u);
        clock.setMilliseconds(7);
        EXPECT_EQ(GetTickCountMiliSeconds(), 7u);
    }
    const std::uint64_t now = monotonicMs();
    EXPECT_NEAR(static_cast<double>(GetTickCountMiliSeconds()), static_cast<double>(now), 1000.0);
}

// Ticks are divided by the denominator before the multiplication, and the
// milliseconds truncate.
TEST(TickCount, ConvertsTicksThroughTheTimebase)
{
    struct Case
    {
        std::uint64_t ticks;
        std::uint32_t numer, denom;
        std::uint64_t expectedMs;
    };
    const Case cases[] = {
        {3000002, 125, 3, 125}, // 3000002 / 3 = 1000000, * 125 ns = 125 ms
        {5, 1000000, 3, 1},     // 5 / 3 = 1, not 5 * 1000000 / 3
        {1999999, 1, 1, 1},     // 1.999999 ms truncates
        {86400000000000ull, 1, 1, 86400000},
    };
    for (const Case& c : cases)
    {
        FixedSource source(c.ticks, c.numer, c.denom);
        tonmira::testing::installTickTimeSource(&source);
        EXPECT_EQ(GetTickCountMiliSeconds(), c.expectedMs) << c.ticks << " * " << c.numer << " / " << c.denom;
    }
    // The source is local to each loop pass, so the platform source is put back afterwards.
    tonmira::testing::installTickTimeSource(nullptr);
}
