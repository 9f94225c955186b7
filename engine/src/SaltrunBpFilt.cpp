// Sixth-order band-passes (three second-order sections, Q15 coefficients)
// that isolate each string's second harmonic at 6000 Hz.
#include "SaltrunPoly.h"

#include <algorithm>
#include <limits>

namespace SaltrunLib
{

tBpFilterState bpFilterValues[kNumStrings] = {};
tBpFilterState bpFilterValuesExtra[3] = {};

namespace
{
constexpr std::int64_t kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();

// Runs one sample through the three sections (b1 = 0, a1 stored halved) and
// returns the last section's output before scaling. Section outputs are held
// in 32 bits; clamping them keeps every product inside 64 bits whatever the
// input.
inline std::int64_t runSections(std::int64_t x, const std::int16_t* row, tBpSection* sections)
{
    for (int s = 0; s < 3; ++s)
    {
        const std::int16_t* c = row + 4 * s;
        tBpSection& m = sections[s];
        const std::int64_t acc = c[0] * x + c[1] * static_cast<std::int64_t>(m.x2) -
                                 2 * c[2] * static_cast<std::int64_t>(m.y1) -
                                 c[3] * static_cast<std::int64_t>(m.y2);
        const std::int64_t y = std::clamp(acc >> 15, kInt32Min, kInt32Max);
        m.x2 = m.x1;
        m.x1 = static_cast<std::int32_t>(x);
        m.y2 = m.y1;
        m.y1 = static_cast<std::int32_t>(y);
        x = y;
    }
    return x;
}
} // namespace

void _bpfilt16_32_NoScl(const std::int32_t* in, const std::int16_t* coeffRow, tBpSection* memories,
                        std::int32_t* out, int n)
{
    constexpr std::int64_t kMax = (std::int64_t{1} << 30) - 1;
    constexpr std::int64_t kMin = -(std::int64_t{1} << 30);
    for (int i = 0; i < n; ++i)
        out[i] = static_cast<std::int32_t>(std::clamp(runSections(in[i], coeffRow, memories), kMin, kMax));
}

void _bpfilt16_32(const std::int32_t* in, const std::int16_t* coeffRow, tBpSection* memories,
                  std::int32_t* out, int n)
{
    constexpr std::int64_t kMax = 8388607;
    constexpr std::int64_t kMin = -8388608;
    for (int i = 0; i < n; ++i)
        out[i] =
            static_cast<std::int32_t>(std::clamp(runSections(in[i], coeffRow, memories) >> 7, kMin, kMax));
}

} // namespace SaltrunLib
