// The host loading an Audio Unit effect's Cocoa view: from the view bundle
// and class the effect names, with a clear error for each thing that can be
// missing, and every reference the effect hands out released again.
#include "AudioUnitCocoaView.h"
#include "EditorSession.h"
#include "ViewBundleHost.h"

#include <AudioUnit/AUComponentBase.h>
#include <AudioUnit/AudioUnitProperties.h>
#include <CoreFoundation/CFString.h>
#include <CoreFoundation/CFURL.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

using tonmira::host::AudioUnitCocoaView;
using tonmira::host::EditorError;

namespace
{

// An effect that answers the Cocoa-UI property as the test says, handing
// out a new reference to its own URL and class name on each get.
class CocoaUIEffect : public tonmira::au::ComponentBase
{
public:
    // The URL is made as a directory path and the name as UTF-8. Each starts with one reference,
    // which the destructor drops. A count of 1 after a test therefore means the host released
    // every extra reference GetProperty handed out.
    CocoaUIEffect(const std::string& bundlePath, const std::string& className)
        : url(CFURLCreateFromFileSystemRepresentation(nullptr,
                                                      reinterpret_cast<const UInt8*>(bundlePath.data()),
                                                      static_cast<CFIndex>(bundlePath.size()), true)),
          name(CFStringCreateWithCString(nullptr, className.c_str(), kCFStringEncodingUTF8))
    {
    }
    ~CocoaUIEffect() override
    {
        CFRelease(url);
        CFRelease(name);
    }

    OSStatus GetPropertyInfo(AudioUnitPropertyID property, AudioUnitScope, AudioUnitElement, UInt32& size,
                             bool& writable) override
    {
        // Clearing hasView makes the effect deny the Cocoa-UI property altogether. This is how the
        // case "names no Cocoa view" is produced.
        if (property != kAudioUnitProperty_CocoaUI || !hasView)
            return kAudioUnitErr_InvalidProperty;
        size = sizeof(AudioUnitCocoaViewInfo);
        writable = false;
        return noErr;
    }
    // Ignores which property is asked for. Each successful call retains both objects once, and the
    // caller must release them.
    OSStatus GetProperty(AudioUnitPropertyID, AudioUnitScope, AudioUnitElement, void* data) override
    {
        // Fails before retaining anything, so this path leaves the caller nothing to release.
        if (failsGet)
            return kAudioUnitErr_CannotDoInCurrentContext;
        CFRetain(url);
        CFRetain(name);
        // The info carries exactly one class name, beside the bundle URL.
        const AudioUnitCocoaViewInfo info{url, {name}};
        std::memcpy(data, &info, sizeof info);
        return noErr;
    }
    // The setter and parameter calls below only report errors; the tests need nothing from them.
    OSStatus SetProperty(AudioUnitPropertyID, AudioUnitScope, AudioUnitElement, const void*, UInt32) override
    {
        return kAudioUnitErr_InvalidProperty;
    }
    OSStatus GetParameter(AudioUnitParameterID, AudioUnitScope, AudioUnitElement,
                          AudioUnitParameterValue&) override
    {
        return kAudioUnitErr_InvalidParameter;
    }
    OSStatus SetParameter(AudioUnitParameterID, AudioUnitScope, AudioUnitElement, AudioUnitParameterValue,
                          UInt32) override
    {
        return kAudioUnitErr_InvalidParameter;
    }

    const CFURLRef url;
    const CFStringRef name;
    bool hasView = true;
    bool failsGet = false;
};

struct Unit
{
    // Keeps a raw pointer to the effect before ownership moves into the instance. Tests can then
    // set its flags and read its retain counts until the destructor disposes the unit.
    Unit(const std::string& path, const std::string& className)
    {
        auto made = std::make_unique<CocoaUIEffect>(path, className);
        effect = made.get();
        unit = tonmira::au::NewInstance(std::move(made));
    }
    ~Unit() { AudioComponentInstanceDispose(unit); }
    // Copying is deleted so the instance is disposed exactly once.
    Unit(const Unit&) = delete;
    Unit& operator=(const Unit&) = delete;

    CocoaUIEffect* effect;
    AudioUnit unit;
};

} // namespace

TEST(AudioUnitCocoaView, LoadsTheNamedViewAndReleasesWhatTheEffectHandedOut)
{
    const view_test::AutoreleasePool pool;
    Unit tuner(TONMIRA_AU_VIEW_BUNDLE_DIR, "Tonmira_CocoaViewFactory");
    void* parent = view_test::makePlainView(470, 260);
    void* frame = nullptr;
    {
        AudioUnitCocoaView view(tuner.unit);
        ASSERT_NE(view.view(), nullptr);
        EXPECT_EQ(view.width(), 470);
        EXPECT_EQ(view.height(), 260);
        // A count of 1 means the view is owned by the host alone, with no leftover reference from
        // the factory.
        EXPECT_EQ(view_test::retainCount(view.view()), 1u) << "the host's reference only";
        view.showIn(parent);
        EXPECT_EQ(view_test::subviewCount(parent), 1);
        ASSERT_EQ(view_test::subviewCount(view.view()), 1);
        // The frame is retained so it can still be checked after the view is destroyed. It is
        // released at the end.
        frame = view_test::retain(view_test::subview(view.view(), 0));
    }
    EXPECT_EQ(view_test::subviewCount(parent), 0) << "the view leaves its parent when the host lets it go";
    EXPECT_EQ(view_test::superview(frame), nullptr) << "and is gone, its editor closed";
    view_test::release(frame);
    // Back to the effect's own single reference after the view and its editor are gone.
    EXPECT_EQ(CFGetRetainCount(tuner.effect->url), 1);
    EXPECT_EQ(CFGetRetainCount(tuner.effect->name), 1);
    view_test::release(parent);
}

TEST(AudioUnitCocoaView, SaysWhatIsMissingAndReleasesWhatTheEffectHandedOut)
{
    const std::string bundle = TONMIRA_AU_VIEW_BUNDLE_DIR;
    // Each case sets up one failure and the substring the error must contain. The cases cover a
    // denied property, a failing get, a missing bundle, an empty class name, an unknown class, and
    // a class that is not a factory.
    const struct
    {
        std::string path;
        std::string className;
        bool hasView;
        bool failsGet;
        std::string message;
    } cases[] = {
        {bundle, "Tonmira_CocoaViewFactory", false, false, "the Audio Unit effect names no Cocoa view"},
        {bundle, "Tonmira_CocoaViewFactory", true, true, "did not say where its Cocoa view is"},
        {"/no/such/GUI-Tonmira.bundle", "Tonmira_CocoaViewFactory", true, false,
         "view bundle '/no/such/GUI-Tonmira.bundle' is missing"},
        {bundle, "", true, false, "names no class for its Cocoa view"},
        {bundle, "Tonmira_NoSuchFactory", true, false, "cannot load the class 'Tonmira_NoSuchFactory'"},
        {bundle, "Tonmira_CocoaView", true, false,
         "'Tonmira_CocoaView' of the view bundle '" + bundle + "' is no Cocoa view factory"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.message);
        // A pool per case drains autoreleased objects before the next case starts.
        const view_test::AutoreleasePool pool;
        Unit effect(c.path, c.className);
        effect.effect->hasView = c.hasView;
        effect.effect->failsGet = c.failsGet;
        try
        {
            AudioUnitCocoaView view(effect.unit);
            ADD_FAILURE() << "a view was made";
        }
        catch (const EditorError& e)
        {
            // Matches by substring, since the full message also carries other wording.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        // Every failure path must still release what GetProperty handed out.
        EXPECT_EQ(CFGetRetainCount(effect.effect->url), 1);
        EXPECT_EQ(CFGetRetainCount(effect.effect->name), 1);
    }
}
