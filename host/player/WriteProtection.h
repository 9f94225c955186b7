// Whether the user protected a file or folder from being written, judged by
// its permission bits as the user reads them: the owner's bits for its owner
// and for root, the group's for a member of its group, the others' for anyone
// else. Root may write anything, but what its owner made read-only is kept
// whoever runs the program.
#pragma once

#include <string>
#include <sys/stat.h>

namespace tonmira::host
{

bool isWriteProtected(const struct stat& status);

// False when nothing is there.
bool isWriteProtected(const std::string& path);

} // namespace tonmira::host
