#pragma once

// Bundles: folders laid out as Name.ext/Contents/Info.plist and
// Name.ext/Contents/Resources/. The identifier comes from the Info.plist key
// "CFBundleIdentifier" (XML or binary property list).

#include <CoreFoundation/CFBase.h>
#include <CoreFoundation/CFString.h>
#include <CoreFoundation/CFURL.h>

#ifdef __cplusplus
extern "C"
{
#endif

    typedef struct __CFBundle* CFBundleRef;

    CFTypeID CFBundleGetTypeID(void);

    // The bundle of an existing folder given as a file URL; null when the URL is
    // not a file URL or names no folder. A folder without a readable Info.plist
    // gives a bundle without identifier. Asking twice for one folder gives the
    // same object (with one more reference). Every bundle made here can later be
    // found by CFBundleGetBundleWithIdentifier.
    CFBundleRef CFBundleCreate(CFAllocatorRef allocator, CFURLRef bundleURL);

    // "Get" rule for these two: the bundles stay for the life of the process.
    // The main bundle is the one holding the running program (the folder above
    // Contents/<platform>/ when it sits in one, else the program's folder).
    CFBundleRef CFBundleGetMainBundle(void);
    // The first known bundle (created, registered or main) with that identifier;
    // null when none.
    CFBundleRef CFBundleGetBundleWithIdentifier(CFStringRef bundleID);

    // Null when the bundle has no identifier ("Get" rule).
    CFStringRef CFBundleGetIdentifier(CFBundleRef bundle);
    // Copies (the caller releases): the bundle folder, and its resources folder
    // as "Contents/Resources/" relative to the bundle folder.
    CFURLRef CFBundleCopyBundleURL(CFBundleRef bundle);
    CFURLRef CFBundleCopyResourcesDirectoryURL(CFBundleRef bundle);
    // The bundle's program, Contents/MacOS/<"CFBundleExecutable">, as a copy;
    // null when the Info.plist names none or no such file exists.
    CFURLRef CFBundleCopyExecutableURL(CFBundleRef bundle);

#ifdef __cplusplus
}
#endif
