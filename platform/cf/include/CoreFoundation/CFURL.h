#pragma once

// URLs: made from text (RFC 3986 characters, "%" escapes, optional base) or
// from a file-system path, and turned back into a file-system path.

#include <CoreFoundation/CFBase.h>

#ifdef __cplusplus
extern "C"
{
#endif

    typedef const struct __CFURL* CFURLRef;

    typedef CFIndex CFURLPathStyle;
    enum
    {
        kCFURLPOSIXPathStyle = 0
    };

    CFTypeID CFURLGetTypeID(void);

    // Null when the text is empty, holds a character a URL cannot hold (space,
    // control, non-ASCII, quote, angle bracket...), a bad "%" escape, or a
    // malformed scheme. `base` (may be null) is retained for relative URLs.
    CFURLRef CFURLCreateWithString(CFAllocatorRef allocator, CFStringRef string, CFURLRef base);
    // A "file://" URL of the path (made absolute against the working folder),
    // escaped as needed; a trailing "/" when isDirectory. Null for an empty path.
    CFURLRef CFURLCreateFromFileSystemRepresentation(CFAllocatorRef allocator, const UInt8* buffer,
                                                     CFIndex bufLen, Boolean isDirectory);
    CFURLRef CFURLCreateWithFileSystemPath(CFAllocatorRef allocator, CFStringRef filePath,
                                           CFURLPathStyle pathStyle, Boolean isDirectory);

    // The URL's text as given (relative URLs without their base).
    CFStringRef CFURLGetString(CFURLRef url);
    CFURLRef CFURLGetBaseURL(CFURLRef url);

    // Writes the unescaped, zero-terminated path of a "file:" URL (or of a
    // relative URL, resolved against its base when asked), without a trailing
    // "/" except for the root. False for other schemes, a host other than
    // "localhost", an escaped zero byte, or a buffer too small.
    Boolean CFURLGetFileSystemRepresentation(CFURLRef url, Boolean resolveAgainstBase, UInt8* buffer,
                                             CFIndex maxBufLen);

#ifdef __cplusplus
}
#endif
