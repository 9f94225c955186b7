#pragma once

// Immutable Unicode strings. Lengths count UTF-16 code units; text goes in
// and out as UTF-8 or Mac OS Roman C strings.

#include <CoreFoundation/CFBase.h>

#ifdef __cplusplus
extern "C"
{
#endif

    typedef UInt32 CFStringEncoding;
    enum
    {
        kCFStringEncodingMacRoman = 0,
        kCFStringEncodingUTF8 = 0x08000100
    };

    CFTypeID CFStringGetTypeID(void);

    // Null when cStr is null, the bytes are not valid in the encoding or the
    // encoding is not supported.
    CFStringRef CFStringCreateWithCString(CFAllocatorRef allocator, const char* cStr,
                                          CFStringEncoding encoding);
    // Strings are immutable, so the copy is the same object with one more reference.
    CFStringRef CFStringCreateCopy(CFAllocatorRef allocator, CFStringRef string);

    CFIndex CFStringGetLength(CFStringRef string);
    // Bytes that `length` UTF-16 units may need in `encoding` (no terminator);
    // kCFNotFound for an unknown encoding or an overflow.
    CFIndex CFStringGetMaximumSizeForEncoding(CFIndex length, CFStringEncoding encoding);
    // The string's own zero-terminated text when it is stored in that form, else
    // null; valid while the string lives.
    const char* CFStringGetCStringPtr(CFStringRef string, CFStringEncoding encoding);
    // Writes the zero-terminated text; false when it does not fit in bufferSize
    // bytes or a character has no code in the encoding.
    Boolean CFStringGetCString(CFStringRef string, char* buffer, CFIndex bufferSize,
                               CFStringEncoding encoding);

    // Backs CFSTR: one immortal UTF-8 string per distinct text.
    CFStringRef TonmiraCFStringMakeConstant(const char* cStr);

#ifdef __cplusplus
}
#endif

#define CFSTR(text) TonmiraCFStringMakeConstant("" text "")
