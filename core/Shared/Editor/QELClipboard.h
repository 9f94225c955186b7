// The plug-in state's way through the general pasteboard, as plain text.
#pragma once

#include <string>

namespace Qelvaro
{

// The pasteboard's first text item; false when it holds no text.
bool ReadPasteboardText(std::string& text);
// Empties the pasteboard and leaves text on it as its only item.
void WritePasteboardText(const std::string& text);

} // namespace Qelvaro
