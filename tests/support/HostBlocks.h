// A host's view of VestrelTonmiraDSP for the tests: planar input and output
// buffers, peak arrays, and the per-block processing call.
#pragma once

#include "VestrelTonmiraDSP.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace tonmira::testing
{

class HostBlocks
{
public:
    HostBlocks(int channels, int frames, bool inPlace = false)
        : frames(frames), in(channels, std::vector<float>(frames)), out(channels, std::vector<float>(frames)),
          peakIn(channels, -1.0f), peakOut(channels, -1.0f)
    {
        for (int c = 0; c < channels; ++c)
        {
            inPointers.push_back(in[c].data());
            outPointers.push_back(inPlace ? in[c].data() : out[c].data());
        }
    }

    // Copies frames [start, start + frames) of each channel's source into the
    // input buffers (zero past the end of a source).
    void Load(const std::vector<std::vector<float>>& sources, std::size_t start)
    {
        for (std::size_t c = 0; c < in.size(); ++c)
        {
            const std::vector<float>& source = sources[std::min(c, sources.size() - 1)];
            for (int i = 0; i < frames; ++i)
                in[c][i] = start + i < source.size() ? source[start + i] : 0.0f;
        }
    }

    void Process(VestrelTonmiraDSP& dsp)
    {
        long changed = 0;
        dsp.ProcessReplacing(inPointers.data(), outPointers.data(), peakIn.data(), peakOut.data(), frames,
                             nullptr, changed);
    }

    const float* Output(std::size_t channel) const { return outPointers[channel]; }

    int frames;
    std::vector<std::vector<float>> in;
    std::vector<std::vector<float>> out;
    std::vector<float*> inPointers;
    std::vector<float*> outPointers;
    std::vector<float> peakIn;
    std::vector<float> peakOut;
};

// Whether the algorithm reports a new result record right now.
inline bool TakeNewResult(VestrelTonmiraDSP& dsp)
{
    long count = 0;
    dsp.GetCustomFloatData(0, count);
    return count == SaltrunLib::kResultWords;
}

} // namespace tonmira::testing
