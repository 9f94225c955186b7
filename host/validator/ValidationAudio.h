// Audio for the checks: planar buffers, a test tone, and one play through an
// instance that records what a host can see of it (the output against the
// input, the meters, the tuner's result records).
#pragma once

#include "AAX_Errors.h"
#include "SaltrunResults.h"
#include "TonmiraPlugin.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace tonmira::host::validate
{

class ChannelBuffers
{
public:
    ChannelBuffers(int channels, size_t frames);
    float* operator[](int channel) { return pointers_[static_cast<size_t>(channel)]; }
    const float* const* in() const { return pointers_.data(); }
    float* const* out() { return pointers_.data(); }
    int channels() const { return static_cast<int>(pointers_.size()); }
    size_t frames() const { return frames_; }

private:
    size_t frames_;
    std::vector<std::vector<float>> data_;
    std::vector<float*> pointers_;
};

// A plucked-string-like tone: a fundamental with two overtones, channel 0 at
// `level`, channel 1 at half of it (so a swapped channel shows).
struct Tone
{
    double frequency = 220.0;
    double sampleRate = 48000.0;
    float level = 0.5f;

    float sample(int channel, int64_t frame) const;
};

// A3 ten cents sharp: what the tuner must name after a tone.
constexpr double kTestToneHz = 220.0 * 1.0057929410678534; // 2^(10/1200)
constexpr int kTestToneNote = 9;                           // A
constexpr double kTestToneCents = 10.0;

using SampleSource = std::function<float(int channel, int64_t frame)>;

struct PlayReport
{
    AAX_Result renderResult = AAX_SUCCESS; // the first failing render's
    int64_t frames = 0;
    // Output samples whose bits differ from the input's (the tuner passes
    // its audio through), and the first such frame.
    int64_t changedSamples = 0;
    int64_t firstChangedFrame = -1;
    // Largest magnitude per channel; NaN samples do not count.
    std::vector<float> inputPeak;
    std::vector<float> outputPeak;
    // New result records the module's readout gave, and the last one.
    int results = 0;
    std::optional<SaltrunLib::tResults> last;
    bool nonFiniteResult = false;
};

// Renders `frames` frames of `source` from `startFrame` on, in blocks of
// `block` frames, clearing the meter peaks first.
PlayReport play(TonmiraInstance& instance, const SampleSource& source, int64_t startFrame, int64_t frames,
                int32_t block);

SampleSource toneSource(const Tone& tone);

// What the meters hold after a play, against the rule that input meter c is
// the largest input magnitude of channel c and output meter c (meter N + c)
// that of the output. Empty when they agree.
std::string meterProblem(TonmiraInstance& instance, const PlayReport& report);

// Whether the last result names the test tone's note and deviation; the
// problem when not.
std::string toneProblem(const PlayReport& report);

// "output changed at frame 12 (3 samples)" and the like; empty when the
// audio passed unchanged and every render succeeded.
std::string passThroughProblem(const PlayReport& report);

std::string formatFloat(double value);

// A host's audio thread beside the checking thread: a tone played through
// an instance in blocks on a thread of its own, at least a second of it and
// until stop(), each block compared with its input, the tuner's readout and
// a meter read after it. The instance must outlive it.
class AudioThread
{
public:
    // Starts playing at once.
    AudioThread(TonmiraInstance& instance, const Tone& tone, int32_t block);
    // Stops, if the checking thread has not.
    ~AudioThread();
    AudioThread(const AudioThread&) = delete;
    AudioThread& operator=(const AudioThread&) = delete;

    int64_t framesPlayed() const { return frames_.load(); }
    // Lets it play its first second, then ends it.
    void stop();
    // After stop(): a failed render, output that differs from the input or
    // a result that is not finite; empty when none.
    std::string problem() const;

private:
    void play(TonmiraInstance& instance, const Tone& tone, int32_t block);

    std::atomic<bool> playing_{true};
    std::atomic<int64_t> frames_{0};
    std::atomic<int64_t> changedBlocks_{0};
    std::atomic<AAX_Result> failedRender_{AAX_SUCCESS};
    std::atomic<bool> nonFiniteResult_{false};
    // Last: it starts once the rest is made.
    std::thread thread_;
};

} // namespace tonmira::host::validate
