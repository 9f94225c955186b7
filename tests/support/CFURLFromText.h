// A Core Foundation URL made from text, for tests that feed URLs to an API.
#pragma once

#include <CoreFoundation/CFString.h>
#include <CoreFoundation/CFURL.h>

namespace cf_test
{

// The URL of text (relative to base when given), created for the caller to
// release; null when the text is no URL.
inline CFURLRef urlFrom(const char* text, CFURLRef base = nullptr)
{
    CFStringRef s = CFStringCreateWithCString(kCFAllocatorDefault, text, kCFStringEncodingUTF8);
    CFURLRef url = CFURLCreateWithString(kCFAllocatorDefault, s, base);
    CFRelease(s);
    return url;
}

} // namespace cf_test
