/*
 * Runs the audio through the tuner effect once. It opens the file or the demo, configures the
 * effect and sets its parameters, then may open an editor and an output sink. Each block is read,
 * checked for non-finite samples, processed and written. Then come polls for new result records at
 * 20 ms steps of audio time, and the progress bar and the editor advance. Editor and audio errors
 * end the run with exit code 1 after the message; success returns 0.
 */
#include "HostRun.h"

#include "AudioSink.h"
#include "AudioSource.h"
#include "CQELTonmiraParamInfo.h"
#include "EditorView.h"
#include "ProgressBar.h"
#include "TonmiraEditorNumbering.h"
#include "TunerReadout.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace tonmira::host
{
namespace
{
// The editor polls the effect for a new record on a 20 ms timer; the host
// does the same in audio time.
constexpr double kPollSeconds = 0.020;
// The pitch of the first "Reference Frequency" choice.
constexpr int kLowestReferenceHz = 435;

// Choices go to the effect as the tuner's own parameter table normalises them.
void applyParameters(TunerEffect& effect, const HostOptions& o)
{
    using namespace TonmiraEditor;
    CQELTonmiraParamInfo table(Qelvaro::kTonmiraAlgorithmID);
    // Turns a zero-based choice into the normalised value the table gives for that parameter.
    const auto setChoice = [&](long index, int choice)
    { effect.setParameter(index, table.ConvertPhysParValue2Control(index, static_cast<float>(choice))); };
    setChoice(kParamInstrument, o.bass ? 1 : 0);
    setChoice(kParamDisplayMode, o.streamView ? 1 : 0);
    setChoice(kParamDropTuning, o.drop);
    // The reference choices start at 435 Hz, so 440 Hz becomes choice 5.
    setChoice(kParamReferenceFrequency, o.referenceHz - kLowestReferenceHz);
    // Mute is sent as 0 or 1 directly, without going through the table.
    effect.setParameter(kParamOutputMute, o.mute ? 1.0f : 0.0f);
}

// Scans one channel at a time and reports the first non-finite sample it finds. The frame is
// counted from the start of the input and the channel is numbered from 1.
std::optional<std::string> findNonFinite(const float* const* planar, int channels, long frames,
                                         long long firstFrame)
{
    for (int c = 0; c < channels; ++c)
        for (long f = 0; f < frames; ++f)
            if (!std::isfinite(planar[c][f]))
                return "sample " + std::to_string(firstFrame + f) + " of channel " + std::to_string(c + 1) +
                       " is not a finite number";
    return std::nullopt;
}
} // namespace

int runHost(const HostOptions& options, const EffectFactory& makeEffect, std::FILE* out, std::FILE* err)
{
    const std::string inputName = options.inputPath ? *options.inputPath : "the demo";
    try
    {
        std::unique_ptr<AudioSource> source;
        if (options.inputPath)
        {
            std::string notice;
            source = openAudioFile(*options.inputPath, notice);
            if (!notice.empty())
                std::fprintf(err, "tonmira-host: %s\n", notice.c_str());
        }
        else
            source = makeDemoSource(options.bass, options.drop, options.referenceHz);

        const int rate = source->sampleRate();
        const int channels = source->channels();
        const long block = options.blockFrames;

        std::unique_ptr<TunerEffect> effect = makeEffect();
        effect->setSampleRate(rate);
        effect->setBlockSize(block);
        effect->setChannels(channels, channels);
        applyParameters(*effect, options);

        // After the effect, so that it goes first: it holds the controller.
        std::unique_ptr<EditorView> editor;
        if (wantsEditor(options))
            editor = openEditorView(options, *effect, err);

        std::optional<AudioSink> sink;
        if (options.outputPath)
            sink.emplace(*options.outputPath, rate, channels);

        // Sized once for a full block, since read is never asked for more than block frames.
        std::vector<std::vector<float>> inputs(channels, std::vector<float>(block));
        std::vector<std::vector<float>> outputs(channels, std::vector<float>(block));
        std::vector<float*> in(channels);
        std::vector<float*> outp(channels);
        for (int c = 0; c < channels; ++c)
        {
            in[c] = inputs[c].data();
            outp[c] = outputs[c].data();
        }

        TunerReadout readout(
            out, {options.bass, options.drop, options.streamView, options.csv, options.everySeconds});
        ProgressBar progress(err, source->totalFrames(), rate);
        long long done = 0;
        long pollIndex = 1;
        SaltrunLib::tResults record{};
        for (;;)
        {
            const long frames = source->read(in.data(), block);
            if (frames <= 0)
                break;
            if (const auto problem = findNonFinite(in.data(), channels, frames, done))
                throw AudioError("'" + inputName + "': " + *problem);
            effect->process(in.data(), outp.data(), frames);
            if (sink)
                sink->write(outp.data(), frames);
            done += frames;
            const double seconds = static_cast<double>(done) / rate;
            // Polls at 20, 40, 60 ms and so on, up to the audio time reached, and stamps each
            // record with its poll time rather than the block's end. With 256-frame blocks at
            // 48000 Hz, the first poll runs after the fourth block (1024 frames, 21.3 ms). A
            // 4096-frame block (85.3 ms) runs four polls in a row.
            for (; pollIndex * kPollSeconds <= seconds; ++pollIndex)
                if (effect->readNewResult(record))
                    readout.onNewRecord(pollIndex * kPollSeconds, record);
            progress.update(done);
            if (editor && !editor->advanceTo(seconds))
                break; // the viewer closed the window
        }
        progress.finish();
        // Checked after the loop, so an empty source still finishes the progress bar first.
        if (done == 0)
            throw AudioError("'" + inputName + "' holds no audio");
        if (editor)
            editor->finish(static_cast<double>(done) / rate);
        if (sink)
            sink->commit();
        // The demo source passes the detune it was built with; SndfileSource does not override
        // trueDetuneCents.
        readout.printSummary(source->trueDetuneCents());
        return 0;
    }
    catch (const EditorError& e)
    {
        // Flushing the readout first keeps its lines ahead of the error message when both streams
        // go to the same place.
        std::fflush(out);
        std::fprintf(err, "tonmira-host: %s\n", e.what());
        return 1;
    }
    catch (const AudioError& e)
    {
        std::fflush(out);
        std::fprintf(err, "tonmira-host: %s\n", e.what());
        return 1;
    }
}

} // namespace tonmira::host
