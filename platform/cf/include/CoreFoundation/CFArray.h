#pragma once

// Immutable arrays of pointer-sized values. With kCFTypeArrayCallBacks the
// values are CF objects, retained while the array holds them and compared
// with CFEqual; with null callbacks they are plain pointers, neither retained
// nor released. Other callbacks take over the values: retain when the array
// is made, release when it goes, so an array can own records it points to.

#include <CoreFoundation/CFBase.h>

#ifdef __cplusplus
extern "C"
{
#endif

    typedef const struct __CFArray* CFArrayRef;

    typedef const void* (*CFArrayRetainCallBack)(CFAllocatorRef allocator, const void* value);
    typedef void (*CFArrayReleaseCallBack)(CFAllocatorRef allocator, const void* value);
    typedef CFStringRef (*CFArrayCopyDescriptionCallBack)(const void* value);
    typedef Boolean (*CFArrayEqualCallBack)(const void* value1, const void* value2);

    typedef struct
    {
        CFIndex version;
        CFArrayRetainCallBack retain;
        CFArrayReleaseCallBack release;
        CFArrayCopyDescriptionCallBack copyDescription;
        CFArrayEqualCallBack equal;
    } CFArrayCallBacks;

    extern const CFArrayCallBacks kCFTypeArrayCallBacks;

    CFTypeID CFArrayGetTypeID(void);
    // Copies the callbacks (null: plain pointers). Null for a negative count
    // or null values with a positive count.
    CFArrayRef CFArrayCreate(CFAllocatorRef allocator, const void** values, CFIndex numValues,
                             const CFArrayCallBacks* callBacks);
    // 0 for null.
    CFIndex CFArrayGetCount(CFArrayRef array);
    // The stored value (no reference transferred); null outside 0 .. count - 1.
    const void* CFArrayGetValueAtIndex(CFArrayRef array, CFIndex index);

#ifdef __cplusplus
}
#endif
