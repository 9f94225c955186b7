/*
 * CFAbsoluteTimeGetCurrent reads the system clock minus the Unix time of 2001, unless the atomic
 * virtual clock, shared by all threads, is on.
 */
#include <CoreFoundation/CFDate.h>
#include <CoreFoundation/CFRunLoopSources.h>

#include "CFClock.h"

#include <atomic>
#include <chrono>
#include <cmath>

namespace tonmira::cf
{
namespace
{
// 1 January 2001 in Unix time.
constexpr double kUnixTimeOf2001 = 978307200.0;

std::atomic<bool> virtualOn{false};
std::atomic<double> virtualClock{0.0};
} // namespace

bool virtualTimeIsOn()
{
    return virtualOn.load();
}

void setVirtualNow(CFAbsoluteTime now)
{
    double current = virtualClock.load();
    // Moves only forward: the loop ends when now is not later, and a failed exchange reloads
    // current, so a larger value from another thread also ends it.
    while (now > current && !virtualClock.compare_exchange_weak(current, now))
    {
    }
}

CFAbsoluteTime virtualNow()
{
    return virtualClock.load();
}

void setVirtualTime(bool on, CFAbsoluteTime start)
{
    // Unlike setVirtualNow this may move the clock back; a non-finite start becomes 0. The clock
    // is stored before the flag, so a reader seeing it on gets the new start.
    virtualClock.store(std::isfinite(start) ? start : 0.0);
    virtualOn.store(on);
}
} // namespace tonmira::cf

CFAbsoluteTime CFAbsoluteTimeGetCurrent(void)
{
    if (tonmira::cf::virtualTimeIsOn())
        return tonmira::cf::virtualNow();
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(sinceEpoch).count() - tonmira::cf::kUnixTimeOf2001;
}
