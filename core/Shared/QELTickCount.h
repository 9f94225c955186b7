#pragma once

#include <cstdint>

// Monotonic milliseconds since an arbitrary start, from the platform's
// absolute time and timebase. Lock-free; safe on the audio thread.
std::uint64_t GetTickCountMiliSeconds();
