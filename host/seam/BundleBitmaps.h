// An editor draws with the bitmaps of the bundle its module lies in
// (Contents/Resources). Without any it opens no picture at all, so a host
// names the bundle before it opens the editor.
#pragma once

#include <string>

namespace tonmira::host
{

// EditorError naming the bundle (`what`, e.g. "the plug-in bundle") when its
// Contents/Resources holds no PNG bitmap.
void requireBundleBitmaps(const std::string& bundlePath, const std::string& what);

} // namespace tonmira::host
