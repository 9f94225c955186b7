// One toy instance driven through the host side: parameters, packets,
// audio, meters, chunks, notifications and the offline processor.

#include "ToyHost.h"
#include "aaxhost/HostString.h"

#include <gmock/gmock.h>

#include <cmath>
#include <limits>

namespace
{

using namespace toyhost;
using ::testing::ElementsAre;
using Kind = AutomationEvent::Kind;

// Fixture that opens the toy module and builds one stereo instance before each test; the tests
// then reach that instance only through host-side calls, and build any extra instances from the
// same module_.
class ToyInstance : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The module is shared because the tests also build a second stereo instance, a mono
        // instance and an offline processor from it.
        module_ = openToy();
        // Stereo gives two channels and the four-meter component; tests that need mono build their
        // own instance.
        instance_ = makeInstance(*module_, AAX_eStemFormat_Stereo);
    }

    // Renders one block of a constant signal; returns the output.
    Buffers renderConstant(float value, int32_t frames = 64)
    {
        // Both input channels hold frames copies of value. A failed render is only recorded by
        // EXPECT_EQ, so the output buffers are still returned to the caller.
        Buffers in(2, static_cast<size_t>(frames), value);
        Buffers out(2, static_cast<size_t>(frames));
        EXPECT_EQ(instance_->render(in.in(), out.out(), frames), AAX_SUCCESS);
        return out;
    }

    double normalized(const char* id)
    {
        // Starting at -1 makes a failed read stand out, because a normalized value never lies
        // below zero.
        double value = -1.0;
        EXPECT_EQ(instance_->parameters().GetParameterNormalizedValue(id, &value), AAX_SUCCESS);
        return value;
    }

    // Declared before instance_, so it is destroyed after it: each instance is torn down while its
    // module is still loaded.
    std::shared_ptr<Module> module_;
    std::unique_ptr<Instance> instance_;
};

// Traces one change from the parameters interface, through the host's automation answer, into a
// packet the algorithm reads on the following render.
TEST_F(ToyInstance, ASetRequestReachesTheAlgorithmThroughTheHostsUpdateAndAPacket)
{
    EXPECT_FLOAT_EQ(gainsSeen(*instance_).gain, 0.0f); // nothing delivered before the first render
    // The input of 0.5 is scaled by the initial gain 1 and level 1, so the output is 0.5.
    EXPECT_FLOAT_EQ(renderConstant(0.5f)[0][0], 0.5f); // initial packets: gain 1, level 1
    // Clears the events of the first render, so the indices below start at this set request.
    instance_->clearAutomationEvents();

    ASSERT_EQ(instance_->parameters().SetParameterNormalizedValue("gain", 0.25), AAX_SUCCESS);
    const std::vector<AutomationEvent> events = instance_->automationEvents();
    // The plug-in touches, asks with a set request, receives the host's current value and then
    // releases, which is why the parameter is no longer touched afterwards.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].kind, Kind::Touch);
    EXPECT_EQ(events[1].kind, Kind::SetRequest);
    EXPECT_DOUBLE_EQ(events[1].value, 0.25);
    EXPECT_EQ(events[2].kind, Kind::CurrentValue);
    EXPECT_EQ(events[3].kind, Kind::Release);
    EXPECT_FALSE(instance_->isTouched("gain"));
    EXPECT_DOUBLE_EQ(normalized("gain"), 0.25);
    EXPECT_EQ(instance_->reportedValue("gain"), 0.25);
    EXPECT_EQ(instance_->numberOfChanges(), 1);

    // Posted, but the algorithm sees it only from the next render on.
    EXPECT_FLOAT_EQ(gainsSeen(*instance_).gain, 1.0f);
    const Buffers out = renderConstant(0.5f);
    // Normalized 0.25 on the gain's 0..2 range is 0.5, so 0.5 in gives 0.5 * 0.5 = 0.25 out.
    EXPECT_FLOAT_EQ(gainsSeen(*instance_).gain, 0.5f);
    EXPECT_FLOAT_EQ(out[1][63], 0.25f);
}

TEST_F(ToyInstance, AutomationSetsParametersAndBypassTravelsAsASingleValuePacket)
{
    ASSERT_EQ(instance_->setParameter("level", 0.5), AAX_SUCCESS);
    // Level at 0.5 halves the signal: 0.8 in gives 0.4 out.
    EXPECT_FLOAT_EQ(renderConstant(0.8f)[0][0], 0.4f);
    ASSERT_EQ(instance_->setParameter("MasterBypassID", 1.0), AAX_SUCCESS);
    // With bypass on, the input passes unchanged, and the bypass port holds a single int32 of 1.
    EXPECT_FLOAT_EQ(renderConstant(0.8f)[1][5], 0.8f);
    EXPECT_EQ(*static_cast<const int32_t*>(instance_->portData(toygain::kBypassField)), 1);

    // Each refusal is checked on both paths, host automation and the plug-in's parameters
    // interface, and both must return the same code.
    const struct
    {
        const char* id;
        double value;
        AAX_Result result;
    } refused[] = {{"nope", 0.5, AAX_ERROR_INVALID_PARAMETER_ID},
                   {"gain", std::numeric_limits<double>::quiet_NaN(), AAX_ERROR_INVALID_ARGUMENT},
                   {"gain", std::numeric_limits<double>::infinity(), AAX_ERROR_INVALID_ARGUMENT}};
    for (const auto& r : refused)
    {
        EXPECT_EQ(instance_->setParameter(r.id, r.value), r.result) << r.id;
        EXPECT_EQ(instance_->parameters().SetParameterNormalizedValue(r.id, r.value), r.result) << r.id;
    }
    // Gain keeps its default of normalized 0.5 (real 1.0) after every refused request.
    EXPECT_DOUBLE_EQ(normalized("gain"), 0.5);
    EXPECT_EQ(instance_->packetsRefused(), 0u);
}

TEST_F(ToyInstance, ListsParametersAsAHostShowsThem)
{
    // The host lists bypass first, then gain and level; the gain's name carries its shortened form
    // after the newline.
    const std::vector<ParameterInfo> list = instance_->parameterList();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].id, "MasterBypassID");
    EXPECT_EQ(list[0].valueText, "bypass");
    EXPECT_EQ(list[0].steps, 2);
    EXPECT_EQ(list[1].name, "Gain\nGn");
    EXPECT_DOUBLE_EQ(list[1].normalized, 0.5);
    EXPECT_EQ(list[1].valueText, "1.00");
    EXPECT_TRUE(list[2].automatable);
    // Matches a name ("Level") or an id ("gain") and returns the id; an unknown name gives an
    // empty result.
    EXPECT_EQ(instance_->findParameter("Level"), "level");
    EXPECT_EQ(instance_->findParameter("gain"), "gain");
    EXPECT_FALSE(instance_->findParameter("Volume"));
}

TEST_F(ToyInstance, MetersFollowTheComponentsListAndTheHostKeepsPeaks)
{
    // The stereo component lists four meters, and meterID follows that order.
    ASSERT_EQ(instance_->meterCount(), 4u);
    EXPECT_EQ(instance_->meterID(1), 'MinR');
    instance_->setParameter("level", 0.5);
    // All samples are zero except one per channel, so each meter's value comes from that single
    // sample.
    Buffers in(2, 32);
    in[0][3] = -0.75f; // a negative sample counts by its magnitude
    in[1][9] = 0.25f;
    Buffers out(2, 32);
    ASSERT_EQ(instance_->render(in.in(), out.out(), 32), AAX_SUCCESS);
    // Inputs read 0.75 and 0.25 by magnitude; the outputs, after level 0.5, read 0.375 and 0.125.
    const float expected[] = {0.75f, 0.25f, 0.375f, 0.125f};
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_FLOAT_EQ(instance_->meter(i).current, expected[i]) << i;
        EXPECT_FLOAT_EQ(instance_->meter(i).peak, expected[i]) << i;
        EXPECT_FLOAT_EQ(instance_->meterTaps()[i], 0.0f) << "taps are cleared after each render";
    }

    // A quieter block lowers the current value, not the peak; a tap above
    // full scale marks the meter clipped.
    in[0][3] = 0.5f;
    // A tap above 1 is written straight into the fourth meter before the render.
    instance_->meterTaps()[3] = 1.5f;
    ASSERT_EQ(instance_->render(in.in(), out.out(), 32), AAX_SUCCESS);
    // Current follows the latest block (0.5), while the peak keeps the earlier 0.75.
    EXPECT_FLOAT_EQ(instance_->meter(0).current, 0.5f);
    EXPECT_FLOAT_EQ(instance_->meter(0).peak, 0.75f);
    EXPECT_TRUE(instance_->meter(3).clipped);
    EXPECT_FALSE(instance_->meter(2).clipped);

    // The plug-in's controller reports the same meters and clears them.
    const auto seen = customValue<toygain::MeterView>(*instance_, toygain::kLeftInputMeterData);
    EXPECT_FLOAT_EQ(seen.current, 0.5f);
    EXPECT_FLOAT_EQ(seen.peak, 0.75f);
    EXPECT_EQ(seen.clipped, 0);
    // Zero bytes and a null pointer make the call a clear, and the host's peak drops to 0.
    ASSERT_EQ(instance_->parameters().SetCustomData(toygain::kLeftInputMeterData, 0, nullptr), AAX_SUCCESS);
    EXPECT_FLOAT_EQ(instance_->meter(0).peak, 0.0f);
    // The mono component has no left input meter, so the same data id gives a meter index error.
    auto mono = makeInstance(*module_, AAX_eStemFormat_Mono);
    uint32_t written = 0;
    toygain::MeterView view{};
    EXPECT_EQ(mono->parameters().GetCustomData(toygain::kLeftInputMeterData, sizeof view, &view, &written),
              AAX_ERROR_INVALID_METER_INDEX);
    // Clearing the peaks on the host side resets the clip flag as well.
    instance_->clearMeterPeaks();
    EXPECT_FALSE(instance_->meter(3).clipped);
    EXPECT_FLOAT_EQ(instance_->meter(3).peak, 0.0f);
}

TEST_F(ToyInstance, RefusesBadRenderArgumentsWithoutCallingTheAlgorithm)
{
    // The output starts at 7 so that any write by the algorithm would show.
    Buffers in(2, 8, 1.0f);
    Buffers out(2, 8, 7.0f);
    const float* holey[] = {in.in()[0], nullptr};
    // A negative frame count, a null channel pointer and a null input array are each refused, and
    // the output keeps its 7.
    EXPECT_EQ(instance_->render(in.in(), out.out(), -1), AAX_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(instance_->render(holey, out.out(), 8), AAX_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(instance_->render(nullptr, out.out(), 8), AAX_ERROR_INVALID_ARGUMENT);
    EXPECT_FLOAT_EQ(out[0][0], 7.0f);
    // Zero frames succeeds but writes nothing.
    EXPECT_EQ(instance_->render(in.in(), out.out(), 0), AAX_SUCCESS);
    EXPECT_FLOAT_EQ(out[0][0], 7.0f);
}

TEST_F(ToyInstance, RendersSeveralInstancesOfAComponentInOneCall)
{
    auto second = makeInstance(*module_, AAX_eStemFormat_Stereo);
    second->setParameter("gain", 0.25);
    Buffers in(2, 16, 1.0f);
    Buffers firstOut(2, 16);
    Buffers secondOut(2, 16);
    const RenderJob jobs[] = {{instance_.get(), in.in(), firstOut.out()},
                              {second.get(), in.in(), secondOut.out()}};
    // Both jobs render in one call; the second's gain of 0.25 normalized is 0.5 real, so 1.0 in
    // gives 0.5 out.
    ASSERT_EQ(Instance::renderTogether(jobs, 2, 16), AAX_SUCCESS);
    EXPECT_FLOAT_EQ(firstOut[0][15], 1.0f);
    EXPECT_FLOAT_EQ(secondOut[0][15], 0.5f);

    auto mono = makeInstance(*module_, AAX_eStemFormat_Mono);
    const RenderJob mixed[] = {{instance_.get(), in.in(), firstOut.out()},
                               {mono.get(), in.in(), secondOut.out()}};
    // Mixing a stereo and a mono instance refuses the whole call.
    EXPECT_EQ(Instance::renderTogether(mixed, 2, 16), AAX_ERROR_INVALID_ARGUMENT);
}

TEST_F(ToyInstance, ChunksSaveCompareAndLoadThroughTheHost)
{
    // Normalized 0.75 is 1.5 real on the 0..2 range, the gain the algorithm sees after the load
    // below.
    instance_->setParameter("gain", 0.75);
    std::vector<Chunk> chunks;
    ASSERT_EQ(instance_->saveChunks(chunks), AAX_SUCCESS);
    ASSERT_EQ(chunks.size(), 1u);
    const Chunk& saved = chunks[0];
    EXPECT_EQ(saved.id(), static_cast<AAX_CTypeID>('elck'));
    EXPECT_EQ(saved.name(), "Complete Controls State");
    EXPECT_EQ(saved.record()->fPlugInID, static_cast<AAX_CTypeID>('TGst'));
    EXPECT_GT(saved.dataSize(), 0u);

    bool equal = false;
    // Compares as equal right after the save; changing gain and bypass then makes the state
    // differ.
    ASSERT_EQ(instance_->compareChunk(saved, equal), AAX_SUCCESS);
    EXPECT_TRUE(equal);
    instance_->setParameter("gain", 0.1);
    instance_->setParameter("MasterBypassID", 1.0);
    ASSERT_EQ(instance_->compareChunk(saved, equal), AAX_SUCCESS);
    EXPECT_FALSE(equal);

    // Cleared so that front() is the first event the load causes.
    instance_->clearAutomationEvents();
    ASSERT_EQ(instance_->loadChunk(saved), AAX_SUCCESS);
    EXPECT_DOUBLE_EQ(normalized("gain"), 0.75);
    // Bypass keeps the 1.0 set above, since the chunk does not carry it.
    EXPECT_DOUBLE_EQ(normalized("MasterBypassID"), 1.0) << "the bypass is no part of the state";
    EXPECT_EQ(instance_->automationEvents().front().kind, Kind::Touch) << "values arrive as set requests";
    // Bypass is still on, so the output equals the input even though the algorithm received gain
    // 1.5.
    EXPECT_FLOAT_EQ(renderConstant(1.0f)[0][0], 1.0f);
    EXPECT_FLOAT_EQ(gainsSeen(*instance_).gain, 1.5f);

    // Damaged data changes nothing.
    const std::string data = saved.dataText();
    instance_->setParameter("gain", 0.2);
    // Cuts of one byte, half the data and all but one byte are each refused as malformed, and gain
    // stays within 1e-7 of 0.2.
    for (const size_t cut : {size_t{1}, data.size() / 2, data.size() - 1})
    {
        const Chunk truncated = Chunk::make(saved.id(), data.data(), cut, saved.version());
        EXPECT_EQ(instance_->loadChunk(truncated), AAX_ERROR_MALFORMED_CHUNK) << cut;
    }
    EXPECT_NEAR(normalized("gain"), 0.2, 1e-7);
    // A chunk id the plug-in does not know is refused on load and on save.
    EXPECT_EQ(instance_->loadChunk(Chunk::make('zzzz', data)), AAX_ERROR_INVALID_CHUNK_ID);
    Chunk unknown;
    EXPECT_EQ(instance_->saveChunk('zzzz', unknown), AAX_ERROR_INVALID_CHUNK_ID);
}

TEST_F(ToyInstance, NotificationsAndTransportReachThePlugIn)
{
    // The track name and the tempo each reach the plug-in, which reports them back through custom
    // data.
    ASSERT_EQ(instance_->setTrackName("Bass DI"), AAX_SUCCESS);
    EXPECT_EQ(customText(*instance_, toygain::kTrackNameData), "Bass DI");
    instance_->setTempo(97.5);
    EXPECT_DOUBLE_EQ(customValue<double>(*instance_, toygain::kTempoData), 97.5);
}

TEST_F(ToyInstance, TheOfflineProcessorWorksOnTheSameInstance)
{
    // Gain 0.25 normalized is 0.5 real for the offline render below.
    instance_->setParameter("gain", 0.25);
    auto offline = instance_->createHostProcessor();
    Buffers clip(2, 100, 0.5f);
    offline->setSource(clip.in(), 2, 100);
    Buffers scratch(2, 64);
    int32_t window = 64;
    ASSERT_EQ(offline->processor().SetLocation(60), AAX_SUCCESS);
    // The window asks for 64 samples from location 60, but the clip has 100, so only 100 - 60 = 40
    // are analysed.
    ASSERT_EQ(offline->processor().AnalyzeAudio(scratch.in(), 2, &window), AAX_SUCCESS);
    EXPECT_EQ(customValue<int64_t>(*instance_, toygain::kSamplesAnalysedData), 40) << "the clip ends at 100";

    Buffers out(2, 64);
    ASSERT_EQ(offline->processor().RenderAudio(clip.in(), 2, out.out(), 2, &window), AAX_SUCCESS);
    // The clip of 0.5 times gain 0.5 gives 0.25.
    EXPECT_FLOAT_EQ(out[1][10], 0.25f);
    offline.reset();
    // A factory that returns null makes creating the processor throw.
    EXPECT_THROW(instance_->createHostProcessor([]() -> IACFUnknown* { return nullptr; }), HostError);
}

TEST_F(ToyInstance, AnEffectWithoutAGUIFactoryHasNoGUI)
{
    try
    {
        // The toy registers no GUI factory proc, so this call must throw; reaching the next line
        // fails the test.
        instance_->createGUI();
        ADD_FAILURE() << "a GUI without a factory";
    }
    catch (const HostError& error)
    {
        EXPECT_NE(std::string(error.what()).find("registers no GUI factory"), std::string::npos)
            << error.what();
    }
}

} // namespace
