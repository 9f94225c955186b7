#pragma once

// Monotonic absolute time in the shape of the Mach clock calls: ticks of
// mach_absolute_time() times numer / denom are nanoseconds. Here the ticks
// come from CLOCK_MONOTONIC and are nanoseconds already (timebase 1 / 1).

#include <stdint.h>

#ifdef __cplusplus
extern "C"
{
#endif

    typedef int kern_return_t;
#define KERN_SUCCESS 0
#define KERN_INVALID_ARGUMENT 4

    struct mach_timebase_info
    {
        uint32_t numer;
        uint32_t denom;
    };
    typedef struct mach_timebase_info mach_timebase_info_data_t;
    typedef struct mach_timebase_info* mach_timebase_info_t;

    uint64_t mach_absolute_time(void);

    // Fills *info; KERN_INVALID_ARGUMENT for a null pointer.
    kern_return_t mach_timebase_info(mach_timebase_info_t info);

#ifdef __cplusplus
}
#endif
