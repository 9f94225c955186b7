// The host's side of the view bundle's tests, with a C++ face (the tests are
// C++: GCC's Objective-C++ takes `id` for a type, which Boost and the test
// doubles use as a name): the built GUI-Tonmira.bundle loaded through
// NSBundle as a host loads it, Cocoa objects as untyped pointers, a GNUstep
// window that is clicked with Cocoa events, and pictures of the editor
// inside a view next to the bundle's own bitmaps.
#pragma once

#include "TempFolder.h"

#include <AudioUnit/AUComponent.h>
#include <cairo.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace view_test
{

class AutoreleasePool
{
public:
    AutoreleasePool();
    ~AutoreleasePool();
    AutoreleasePool(const AutoreleasePool&) = delete;
    AutoreleasePool& operator=(const AutoreleasePool&) = delete;

private:
    void* pool;
};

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

// A PNG picture read for its pixels (0xAARRGGBB, premultiplied).
class Picture
{
public:
    explicit Picture(const std::string& path);
    ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    bool ok() const;
    int width() const;
    int height() const;
    std::uint32_t pixel(int x, int y) const;
    // Whether the area at (left, top) shows the rows partTop .. partTop +
    // rows - 1 of another picture: the same pixels where that picture is
    // opaque (elsewhere it is blended with what lies below).
    bool shows(const Picture& part, int left, int top, int partTop, int rows) const;

private:
    cairo_surface_t* surface;
};

// The picture of the editor's frame inside a view, taken from the frame
// view's own picture (no window needed) by this program's copy of the view
// layer, whichever module's frame view it is.
class ViewPicture
{
public:
    explicit ViewPicture(void* view);
    ViewPicture(const ViewPicture&) = delete;
    ViewPicture& operator=(const ViewPicture&) = delete;

    bool ok() const { return written && picture->ok(); }
    const Picture& operator*() const { return *picture; }
    const Picture* operator->() const { return picture.get(); }

private:
    tonmira_test::TempFolder folder{"tonmira-view"};
    bool written = false;
    std::unique_ptr<Picture> picture;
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
    // A left click at (x, y) of the view, from its top-left corner, as the
    // window gets it.
    void click(void* view, int x, int y);

private:
    void* window;
};

} // namespace view_test
