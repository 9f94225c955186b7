// What a host's parent view holds once the plug-in's GUI has been in it.
#pragma once

#include <cstddef>

namespace tonmira::host::validate
{

// The subviews of an NSView (its frame views, with a GUI open in it); 0 for
// a null view.
size_t subviewCount(void* nsView);

} // namespace tonmira::host::validate
