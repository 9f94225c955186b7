#pragma once

// Key-value dictionaries. With kCFTypeDictionaryKeyCallBacks and
// kCFTypeDictionaryValueCallBacks keys and values are CF objects, retained
// while stored and keys compared with CFEqual; with null callbacks they are
// plain pointers compared by address and not retained.

#include <CoreFoundation/CFBase.h>

#ifdef __cplusplus
extern "C"
{
#endif

    typedef const struct __CFDictionary* CFDictionaryRef;
    typedef struct __CFDictionary* CFMutableDictionaryRef;

    typedef struct
    {
        CFIndex version;
    } CFDictionaryKeyCallBacks;

    typedef struct
    {
        CFIndex version;
    } CFDictionaryValueCallBacks;

    extern const CFDictionaryKeyCallBacks kCFTypeDictionaryKeyCallBacks;
    extern const CFDictionaryValueCallBacks kCFTypeDictionaryValueCallBacks;

    CFTypeID CFDictionaryGetTypeID(void);
    // Later duplicates of a key replace earlier ones.
    CFDictionaryRef CFDictionaryCreate(CFAllocatorRef allocator, const void** keys, const void** values,
                                       CFIndex numValues, const CFDictionaryKeyCallBacks* keyCallBacks,
                                       const CFDictionaryValueCallBacks* valueCallBacks);
    CFMutableDictionaryRef CFDictionaryCreateMutable(CFAllocatorRef allocator, CFIndex capacity,
                                                     const CFDictionaryKeyCallBacks* keyCallBacks,
                                                     const CFDictionaryValueCallBacks* valueCallBacks);

    CFIndex CFDictionaryGetCount(CFDictionaryRef dictionary);
    // The stored value (no reference transferred) or null.
    const void* CFDictionaryGetValue(CFDictionaryRef dictionary, const void* key);
    Boolean CFDictionaryContainsKey(CFDictionaryRef dictionary, const void* key);
    // Adds or replaces.
    void CFDictionarySetValue(CFMutableDictionaryRef dictionary, const void* key, const void* value);
    void CFDictionaryRemoveValue(CFMutableDictionaryRef dictionary, const void* key);

#ifdef __cplusplus
}
#endif
