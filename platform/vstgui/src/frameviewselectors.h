// What the frame view of every module's copy of the view layer answers,
// whichever module's class it is.
#pragma once

#import <AppKit/NSView.h>

@protocol TonmiraFrameViewPicture
// Paints what is waiting and writes the frame's picture as a PNG file.
- (BOOL)writeFramePNG:(NSString*)path;
// Paints what is waiting and gives the frame's picture: premultiplied
// 0xAARRGGBB words, row by row, with its size.
- (NSData*)framePixelsWithWidth:(int*)width height:(int*)height;
// Whether some area of the picture waits to be painted.
- (BOOL)hasAreaToPaint;
@end
