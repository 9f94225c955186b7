// What the host shows in its parent NSView: the editor of the effect, open
// in the parent as a plug-in host opens it (the AAX GUI's effect view, or an
// Audio Unit effect's Cocoa view). The host takes its pictures from the frame
// in frameParent().
#pragma once

#include <stdexcept>

namespace tonmira::host
{

// The editor cannot be made, opened or shown.
class EditorError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// An editor's size in pixels.
struct EditorSize
{
    int width = 0;
    int height = 0;
};

class EditorSession
{
public:
    virtual ~EditorSession() = default;
    // The size the editor asks for, before it opens.
    virtual EditorSize size() const = 0;
    // Opens the editor in the parent view (an NSView*); throws EditorError
    // when it cannot.
    virtual void open(void* parentView) = 0;
    // Closes the editor, which leaves the parent view; the parent may go
    // after this.
    virtual void close() = 0;
    // The NSView the editor's frame is open in.
    virtual void* frameParent() const = 0;
    // What a host does for an open editor between the audio blocks, besides
    // serving the run loop its timer runs on.
    virtual void wakeUp() {}
};

} // namespace tonmira::host
