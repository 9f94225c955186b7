// The render path allocates nothing and takes no lock. This program replaces
// the global allocation functions and pthread_mutex_lock with counting ones,
// per thread (AllocationCounting.h); it exports them, so the loaded module
// binds to them too.

#include "ToyHost.h"

#include "AllocationCounting.h"

namespace
{

using namespace toyhost;
using namespace allocation_counting;

TEST(AudioPath, TheCountersSeeTheModulesAllocationsAndLocks)
{
    realMutexLock(); // resolved before anything is counted
    const auto module = openToy();
    auto instance = makeInstance(*module, AAX_eStemFormat_Stereo);
    const Counts update = countOnThisThread([&] { instance->setParameter("gain", 0.3); });
    EXPECT_GT(update.locks, 0) << "the module's packet dispatcher locks";
    auto offline = instance->createHostProcessor();
    Buffers clip(2, 64, 0.5f);
    offline->setSource(clip.in(), 2, 64);
    int32_t window = 64;
    const Counts analysis =
        countOnThisThread([&] { offline->processor().AnalyzeAudio(clip.in(), 2, &window); });
    EXPECT_GT(analysis.allocations, 0) << "the module's analysis allocates its buffers";
}

TEST(AudioPath, RenderingAllocatesNothingAndTakesNoLock)
{
    realMutexLock();
    const auto module = openToy();
    auto first = makeInstance(*module, AAX_eStemFormat_Stereo);
    auto second = makeInstance(*module, AAX_eStemFormat_Stereo);
    Buffers in(2, 4096, 0.25f);
    Buffers out(2, 4096);
    const RenderJob jobs[] = {{first.get(), in.in(), out.out()}, {second.get(), in.in(), out.out()}};
    long allocations = 0;
    long locks = 0;
    int renders = 0;
    for (const int32_t frames : {1, 7, 64, 512, 4096, 0})
    {
        for (int block = 0; block < 20; ++block)
        {
            // Control side between blocks: new packets for every block.
            first->setParameter("gain", 0.01 * block);
            second->setParameter("MasterBypassID", block % 2);
            const Counts one =
                countOnThisThread([&] { EXPECT_EQ(first->render(in.in(), out.out(), frames), 0); });
            const Counts both =
                countOnThisThread([&] { EXPECT_EQ(Instance::renderTogether(jobs, 2, frames), 0); });
            allocations += one.allocations + both.allocations;
            locks += one.locks + both.locks;
            renders += 2;
        }
    }
    EXPECT_EQ(allocations, 0) << "over " << renders << " renders";
    EXPECT_EQ(locks, 0) << "over " << renders << " renders";
    EXPECT_FLOAT_EQ(gainsSeen(*first).gain, 0.38f) << "the packets did arrive";
    EXPECT_EQ(first->meter(0).peak, 0.25f);
}

} // namespace
