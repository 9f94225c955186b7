// The host track's name as the host binding reports it; a fixed-size record
// copied whole.
#pragma once

#include <cstdint>

struct QELTrackInfo
{
    static constexpr std::uint32_t kNameValid = 1u; // bit 0 of flags

    char trackName[392];
    std::uint32_t flags;
};
