// The host's side of the view bundle's tests, with a C++ face (the tests are
// C++: GCC's Objective-C++ takes `id` for a type, which Boost and the test
// doubles use as a name): the built GUI-Tonmira.bundle loaded through
// NSBundle as a host loads it, Cocoa objects as untyped pointers, a GNUstep
// window, and pictures of the editor inside a view next to the bundle's own
// bitmaps.
#pragma once

#include "vstgui-standin/framepicture.h"

#include <AudioUnit/AUComponent.h>
#include <GNUstepApplication/AutoreleasePool.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace view_test
{

using tonmira::gnustep::AutoreleasePool;

// What a host checks of the factory class, and what its factory says.
struct FactoryFacts
{
    bool isPrincipalClass = false;
    bool conformsToAUCocoaUIBase = false;
    bool answersBothSelectors = false;
    unsigned interfaceVersion = 99;
    std::string description;
    bool viewClassIsAnNSView = false;
};

// The built view bundle, made known to Core Foundation (as the host does)
// and loaded through NSBundle.
class ViewBundle
{
public:
    ViewBundle();

    bool loaded() const { return factoryClass != nullptr; }
    FactoryFacts factoryFacts() const;

    // A view from a new factory (released again), inside a pool of its own;
    // the view comes retained for the caller. retainCountAsReturned is the
    // view's count as the factory returned it.
    struct Made
    {
        void* view = nullptr;
        unsigned retainCountAsReturned = 0;
    };
    Made makeView(AudioUnit unit, double askedWidth = 0, double askedHeight = 0) const;

    // A file of the bundle's resources.
    static std::string resource(const std::string& name);

private:
    void* bundle = nullptr;
    void* factoryClass = nullptr;
};

// Cocoa calls on objects given as untyped pointers.
unsigned retainCount(void* object);
void* retain(void* object);
void release(void* object);
std::string className(void* object);
double width(void* view);
double height(void* view);
// The view's subviews, and the view it is a subview of (null when none).
int subviewCount(void* view);
void* subview(void* view, int index);
void* superview(void* view);
// Tonmira_CocoaView's setAudioUnit:.
void setAudioUnit(void* view, AudioUnit unit);
// A plain NSView without window; released by the caller.
void* makePlainView(double width, double height);

// A picture read for its pixels (0xAARRGGBB, premultiplied): a PNG file, or
// the editor's frame inside a view, taken from the frame view's own picture
// (no window needed), whichever module's frame view it is.
class Picture
{
public:
    explicit Picture(const std::string& path);
    explicit Picture(void* view);

    bool ok() const { return picture.has_value(); }
    int width() const { return picture->width; }
    int height() const { return picture->height; }
    std::uint32_t pixel(int x, int y) const { return picture->pixel(x, y); }
    // Whether the area at (left, top) shows the rows partTop .. partTop +
    // rows - 1 of another picture: the same pixels where that picture is
    // opaque (elsewhere it is blended with what lies below).
    bool shows(const Picture& part, int left, int top, int partTop, int rows) const;

private:
    std::optional<VSTGUI::PixelPicture> picture;
};

// A titled GNUstep window whose content view is the given size; needs an X
// display.
class TestWindow
{
public:
    TestWindow(int width, int height);
    ~TestWindow();
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    // Adds the view to the content view at its bottom-left corner.
    void show(void* view);
    // Serves the window's events and the Core Foundation run loop (timers,
    // listeners) until done() holds (true) or the time is up (false).
    bool serveUntil(const std::function<bool()>& done, double seconds = 3);

private:
    void* window;
};

} // namespace view_test
