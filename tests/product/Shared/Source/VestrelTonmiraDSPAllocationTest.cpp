// The audio path allocates only when the host's frame count or integer sample
// rate changed. Counts every allocation of this program.
#include "HostBlocks.h"
#include "VestrelTonmiraDSP.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

namespace
{
std::atomic<long> allocations{0};
}

// Replaced as a pair on malloc and free; the compiler cannot see that.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size)
{
    ++allocations;
    if (void* memory = std::malloc(size ? size : 1))
        return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

namespace
{

using tonmira::testing::HostBlocks;

// Allocations made while processing `blocks` blocks and polling the result
// after each, as the editor does.
long AllocationsDuring(VestrelTonmiraDSP& dsp, HostBlocks& host, int blocks)
{
    const long before = allocations;
    for (int b = 0; b < blocks; ++b)
    {
        for (auto& channel : host.in)
            for (std::size_t i = 0; i < channel.size(); ++i)
                channel[i] = (i % 97) * 0.01f - 0.48f;
        host.Process(dsp);
        long count = 0;
        dsp.GetCustomFloatData(0, count);
    }
    return allocations - before;
}

TEST(VestrelTonmiraDSPAllocation, OnlyFormatChangesAllocate)
{
    VestrelTonmiraDSP dsp(48000.0, 256);
    HostBlocks host256(2, 256);
    HostBlocks host512(2, 512);

    EXPECT_GT(AllocationsDuring(dsp, host256, 1), 0); // resamplers and buffers
    EXPECT_EQ(AllocationsDuring(dsp, host256, 64), 0);

    dsp.SetParameterControlValue(4, 1.0);
    dsp.SetSampleRate(48000.0); // the same integer rate: nothing to rebuild
    EXPECT_EQ(AllocationsDuring(dsp, host256, 16), 0);

    EXPECT_GT(AllocationsDuring(dsp, host512, 1), 0);
    EXPECT_EQ(AllocationsDuring(dsp, host512, 32), 0);

    dsp.SetSampleRate(44100.0);
    EXPECT_GT(AllocationsDuring(dsp, host512, 1), 0);
    EXPECT_EQ(AllocationsDuring(dsp, host512, 64), 0);

    dsp.SetMuteOutput(true);
    dsp.SetIsBypassed(true);
    EXPECT_EQ(AllocationsDuring(dsp, host512, 4), 0);
}

} // namespace
