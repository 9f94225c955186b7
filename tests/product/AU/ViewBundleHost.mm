#include "ViewBundleHost.h"

#include <CoreFoundation/CFBundleRegistry.h>
#include <GNUstepApplication/EventLoop.h>
#include <GNUstepApplication/GNUstepApplication.h>

#import <AppKit/AppKit.h>
#import <AudioToolbox/AUCocoaUIView.h>

// What a host that knows the view's class may call besides NSView's selectors.
@protocol TonmiraAudioUnitViewRebinding
- (void)setAudioUnit:(AudioUnit)au;
@end

namespace view_test
{
namespace
{

NSString* text(const std::string& s)
{
    return [NSString stringWithUTF8String:s.c_str()];
}

NSView* asView(void* view)
{
    return static_cast<NSView*>(view);
}

} // namespace

ViewBundle::ViewBundle()
{
    tonmira::cf::registerBundle(TONMIRA_AU_VIEW_BUNDLE_DIR);
    const AutoreleasePool pool;
    NSBundle* loaded = [NSBundle bundleWithPath:text(TONMIRA_AU_VIEW_BUNDLE_DIR)];
    bundle = loaded;
    factoryClass = [loaded classNamed:@"Tonmira_CocoaViewFactory"];
}

FactoryFacts ViewBundle::factoryFacts() const
{
    const AutoreleasePool pool;
    FactoryFacts facts;
    Class factory = static_cast<Class>(factoryClass);
    facts.isPrincipalClass = [static_cast<NSBundle*>(bundle) principalClass] == factory;
    facts.conformsToAUCocoaUIBase = [factory conformsToProtocol:@protocol(AUCocoaUIBase)];
    facts.answersBothSelectors = [factory instancesRespondToSelector:@selector(interfaceVersion)] &&
                                 [factory instancesRespondToSelector:@selector(uiViewForAudioUnit:withSize:)];
    id made = [[factory alloc] init];
    facts.interfaceVersion = [made interfaceVersion];
    facts.description = [[made description] UTF8String];
    [made release];
    Class view = [static_cast<NSBundle*>(bundle) classNamed:@"Tonmira_CocoaView"];
    facts.viewClassIsAnNSView = view && [view isSubclassOfClass:[NSView class]];
    return facts;
}

ViewBundle::Made ViewBundle::makeView(AudioUnit unit, double askedWidth, double askedHeight) const
{
    const AutoreleasePool pool;
    id factory = [[static_cast<Class>(factoryClass) alloc] init];
    NSView* view = [factory uiViewForAudioUnit:unit withSize:NSMakeSize(askedWidth, askedHeight)];
    [factory release];
    Made made;
    made.retainCountAsReturned = static_cast<unsigned>([view retainCount]);
    made.view = [view retain];
    return made;
}

std::string ViewBundle::resource(const std::string& name)
{
    return std::string(TONMIRA_AU_VIEW_BUNDLE_DIR) + "/Contents/Resources/" + name;
}

unsigned retainCount(void* object)
{
    return static_cast<unsigned>([static_cast<id>(object) retainCount]);
}

void* retain(void* object)
{
    return [static_cast<id>(object) retain];
}

void release(void* object)
{
    const AutoreleasePool pool;
    [static_cast<id>(object) release];
}

std::string className(void* object)
{
    return object_getClassName(static_cast<id>(object));
}

double width(void* view)
{
    return NSWidth([asView(view) frame]);
}

double height(void* view)
{
    return NSHeight([asView(view) frame]);
}

// GNUstep hands out its subviews as an autoreleased copy, which holds them
// until its pool goes.
int subviewCount(void* view)
{
    const AutoreleasePool pool;
    return static_cast<int>([[asView(view) subviews] count]);
}

void* subview(void* view, int index)
{
    const AutoreleasePool pool;
    return [[asView(view) subviews] objectAtIndex:static_cast<NSUInteger>(index)];
}

void* superview(void* view)
{
    return [asView(view) superview];
}

void setAudioUnit(void* view, AudioUnit unit)
{
    const AutoreleasePool pool;
    id<TonmiraAudioUnitViewRebinding> shown = static_cast<id>(view);
    [shown setAudioUnit:unit];
}

void* makePlainView(double width, double height)
{
    return [[NSView alloc] initWithFrame:NSMakeRect(0, 0, width, height)];
}

Picture::Picture(const std::string& path) : picture(VSTGUI::readPNG(path)) {}

Picture::Picture(void* view) : picture(VSTGUI::framePictureFromParentView(view)) {}

bool Picture::shows(const Picture& part, int left, int top, int partTop, int rows) const
{
    int compared = 0;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < part.width(); ++x)
        {
            const std::uint32_t expected = part.pixel(x, partTop + y);
            if (expected >> 24 != 0xff)
                continue; // blended with what lies below
            if (pixel(left + x, top + y) != expected)
                return false;
            ++compared;
        }
    return compared > 0;
}

TestWindow::TestWindow(int width, int height)
{
    const AutoreleasePool pool;
    tonmira::gnustep::startApplication();
    NSWindow* made = [[NSWindow alloc] initWithContentRect:NSMakeRect(100, 100, width, height)
                                                 styleMask:NSTitledWindowMask
                                                   backing:NSBackingStoreBuffered
                                                     defer:NO];
    [made setReleasedWhenClosed:NO];
    [made orderFront:nil];
    window = made;
}

TestWindow::~TestWindow()
{
    const AutoreleasePool pool;
    [static_cast<NSWindow*>(window) close];
    [static_cast<NSWindow*>(window) release];
}

void TestWindow::show(void* view)
{
    const AutoreleasePool pool;
    [[static_cast<NSWindow*>(window) contentView] addSubview:asView(view)];
}

bool TestWindow::serveUntil(const std::function<bool()>& done, double seconds)
{
    return tonmira::gnustep::serveFor(seconds, done);
}

} // namespace view_test
