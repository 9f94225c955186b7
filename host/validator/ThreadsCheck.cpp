// A host's two sides at once: audio on its own thread while the control
// thread sets parameters, saves, compares and loads the state and renames
// the track.
#include "Checks.h"

#include "StateText.h"
#include "ValidationAudio.h"
#include "aaxhost/Chunk.h"

#include <random>
#include <thread>

namespace tonmira::host::validate
{

CheckResult checkThreads(ValidationContext& context)
{
    constexpr int32_t kBlock = 256;
    constexpr int kRounds = 300;
    std::unique_ptr<TonmiraInstance> instance = context.module->createInstance(2, kRate);
    const std::vector<HostParameter> parameters = instance->parameters();
    // The state before any change; every tenth round loads it back, so the control side also jumps
    // back to an earlier state.
    const std::string saved = instance->saveState();
    const Tone tone{kTestToneHz, kRate};

    // Audio starts on its own thread here and keeps running until audio.stop(), alongside every
    // round below.
    AudioThread audio(*instance, tone, kBlock);

    // Offset by 3 so this check's random sequence differs from the automation check's, which uses
    // the seed as given.
    std::mt19937 random(context.seed + 3);
    std::uniform_real_distribution<double> level(0.0, 1.0);
    std::string problem;
    // The loop ends early on the first control-side problem, but audio keeps running until it is
    // stopped.
    for (int round = 0; round < kRounds && problem.empty(); ++round)
    {
        const std::string& id = parameters[random() % parameters.size()].id;
        instance->automate(id, id == kBypassID ? static_cast<double>(random() % 2) : level(random));
        // Every fifth round saves, compares through the host and reloads a chunk: rounds 0, 10, 20
        // … load the initial state, and rounds 5, 15, 25 … reload the one just saved.
        if (round % 5 == 0)
        {
            const aaxhost::Chunk chunk = aaxhost::Chunk::make(kStateChunkID, instance->saveState());
            bool equal = false;
            if (instance->host().compareChunk(chunk, equal) != AAX_SUCCESS)
                problem = "comparing the state failed";
            instance->loadState(round % 10 == 0 ? saved : chunk.dataText());
        }
        // Renames every 7th round and peak clears every 11th make the control calls meet in
        // changing combinations; round 0 does all of them, and round 35 saves and renames.
        if (round % 7 == 0)
            instance->setTrackName("Track " + std::to_string(round));
        if (round % 11 == 0)
            instance->host().clearMeterPeaks();
        std::this_thread::yield();
    }
    // Audio stops before its problem is read and before the parameters are reset below; a
    // control-side problem takes precedence over an audio one.
    audio.stop();
    if (problem.empty())
        problem = audio.problem();
    if (!problem.empty())
        return CheckResult::fail(problem);

    // Every parameter ends where the control side left it, in the host and
    // in the plug-in.
    const std::string reference = contract::parameterID(contract::kReferenceFrequency);
    // Sets the reference to 0.5 and the rest to 0; then both the host's values and the chunk's
    // values must equal these exactly.
    for (const HostParameter& parameter : parameters)
        instance->automate(parameter.id, parameter.id == reference ? 0.5 : 0.0);
    const std::optional<std::map<int, double>> held = stateParameters(instance->saveState());
    if (!held)
        return CheckResult::fail("the state lists no parameters");
    for (const HostParameter& parameter : instance->parameters())
    {
        const double expected = parameter.id == reference ? 0.5 : 0.0;
        const int index = parameterIndex(parameter.id);
        // Only identifiers with a positive index are looked up in the chunk; the others are judged
        // by the host's value alone.
        if (parameter.value != expected ||
            (index > 0 && (!held->count(index) || held->at(index) != expected)))
            return CheckResult::fail(parameter.id + " did not take its last value");
    }
    // With audio stopped, one second on this thread must still be named, so the instance still
    // tunes after the concurrent rounds.
    const PlayReport report = play(*instance, toneSource(tone), 0, static_cast<int64_t>(kRate), kBlock);
    if (std::string toneTrouble = toneProblem(report); !toneTrouble.empty())
        return CheckResult::fail("afterwards: " + toneTrouble);
    return CheckResult::pass(std::to_string(audio.framesPlayed() / kBlock) + " blocks beside " +
                             std::to_string(kRounds) +
                             " rounds of parameters, states and track names; audio unchanged");
}

} // namespace tonmira::host::validate
