#pragma once

#include <cstddef>
#include <memory>

namespace tonmira::aaxhost
{

// Zeroed memory of at least `bytes` (and at least one unit), aligned for
// whatever a plug-in keeps there.
inline std::unique_ptr<std::max_align_t[]> zeroedBlock(size_t bytes)
{
    const size_t units = (bytes + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t);
    return std::unique_ptr<std::max_align_t[]>(new std::max_align_t[units == 0 ? 1 : units]());
}

} // namespace tonmira::aaxhost
