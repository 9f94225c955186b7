#pragma once

#include <chrono>
#include <cstdint>

namespace VSTGUI
{

// Milliseconds of the monotonic clock, wrapping at 2^32.
inline uint32_t monotonicMilliseconds()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

} // namespace VSTGUI
