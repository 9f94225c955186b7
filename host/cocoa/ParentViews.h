// The NSViews the host gives the editor to open its frame in, as a macOS
// host does: one without a window for pictures, and the content view of the
// host's own window.
#pragma once

#include <chrono>

namespace tonmira::host
{

// An NSView of the given size with no window around it: needs no display.
// AppKit's pasteboards are served in the process from its first one on.
class DetachedParentView
{
public:
    DetachedParentView(int width, int height);
    ~DetachedParentView();
    DetachedParentView(const DetachedParentView&) = delete;
    DetachedParentView& operator=(const DetachedParentView&) = delete;

    void* view() const { return nsView; }

private:
    void* nsView;
};

// tonmira-host as a GNUstep application with one titled window, whose
// content view is the editor's parent. GNUstep draws the title bar itself,
// so no window manager is needed, and no GNUstep server is started (see
// tonmira::gnustep::startApplication).
class EditorWindow
{
public:
    // Shows the window with a content view of the given size; throws
    // EditorError when no X display can be reached.
    EditorWindow(int width, int height);
    ~EditorWindow();
    EditorWindow(const EditorWindow&) = delete;
    EditorWindow& operator=(const EditorWindow&) = delete;

    void* contentView() const { return parentView; }

    // Serves the window's events and the Core Foundation run loop (the
    // editor's timer) until `until`, or until the window is closed; false
    // once it is closed.
    bool serveUntil(std::chrono::steady_clock::time_point until);

private:
    void* window = nullptr;
    void* delegate = nullptr;
    void* parentView = nullptr;
    bool closed = false;
};

} // namespace tonmira::host
