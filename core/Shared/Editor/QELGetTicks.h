// The editor's millisecond clock: monotonic, from the platform's absolute
// time and timebase.
#pragma once

#include <cstdint>

std::uint64_t QELGetTicks();
