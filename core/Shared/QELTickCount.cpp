/*
 * Converts the platform's absolute tick count, or that of an installed test source, into
 * milliseconds. GetTickCountMiliSeconds loads the installed source, takes the timebase from a
 * cache packed as numer in the high word and denom in the low one, where 0 means not yet read, and
 * scales ticks to nanoseconds, then milliseconds. Installing a source clears the cache so its own
 * timebase is picked up. ManualTickClock installs itself while it lives and counts in nanoseconds
 * under a 1/1 timebase.
 */
#include "QELTickCount.h"

#include "testing/QELTickCountTesting.h"

#include <atomic>

namespace
{
// The timebase is read once and kept; numer and denom share one atomic word
// (0 until read) so a first call racing another sees either nothing or both.
std::atomic<std::uint64_t> cachedTimebase{0};
std::atomic<const tonmira::testing::TickTimeSource*> timeSource{nullptr};

mach_timebase_info_data_t readTimebase(const tonmira::testing::TickTimeSource* source)
{
    if (source != nullptr)
        return source->timebase();
    mach_timebase_info_data_t info{1, 1};
    mach_timebase_info(&info);
    return info;
}

mach_timebase_info_data_t timebase(const tonmira::testing::TickTimeSource* source)
{
    std::uint64_t packed = cachedTimebase.load(std::memory_order_acquire);
    if (packed == 0)
    {
        mach_timebase_info_data_t info = readTimebase(source);
        // A zero denom would divide by zero when ticks are converted, so it falls back to 1/1.
        if (info.denom == 0)
            info = {1, 1};
        packed = (static_cast<std::uint64_t>(info.numer) << 32) | info.denom;
        cachedTimebase.store(packed, std::memory_order_release);
    }
    return {static_cast<std::uint32_t>(packed >> 32), static_cast<std::uint32_t>(packed)};
}
} // namespace

std::uint64_t GetTickCountMiliSeconds()
{
    const tonmira::testing::TickTimeSource* source = timeSource.load(std::memory_order_acquire);
    const mach_timebase_info_data_t base = timebase(source);
    const std::uint64_t now = source != nullptr ? source->absoluteTime() : mach_absolute_time();
    // Dividing first keeps the product from overflowing but drops the remainder: numer 125, denom
    // 3, now 3001 gives 1000 * 125 = 125000 ns.
    const std::uint64_t nanoseconds = now / base.denom * base.numer;
    // Truncates: 1999999 ns gives 1 ms.
    return static_cast<std::uint64_t>(static_cast<double>(nanoseconds) / 1e6);
}

namespace tonmira::testing
{
void installTickTimeSource(const TickTimeSource* source)
{
    timeSource.store(source, std::memory_order_release);
    cachedTimebase.store(0, std::memory_order_release);
}

ManualTickClock::ManualTickClock(std::uint64_t startMs) : nanoseconds(startMs * 1000000u)
{
    installTickTimeSource(this);
}

ManualTickClock::~ManualTickClock()
{
    installTickTimeSource(nullptr);
}

void ManualTickClock::setMilliseconds(std::uint64_t ms)
{
    nanoseconds.store(ms * 1000000u, std::memory_order_release);
}

void ManualTickClock::advanceMilliseconds(std::uint64_t ms)
{
    nanoseconds.fetch_add(ms * 1000000u, std::memory_order_acq_rel);
}

std::uint64_t ManualTickClock::absoluteTime() const
{
    return nanoseconds.load(std::memory_order_acquire);
}
} // namespace tonmira::testing
