// The built module with audio on one thread while a host's other thread
// changes parameters, loads and saves the state, renames the track, and
// opens and closes the editor: for ThreadSanitizer, which sees the module's
// code as well.
#include "TunerHost.h"

#include "AAX_Errors.h"
#include "SaltrunResults.h"
#include "TonmiraResultReadout.h"
#include "aaxhost/Chunk.h"

#include <CoreFoundation/CFRunLoop.h>

#include <atomic>
#include <cmath>
#include <thread>

namespace
{

using namespace tuner_host;

// Audio runs on its own thread while this thread plays the host's control side, so ThreadSanitizer
// sees both threads reach the same instance.
TEST(ModuleThreads, AudioAndControlMeetWithoutRaces)
{
    preset_test::TempConfigFolder config;
    const auto module = Module::open(TONMIRA_AAX_BUNDLE_DIR);
    // The readout is found by its exported symbol and called through a plain function pointer, as
    // the host program calls it.
    const auto readout = reinterpret_cast<TonmiraCopyNewestResultProc>(module->lookUp(kTonmiraReadoutSymbol));
    ASSERT_NE(readout, nullptr);
    const auto instance = makeInstance(*module, AAX_eStemFormat_Stereo);
    Chunk saved;
    // The chunk is saved before the audio thread starts, so each later loadChunk restores a state
    // from before any of the rounds' changes.
    ASSERT_EQ(instance->saveChunk('stch', saved), AAX_SUCCESS);

    // The control loop clears this flag when it is done; the audio loop reads it once per block.
    std::atomic<bool> controlling{true};
    std::atomic<int> blocks{0};
    std::thread audio(
        [&]
        {
            Buffers in(2, 256);
            Buffers out(2, 256);
            float words[SaltrunLib::kResultWords];
            // The loop runs while control goes on and for at least 200 blocks in any case, so the
            // count checked at the end holds even if control finishes first.
            for (int i = 0; controlling.load() || i < 200; ++i)
            {
                // The sample index i * 256 + f carries the sine's phase across blocks, at 0.05
                // radians a sample and amplitude 0.3.
                for (size_t f = 0; f < 256; ++f)
                    in[0][f] = in[1][f] =
                        0.3f * static_cast<float>(std::sin(0.05 * static_cast<double>(i * 256 + f)));
                instance->render(in.in(), out.out(), 256);
                // Reading results on the audio thread, right after rendering, puts the readout's
                // access next to the render's writes for the race checker.
                readout(&instance->parameters(), words, SaltrunLib::kResultWords);
                instance->meter(0);
                blocks.fetch_add(1);
            }
        });
    for (int round = 0; round < 60; ++round)
    {
        instance->setParameter("par1", round % 2);
        // (round % 6) / 5.0 steps through 0, 0.2, 0.4, 0.6, 0.8 and 1.0.
        instance->setParameter("par3", (round % 6) / 5.0);
        instance->setParameter("MasterBypassID", round % 5 == 0 ? 1.0 : 0.0);
        // par7 goes through the parameters object directly rather than the host's setParameter
        // path.
        instance->parameters().SetParameterNormalizedValue("par7", round % 4 == 0 ? 1.0 : 0.0);
        instance->setTempo(100.0 + round);
        instance->setPlaying(round % 2 == 0);
        // Rounds 0, 10, 20, 30, 40 and 50: six save, load, rename and meter-clear passes.
        if (round % 10 == 0)
        {
            Chunk chunk;
            EXPECT_EQ(instance->saveChunk('stch', chunk), AAX_SUCCESS);
            EXPECT_EQ(instance->loadChunk(saved), AAX_SUCCESS);
            instance->setTrackName("Track " + std::to_string(round));
            instance->clearMeterPeaks();
        }
        std::this_thread::yield();
    }
    // The flag is cleared before the join, else the audio loop would never end.
    controlling.store(false);
    audio.join();
    EXPECT_GE(blocks.load(), 200);
}

TEST(ModuleThreads, TheEditorOpensAndClosesWhileAudioRuns)
{
    preset_test::TempConfigFolder config;
    const auto module = Module::open(TONMIRA_AAX_BUNDLE_DIR);
    const auto instance = makeInstance(*module, AAX_eStemFormat_Mono);

    std::atomic<bool> editing{true};
    std::atomic<int> blocks{0};
    std::thread audio(
        [&]
        {
            Buffers in(1, 256);
            Buffers out(1, 256);
            // As above: at least 200 blocks, however soon the editor cycles end.
            for (int i = 0; editing.load() || i < 200; ++i)
            {
                for (size_t f = 0; f < 256; ++f)
                    in[0][f] = 0.3f * static_cast<float>(std::sin(0.05 * static_cast<double>(i * 256 + f)));
                instance->render(in.in(), out.out(), 256);
                blocks.fetch_add(1);
            }
        });
    // Each cycle: a GUI made, opened (its frame offscreen), told of changes,
    // its timer's work done, and closed; every fifth one also opened again.
    for (int cycle = 0; cycle < 20; ++cycle)
    {
        const std::unique_ptr<EffectGUI> gui = instance->createGUI();
        // Cycles 0, 5, 10 and 15 open the same GUI twice, so a reopen after close also runs
        // against audio.
        for (int opening = 0; opening < (cycle % 5 == 0 ? 2 : 1); ++opening)
        {
            gui->open(nullptr);
            instance->setParameter("par2", cycle % 2);
            instance->parameters().SetParameterNormalizedValue("par7", cycle % 3 == 0 ? 1.0 : 0.0);
            for (int tick = 0; tick < 3; ++tick)
            {
                gui->timerWakeup();
                // About 21 ms in the default run loop mode lets the editor's run-loop timers and
                // deferred work fire on this thread.
                CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0.021, false);
            }
            gui->close();
        }
    }
    editing.store(false);
    audio.join();
    EXPECT_GE(blocks.load(), 200);
}

} // namespace
