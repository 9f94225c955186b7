// Runs the tuner engine over a synthetic guitar strum with known detuning and
// prints what the engine measured for each string.
#include "DisplayShaping.h"
#include "PluckedString.h"
#include "SaltrunLib.h"

#include <cstdio>
#include <vector>

namespace
{
// Slot order from low E to high E; it matches the detune table and the engine's per-string
// results.
constexpr const char* kStringNames[6] = {"E2", "A2", "D3", "G3", "B3", "E4"};
// The detuning of each string in cents; the error column subtracts these from what the engine
// measured.
constexpr double kDetuneCents[6] = {-20.0, -7.0, 0.0, 3.0, 12.0, 25.0};
} // namespace

int main()
{
    using namespace tonmira;
    constexpr int kBlock = SaltrunLib::SaltrunAudioInterface::kBlockSize;
    constexpr double kSeconds = 3.0;

    const auto strings = synth::strum(synth::Instrument::Guitar, kDetuneCents, 440.0, 0, 0.1);
    // Three seconds rendered at the engine's own sample rate and converted to the engine's integer
    // samples.
    const std::vector<std::int32_t> audio = synth::toEngineSamples(
        synth::render(strings, SaltrunLib::SaltrunAudioInterface::kSampleRate, kSeconds));

    SaltrunLib::SaltrunAudioInterface engine;
    engine.AudioInit();
    std::vector<std::int32_t> in(kBlock);
    std::vector<std::int32_t> out(kBlock);
    SaltrunLib::tResults result{};
    // Only whole blocks are fed to the engine; samples past the last full block are dropped.
    for (std::size_t pos = 0; pos + kBlock <= audio.size(); pos += kBlock)
    {
        std::copy(audio.begin() + pos, audio.begin() + pos + kBlock, in.begin());
        engine.ProcessAudio(in.data(), out.data(), kBlock);
        // Results are kept only when the engine flags a new set, and the flag is then cleared, so
        // result ends as the last set published.
        if (engine.newDataPresent())
        {
            result = engine.getAlgoResults();
            engine.clearNewDataFlag();
        }
    }

    std::printf("Guitar strum, standard tuning, A4 = 440 Hz, %.1f s of audio\n", kSeconds);
    // A polyDecision of 0.5 or more is printed as chord mode.
    std::printf("mode: %s\n", result.polyDecision >= 0.5f ? "chord" : "single note");
    std::printf("%-6s %10s %10s %10s %10s\n", "string", "true", "measured", "error", "level");
    for (int slot = 0; slot < 6; ++slot)
    {
        // The deviation comes back in display-shaped form; unshaping it and scaling by
        // kCentsPerUnit gives cents.
        const double cents =
            reading::unshapeStringDeviation(result.stringDeviation[slot]) * reading::kCentsPerUnit;
        std::printf("%-6s %+9.1fc %+9.1fc %+9.2fc %10.3f\n", kStringNames[slot], kDetuneCents[slot], cents,
                    cents - kDetuneCents[slot], result.stringLevel[slot]);
    }

    // A single A2 played 12 cents sharp, on a fresh engine state.
    synth::PluckedString note;
    // Slot 1 is the open A string, raised 12 cents by the cents-to-ratio factor.
    note.frequency = synth::openStringFrequency(synth::Instrument::Guitar, 1) * synth::centsToRatio(12.0);
    const std::vector<std::int32_t> single = synth::toEngineSamples(
        synth::render({note}, SaltrunLib::SaltrunAudioInterface::kSampleRate, kSeconds));
    // A second AudioInit resets the engine so that nothing from the strum carries into the
    // single-note run.
    engine.AudioInit();
    for (std::size_t pos = 0; pos + kBlock <= single.size(); pos += kBlock)
    {
        std::copy(single.begin() + pos, single.begin() + pos + kBlock, in.begin());
        engine.ProcessAudio(in.data(), out.data(), kBlock);
    }
    // Unlike the strum loop, results are read once after the last block, without checking or
    // clearing the new-data flag.
    result = engine.getAlgoResults();
    // A note index outside 0..11 prints as C (index 0) instead of reading past the array.
    constexpr const char* kNoteNames[12] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    const double needleCents = reading::unshapeNeedle(result.monoNeedle) * reading::kCentsPerUnit;
    std::printf("\nSingle A2 at +12.0c, %.1f s: mode %s, note %s, needle %+.1fc\n", kSeconds,
                result.polyDecision >= 0.5f ? "chord" : "single note",
                kNoteNames[result.noteIndex >= 0 && result.noteIndex < 12 ? result.noteIndex : 0],
                needleCents);
    return 0;
}
