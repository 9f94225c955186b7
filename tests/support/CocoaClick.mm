#include "CocoaClick.h"

#include <GNUstepApplication/AutoreleasePool.h>

#import <AppKit/AppKit.h>

#include <initializer_list>

namespace cocoa_test
{

void click(void* view, int x, int y)
{
    const tonmira::gnustep::AutoreleasePool pool;
    NSView* const target = static_cast<NSView*>(view);
    const NSPoint where = [target convertPoint:NSMakePoint(x, NSHeight([target frame]) - y) toView:nil];
    for (NSEventType type : {NSLeftMouseDown, NSLeftMouseUp})
        [NSApp sendEvent:[NSEvent mouseEventWithType:type
                                            location:where
                                       modifierFlags:0
                                           timestamp:0
                                        windowNumber:[[target window] windowNumber]
                                             context:nil
                                         eventNumber:0
                                          clickCount:1
                                            pressure:1]];
}

} // namespace cocoa_test
