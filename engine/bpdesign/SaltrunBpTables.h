// Band-pass coefficient tables of the string detectors: per reference group
// and semitone row, three second-order sections of four Q15 values each
// (b0, b2 = -b0, half of a1, a2).
#pragma once

#include <cstdint>

namespace SaltrunLib
{

constexpr int kBpGroups = 3;
constexpr int kBpRows = 42;
constexpr int kBpRowCoeffs = 12;

extern const std::int16_t bpFilterCoeffs16_110Cent[kBpGroups][kBpRows][kBpRowCoeffs];
extern const std::int16_t bpFilterCoeffs16_100Cent[kBpGroups][kBpRows][kBpRowCoeffs];
extern const std::int16_t bpFilterCoeffs16_zeroes[kBpRowCoeffs];

} // namespace SaltrunLib
