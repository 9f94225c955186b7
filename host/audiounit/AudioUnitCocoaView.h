// The Cocoa view of an Audio Unit effect, loaded as a macOS host loads it:
// the effect's Cocoa-UI property names the view bundle and its factory
// class; the bundle is loaded with NSBundle, the class must conform to
// AUCocoaUIBase and answer both of its selectors, and a new factory makes
// the view for the effect. The factory and every reference the property
// handed out are released at once; the view is kept until this object goes.
//
// Before loading, the bundle is made known to Core Foundation, as loading it
// does on macOS, so that the code inside finds its resources by the bundle's
// identifier.
#pragma once

#include <AudioUnit/AUComponent.h>

namespace tonmira::host
{

class AudioUnitCocoaView
{
public:
    // Throws EditorError when the effect names no view, or the bundle, its
    // class or the view cannot be had.
    explicit AudioUnitCocoaView(AudioUnit unit);
    // Takes the view out of its parent and releases it.
    ~AudioUnitCocoaView();
    AudioUnitCocoaView(const AudioUnitCocoaView&) = delete;
    AudioUnitCocoaView& operator=(const AudioUnitCocoaView&) = delete;

    // The view (an NSView*), which holds the editor's frame.
    void* view() const { return nsView; }
    int width() const;
    int height() const;

    // Shows the view in a parent NSView, at its top-left corner.
    void showIn(void* parentView);

private:
    void* nsView = nullptr;
};

} // namespace tonmira::host
