#include "PasteboardProbe.h"

#import <AppKit/AppKit.h>

namespace editor_test
{

std::optional<std::string> pasteboardText()
{
    NSString* text = [[NSPasteboard generalPasteboard] stringForType:NSPasteboardTypeString];
    if (!text)
        return std::nullopt;
    return std::string([text UTF8String]);
}

void putPasteboardText(const std::optional<std::string>& text)
{
    NSPasteboard* pasteboard = [NSPasteboard generalPasteboard];
    [pasteboard declareTypes:[NSArray arrayWithObject:NSPasteboardTypeString] owner:nil];
    if (text)
        [pasteboard setString:[NSString stringWithUTF8String:text->c_str()] forType:NSPasteboardTypeString];
}

long pasteboardChangeCount()
{
    return [[NSPasteboard generalPasteboard] changeCount];
}

} // namespace editor_test
