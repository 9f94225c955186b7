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
constexpr std::int64_t kWideMax = (std::int64_t{1} << 30) - 1; // unscaled output
constexpr std::int64_t kWideMin = -(std::int64_t{1} << 30);
constexpr std::int64_t k24Max = 8388607; // scaled output
constexpr std::int64_t k24Min = -8388608;

// Sixth-order band-pass over a run of samples: three sections in series
// (b1 = 0, a1 stored halved). The memories live in locals for the run, which
// keeps the recursion out of memory. Section outputs are held in 32 bits;
// clamping them keeps every product inside 64 bits whatever the input.
template <typename Finish>
void runSections(const std::int32_t* in, const std::int16_t* row, tBpSection* sections, std::int32_t* out,
                 int n, Finish finish)
{
    std::int64_t x1[3], x2[3], y1[3], y2[3];
    for (int s = 0; s < 3; ++s)
    {
        x1[s] = sections[s].x1;
        x2[s] = sections[s].x2;
        y1[s] = sections[s].y1;
        y2[s] = sections[s].y2;
    }
    std::int64_t b0[3], b2[3], a1[3], a2[3];
    for (int s = 0; s < 3; ++s)
    {
        b0[s] = row[4 * s];
        b2[s] = row[4 * s + 1];
        a1[s] = 2 * static_cast<std::int64_t>(row[4 * s + 2]);
        a2[s] = row[4 * s + 3];
    }
    for (int i = 0; i < n; ++i)
    {
        std::int64_t x = in[i];
        for (int s = 0; s < 3; ++s)
        {
            const std::int64_t acc = b0[s] * x + b2[s] * x2[s] - a1[s] * y1[s] - a2[s] * y2[s];
            const std::int64_t y = std::clamp(acc >> 15, kInt32Min, kInt32Max);
            x2[s] = x1[s];
            x1[s] = x;
            y2[s] = y1[s];
            y1[s] = y;
            x = y;
        }
        out[i] = finish(x);
    }
    for (int s = 0; s < 3; ++s)
        sections[s] = {static_cast<std::int32_t>(x1[s]), static_cast<std::int32_t>(x2[s]),
                       static_cast<std::int32_t>(y1[s]), static_cast<std::int32_t>(y2[s])};
}
} // namespace

void _bpfilt16_32_NoScl(const std::int32_t* in, const std::int16_t* coeffRow, tBpSection* memories,
                        std::int32_t* out, int n)
{
    runSections(in, coeffRow, memories, out, n,
                [](std::int64_t y) { return static_cast<std::int32_t>(std::clamp(y, kWideMin, kWideMax)); });
}

void _bpfilt16_32(const std::int32_t* in, const std::int16_t* coeffRow, tBpSection* memories,
                  std::int32_t* out, int n)
{
    runSections(in, coeffRow, memories, out, n,
                [](std::int64_t y) { return static_cast<std::int32_t>(std::clamp(y >> 7, k24Min, k24Max)); });
}

} // namespace SaltrunLib
