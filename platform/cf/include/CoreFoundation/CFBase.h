#pragma once

// Base types of the Core Foundation layer: every CF object is reference
// counted behind an opaque pointer. Whoever creates or copies an object owns
// one reference and gives it back with CFRelease; "Get" functions hand out
// references they do not transfer.

#include <stdint.h>

#ifdef __cplusplus
extern "C"
{
#endif

    typedef unsigned char Boolean;
    typedef uint8_t UInt8;
    typedef uint16_t UInt16;
    typedef uint32_t UInt32;
    typedef int32_t SInt32;
    typedef int32_t OSStatus;
    typedef UInt16 UniChar;

    typedef long CFIndex;
    typedef unsigned long CFOptionFlags;
    typedef unsigned long CFTypeID;
    typedef unsigned long CFHashCode;
    typedef double CFTimeInterval;
    typedef CFTimeInterval CFAbsoluteTime;

    typedef struct
    {
        CFIndex location;
        CFIndex length;
    } CFRange;

    static inline CFRange CFRangeMake(CFIndex location, CFIndex length)
    {
        CFRange range = {location, length};
        return range;
    }

    enum
    {
        kCFNotFound = -1
    };

    typedef const void* CFTypeRef;
    typedef const struct __CFAllocator* CFAllocatorRef;
    typedef const struct __CFString* CFStringRef;

    // Objects always come from the process heap; the allocator arguments are
    // accepted for the callers' sake and otherwise ignored.
    extern const CFAllocatorRef kCFAllocatorDefault;

    // Null is tolerated (returned as is / ignored) rather than crashing.
    CFTypeRef CFRetain(CFTypeRef object);
    void CFRelease(CFTypeRef object);
    CFIndex CFGetRetainCount(CFTypeRef object);
    CFTypeID CFGetTypeID(CFTypeRef object);
    // Same type and same value (strings and data by content); false when either
    // is null.
    Boolean CFEqual(CFTypeRef a, CFTypeRef b);
    CFHashCode CFHash(CFTypeRef object);

#ifdef __cplusplus
}
#endif
