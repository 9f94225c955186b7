#include "AudioUnitCocoaView.h"

#include "BundleBitmaps.h"
#include "EditorSession.h"
#include "PlatformLibraries.h"

#include <AudioUnit/AudioUnitProperties.h>
#include <CoreFoundation/CFBundleRegistry.h>
#include <CoreFoundation/CFString.h>
#include <CoreFoundation/CFURL.h>
#include <GNUstepApplication/AutoreleasePool.h>

#import <AppKit/AppKit.h>
#import <AudioToolbox/AUCocoaUIView.h>
#include <objc/runtime.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace tonmira::host
{
namespace
{

// The references of the Cocoa-UI property, released with this object.
class CocoaViewInfo
{
public:
    explicit CocoaViewInfo(AudioUnit unit)
    {
        UInt32 size = 0;
        if (AudioUnitGetPropertyInfo(unit, kAudioUnitProperty_CocoaUI, kAudioUnitScope_Global, 0, &size,
                                     nullptr) != noErr ||
            size < sizeof(AudioUnitCocoaViewInfo))
            throw EditorError("the Audio Unit effect names no Cocoa view");
        // The bundle's URL and one class name per view, each a reference.
        references.assign((size + sizeof(CFTypeRef) - 1) / sizeof(CFTypeRef), nullptr);
        if (AudioUnitGetProperty(unit, kAudioUnitProperty_CocoaUI, kAudioUnitScope_Global, 0,
                                 references.data(), &size) != noErr ||
            size < sizeof(AudioUnitCocoaViewInfo))
        {
            references.clear(); // a failed get hands out nothing
            throw EditorError("the Audio Unit effect did not say where its Cocoa view is");
        }
        references.resize(size / sizeof(CFTypeRef));
    }
    ~CocoaViewInfo()
    {
        for (CFTypeRef reference : references)
        {
            if (reference)
                CFRelease(reference);
        }
    }
    CocoaViewInfo(const CocoaViewInfo&) = delete;
    CocoaViewInfo& operator=(const CocoaViewInfo&) = delete;

    // The bundle's folder as an absolute path (NSBundle wants one).
    std::string bundlePath() const
    {
        const auto url = static_cast<CFURLRef>(references[0]);
        std::vector<UInt8> path(PATH_MAX + 1, 0);
        if (!url || CFGetTypeID(url) != CFURLGetTypeID() ||
            !CFURLGetFileSystemRepresentation(url, true, path.data(), static_cast<CFIndex>(path.size())))
            throw EditorError("the Audio Unit effect names its Cocoa view's bundle with no file URL");
        std::error_code error;
        const std::filesystem::path absolute =
            std::filesystem::absolute(reinterpret_cast<const char*>(path.data()), error);
        return error ? std::string() : absolute.lexically_normal().string();
    }

    // The first view class the property names (hosts take the first).
    std::string className() const
    {
        const auto name = static_cast<CFStringRef>(references[1]);
        char text[1024] = {};
        if (!name || CFGetTypeID(name) != CFStringGetTypeID() ||
            !CFStringGetCString(name, text, sizeof text, kCFStringEncodingUTF8) || text[0] == '\0')
            throw EditorError("the Audio Unit effect names no class for its Cocoa view");
        return text;
    }

private:
    std::vector<CFTypeRef> references;
};

// The folder without the trailing separators NSBundle would keep.
std::string withoutTrailingSlash(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// The view protocol as the runtime registered it when the bundle's classes
// were loaded. GCC's runtime matches a protocol by identity, then by name
// only among protocols it registered itself; clang (the sanitizer trees)
// leaves a protocol this program merely names unregistered, so that object
// would match no loaded class.
Protocol* registeredViewProtocol()
{
    Protocol* const registered = objc_getProtocol("AUCocoaUIBase");
    return registered ? registered : @protocol(AUCocoaUIBase);
}

} // namespace

AudioUnitCocoaView::AudioUnitCocoaView(AudioUnit unit)
{
    std::string path;
    std::string name;
    {
        const CocoaViewInfo info(unit);
        path = withoutTrailingSlash(info.bundlePath());
        name = info.className();
    }
    if (path.empty() || !tonmira::cf::registerBundle(path))
        throw EditorError("the Audio Unit effect's view bundle '" + path + "' is missing");
    requireBundleBitmaps(path, "the Audio Unit effect's view bundle");

    loadPlatformLibraries();
    const gnustep::AutoreleasePool pool;
    std::string problem;
    NSBundle* bundle = [NSBundle bundleWithPath:[NSString stringWithUTF8String:path.c_str()]];
    Class factoryClass = bundle ? [bundle classNamed:[NSString stringWithUTF8String:name.c_str()]] : Nil;
    if (!factoryClass)
        problem = "cannot load the class '" + name + "' from the view bundle '" + path + "'";
    else if (![factoryClass conformsToProtocol:registeredViewProtocol()] ||
             ![factoryClass instancesRespondToSelector:@selector(interfaceVersion)] ||
             ![factoryClass instancesRespondToSelector:@selector(uiViewForAudioUnit:withSize:)])
        problem = "the class '" + name + "' of the view bundle '" + path + "' is no Cocoa view factory";
    else
    {
        id factory = [[factoryClass alloc] init];
        NSView* made = [factory uiViewForAudioUnit:unit withSize:NSZeroSize];
        nsView = [made retain];
        [factory release];
        if (!nsView)
            problem = "the view factory '" + name + "' made no view";
    }
    if (!problem.empty())
        throw EditorError(problem);
}

AudioUnitCocoaView::~AudioUnitCocoaView()
{
    const gnustep::AutoreleasePool pool;
    NSView* shown = static_cast<NSView*>(nsView);
    [shown removeFromSuperview];
    [shown release];
}

int AudioUnitCocoaView::width() const
{
    return static_cast<int>(std::lround(NSWidth([static_cast<NSView*>(nsView) frame])));
}

int AudioUnitCocoaView::height() const
{
    return static_cast<int>(std::lround(NSHeight([static_cast<NSView*>(nsView) frame])));
}

void AudioUnitCocoaView::showIn(void* parentView)
{
    const gnustep::AutoreleasePool pool;
    NSView* parent = static_cast<NSView*>(parentView);
    NSView* shown = static_cast<NSView*>(nsView);
    [parent addSubview:shown];
    // At the parent's top-left corner, there also when the parent is resized.
    const NSRect frame = [shown frame];
    const CGFloat top = [parent isFlipped] ? 0 : NSHeight([parent bounds]) - NSHeight(frame);
    [shown setFrameOrigin:NSMakePoint(0, top)];
    [shown setAutoresizingMask:[parent isFlipped] ? NSViewMaxYMargin : NSViewMinYMargin];
}

} // namespace tonmira::host
