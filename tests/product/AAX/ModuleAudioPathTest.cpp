// The module's audio path allocates nothing and takes no lock: packet
// delivery and the process procedure of the built Tonmira module, loaded as
// a host loads it. This program counts allocations and locks per thread
// (AllocationCounting.h) in the module too.

#include "AllocationCounting.h"
#include "PluckedString.h"
#include "TunerHost.h"

namespace
{

using namespace tuner_host;
using namespace allocation_counting;

TEST(ModuleAudioPath, RenderingAllocatesNothingAndTakesNoLock)
{
    realMutexLock(); // resolved before anything is counted
    preset_test::TempConfigFolder config;
    const auto module = Module::open(TONMIRA_AAX_BUNDLE_DIR);
    auto instance = makeInstance(*module, AAX_eStemFormat_Stereo, 44100.0);
    const double detune[6] = {-20.0, -7.0, 0.0, 3.0, 12.0, 25.0};
    const std::vector<float> strum =
        tonmira::synth::render(tonmira::synth::strum(tonmira::synth::Instrument::Guitar, detune), 44100, 1.0);
    EXPECT_GT(countOnThisThread([&] { instance->setParameter("par1", 1.0); }).locks, 0)
        << "the counters see the module's packet dispatcher";

    long allocations = 0;
    long locks = 0;
    int renders = 0;
    for (const int32_t frames : {64, 1, 512, 4096})
    {
        Buffers in(2, static_cast<size_t>(frames));
        Buffers out(2, static_cast<size_t>(frames));
        // The tuner sizes its buffers for a block length when it first
        // processes one.
        instance->setParameter("MasterBypassID", 0.0);
        ASSERT_EQ(instance->render(in.in(), out.out(), frames), AAX_SUCCESS);
        size_t position = 0;
        for (int block = 0; block < 40; ++block)
        {
            for (size_t i = 0; i < static_cast<size_t>(frames); ++i, ++position)
                in[0][i] = in[1][i] = strum[position % strum.size()];
            // Control side between blocks: new packets for every block.
            instance->setParameter("par2", block % 2);
            instance->setParameter("MasterBypassID", block % 3 == 0 ? 1.0 : 0.0);
            const Counts counted = countOnThisThread(
                [&] { EXPECT_EQ(instance->render(in.in(), out.out(), frames), AAX_SUCCESS); });
            allocations += counted.allocations;
            locks += counted.locks;
            ++renders;
        }
    }
    EXPECT_EQ(allocations, 0) << "over " << renders << " renders";
    EXPECT_EQ(locks, 0) << "over " << renders << " renders";
    const auto readout = reinterpret_cast<int32_t (*)(AAX_IEffectParameters*, float*, int32_t)>(
        module->lookUp("TonmiraCopyNewestResult"));
    ASSERT_NE(readout, nullptr);
    float words[19];
    EXPECT_EQ(readout(&instance->parameters(), words, 19), 19) << "the tuner did analyse";
}

} // namespace
