// The file an output name writes, as a shell's `>` and cp write it: for a
// symbolic link, the file its chain of links ends at (which may not be there
// yet), so that the link stays and its target takes what is written.
#pragma once

#include <string>

namespace tonmira::host
{

// The path itself when it is no symbolic link. A link's target is read
// relative to the link's folder, hop by hop, without folding "..", so that
// folders that are links themselves are followed as the system follows them.
// Throws std::system_error (ELOOP) for links that go round in a loop.
std::string linkTargetOf(const std::string& path);

// The folder a path names its file in: "." for a bare name.
std::string folderOf(const std::string& path);

} // namespace tonmira::host
