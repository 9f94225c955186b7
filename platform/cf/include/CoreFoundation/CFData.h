#pragma once

// Immutable byte buffers.

#include <CoreFoundation/CFBase.h>

#ifdef __cplusplus
extern "C"
{
#endif

    typedef const struct __CFData* CFDataRef;

    CFTypeID CFDataGetTypeID(void);
    // Copies `length` bytes; null for a negative length or null bytes with a
    // positive length.
    CFDataRef CFDataCreate(CFAllocatorRef allocator, const UInt8* bytes, CFIndex length);
    CFIndex CFDataGetLength(CFDataRef data);
    // Valid while the data lives; null for empty data.
    const UInt8* CFDataGetBytePtr(CFDataRef data);

#ifdef __cplusplus
}
#endif
