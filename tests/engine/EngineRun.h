// Runs the engine over synthetic audio, one record per 1024-sample block.
#pragma once

#include "PluckedString.h"
#include "SaltrunLib.h"

#include <cstdint>
#include <vector>

namespace enginetest
{

struct EngineSetup
{
    tonmira::synth::Instrument instrument = tonmira::synth::Instrument::Guitar;
    int drop = 0; // semitones down
    int referenceHz = 440;
    bool stream = false;
};

constexpr int kBlock = SaltrunLib::SaltrunAudioInterface::kBlockSize;
constexpr double kRate = SaltrunLib::SaltrunAudioInterface::kSampleRate;

// Index of the record that covers audio up to the given time.
inline int blockAt(double seconds)
{
    return static_cast<int>(seconds * kRate / kBlock) - 1;
}

inline void configure(SaltrunLib::SaltrunAudioInterface& engine, const EngineSetup& setup)
{
    engine.AudioInit();
    engine.SelectInstrument(setup.instrument == tonmira::synth::Instrument::Bass ? 1 : 0);
    engine.SetDropTune(-setup.drop);
    engine.SetReferenceFrequency(setup.referenceHz);
    engine.SetMonoDisplayView(setup.stream ? 1 : 0);
}

// Feeds whole blocks of audio to an engine set up as given; the result
// record after each block.
inline std::vector<SaltrunLib::tResults> runEngine(const std::vector<std::int32_t>& audio,
                                                   const EngineSetup& setup)
{
    SaltrunLib::SaltrunAudioInterface engine;
    configure(engine, setup);
    std::vector<SaltrunLib::tResults> records;
    std::vector<std::int32_t> in(kBlock);
    std::vector<std::int32_t> out(kBlock);
    for (std::size_t pos = 0; pos + kBlock <= audio.size(); pos += kBlock)
    {
        std::copy(audio.begin() + pos, audio.begin() + pos + kBlock, in.begin());
        engine.ProcessAudio(in.data(), out.data(), kBlock);
        records.push_back(engine.getAlgoResults());
        engine.clearNewDataFlag();
    }
    return records;
}

inline std::vector<std::int32_t> renderStrings(const std::vector<tonmira::synth::PluckedString>& strings,
                                               double seconds)
{
    return tonmira::synth::toEngineSamples(tonmira::synth::render(strings, kRate, seconds));
}

} // namespace enginetest
