#include "vstgui-standin/framepicture.h"

#include "frameviewselectors.h"

#include <GNUstepApplication/AutoreleasePool.h>

#import <AppKit/AppKit.h>

namespace VSTGUI
{
namespace
{

using tonmira::gnustep::AutoreleasePool;

// The frame view shown in parentView: its first subview that answers the
// frame view's selectors, whichever module's class it is. Nil when none.
id<TonmiraFrameViewPicture> frameViewIn(void* parentView)
{
    id parent = static_cast<id>(parentView);
    if (!parent || ![parent isKindOfClass:[NSView class]])
        return nil;
    NSArray* subviews = [static_cast<NSView*>(parent) subviews];
    for (NSUInteger i = 0; i < [subviews count]; ++i)
    {
        id subview = [subviews objectAtIndex:i];
        if ([subview respondsToSelector:@selector(writeFramePNG:)] &&
            [subview respondsToSelector:@selector(framePixelsWithWidth:height:)] &&
            [subview respondsToSelector:@selector(hasAreaToPaint)])
            return subview;
    }
    return nil;
}

} // namespace

std::optional<PixelPicture> framePictureFromParentView(void* parentView)
{
    const AutoreleasePool pool;
    const id<TonmiraFrameViewPicture> view = frameViewIn(parentView);
    PixelPicture picture;
    NSData* words = view ? [view framePixelsWithWidth:&picture.width height:&picture.height] : nil;
    if (!words)
        return std::nullopt;
    picture.pixels.resize([words length] / sizeof(uint32_t));
    [words getBytes:picture.pixels.data() length:picture.pixels.size() * sizeof(uint32_t)];
    return picture;
}

bool writeFramePNGFromParentView(void* parentView, UTF8StringPtr path)
{
    if (!path)
        return false;
    const AutoreleasePool pool;
    const id<TonmiraFrameViewPicture> view = frameViewIn(parentView);
    return view && [view writeFramePNG:[NSString stringWithUTF8String:path]];
}

bool frameInParentViewHasAreaToPaint(void* parentView)
{
    const AutoreleasePool pool;
    const id<TonmiraFrameViewPicture> view = frameViewIn(parentView);
    return view && [view hasAreaToPaint];
}

} // namespace VSTGUI
