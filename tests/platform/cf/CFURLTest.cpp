/*
 * Checks CoreFoundation's URL calls against tables of text and expected results: which strings
 * parse, which file-system path a URL yields, how relative URLs combine with a base, and whether
 * paths survive a trip into a file URL and back. URLs come from urlFrom, paths are read back
 * through pathOf, and each test releases the URLs it made.
 */
#include "CFURLFromText.h"

#include <CoreFoundation/CoreFoundation.h>

#include <gtest/gtest.h>

#include <string>

namespace
{
using cf_test::urlFrom;

// The file-system path of a URL, or "<none>".
std::string pathOf(CFURLRef url, bool resolve = true, CFIndex size = 1024)
{
    // The buffer is always 1024 bytes, but the call is told the caller's size, so a smaller size
    // makes it see less room than there is.
    UInt8 buffer[1024];
    if (!CFURLGetFileSystemRepresentation(url, resolve, buffer, size))
        return "<none>";
    return reinterpret_cast<const char*>(buffer);
}
} // namespace

TEST(CFURL, AcceptsOnlyWellFormedText)
{
    struct Case
    {
        const char* text;
        bool valid;
    };
    const Case cases[] = {
        {"https://example.com/tuner?x=1#top", true},
        {"file:///Users/me/Music/a%20b.wav", true},
        {"mailto:someone@example.com", true},
        {"relative/path", true},
        {"", false},
        {"https://example.com/with space", false},
        {"https://example.com/\"quoted\"", false},
        {"https://example.com/<tag>", false},
        {"https://ex\xC3\xA4mple.com", false}, // unescaped non-ASCII
        {"https://example.com/%zz", false},
        {"https://example.com/%4", false},
        {"1http://example.com", false}, // scheme must start with a letter
        {"a b:c", false},
    };
    // A case passes only if parsing succeeds exactly when expected and the URL's string is the
    // input unchanged, so valid text is kept without re-escaping or normalising.
    for (const Case& c : cases)
    {
        CFURLRef url = urlFrom(c.text);
        EXPECT_EQ(url != nullptr, c.valid) << c.text;
        if (url == nullptr)
            continue;
        EXPECT_STREQ(CFStringGetCStringPtr(CFURLGetString(url), kCFStringEncodingUTF8), c.text);
        CFRelease(url);
    }
}

TEST(CFURL, FileSystemRepresentation)
{
    struct Case
    {
        const char* text;
        const char* path;
    };
    // Escapes are decoded (%20 to a space, %2F to a slash), a trailing slash is dropped, the host
    // may be empty or localhost, and a scheme other than file, another host or an encoded NUL
    // gives no path.
    const Case cases[] = {
        {"file:///tmp/a%20b/c.txt", "/tmp/a b/c.txt"},
        {"file://localhost/Library/", "/Library"},
        {"file:///", "/"},
        {"file:/short/form", "/short/form"},
        {"relative/x%2Fy", "relative/x/y"},
        {"https://example.com/x", "<none>"},
        {"file://otherhost/x", "<none>"},
        {"file:///bad%00zero", "<none>"},
    };
    for (const Case& c : cases)
    {
        CFURLRef url = urlFrom(c.text);
        // ASSERT ends the test on a null URL instead of handing null to pathOf; every text here
        // must parse, only its path differs.
        ASSERT_NE(url, nullptr) << c.text;
        EXPECT_EQ(pathOf(url), c.path) << c.text;
        CFRelease(url);
    }
}

TEST(CFURL, BufferMustHoldPathAndTerminator)
{
    CFURLRef url = urlFrom("file:///abc");
    // "/abc" is four bytes plus its terminator, so a size of 4 fails and 5 is just enough.
    EXPECT_EQ(pathOf(url, true, 4), "<none>");
    EXPECT_EQ(pathOf(url, true, 5), "/abc");
    CFRelease(url);
}

TEST(CFURL, RelativeURLsResolveAgainstTheirBase)
{
    CFURLRef base = urlFrom("file:///bundles/Tonmira.aaxplugin/Contents/");
    CFURLRef resources = urlFrom("Resources/", base);
    CFURLRef up = urlFrom("../Other", base);
    CFURLRef rooted = urlFrom("/etc/x", base);
    EXPECT_EQ(CFURLGetBaseURL(resources), base);
    EXPECT_EQ(pathOf(resources), "/bundles/Tonmira.aaxplugin/Contents/Resources");
    // Without resolving, only the URL's own relative part comes back, its trailing slash dropped.
    EXPECT_EQ(pathOf(resources, false), "Resources");
    // ".." climbs out of Contents, while a path starting with a slash keeps nothing of the base's
    // path.
    EXPECT_EQ(pathOf(up), "/bundles/Tonmira.aaxplugin/Other");
    EXPECT_EQ(pathOf(rooted), "/etc/x");
    for (CFURLRef url : {resources, up, rooted})
        CFRelease(url);
    EXPECT_EQ(CFGetRetainCount(base), 1); // the relative URLs gave their references back
    CFRelease(base);
}

TEST(CFURL, PathsRoundTripThroughFileURLs)
{
    const char* paths[] = {"/tmp/with space/100%/caf\xC3\xA9.xml", "/", "/a#b?c"};
    for (const char* path : paths)
    {
        // The path is passed with its byte length; the space, '%', '#', '?' and non-ASCII bytes
        // are escaped into the URL and must decode back exactly.
        CFURLRef url =
            CFURLCreateFromFileSystemRepresentation(kCFAllocatorDefault, reinterpret_cast<const UInt8*>(path),
                                                    static_cast<CFIndex>(strlen(path)), false);
        ASSERT_NE(url, nullptr) << path;
        EXPECT_EQ(pathOf(url), path);
        CFRelease(url);
    }

    CFStringRef folder = CFSTR("/bundles/Tonmira.aaxplugin");
    // Marking the path as a directory adds the trailing slash seen in the expected string.
    CFURLRef dir = CFURLCreateWithFileSystemPath(kCFAllocatorDefault, folder, kCFURLPOSIXPathStyle, true);
    EXPECT_STREQ(CFStringGetCStringPtr(CFURLGetString(dir), kCFStringEncodingUTF8),
                 "file:///bundles/Tonmira.aaxplugin/");
    CFRelease(dir);
    // A null buffer gives no URL at all rather than an empty one.
    EXPECT_EQ(CFURLCreateFromFileSystemRepresentation(kCFAllocatorDefault, nullptr, 0, false), nullptr);
}
