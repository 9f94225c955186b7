// The editor opened and closed again and again, alone and while another
// thread plays audio through its instance.
#include "Checks.h"

#include "ValidationAudio.h"
#include "ValidationEditor.h"

#include <thread>

namespace tonmira::host::validate
{
namespace
{

// Width first, then height, each through formatFloat, as "W x H".
std::string sizeText(const AAX_Point& size)
{
    return formatFloat(size.horz) + " x " + formatFloat(size.vert);
}

// Exact float equality: a size that comes back even slightly different counts as changed.
bool sameSize(const AAX_Point& a, const AAX_Point& b)
{
    return a.horz == b.horz && a.vert == b.vert;
}

// One cycle: the GUI opened, woken and closed, its view size `size`
// throughout and its view in the host's view only while it is open. The
// problem; empty when there is none.
std::string openCloseProblem(EditorUnderTest& editor, const AAX_Point& size)
{
    // The size is checked before opening and again after the wake-ups, so a GUI that resizes
    // itself on opening or on its timer fails here.
    if (!sameSize(editor.size(), size))
        return "the view size is " + sizeText(editor.size()) + ", it was " + sizeText(size);
    editor.open();
    // Exactly one view must hang in the host's view while open; two would show an open that adds a
    // view beside one left from an earlier cycle.
    if (const size_t shown = editor.framesInParent(); shown != 1)
        return "the open GUI shows " + std::to_string(shown) + " views in the host's view, not one";
    if (const AAX_Result result = editor.wake(kWakeUps); result != AAX_SUCCESS)
        return "TimerWakeup gave " + describeResult(result);
    if (!sameSize(editor.size(), size))
        return "open, the view size is " + sizeText(editor.size()) + ", it was " + sizeText(size);
    editor.close();
    if (const size_t left = editor.framesInParent(); left != 0)
        return "the closed GUI leaves " + std::to_string(left) + (left == 1 ? " view" : " views") +
               " in the host's view";
    return {};
}

// The GUI ended and made anew: the problem when the one that went left
// something behind.
std::string renewProblem(std::unique_ptr<EditorUnderTest>& editor, TonmiraInstance& instance,
                         const Holdings& before)
{
    // The old GUI is destroyed before holdings are taken, and they are compared with the ones
    // taken before any GUI existed, so whatever it kept past its life shows. On cycle 0 the
    // pointer is still empty and reset does nothing. On a problem the pointer stays empty, and the
    // caller stops at that cycle without using it.
    editor.reset();
    if (std::string problem = holdingsProblem(before, holdings(instance)); !problem.empty())
        return "after the GUI went, " + problem;
    editor = std::make_unique<EditorUnderTest>(instance);
    return {};
}

} // namespace

// 50 cycles in 10 GUIs, each opened and closed five times; the size read on cycle 0 is the
// reference for every later cycle.
CheckResult checkEditorCycles(ValidationContext& context)
{
    requireEditorBitmaps(*context.module);
    constexpr int kCycles = 50;
    // The GUI is made anew every fifth cycle; in between it opens again.
    constexpr int kCyclesPerGUI = 5;
    std::unique_ptr<TonmiraInstance> instance = context.module->createInstance(2, kRate);
    const Holdings before = holdings(*instance);
    // Declared before the editor, so it outlives every GUI made below.
    const EditorClock clock;
    std::unique_ptr<EditorUnderTest> editor;
    AAX_Point size;
    for (int cycle = 0; cycle < kCycles; ++cycle)
    {
        std::string problem;
        try
        {
            // Cycles 0, 5, ..., 45 make a new GUI; cycle 7, say, reopens the one made at cycle 5.
            if (cycle % kCyclesPerGUI == 0)
                problem = renewProblem(editor, *instance, before);
            if (problem.empty() && cycle == 0)
            {
                size = editor->size();
                // Written negated so that a NaN size fails too, since every comparison with NaN is
                // false.
                if (!(size.horz >= 1.0f && size.vert >= 1.0f))
                    problem = "the GUI reports a view size of " + sizeText(size);
            }
            if (problem.empty())
                problem = openCloseProblem(*editor, size);
        }
        catch (const std::exception& e)
        {
            // A throw from any step becomes this cycle's problem, reported 1-based.
            problem = e.what();
        }
        if (!problem.empty())
            return CheckResult::fail("cycle " + std::to_string(cycle + 1) + ": " + problem);
    }
    // renewProblem checks only GUIs that were replaced, so the last one is destroyed and checked
    // here.
    editor.reset();
    if (std::string problem = holdingsProblem(before, holdings(*instance)); !problem.empty())
        return CheckResult::fail("after the last GUI went, " + problem);
    return CheckResult::pass(
        std::to_string(kCycles) + " cycles in " + std::to_string(kCycles / kCyclesPerGUI) + " GUIs, " +
        std::to_string(kCycles * kWakeUps) + " wake-ups, " + sizeText(size) + " every time; nothing left");
}

// The editor cycles on this thread while the AudioThread renders the same instance; afterwards the
// instance plays on alone, and its audio must still pass through with the tone found.
CheckResult checkEditorBesideAudio(ValidationContext& context)
{
    requireEditorBitmaps(*context.module);
    constexpr int32_t kBlock = 256;
    constexpr int kLeastCycles = 20;
    constexpr int kMostCycles = 2000;
    constexpr int kCyclesPerGUI = 5;
    std::unique_ptr<TonmiraInstance> instance = context.module->createInstance(2, kRate);
    const Tone tone{kTestToneHz, kRate};
    const auto second = static_cast<int64_t>(kRate);

    AudioThread audio(*instance, tone, kBlock);

    // The editor's side, on this thread, until the audio has played a second.
    std::string problem;
    int cycles = 0;
    {
        const EditorClock clock;
        std::unique_ptr<EditorUnderTest> editor;
        try
        {
            // At least 20 cycles run, then more until the audio has played a second, but never
            // more than 2000; a problem stops the loop at once. If a second is played after 8
            // cycles, 20 still run.
            for (; problem.empty() && cycles < kMostCycles &&
                   (cycles < kLeastCycles || audio.framesPlayed() < second);
                 ++cycles)
            {
                if (cycles % kCyclesPerGUI == 0)
                {
                    // The old GUI goes before the new one is made, so two never live on the
                    // instance at once.
                    editor.reset();
                    editor = std::make_unique<EditorUnderTest>(*instance);
                }
                editor->open();
                if (const AAX_Result result = editor->wake(kWakeUps); result != AAX_SUCCESS)
                    problem = "TimerWakeup gave " + describeResult(result);
                // Closed even after a failed wake-up, before the loop condition sees the problem.
                editor->close();
                // Gives up the rest of this thread's time slice so that the audio thread gets
                // turns.
                std::this_thread::yield();
            }
        }
        catch (const std::exception& e)
        {
            problem = "cycle " + std::to_string(cycles + 1) + ": " + e.what();
        }
    }
    // The editor and clock are gone at the block's end; the audio is stopped before its problem is
    // read, and an editor problem takes precedence.
    audio.stop();
    if (problem.empty())
        problem = audio.problem();
    if (!problem.empty())
        return CheckResult::fail(problem);
    // The tone goes on from the frame count the audio thread reached, for one more second in
    // blocks of 256.
    const PlayReport report = play(*instance, toneSource(tone), audio.framesPlayed(), second, kBlock);
    if (std::string trouble = passThroughProblem(report) + toneProblem(report); !trouble.empty())
        return CheckResult::fail("afterwards: " + trouble);
    // Blocks are frames played over 256, rounded down.
    return CheckResult::pass(std::to_string(audio.framesPlayed() / kBlock) + " blocks beside " +
                             std::to_string(cycles) + " open-close cycles of the editor; audio unchanged");
}

} // namespace tonmira::host::validate
