/*
 * Supplies the host's input as planar float blocks from one of two sources: a sound file read
 * through libsndfile, or a synthesized demo kept in memory. The file source reads interleaved
 * chunks of at most 4096 frames and copies the first one or two channels into the caller's
 * buffers. The memory source copies from a mono vector and reports the detune it was built with.
 * Callers keep calling read until it returns fewer frames than they asked for, and zero at the
 * end.
 */
#include "AudioSource.h"

#include "PluckedString.h"

#include <sndfile.h>

#include <algorithm>
#include <cstring>

namespace tonmira::host
{
namespace
{

class SndfileSource final : public AudioSource
{
public:
    SndfileSource(const std::string& path, std::string& notice)
    {
        // When sf_open fails there is no handle, so sf_strerror is given null to report the error
        // of the failed open.
        file = sf_open(path.c_str(), SFM_READ, &info);
        if (!file)
            throw AudioError("cannot read '" + path + "': " + sf_strerror(nullptr));
        if (info.frames <= 0)
        {
            // A constructor that throws never runs the destructor, so the handle is closed here by
            // hand.
            sf_close(file);
            throw AudioError("'" + path + "' holds no audio");
        }
        if (info.channels > 2)
            notice = "'" + path + "' has " + std::to_string(info.channels) +
                     " channels; tuning the first two";
        // sf_readf_float writes every channel of each frame, so the chunk holds all of the file's
        // channels: a six-channel file needs 4096 × 6 = 24576 floats.
        interleaved.resize(static_cast<std::size_t>(kChunk) * info.channels);
    }
    ~SndfileSource() override { sf_close(file); }
    SndfileSource(const SndfileSource&) = delete;
    SndfileSource& operator=(const SndfileSource&) = delete;

    int sampleRate() const override { return info.samplerate; }
    int channels() const override { return std::min(info.channels, 2); }
    long long totalFrames() const override { return info.frames; }

    long read(float* const* planar, long maxFrames) override
    {
        long done = 0;
        while (done < maxFrames)
        {
            const long want = std::min<long>(kChunk, maxFrames - done);
            const sf_count_t got = sf_readf_float(file, interleaved.data(), want);
            if (got <= 0)
                break;
            for (sf_count_t f = 0; f < got; ++f)
                for (int c = 0; c < channels(); ++c)
                    planar[c][done + f] = interleaved[static_cast<std::size_t>(f * info.channels + c)];
            done += static_cast<long>(got);
            // A short read means the file has ended, so no further call is made.
            if (got < want)
                break;
        }
        return done;
    }

private:
    static constexpr long kChunk = 4096;
    SF_INFO info{};
    SNDFILE* file = nullptr;
    std::vector<float> interleaved;
};

class MemorySource final : public AudioSource
{
public:
    MemorySource(std::vector<float> mono, int rate, std::array<double, 6> detune)
        : samples(std::move(mono)), rate(rate), detune(detune)
    {
    }
    int sampleRate() const override { return rate; }
    int channels() const override { return 1; }
    long long totalFrames() const override { return static_cast<long long>(samples.size()); }
    long read(float* const* planar, long maxFrames) override
    {
        // The position never passes the vector's size, so the subtraction cannot wrap; at the end
        // n is 0.
        const long n = static_cast<long>(std::min<std::size_t>(maxFrames, samples.size() - position));
        std::copy_n(samples.begin() + static_cast<std::ptrdiff_t>(position), n, planar[0]);
        position += static_cast<std::size_t>(n);
        return n;
    }
    std::optional<std::array<double, 6>> trueDetuneCents() const override { return detune; }

private:
    std::vector<float> samples;
    std::size_t position = 0;
    int rate;
    std::array<double, 6> detune;
};

void fadeOut(std::vector<float>& samples, std::size_t frames)
{
    // Fades the last frames samples linearly. With frames = 4 the gains are 0.75, 0.5, 0.25 and 0,
    // so the last sample is silent. A count above the size fades every sample, and 0 changes
    // nothing.
    frames = std::min(frames, samples.size());
    const std::size_t start = samples.size() - frames;
    for (std::size_t i = 0; i < frames; ++i)
        samples[start + i] *= 1.0f - static_cast<float>(i + 1) / static_cast<float>(frames);
}

} // namespace

std::unique_ptr<AudioSource> openAudioFile(const std::string& path, std::string& notice)
{
    return std::make_unique<SndfileSource>(path, notice);
}

std::unique_ptr<AudioSource> makeDemoSource(bool bass, int drop, int referenceHz)
{
    using namespace tonmira::synth;
    constexpr int kRate = 48000;
    // Cents off true for each of the six strings, handed to MemorySource so that the summary
    // receives them.
    constexpr double kDetune[6] = {-20.0, -7.0, 0.0, 3.0, 12.0, 25.0};
    const Instrument instrument = bass ? Instrument::Bass : Instrument::Guitar;

    // A strum left ringing for three seconds, then damped.
    std::vector<float> audio = render(strum(instrument, kDetune, referenceHz, drop, 0.2), kRate, 3.4);
    // kRate / 20 is 2400 frames, a 50 ms fade, so the strum ends in silence before the next note
    // starts.
    fadeOut(audio, kRate / 20);

    // Then two single notes, one sharp and one flat, each left to ring.
    const struct
    {
        int slot;
        double cents;
    } notes[] = {{1, 8.0}, {3, -15.0}};
    for (const auto& note : notes)
    {
        PluckedString s;
        s.frequency = openStringFrequency(instrument, note.slot, referenceHz, drop) * centsToRatio(note.cents);
        s.startSeconds = 0.1;
        s.amplitude = 0.4;
        std::vector<float> tone = render({s}, kRate, 2.2, static_cast<std::uint32_t>(note.slot + 7));
        fadeOut(tone, kRate / 20);
        // Each note follows the audio before it, giving 3.4 + 2.2 + 2.2 = 7.8 seconds in all.
        audio.insert(audio.end(), tone.begin(), tone.end());
    }

    std::array<double, 6> detune{};
    std::copy(std::begin(kDetune), std::end(kDetune), detune.begin());
    return std::make_unique<MemorySource>(std::move(audio), kRate, detune);
}

} // namespace tonmira::host
