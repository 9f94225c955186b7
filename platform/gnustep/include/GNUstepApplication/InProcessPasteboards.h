// AppKit's pasteboards without GNUstep's pasteboard server.
#pragma once

namespace tonmira::gnustep
{

// Serves AppKit's pasteboards (NSPasteboard) from an object in this process,
// once per process and before any pasteboard is used: GNUstep would start
// its pasteboard server (gpbs) for the first one, and that outlives the
// process. The pasteboards then behave as with gpbs (declared types, change
// counts, data given at once or by the owner when asked for), for this
// process only. False when this GNUstep takes no server of the process's
// own; nothing is changed then.
bool keepPasteboardsInProcess();

} // namespace tonmira::gnustep
