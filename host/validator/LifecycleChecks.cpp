// Instances made and destroyed, side by side, and the module unloaded.
#include "Checks.h"

#include "ValidationAudio.h"

#include <memory>
#include <vector>

namespace tonmira::host::validate
{
namespace
{

// Steps are judged in order: unloaded at all, ACFCanUnloadNow 0 before ACFShutdown, ACFShutdown
// called and giving 0, ACFCanUnloadNow 0 after, no host or instance references left, the module
// closed; the first failing one is reported.
std::string unloadProblem(const aaxhost::UnloadReport& report)
{
    if (!report.done)
        return "the module does not unload: " + report.refusal;
    if (report.canUnloadBefore != 0)
        return "ACFCanUnloadNow gave " + std::to_string(report.canUnloadBefore) + " with no instance left";
    if (!report.shutdownCalled || report.shutdownResult != 0)
        return "ACFShutdown gave " + std::to_string(report.shutdownResult);
    if (report.canUnloadAfter != 0)
        return "ACFCanUnloadNow gave " + std::to_string(report.canUnloadAfter) + " after ACFShutdown";
    // The message gives the two kinds of reference summed.
    if (report.hostReferencesLeft != 0 || report.instanceReferencesLeft != 0)
        return "the module still holds " +
               std::to_string(report.hostReferencesLeft + report.instanceReferencesLeft) +
               " references to the host's objects";
    if (!report.closed)
        return "the module does not close: " + report.closeError;
    return {};
}

// An exact comparison: only a value of 1.0 counts as active.
bool isActive(const TonmiraInstance& instance)
{
    // The instance-active flag is no host parameter: the data model answers
    // it from the plug-in object.
    return instance.value(contract::parameterID(contract::kInstanceActive)) == 1.0;
}

} // namespace

// 100 instances, one at a time, each checked active, rendered for 64 frames and destroyed, with no
// live instance afterwards; then the module is unloaded and loaded again.
CheckResult checkLifecycle(ValidationContext& context)
{
    constexpr int kCycles = 100;
    for (int cycle = 0; cycle < kCycles; ++cycle)
    {
        // Alternates mono and stereo: cycle 0 gives 1 channel, cycle 1 gives 2, cycle 2 gives 1.
        const int channels = 1 + cycle % 2;
        std::unique_ptr<TonmiraInstance> instance = context.module->createInstance(channels, kRate);
        // The only live instance analyses: one that is not active shows
        // that an earlier one was never destroyed.
        if (!isActive(*instance))
            return CheckResult::fail("instance " + std::to_string(cycle + 1) +
                                     " is inactive though no other lives: an earlier one was not destroyed");
        // Separate input and output buffers of 64 frames per channel; in() and out() give the
        // pointer arrays render takes.
        ChannelBuffers in(channels, 64);
        ChannelBuffers out(channels, 64);
        if (const AAX_Result result = instance->render(in.in(), out.out(), 64); result != AAX_SUCCESS)
            return CheckResult::fail("instance " + std::to_string(cycle + 1) +
                                     " does not render: " + describeResult(result));
        instance.reset();
        if (context.module->module().liveInstances() != 0)
            return CheckResult::fail("an instance outlives its destruction");
    }
    const aaxhost::UnloadReport unload = context.module->module().unload();
    // The module is loaded again before the report is judged, so later checks have a module even
    // when this one fails after unloading; the old object is reset first.
    if (unload.done)
    {
        // The checks after this one run on the module loaded again.
        context.module.reset();
        context.module = TonmiraModule::openForChecks(context.bundlePath);
    }
    if (std::string problem = unloadProblem(unload); !problem.empty())
        return CheckResult::fail(problem);
    return CheckResult::pass(std::to_string(kCycles) +
                             " instances made, initialised, run and destroyed; unloaded and loaded again");
}

// The mono first instance must be the only active one, the stereo second passing audio through
// without analysing, and staying so after the first goes.
CheckResult checkSecondInstance(ValidationContext& context)
{
    const Tone tone{kTestToneHz, kRate};
    const auto frames = static_cast<int64_t>(kRate);
    std::unique_ptr<TonmiraInstance> first = context.module->createInstance(1, kRate);
    std::unique_ptr<TonmiraInstance> second = context.module->createInstance(2, kRate);
    if (!isActive(*first) || isActive(*second))
        return CheckResult::fail("with two instances, the first is not the active one alone");

    // One second from frame 0: the inactive second instance must pass the tone through, meter it
    // and give no result records.
    PlayReport report = play(*second, toneSource(tone), 0, frames, 256);
    if (std::string problem = passThroughProblem(report); !problem.empty())
        return CheckResult::fail("second instance: " + problem);
    if (std::string problem = meterProblem(*second, report); !problem.empty())
        return CheckResult::fail("second instance: " + problem);
    if (report.results != 0)
        return CheckResult::fail("the second instance gave result records: it analyses beside the first");
    report = play(*first, toneSource(tone), 0, frames, 256);
    if (std::string problem = passThroughProblem(report) + toneProblem(report); !problem.empty())
        return CheckResult::fail("the first instance beside the second: " + problem);

    // The decision holds for the second instance's life.
    first.reset();
    if (isActive(*second))
        return CheckResult::fail("the second instance became active when the first went");
    // The second instance goes on from frame `frames` for another second, now alone.
    report = play(*second, toneSource(tone), frames, frames, 256);
    if (std::string problem = passThroughProblem(report); !problem.empty())
        return CheckResult::fail("second instance alone: " + problem);
    second.reset();
    // The temporary instance is destroyed at the end of this statement; with none live before it,
    // it must take the active role.
    if (!isActive(*context.module->createInstance(1, kRate)))
        return CheckResult::fail("an instance made after both went is not active");
    return CheckResult::pass("the second passes its audio through, inactive; the first goes on tuning");
}

CheckResult checkFinalUnload(ValidationContext& context)
{
    // A module is unloaded after use. Run on its own, in a process of its
    // own, the check uses it first: one instance made, run and destroyed.
    {
        // The block's end destroys the instance before the live count is read.
        const std::unique_ptr<TonmiraInstance> instance = context.module->createInstance(2, kRate);
        // Input and output pointers share the same zeroed buffers, so render works in place on 256
        // frames per channel.
        std::vector<float> left(256, 0.0f), right(256, 0.0f);
        const float* in[] = {left.data(), right.data()};
        float* out[] = {left.data(), right.data()};
        if (const AAX_Result result = instance->render(in, out, 256); result != AAX_SUCCESS)
            return CheckResult::fail("an instance did not render: " + describeResult(result));
    }
    if (const int32_t live = context.module->module().liveInstances(); live != 0)
        return CheckResult::fail(std::to_string(live) + " instances still live");
    // Unlike checkLifecycle, the module is not loaded again after this unload.
    if (std::string problem = unloadProblem(context.module->module().unload()); !problem.empty())
        return CheckResult::fail(problem);
    return CheckResult::pass("no instance, no object and no reference left; the module closed");
}

} // namespace tonmira::host::validate
