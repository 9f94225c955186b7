// The reference types carry the struct tags and the const-ness of Apple's
// headers, so code built against this layer names nothing a Mac build lacks
// and converts between references exactly as it would there. Checked when
// this file compiles.
#include <CoreFoundation/CoreFoundation.h>

#include <type_traits>

static_assert(std::is_same_v<CFTypeRef, const void*>);
static_assert(std::is_same_v<CFAllocatorRef, const struct __CFAllocator*>);
static_assert(std::is_same_v<CFStringRef, const struct __CFString*>);
static_assert(std::is_same_v<CFArrayRef, const struct __CFArray*>);
static_assert(std::is_same_v<CFDictionaryRef, const struct __CFDictionary*>);
static_assert(std::is_same_v<CFMutableDictionaryRef, struct __CFDictionary*>);
static_assert(std::is_same_v<CFDataRef, const struct __CFData*>);
static_assert(std::is_same_v<CFBooleanRef, const struct __CFBoolean*>);
static_assert(std::is_same_v<CFURLRef, const struct __CFURL*>);
static_assert(std::is_same_v<CFBundleRef, struct __CFBundle*>);
static_assert(std::is_same_v<CFRunLoopRef, struct __CFRunLoop*>);
static_assert(std::is_same_v<CFRunLoopTimerRef, struct __CFRunLoopTimer*>);
static_assert(std::is_same_v<CFRunLoopMode, CFStringRef>);
