// Runs the tuner engine over a synthetic guitar strum with known detuning and
// prints what the engine measured for each string.
#include "DisplayShaping.h"
#include "PluckedString.h"
#include "SaltrunLib.h"

#include <cstdio>
#include <vector>

namespace
{
constexpr const char* kStringNames[6] = {"E2", "A2", "D3", "G3", "B3", "E4"};
constexpr double kDetuneCents[6] = {-20.0, -7.0, 0.0, 3.0, 12.0, 25.0};
} // namespace

int main()
{
    using namespace tonmira;
    constexpr int kBlock = SaltrunLib::SaltrunAudioInterface::kBlockSize;
    constexpr double kSeconds = 3.0;

    const auto strings = synth::strum(synth::Instrument::Guitar, kDetuneCents, 440.0, 0, 0.1);
    const std::vector<std::int32_t> audio =
        synth::toEngineSamples(synth::render(strings, SaltrunLib::SaltrunAudioInterface::kSampleRate, kSeconds));

    SaltrunLib::SaltrunAudioInterface engine;
    engine.AudioInit();
    std::vector<std::int32_t> in(kBlock);
    std::vector<std::int32_t> out(kBlock);
    SaltrunLib::tResults result{};
    for (std::size_t pos = 0; pos + kBlock <= audio.size(); pos += kBlock)
    {
        std::copy(audio.begin() + pos, audio.begin() + pos + kBlock, in.begin());
        engine.ProcessAudio(in.data(), out.data(), kBlock);
        if (engine.newDataPresent())
        {
            result = engine.getAlgoResults();
            engine.clearNewDataFlag();
        }
    }

    std::printf("Guitar strum, standard tuning, A4 = 440 Hz, %.1f s of audio\n", kSeconds);
    std::printf("mode: %s\n", result.polyDecision >= 0.5f ? "chord" : "single note");
    std::printf("%-6s %10s %10s %10s\n", "string", "true", "measured", "level");
    for (int slot = 0; slot < 6; ++slot)
    {
        const double cents = reading::unshapeStringDeviation(result.stringDeviation[slot]) * reading::kCentsPerUnit;
        std::printf("%-6s %+9.1fc %+9.1fc %10.3f\n", kStringNames[slot], kDetuneCents[slot], cents,
                    result.stringLevel[slot]);
    }
    return 0;
}
