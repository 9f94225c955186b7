// Writes the audio of the host-against-aubio measurement: a six-string guitar
// chord struck every 60 s and left to ring out in between, 48 kHz stereo
// (both channels the same), as float WAV.
//
//     tonmira_ringout_audio OUTPUT.wav CHORDS
#include "AudioSink.h"
#include "AudioSource.h"
#include "PluckedString.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    const int chords = argc == 3 ? std::atoi(argv[2]) : 0;
    if (chords < 1)
    {
        std::fprintf(stderr, "usage: %s OUTPUT.wav CHORDS\n", argv[0]);
        return 2;
    }
    using namespace tonmira;
    constexpr int kRate = 48000;
    constexpr double kChordSeconds = 60.0;
    const double detune[6] = {-20.0, -7.0, 0.0, 3.0, 12.0, 25.0};
    const std::vector<float> chord =
        synth::render(synth::strum(synth::Instrument::Guitar, detune), kRate, kChordSeconds);
    try
    {
        host::AudioSink sink(argv[1], kRate, 2);
        const float* const planar[2] = {chord.data(), chord.data()};
        for (int i = 0; i < chords; ++i)
            sink.write(planar, static_cast<long>(chord.size()));
        sink.commit();
    }
    catch (const host::AudioError& e)
    {
        std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
        return 1;
    }
    return 0;
}
