/*
 * Turns the monotonic mach absolute time into milliseconds, using a timebase read once on the
 * first call.
 */
#include "QELGetTicks.h"

#include <mach/mach_time.h>

namespace
{

mach_timebase_info_data_t ReadTimebase()
{
    mach_timebase_info_data_t timebase{1, 1};
    // A failed or zero timebase falls back to 1/1, so the division below never divides by zero.
    if (mach_timebase_info(&timebase) != KERN_SUCCESS || timebase.numer == 0 || timebase.denom == 0)
        timebase = {1, 1};
    return timebase;
}

} // namespace

std::uint64_t QELGetTicks()
{
    static const mach_timebase_info_data_t timebase = ReadTimebase();
    // Scaled in double: the product of the two integers could overflow.
    const double nanoseconds =
        static_cast<double>(timebase.numer) * static_cast<double>(mach_absolute_time() / timebase.denom);
    return static_cast<std::uint64_t>(nanoseconds / 1e6);
}
