// AppKit's general pasteboard, as plain text. Called with the host's
// autorelease pool in place, as Cocoa code in a plug-in is.

#include "QELClipboard.h"

#import <AppKit/AppKit.h>

namespace Qelvaro
{

bool ReadPasteboardText(std::string& text)
{
    NSPasteboard* pasteboard = [NSPasteboard generalPasteboard];
    if (![pasteboard availableTypeFromArray:[NSArray arrayWithObject:NSPasteboardTypeString]])
        return false;
    NSString* string = [pasteboard stringForType:NSPasteboardTypeString];
    NSData* bytes = [string dataUsingEncoding:NSUTF8StringEncoding];
    if (!bytes)
        return false;
    text.assign(static_cast<const char*>([bytes bytes]), [bytes length]);
    return true;
}

void WritePasteboardText(const std::string& text)
{
    NSPasteboard* pasteboard = [NSPasteboard generalPasteboard];
    [pasteboard declareTypes:[NSArray arrayWithObject:NSPasteboardTypeString] owner:nil];
    NSString* string = [[NSString alloc] initWithBytes:text.data()
                                                length:text.size()
                                              encoding:NSUTF8StringEncoding];
    if (string)
        [pasteboard setString:string forType:NSPasteboardTypeString];
    [string release];
}

} // namespace Qelvaro
