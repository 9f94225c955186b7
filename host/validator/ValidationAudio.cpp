/*
 * Drives audio through a tuner instance the way a host would, and turns what the host can see into
 * problem strings. play() fills planar input buffers from a sample source block by block and
 * renders them. It tracks per-channel peaks and bit-level differences between output and input,
 * and it keeps the last new result record. meterProblem, toneProblem and passThroughProblem then
 * read that PlayReport, and each returns an empty string when all agrees. AudioThread runs a
 * similar loop on its own thread and shares only atomics with the checking thread, which reads
 * them through problem() after stop().
 */
#include "ValidationAudio.h"

#include "DisplayShaping.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

namespace tonmira::host::validate
{
namespace
{

float magnitude(float sample)
{
    return std::fabs(sample);
}

// A meter may read a subnormal peak as 0 (the audio thread flushes them).
bool sameLevel(float meter, float peak)
{
    // Two values below FLT_MIN in magnitude (zero or subnormal) count as equal, so a meter of 0
    // matches a peak of 1e-40; otherwise the floats must compare equal.
    return meter == peak || (std::fabs(meter) < FLT_MIN && std::fabs(peak) < FLT_MIN);
}

// One NaN or infinity in any of the six scalar readings, or in any string's deviation or level,
// makes the whole record non-finite.
bool finiteRecord(const SaltrunLib::tResults& r)
{
    const float words[] = {r.monoNeedle, r.streamValue, r.polyDecision,
                           r.meterLevel, r.noteLevel,   r.inTuneLevel};
    for (const float w : words)
        if (!std::isfinite(w))
            return false;
    for (int s = 0; s < 6; ++s)
        if (!std::isfinite(r.stringDeviation[s]) || !std::isfinite(r.stringLevel[s]))
            return false;
    return true;
}

} // namespace

ChannelBuffers::ChannelBuffers(int channels, size_t frames)
    : frames_(frames), data_(static_cast<size_t>(channels), std::vector<float>(std::max<size_t>(frames, 1)))
{
    for (std::vector<float>& channel : data_)
        pointers_.push_back(channel.data());
}

float Tone::sample(int channel, int64_t frame) const
{
    const double phase = 2.0 * M_PI * frequency * static_cast<double>(frame) / sampleRate;
    // Three harmonics at 1, 0.5 and 0.25 divided by 1.75 keep the wave within ±1 before `level`,
    // so channel 1 at level 0.5 stays within ±0.25.
    const double wave = (std::sin(phase) + 0.5 * std::sin(2.0 * phase) + 0.25 * std::sin(3.0 * phase)) / 1.75;
    return static_cast<float>(wave * level * (channel == 0 ? 1.0 : 0.5));
}

SampleSource toneSource(const Tone& tone)
{
    // The tone is captured by value, so the source stays usable after the Tone argument is gone.
    return [tone](int channel, int64_t frame) { return tone.sample(channel, frame); };
}

PlayReport play(TonmiraInstance& instance, const SampleSource& source, int64_t startFrame, int64_t frames,
                int32_t block)
{
    const int channels = instance.channels();
    ChannelBuffers in(channels, static_cast<size_t>(block));
    ChannelBuffers out(channels, static_cast<size_t>(block));
    PlayReport report;
    report.inputPeak.assign(static_cast<size_t>(channels), 0.0f);
    report.outputPeak.assign(static_cast<size_t>(channels), 0.0f);
    // Cleared before the first block so the meters afterwards reflect only this play, matching the
    // peaks the report collects.
    instance.host().clearMeterPeaks();
    for (int64_t done = 0; done < frames;)
    {
        // The last block may be short: 1000 frames in blocks of 256 render as 256, 256, 256, 232;
        // count never exceeds the buffers' size.
        const auto count = static_cast<int32_t>(std::min<int64_t>(block, frames - done));
        for (int c = 0; c < channels; ++c)
        {
            for (int32_t i = 0; i < count; ++i)
                in[c][i] = source(c, startFrame + done + i);
            // Whatever the module leaves unwritten shows as changed.
            std::fill(out[c], out[c] + count, -12345.0f);
        }
        const AAX_Result result = instance.render(in.in(), out.out(), count);
        // Only the first failing result is kept; later failures do not replace it.
        if (result != AAX_SUCCESS && report.renderResult == AAX_SUCCESS)
            report.renderResult = result;
        for (int c = 0; c < channels; ++c)
        {
            float& inPeak = report.inputPeak[static_cast<size_t>(c)];
            float& outPeak = report.outputPeak[static_cast<size_t>(c)];
            for (int32_t i = 0; i < count; ++i)
            {
                // A NaN sample compares false with >, so it never raises a peak.
                if (magnitude(in[c][i]) > inPeak)
                    inPeak = magnitude(in[c][i]);
                if (magnitude(out[c][i]) > outPeak)
                    outPeak = magnitude(out[c][i]);
                // Bits, not values, are compared: -0.0 against 0.0 counts as changed, and a NaN
                // passed through bit for bit does not.
                if (std::memcmp(&in[c][i], &out[c][i], sizeof(float)) != 0)
                {
                    // The frame is counted from the start of this play (done + i), not from
                    // startFrame.
                    if (report.firstChangedFrame < 0)
                        report.firstChangedFrame = done + i;
                    ++report.changedSamples;
                }
            }
        }
        SaltrunLib::tResults record{};
        // Only new records count; `last` keeps the latest even when it holds a non-finite value.
        if (instance.readNewResult(record))
        {
            ++report.results;
            report.last = record;
            if (!finiteRecord(record))
                report.nonFiniteResult = true;
        }
        done += count;
    }
    report.frames = frames;
    return report;
}

std::string formatFloat(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

std::string meterProblem(TonmiraInstance& instance, const PlayReport& report)
{
    aaxhost::Instance& host = instance.host();
    const size_t channels = report.inputPeak.size();
    // Expected layout is N input meters, then N output meters; any other count is reported before
    // any value is compared.
    if (host.meterCount() != 2 * channels)
        return std::to_string(host.meterCount()) + " meters for " + std::to_string(channels) + " channels";
    for (size_t c = 0; c < channels; ++c)
    {
        const float in = host.meter(c).peak;
        // With two channels, output meter 1 is meter 3.
        const float out = host.meter(channels + c).peak;
        // NaN is tested first, because sameLevel would only report a mismatch.
        if (std::isnan(in) || std::isnan(out))
            return "a meter of channel " + std::to_string(c) + " holds NaN";
        if (!sameLevel(in, report.inputPeak[c]))
            return "input meter " + std::to_string(c) + " reads " + formatFloat(in) +
                   ", the input's peak is " + formatFloat(report.inputPeak[c]);
        if (!sameLevel(out, report.outputPeak[c]))
            return "output meter " + std::to_string(c) + " reads " + formatFloat(out) +
                   ", the output's peak is " + formatFloat(report.outputPeak[c]);
    }
    return {};
}

std::string toneProblem(const PlayReport& report)
{
    if (report.nonFiniteResult)
        return "a result record holds a non-finite value";
    if (!report.last)
        return "the tuner gave no result";
    const SaltrunLib::tResults& r = *report.last;
    // The shaped needle is turned back into linear units, then scaled to cents.
    const double cents = reading::unshapeNeedle(r.monoNeedle) * reading::kCentsPerUnit;
    // A polyDecision of 0.5 or more reads as a chord; otherwise the note must be kTestToneNote and
    // the cents within 3 of +10, so 7 to 13 cents pass.
    if (r.polyDecision >= 0.5f || r.noteIndex != kTestToneNote || std::fabs(cents - kTestToneCents) > 3.0)
        return "the tuner heard " +
               std::string(r.polyDecision >= 0.5f ? "a chord" : "note " + std::to_string(r.noteIndex)) +
               " at " + formatFloat(cents) + " cents, not A at +10";
    return {};
}

std::string passThroughProblem(const PlayReport& report)
{
    // A failed render is reported ahead of changed samples.
    if (report.renderResult != AAX_SUCCESS)
        return "render failed: " + describeResult(report.renderResult);
    if (report.changedSamples > 0)
        return "the output differs from the input from frame " + std::to_string(report.firstChangedFrame) +
               " (" + std::to_string(report.changedSamples) + " samples)";
    return {};
}

AudioThread::AudioThread(TonmiraInstance& instance, const Tone& tone, int32_t block)
    : thread_([this, &instance, tone, block] { play(instance, tone, block); })
{
}

AudioThread::~AudioThread()
{
    stop();
}

void AudioThread::stop()
{
    // The thread still finishes its first second before it sees the flag; a second stop() finds
    // the thread no longer joinable and only stores false again.
    playing_.store(false);
    if (thread_.joinable())
        thread_.join();
}

void AudioThread::play(TonmiraInstance& instance, const Tone& tone, int32_t block)
{
    const int channels = instance.channels();
    ChannelBuffers in(channels, static_cast<size_t>(block));
    ChannelBuffers out(channels, static_cast<size_t>(block));
    SaltrunLib::tResults record{};
    // Frames in one second, truncated: 48000 at 48 kHz.
    const auto second = static_cast<int64_t>(tone.sampleRate);
    int64_t frame = 0;
    // Only full blocks are rendered, so the total rounds up to a block multiple: blocks of 512 at
    // 48000 Hz stop at 94 blocks, 48128 frames, at the earliest.
    while (playing_.load() || frame < second)
    {
        for (int c = 0; c < channels; ++c)
            for (int32_t i = 0; i < block; ++i)
                in[c][i] = tone.sample(c, frame + i);
        // Unlike play(), this keeps the latest failing result, not the first.
        if (const AAX_Result result = instance.render(in.in(), out.out(), block); result != AAX_SUCCESS)
            failedRender_.store(result);
        for (int c = 0; c < channels; ++c)
            if (std::memcmp(in[c], out[c], static_cast<size_t>(block) * sizeof(float)) != 0)
                changedBlocks_.fetch_add(1);
        if (instance.readNewResult(record) && !finiteRecord(record))
            nonFiniteResult_.store(true);
        // The meter value is discarded; the read itself happens on the audio thread right after
        // each render.
        instance.host().meter(0);
        frame += block;
        // Published after each block for framesPlayed().
        frames_.store(frame);
    }
}

std::string AudioThread::problem() const
{
    // Checked in order: a render failure, then changed blocks, then a non-finite record; only the
    // first found is reported.
    if (failedRender_.load() != AAX_SUCCESS)
        return "a render failed with " + describeResult(failedRender_.load());
    if (changedBlocks_.load() != 0)
        return "the output differed from the input in " + std::to_string(changedBlocks_.load()) +
               " channel blocks";
    if (nonFiniteResult_.load())
        return "a result record holds a non-finite value";
    return {};
}

} // namespace tonmira::host::validate
