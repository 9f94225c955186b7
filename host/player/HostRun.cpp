#include "HostRun.h"

#include "AudioSink.h"
#include "AudioSource.h"
#include "EditorView.h"
#include "EffectControls.h"
#include "OutputPaths.h"
#include "ProgressBar.h"
#include "StopSignals.h"
#include "TonmiraHostContract.h"
#include "TunerReadout.h"

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace tonmira::host
{
namespace
{

// Choices go to the effect as a host normalises them.
void applyParameters(TunerEffect& effect, const HostOptions& o)
{
    using namespace contract;
    const auto setChoice = [&](long index, int choice)
    { effect.setParameter(index, normalisedChoice(index, choice)); };
    setChoice(kInstrument, o.bass ? 1 : 0);
    setChoice(kDisplayMode, o.streamView ? 1 : 0);
    setChoice(kDropTuning, o.drop);
    setChoice(kReferenceFrequency, o.referenceHz - kLowestReferenceFrequencyHz);
    effect.setParameter(kOutputMute, o.mute ? 1.0f : 0.0f);
}

// The readout names the strings the effect tunes now: the editor's settings
// page may have changed them since the options were applied.
void followParameters(TunerEffect& effect, TunerReadout& readout)
{
    using namespace contract;
    const auto choice = [&](long index) { return nearestChoice(index, effect.getParameter(index)); };
    readout.setTuning(choice(kInstrument) == 1, choice(kDropTuning), choice(kDisplayMode) == 1);
}

// Whether every sample is finite, from the exponent bits: no early exit, so
// the scan runs in vectors (it checks every sample of the file).
bool allFinite(const float* samples, long frames)
{
    std::uint32_t nonFinite = 0;
    for (long f = 0; f < frames; ++f)
    {
        std::uint32_t bits;
        std::memcpy(&bits, &samples[f], sizeof bits);
        nonFinite |= (bits & 0x7F800000u) == 0x7F800000u ? 1u : 0u;
    }
    return nonFinite == 0;
}

std::optional<std::string> findNonFinite(const float* const* planar, int channels, long frames,
                                         long long firstFrame)
{
    for (int c = 0; c < channels; ++c)
    {
        if (allFinite(planar[c], frames))
            continue;
        for (long f = 0; f < frames; ++f)
            if (!std::isfinite(planar[c][f]))
                return "sample " + std::to_string(firstFrame + f) + " of channel " + std::to_string(c + 1) +
                       " is not a finite number";
    }
    return std::nullopt;
}

// A stop signal arrived; the run unwinds, removing what it has not finished.
struct Interrupted
{
    int signal;
    double seconds;
};

void throwIfStopped(long long frames, int rate)
{
    if (const int signal = StopSignals::received())
        throw Interrupted{signal, static_cast<double>(frames) / rate};
}

std::string interruptedMessage(const Interrupted& stop, bool writesOutputs)
{
    char text[96];
    std::snprintf(text, sizeof text, "stopped by %s after %.3f s of audio%s",
                  stop.signal == SIGINT    ? "SIGINT"
                  : stop.signal == SIGTERM ? "SIGTERM"
                                           : "a signal",
                  stop.seconds, writesOutputs ? "; no output was written" : "");
    return text;
}
} // namespace

int runHost(const HostOptions& options, const EffectFactory& makeEffect, std::FILE* out, std::FILE* err)
{
    const std::string inputName = options.inputPath ? *options.inputPath : "the demo";
    const std::vector<OutputPath> outputFiles = outputPathsOf(options);
    const auto fail = [&](const char* message, int exitCode)
    {
        std::fflush(out);
        std::fprintf(err, "tonmira-host: %s\n", message);
        return exitCode;
    };
    try
    {
        checkOutputPaths(outputFiles, options.inputPath, options.stateIn);

        std::unique_ptr<AudioSource> source;
        if (options.inputPath)
        {
            std::vector<std::string> notices;
            source = openAudioFile(*options.inputPath, notices);
            for (const std::string& notice : notices)
                std::fprintf(err, "tonmira-host: %s\n", notice.c_str());
        }
        else
            source = makeDemoSource(options.bass, options.drop, options.referenceHz);

        const int rate = source->sampleRate();
        const int channels = source->channels();
        const long block = options.blockFrames;

        std::unique_ptr<TunerEffect> effect = makeEffect();
        const TunerEffect::RateRange analysed = effect->analysedSampleRates();
        if (rate < analysed.lowest || rate > analysed.highest)
            std::fprintf(err,
                         "tonmira-host: '%s' is at %d Hz; the tuner analyses %.0f to %.0f Hz, so the audio "
                         "passes through and no reading is shown\n",
                         inputName.c_str(), rate, analysed.lowest, analysed.highest);
        effect->setSampleRate(rate);
        effect->setBlockSize(block);
        effect->setChannels(channels, channels);
        applyParameters(*effect, options);

        // As a user sets up the inserted effect in a host: a saved state
        // first, then the bypass, the parameters and the track's name.
        if (options.stateIn)
        {
            const std::string state = readStateFile(*options.stateIn);
            try
            {
                effect->loadState(state);
            }
            catch (const EffectError& e)
            {
                throw EffectError("--state-in '" + *options.stateIn + "': " + e.what());
            }
        }
        if (options.bypass)
            bypass(*effect);
        const std::vector<TimedSetting> settings = resolveSettings(*effect, options.settings, rate);
        std::size_t nextSetting = 0;
        const auto applySettingsUpTo = [&](long long frame)
        {
            for (; nextSetting < settings.size() && settings[nextSetting].frame <= frame; ++nextSetting)
                effect->setHostParameter(settings[nextSetting].id, settings[nextSetting].value);
        };
        applySettingsUpTo(0);
        if (options.trackName)
            effect->setTrackName(*options.trackName);
        if (options.listParameters)
        {
            printParameterList(*effect, out);
            return 0;
        }

        // After the effect, so that it goes first: it holds the effect's GUI.
        std::unique_ptr<EditorView> editor;
        if (wantsEditor(options))
            editor = openEditorView(options, *effect, err);

        std::optional<AudioSink> sink;
        if (options.outputPath)
            sink.emplace(*options.outputPath, rate, channels);
        std::optional<StateOutput> stateOut;
        if (options.stateOut)
            stateOut.emplace(*options.stateOut);

        std::vector<std::vector<float>> inputs(channels, std::vector<float>(block));
        std::vector<std::vector<float>> outputs(channels, std::vector<float>(block));
        std::vector<float*> in(channels);
        std::vector<float*> outp(channels);
        for (int c = 0; c < channels; ++c)
        {
            in[c] = inputs[c].data();
            outp[c] = outputs[c].data();
        }

        ReadoutSettings readoutSettings;
        readoutSettings.bass = options.bass;
        readoutSettings.drop = options.drop;
        readoutSettings.streamView = options.streamView;
        readoutSettings.csv = options.csv;
        readoutSettings.everySeconds = options.everySeconds;
        if (options.meters)
        {
            effect->takePeaks(); // from the first block on
            readoutSettings.takePeaks = [&effect] { return effect->takePeaks(); };
            readoutSettings.channels = channels;
        }
        TunerReadout readout(out, readoutSettings);
        ProgressBar progress(err, source->totalFrames(), rate);
        long long done = 0;
        SaltrunLib::tResults record{};
        for (;;)
        {
            throwIfStopped(done, rate);
            applySettingsUpTo(done);
            // A block ends where the next setting applies, so that it takes
            // effect at its own frame.
            long wanted = block;
            if (nextSetting < settings.size())
                wanted = static_cast<long>(std::min<long long>(block, settings[nextSetting].frame - done));
            const long frames = source->read(in.data(), wanted);
            if (frames <= 0)
                break;
            if (const auto problem = findNonFinite(in.data(), channels, frames, done))
                throw AudioError("'" + inputName + "': " + *problem);
            effect->process(in.data(), outp.data(), frames);
            if (sink)
                sink->write(outp.data(), frames);
            done += frames;
            const double seconds = static_cast<double>(done) / rate;
            // The newest record the effect left in this block, stamped with
            // the audio time at the block's end: however long the block, the
            // record reflects the audio up to there.
            if (effect->readNewResult(record))
            {
                followParameters(*effect, readout);
                readout.onNewRecord(seconds, record);
            }
            progress.update(done);
            if (editor && !editor->advanceTo(seconds))
                break; // the viewer closed the window
        }
        progress.finish();
        throwIfStopped(done, rate);
        if (done == 0)
            throw AudioError("'" + inputName + "' holds no audio");
        const std::string truncated = source->truncationNotice(done);
        if (!truncated.empty())
            std::fprintf(err, "tonmira-host: %s\n", truncated.c_str());
        for (std::size_t i = nextSetting; i < settings.size(); ++i)
            std::fprintf(err,
                         "tonmira-host: --set '%s' lies past the end of the audio (%.3f s); not applied\n",
                         settings[i].given.c_str(), static_cast<double>(done) / rate);
        if (editor)
            editor->finish(static_cast<double>(done) / rate);
        if (stateOut)
            stateOut->write(effect->saveState());
        throwIfStopped(done, rate);
        if (sink)
            sink->commit();
        if (stateOut)
            stateOut->commit();
        if (editor)
            editor->commit();
        readout.printSummary(source->trueDetuneCents());
        return 0;
    }
    catch (const Interrupted& stop)
    {
        return fail(interruptedMessage(stop, !outputFiles.empty()).c_str(), 128 + stop.signal);
    }
    catch (const OutputPathError& e)
    {
        return fail(e.what(), e.exitCode);
    }
    catch (const UsageError& e)
    {
        return fail(e.what(), 2);
    }
    catch (const std::exception& e)
    {
        // The audio, the effect or the editor (AudioError, EffectError,
        // EditorError), or anything else that ends the run: what was not
        // finished is removed by now.
        return fail(e.what(), 1);
    }
}

} // namespace tonmira::host
