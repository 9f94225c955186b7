// Synthetic plucked strings: a harmonic series with slight inharmonicity and
// per-harmonic decay, the kind of signal a guitar or bass pickup delivers.
// Used by the host's built-in demo, the tests and the benchmarks.
#pragma once

#include "TonmiraTuning.h"

#include <cstdint>
#include <vector>

namespace tonmira::synth
{

struct PluckedString
{
    double frequency = 110.0;      // fundamental in Hz
    double amplitude = 0.25;       // peak of the attack, full scale 1.0
    double startSeconds = 0.0;     // onset time
    double decaySeconds = 2.5;     // time constant of the fundamental
    double inharmonicity = 1.0e-4; // B in f_k = k f0 sqrt(1 + B k^2)
    double pluckPosition = 0.13;   // fraction of the string length
    int harmonics = 14;
};

using tuning::Instrument;

// Open-string frequency of a string slot (guitar: low E..high E; six-string
// bass: B, E, A, D, G, C) for a reference A4 in Hz and a drop in semitones,
// as the tuner tunes it (the bass's low B is never dropped).
double openStringFrequency(Instrument instrument, int slot, double referenceHz = 440.0, int drop = 0);

double centsToRatio(double cents);

// Sums the strings into one mono signal of the given length.
std::vector<float> render(const std::vector<PluckedString>& strings, double sampleRate,
                          double durationSeconds, std::uint32_t seed = 1);

// A strum across all six strings, each detuned by the given cents, starting at
// startSeconds with spacing seconds between strings, lowest string first.
std::vector<PluckedString> strum(Instrument instrument, const double (&detuneCents)[6],
                                 double referenceHz = 440.0, int drop = 0, double startSeconds = 0.0,
                                 double spacing = 0.02);

// Full scale 1.0 to the engine's integer full scale 2^24.
std::vector<std::int32_t> toEngineSamples(const std::vector<float>& samples);

} // namespace tonmira::synth
