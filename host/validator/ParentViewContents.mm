#include "ParentViewContents.h"

#include <GNUstepApplication/AutoreleasePool.h>

#import <AppKit/AppKit.h>

namespace tonmira::host::validate
{

size_t subviewCount(void* nsView)
{
    if (nsView == nullptr)
        return 0;
    const gnustep::AutoreleasePool pool;
    return [[static_cast<NSView*>(nsView) subviews] count];
}

} // namespace tonmira::host::validate
