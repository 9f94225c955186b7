#include "ParentViewContents.h"

#import <AppKit/AppKit.h>

namespace tonmira::host::validate
{

size_t subviewCount(void* nsView)
{
    if (nsView == nullptr)
        return 0;
    NSAutoreleasePool* pool = [NSAutoreleasePool new];
    const size_t count = [[static_cast<NSView*>(nsView) subviews] count];
    [pool release];
    return count;
}

} // namespace tonmira::host::validate
