// The offline processor over an instance (its scratch buffers, bypass and the
// once-only channel set-up), and the two readers of the tuner's records.
#include "TunerHost.h"

#include "CQELTonmiraPlugInAAX.h"
#include "CQELTonmiraPlugInAS.h"
#include "CQELTonmiraPlugInDSP.h"
#include "PluckedString.h"

namespace
{

using namespace tuner_host;

// The processor as a host would make it, were its factory registered.
std::unique_ptr<Instance::HostProcessor> offline(Instance& instance)
{
    // The tuner's AudioSuite factory is passed straight to the host side, whose description offers
    // none.
    return instance.createHostProcessor(reinterpret_cast<AAXCreateObjectProc>(&CQELTonmiraPlugInAS::Create));
}

CQELTonmiraPlugInAS& processorOf(Instance::HostProcessor& session)
{
    // The static_cast holds because offline built this processor with CQELTonmiraPlugInAS::Create.
    return static_cast<CQELTonmiraPlugInAS&>(session.processor());
}

TEST_F(LinkedTuner, AnalysisReusesItsScratchBuffersUntilAWindowOutgrowsThem)
{
    const auto instance = makeInstance(*module, AAX_eStemFormat_Stereo);
    const auto session = offline(*instance);
    CQELTonmiraPlugInAS& processor = processorOf(*session);
    Buffers clip(2, 256, 0.25f);
    // Scratch buffers grow only when a call outgrows them: 2 x 64 allocates (nothing before), the
    // same size and 32 reuse them, one channel keeps two, 128 reallocates at 2 x 128, and 16 then
    // reuses that.
    const struct
    {
        int32_t channels;
        int32_t window;
        long scratchChannels;
        long scratchLength;
        bool sameBuffers;
    } steps[] = {
        {2, 64, 2, 64, false}, {2, 64, 2, 64, true},    {2, 32, 2, 64, true},
        {1, 64, 2, 64, true},  {2, 128, 2, 128, false}, {2, 16, 2, 128, true},
    };
    const float* previous = nullptr;
    for (const auto& s : steps)
    {
        SCOPED_TRACE(std::to_string(s.channels) + " x " + std::to_string(s.window));
        // AnalyzeAudio takes the window by pointer, so each step passes its own copy.
        int32_t window = s.window;
        EXPECT_EQ(processor.AnalyzeAudio(clip.in(), s.channels, &window), AAX_SUCCESS);
        EXPECT_EQ(processor.GetScratchChannels(), s.scratchChannels);
        EXPECT_EQ(processor.GetScratchLength(), s.scratchLength);
        EXPECT_EQ(processor.GetScratchChannel(0) == previous, s.sameBuffers);
        previous = processor.GetScratchChannel(0);
    }
    // Sample 5 of the scratch holds the clip's 0.25, so the input was copied in before analysis.
    EXPECT_EQ(processor.GetScratchChannel(0)[5], 0.25f) << "the analysis ran into the scratch buffers";
}

TEST_F(LinkedTuner, RenderingCopiesWhenBypassedAndProcessesOtherwise)
{
    const auto instance = makeInstance(*module, AAX_eStemFormat_Mono);
    const auto session = offline(*instance);
    // With the mute on, processed output is silent, which tells processing apart from a bypass
    // copy.
    instance->parameters().SetParameterNormalizedValue("par7", 1.0); // muted
    Buffers in(1, 64, 0.5f);
    for (const bool bypassed : {true, false})
    {
        instance->setParameter("MasterBypassID", bypassed ? 1.0 : 0.0);
        // Output starts at -1 so any sample left unwritten would show.
        Buffers out(1, 64, -1.0f);
        int32_t window = 64;
        EXPECT_EQ(processorOf(*session).RenderAudio(in.in(), 1, out.out(), 1, &window), AAX_SUCCESS);
        // Bypassed, the 0.5 input is copied through; otherwise the muted processing writes zeros.
        EXPECT_EQ(out[0], std::vector<float>(64, bypassed ? 0.5f : 0.0f)) << bypassed;
    }
}

TEST_F(LinkedTuner, TheInstancesChannelsAreSetOnceWhateverTheOfflineProcessorSays)
{
    const auto instance = makeInstance(*module, AAX_eStemFormat_Mono);
    const auto session = offline(*instance);
    Buffers clip(2, 64, 0.1f);
    int32_t window = 64;
    // A two-channel clip is analysed on the mono instance; its result is not checked.
    processorOf(*session).AnalyzeAudio(clip.in(), 2, &window);
    // par8 still holds 1.0, the mono component's input count, after the offline processor saw two
    // channels.
    EXPECT_EQ(valueOf(*instance, "par8"), 1.0) << "the input count from the mono component stays";
}

TEST_F(LinkedTuner, TheDiagnosticReadLeavesTheEditorsRecordsAlone)
{
    const auto instance = makeInstance(*module, AAX_eStemFormat_Mono);
    // The instance's parameters object is the tuner's own class, so its record access can be
    // called directly.
    auto& tuner = static_cast<CQELTonmiraPlugInAAX&>(instance->parameters());
    // Zero detune on every string.
    const double detune[6] = {};
    std::vector<float> strum =
        tonmira::synth::render(tonmira::synth::strum(tonmira::synth::Instrument::Guitar, detune), 48000, 0.5);
    std::vector<float> out(strum.size());
    const float* ins[] = {strum.data()};
    float* outs[] = {out.data()};
    ASSERT_EQ(instance->render(ins, outs, static_cast<int32_t>(strum.size())), AAX_SUCCESS);

    SaltrunLib::tResults record{};
    // The diagnostic copy takes the newest record once; the second call finds nothing newer.
    EXPECT_TRUE(tuner.CopyNewestResult(record));
    EXPECT_FALSE(tuner.CopyNewestResult(record)) << "nothing newer since";
    long count = 0;
    // GetCustomFloatDataFromDSP sets count to the length of the editor's record on channel 0.
    const float* editorRecord = tuner.GetPlugIn()->GetCustomFloatDataFromDSP(0, count);
    EXPECT_EQ(count, SaltrunLib::kResultWords) << "the editor's new record is still there";
    // The editor's record is the same record the diagnostic read copied.
    EXPECT_EQ(std::memcmp(editorRecord, &record, sizeof record), 0);
}

} // namespace
