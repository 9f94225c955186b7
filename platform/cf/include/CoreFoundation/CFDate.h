#pragma once

// Absolute time: seconds since 1 January 2001 00:00 UTC. While the run loop's
// virtual time is on (CFRunLoopSources.h) this is the virtual clock instead.

#include <CoreFoundation/CFBase.h>

#ifdef __cplusplus
extern "C"
{
#endif

    CFAbsoluteTime CFAbsoluteTimeGetCurrent(void);

#ifdef __cplusplus
}
#endif
