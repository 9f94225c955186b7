/*
 * Builds test signals by additive synthesis: strum turns six detuned open-string pitches into
 * PluckedString records, render sums each record's decaying, slightly inharmonic partials into one
 * mono float buffer kept below full scale, and toEngineSamples converts that buffer to the
 * engine's integers. The random phases come from one generator seeded by render's seed and drawn
 * in string-then-harmonic order, so the same strings and seed always give the same samples.
 */
#include "PluckedString.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace tonmira::synth
{
namespace
{
constexpr double kPi = 3.14159265358979323846;
} // namespace

double centsToRatio(double cents)
{
    // 1200 cents make an octave, so 100 cents gives about 1.0595 and -1200 gives 0.5.
    return std::pow(2.0, cents / 1200.0);
}

double openStringFrequency(Instrument instrument, int slot, double referenceHz, int drop)
{
    return tuning::openStringFrequency({instrument, drop}, slot, referenceHz);
}

std::vector<float> render(const std::vector<PluckedString>& strings, double sampleRate,
                          double durationSeconds, std::uint32_t seed)
{
    // A negative duration gives zero frames; 1.5 s at 48000 Hz gives 72000.
    const auto frames = static_cast<std::size_t>(std::max(0.0, std::round(durationSeconds * sampleRate)));
    std::vector<double> mix(frames, 0.0);
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> phaseDistribution(0.0, 2.0 * kPi);

    for (const PluckedString& s : strings)
    {
        // The onset is truncated to a whole frame. A string starting at or past the end adds
        // nothing, because its sample loop never runs.
        const auto start = static_cast<std::size_t>(std::max(0.0, s.startSeconds * sampleRate));
        const double nyquist = 0.5 * sampleRate;
        for (int k = 1; k <= s.harmonics; ++k)
        {
            // Partials rise with k, so the first one at or above 0.45 of the sample rate (21600 Hz
            // at 48000 Hz) ends that string's series.
            const double fk = k * s.frequency * std::sqrt(1.0 + s.inharmonicity * k * k);
            if (fk >= 0.45 * 2.0 * nyquist)
                break;
            // A string plucked at a point excites harmonic k in proportion to
            // sin(k pi p) / k; higher harmonics die away faster.
            const double weight =
                std::fabs(std::sin(k * kPi * s.pluckPosition)) / (k * std::sin(kPi * s.pluckPosition));
            // With decaySeconds 2.5, the third harmonic decays with tau = 2.5 / 1.7, about 1.47 s.
            const double tau = s.decaySeconds / (1.0 + 0.35 * (k - 1));
            const double phase = phaseDistribution(random);
            const double w = 2.0 * kPi * fk / sampleRate;
            // Multiplying by this factor on each sample lowers the envelope by a factor of e every
            // tau seconds.
            const double decayPerSample = std::exp(-1.0 / (tau * sampleRate));
            // The starting level is the amplitude times the weight. Dividing by the fundamental's
            // own sine term makes that weight 1 for k = 1, so the other partials are measured
            // against it.
            double envelope = s.amplitude * weight;
            for (std::size_t i = start; i < frames; ++i)
            {
                const double t = static_cast<double>(i - start);
                // A linear 2 ms ramp (96 samples at 48000 Hz) softens the onset, and the decay
                // already runs beneath it.
                const double attack = std::min(1.0, t / (0.002 * sampleRate));
                mix[i] += attack * envelope * std::sin(w * t + phase);
                envelope *= decayPerSample;
            }
        }
    }

    // Keep the sum clear of full scale, as a sensible input gain would.
    double peak = 0.0;
    for (double v : mix)
        peak = std::max(peak, std::fabs(v));
    // Only a peak above 0.9 is scaled down: a peak of 1.8 gives a gain of 0.5, and quieter mixes
    // are left as they are.
    const double gain = peak > 0.9 ? 0.9 / peak : 1.0;
    std::vector<float> out(frames);
    std::transform(mix.begin(), mix.end(), out.begin(),
                   [gain](double v) { return static_cast<float>(v * gain); });
    return out;
}

std::vector<PluckedString> strum(Instrument instrument, const double (&detuneCents)[6], double referenceHz,
                                 int drop, double startSeconds, double spacing)
{
    std::vector<PluckedString> strings;
    for (int slot = 0; slot < 6; ++slot)
    {
        PluckedString s;
        // The pitch is the tuned open string times the detune ratio: +10 cents on 110 Hz gives
        // about 110.64 Hz.
        s.frequency =
            openStringFrequency(instrument, slot, referenceHz, drop) * centsToRatio(detuneCents[slot]);
        s.startSeconds = startSeconds + spacing * slot;
        s.amplitude = 0.15;
        // Bass strings ring longer and are stiffer. Pluck position and harmonic count keep their
        // defaults.
        s.decaySeconds = instrument == Instrument::Bass ? 3.5 : 2.5;
        s.inharmonicity = instrument == Instrument::Bass ? 2.0e-4 : 1.0e-4;
        strings.push_back(s);
    }
    return strings;
}

std::vector<std::int32_t> toEngineSamples(const std::vector<float>& samples)
{
    std::vector<std::int32_t> out(samples.size());
    std::transform(samples.begin(), samples.end(), out.begin(),
                   [](float v)
                   {
                       // Scaled by 2^24, +1.0 would be 16777216, one past the largest code, so the
                       // second clamp maps it to 16777215; -1.0 stays at -16777216.
                       const double scaled = std::clamp(static_cast<double>(v), -1.0, 1.0) * 16777216.0;
                       return static_cast<std::int32_t>(std::clamp(scaled, -16777216.0, 16777215.0));
                   });
    return out;
}

} // namespace tonmira::synth
