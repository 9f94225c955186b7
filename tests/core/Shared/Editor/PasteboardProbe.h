// The general pasteboard as AppKit shows it, for the editor's copy and paste
// tests (C++: Boost uses `id` as a name). The pasteboards must be served in
// the process (tonmira::gnustep::keepPasteboardsInProcess) and an
// autorelease pool be in place.
#pragma once

#include <optional>
#include <string>

namespace editor_test
{

// The text on the general pasteboard; none when it holds no text.
std::optional<std::string> pasteboardText();
// Declares plain text on the general pasteboard, and puts the text there
// when one is given.
void putPasteboardText(const std::optional<std::string>& text);
// The general pasteboard's change count.
long pasteboardChangeCount();

} // namespace editor_test
