/*
 * Reads and writes plain text on the general pasteboard, the path the editor's copy and paste of
 * plug-in state take.
 */
#include "QELClipboard.h"

#include <AppKit/NSPasteboard.h>

namespace Qelvaro
{

using tonmira::appkit::NSPasteboard;
using tonmira::appkit::NSStringPboardType;

bool ReadPasteboardText(std::string& text)
{
    NSPasteboard& pasteboard = NSPasteboard::generalPasteboard();
    if (!pasteboard.canReadString())
        return false;
    const auto first = pasteboard.readFirstString();
    if (!first)
        return false;
    text = *first;
    return true;
}

void WritePasteboardText(const std::string& text)
{
    NSPasteboard& pasteboard = NSPasteboard::generalPasteboard();
    // The string type is declared before the text is set, claiming the pasteboard for it.
    pasteboard.declareTypes({NSStringPboardType});
    pasteboard.setString(text, NSStringPboardType);
}

} // namespace Qelvaro
