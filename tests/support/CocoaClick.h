// A click sent to a GNUstep window as AppKit delivers a person's, with a C++
// face so that C++ tests can use it too.
#pragma once

namespace cocoa_test
{

// A left click (press and release) at (x, y) of view, counted from its
// top-left corner, sent to the window the view is in.
void click(void* view, int x, int y);

} // namespace cocoa_test
