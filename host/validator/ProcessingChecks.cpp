// Audio through the process procedure: rates and block sizes, automation,
// bypass and samples that are no ordinary numbers.
#include "Checks.h"

#include "StateText.h"
#include "ValidationAudio.h"

#include <cfloat>
#include <cmath>
#include <limits>
#include <random>

namespace tonmira::host::validate
{
namespace
{

// A pass-through problem is returned alone, so the meters are judged only when the audio itself
// came through unchanged.
std::string bothProblems(TonmiraInstance& instance, const PlayReport& report)
{
    if (std::string problem = passThroughProblem(report); !problem.empty())
        return problem;
    return meterProblem(instance, report);
}

// The plug-in object's values (read through the state chunk) against the
// host's: a parameter the host set that did not reach the plug-in object.
std::string followProblem(const TonmiraInstance& instance)
{
    const std::optional<std::map<int, double>> held = stateParameters(instance.saveState());
    if (!held)
        return "the state chunk lists no parameters";
    for (const HostParameter& parameter : instance.parameters())
    {
        const int index = parameterIndex(parameter.id);
        // Identifiers that parameterIndex does not map to an index have no entry in the chunk to
        // compare against, so they are skipped.
        if (index < 0)
            continue;
        const auto found = held->find(index);
        if (found == held->end())
            return "the state lacks " + parameter.id;
        // The 5e-5 tolerance allows for the text round trip through the chunk; for example, 0.5 in
        // the host against 0.4999 in the chunk differs by 1e-4 and fails.
        if (std::fabs(found->second - parameter.value) > 5e-5)
            return parameter.id + " is " + formatFloat(parameter.value) + " to the host but " +
                   formatFloat(found->second) + " in the plug-in";
    }
    return {};
}

} // namespace

CheckResult checkRatesAndBlocks(ValidationContext& context)
{
    // Every combination is tried: 2 layouts × 5 rates × 5 block sizes gives 50 runs when all pass,
    // each playing one second (rate frames) of the test tone.
    constexpr double kRates[] = {44100.0, 48000.0, 88200.0, 96000.0, 192000.0};
    constexpr int32_t kBlocks[] = {1, 7, 64, 512, 4096};
    int runs = 0;
    for (const int channels : {1, 2})
        for (const double rate : kRates)
            for (const int32_t block : kBlocks)
            {
                const std::string where = std::string(channels == 1 ? "mono" : "stereo") + " at " +
                                          formatFloat(rate) + " Hz in blocks of " + std::to_string(block);
                // A new instance for each combination keeps the state from one rate or block size
                // out of the next.
                std::unique_ptr<TonmiraInstance> instance = context.module->createInstance(channels, rate);
                const Tone tone{kTestToneHz, rate};
                const PlayReport report =
                    play(*instance, toneSource(tone), 0, static_cast<int64_t>(rate), block);
                // The problem texts are concatenated, so any non-empty one fails the combination,
                // and withContext adds the layout, rate and block size.
                if (std::string problem = bothProblems(*instance, report) + toneProblem(report);
                    !problem.empty())
                    return CheckResult::fail(withContext(where, problem));
                ++runs;
            }
    return CheckResult::pass(
        std::to_string(runs) +
        " runs: audio unchanged, meters right, the tone named at every rate and block size");
}

CheckResult checkAutomation(ValidationContext& context)
{
    // Seeded from the context, so the same seed replays the same 400 parameter picks, values and
    // block sizes.
    std::mt19937 random(context.seed);
    std::unique_ptr<TonmiraInstance> instance = context.module->createInstance(2, kRate);
    const std::vector<HostParameter> parameters = instance->parameters();
    if (parameters.empty())
        return CheckResult::fail("the instance lists no host parameters");
    const Tone tone{kTestToneHz, kRate};
    std::uniform_int_distribution<size_t> pick(0, parameters.size() - 1);
    std::uniform_int_distribution<int32_t> blockSize(1, 1024);
    std::uniform_real_distribution<double> level(0.0, 1.0);
    int64_t frame = 0;
    constexpr int kSteps = 400;
    for (int step = 0; step < kSteps; ++step)
    {
        const std::string& id = parameters[pick(random)].id;
        // Bypass gets only 0 or 1; every other parameter gets a uniform value in [0, 1).
        const double value = id == kBypassID ? static_cast<double>(random() % 2) : level(random);
        const std::string where =
            "after " + id + " = " + formatFloat(value) + " (step " + std::to_string(step + 1) + ")";
        instance->automate(id, value);
        // The value read back must match within 1e-6 right after automate, before any audio is
        // played.
        if (std::fabs(instance->value(id) - value) > 1e-6)
            return CheckResult::fail(where + ": the plug-in reports " + formatFloat(instance->value(id)));
        const int32_t block = blockSize(random);
        // Each step plays exactly one block of 1 to 1024 frames, so every change lands on a block
        // edge; frame advances so the tone stays continuous across steps.
        const PlayReport report = play(*instance, toneSource(tone), frame, block, block);
        frame += block;
        if (std::string problem = bothProblems(*instance, report); !problem.empty())
            return CheckResult::fail(withContext(where, problem));
        // Port 0 is read as an int32 bypass word; it must be 1 when the bypass value is at least
        // 0.5 and 0 otherwise, so a value of 1.0 expects 1.
        const auto* bypassWord = static_cast<const int32_t*>(instance->host().portData(0));
        const int32_t expectedBypass = instance->value(kBypassID) >= 0.5 ? 1 : 0;
        if (bypassWord == nullptr || *bypassWord != expectedBypass)
            return CheckResult::fail(where + ": the process procedure did not get the bypass value");
        // On every 25th step (steps 25, 50, … 400, counting from 1) the chunk is also compared
        // with the host's values: 16 comparisons in all.
        if (step % 25 == 24)
            if (std::string problem = followProblem(*instance); !problem.empty())
                return CheckResult::fail(withContext(where, problem));
    }
    // The tuner still tunes with its settings put back.
    for (const HostParameter& parameter : parameters)
        instance->automate(parameter.id, 0.0);
    // With every other parameter at 0, setting the reference to 0.5 means a full second of the
    // test tone must again be named correctly.
    instance->automate(contract::parameterID(contract::kReferenceFrequency), 0.5); // 440 Hz
    const PlayReport report = play(*instance, toneSource(tone), frame, static_cast<int64_t>(kRate), 256);
    if (std::string problem = toneProblem(report); !problem.empty())
        return CheckResult::fail("after the automation: " + problem);
    return CheckResult::pass(std::to_string(kSteps) + " random values of " +
                             std::to_string(parameters.size()) +
                             " parameters at block edges; each reached the plug-in");
}

CheckResult checkBypass(ValidationContext& context)
{
    for (const int channels : {1, 2})
    {
        const std::string component = channels == 1 ? "mono" : "stereo";
        std::unique_ptr<TonmiraInstance> instance = context.module->createInstance(channels, kRate);
        aaxhost::Instance& host = instance->host();
        const auto n = static_cast<size_t>(channels);
        const Tone tone{kTestToneHz, kRate};
        // A negative spike: the meters take magnitudes.
        const SampleSource spiky = [&tone](int channel, int64_t frame)
        { return frame % 4000 == 1000 ? (channel == 0 ? -0.9f : 0.7f) : tone.sample(channel, frame); };
        int64_t frame = 0;
        // The first 12000 frames play with bypass off, so the meters and tuner hold values before
        // bypass; this report is overwritten without being checked.
        PlayReport report = play(*instance, spiky, frame, 12000, 256);
        frame += 12000;

        instance->automate(kBypassID, 1.0);
        report = play(*instance, spiky, frame, 24000, 256);
        frame += 24000;
        if (std::string problem = bothProblems(*instance, report); !problem.empty())
            return CheckResult::fail(component + ", bypassed: " + problem);
        // While bypassed, 24000 frames must produce no result record at all.
        if (report.results != 0)
            return CheckResult::fail(component + ", bypassed: the tuner still ran");

        // Held values: bypassed, the output meters take the input meters'.
        struct HeldCase
        {
            const char* what;
            int32_t frames;
            float input, output; // held before the block
            float inputAfter, outputAfter;
        };
        // For the 64 frames of silence, a held output of 0.75 must become the held input 0.25. For
        // the 0 frames, an output of 0.1 must become the input 0.3. In both cases the input meter
        // keeps its held value.
        const HeldCase heldCases[] = {
            {"bypassed silence", 64, 0.25f, 0.75f, 0.25f, 0.25f},
            {"bypassed 0 frames", 0, 0.3f, 0.1f, 0.3f, 0.3f},
        };
        ChannelBuffers silence(channels, 64);
        ChannelBuffers out(channels, 64);
        for (const HeldCase& held : heldCases)
        {
            for (size_t c = 0; c < n; ++c)
            {
                // Taps are laid out inputs first, then outputs: channel c's input at c and its
                // output at n + c.
                host.meterTaps()[c] = held.input;
                host.meterTaps()[n + c] = held.output;
            }
            if (const AAX_Result result = instance->render(silence.in(), out.out(), held.frames);
                result != AAX_SUCCESS)
                return CheckResult::fail(component + ", " + held.what +
                                         ": render failed: " + describeResult(result));
            // The comparison is exact, so any change to the expected value, however small, fails.
            for (size_t c = 0; c < n; ++c)
                if (host.meter(c).current != held.inputAfter || host.meter(n + c).current != held.outputAfter)
                    return CheckResult::fail(
                        component + ", " + held.what + ": meters " + formatFloat(held.input) + "/" +
                        formatFloat(held.output) + " became " + formatFloat(host.meter(c).current) + "/" +
                        formatFloat(host.meter(n + c).current) + ", not " + formatFloat(held.inputAfter) +
                        "/" + formatFloat(held.outputAfter));
        }

        instance->automate(kBypassID, 0.0);
        // Not bypassed, a block of 0 frames changes no meter.
        for (size_t c = 0; c < n; ++c)
        {
            // Unbypassed, a 0-frame render must leave the taps at exactly 0.3 and 0.1; only the
            // meters are examined, not the render's result.
            host.meterTaps()[c] = 0.3f;
            host.meterTaps()[n + c] = 0.1f;
        }
        instance->render(silence.in(), out.out(), 0);
        for (size_t c = 0; c < n; ++c)
            if (host.meter(c).current != 0.3f || host.meter(n + c).current != 0.1f)
                return CheckResult::fail(component + ", 0 frames not bypassed: the meters changed");
        // One more second with bypass off must pass through unchanged and be named again, so the
        // tuner runs once bypass ends.
        report = play(*instance, spiky, frame, static_cast<int64_t>(kRate), 256);
        if (std::string problem = bothProblems(*instance, report) + toneProblem(report); !problem.empty())
            return CheckResult::fail(component + ", bypass off again: " + problem);
    }
    return CheckResult::pass("mono and stereo: bypassed audio unchanged and untuned, meters by their rules");
}

CheckResult checkNonFiniteAudio(ValidationContext& context)
{
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    const Tone tone{kTestToneHz, kRate};
    struct Case
    {
        const char* what;
        SampleSource source;
    };
    // Six inputs are played in turn on one instance, 6000 frames each, so each case starts from
    // whatever the previous one left.
    const Case cases[] = {
        {"NaN", [](int, int64_t) { return kNaN; }},
        {"+infinity", [](int, int64_t) { return kInfinity; }},
        {"-infinity", [](int, int64_t) { return -kInfinity; }},
        {"the largest floats", [](int c, int64_t f) { return (f + c) % 2 ? FLT_MAX : -FLT_MAX; }},
        {"subnormals", [&tone](int c, int64_t f) { return tone.sample(c, f) * 1e-38f; }},
        {"a tone with NaN and infinite spikes", [&tone](int c, int64_t f)
         { return f % 97 == 0   ? kNaN
                  : f % 89 == 0 ? (c ? -kInfinity : kInfinity)
                                : tone.sample(c, f); }},
    };
    std::unique_ptr<TonmiraInstance> instance = context.module->createInstance(2, kRate);
    int64_t frame = 0;
    for (const Case& bad : cases)
    {
        const PlayReport report = play(*instance, bad.source, frame, 6000, 256);
        frame += 6000;
        if (std::string problem = bothProblems(*instance, report); !problem.empty())
            return CheckResult::fail(std::string(bad.what) + ": " + problem);
        // Besides unchanged audio, no result record may carry a NaN or an infinity.
        if (report.nonFiniteResult)
            return CheckResult::fail(std::string(bad.what) + ": a result record holds a non-finite value");
    }
    // Two seconds of clean tone after all the bad input must be named, so the tuner has to recover
    // on the same instance.
    const PlayReport report = play(*instance, toneSource(tone), frame, static_cast<int64_t>(2 * kRate), 256);
    if (std::string problem = toneProblem(report); !problem.empty())
        return CheckResult::fail("a tone after them: " + problem);
    return CheckResult::pass(
        "NaN, infinities, extremes and subnormals passed unchanged; the tuner tunes after them");
}

} // namespace tonmira::host::validate
