#include "HostRun.h"

#include "AudioSource.h"
#include "EffectControls.h"
#include "OutputPaths.h"
#include "ProgressBar.h"
#include "RunOutputs.h"
#include "SettingSchedule.h"
#include "StateText.h"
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

// The tuner options the command line gave, as a host normalises choices;
// what it did not give stays as the instance started.
void applyTunerChoices(TunerEffect& effect, const HostOptions& o)
{
    using namespace contract;
    const auto setChoice = [&](long index, const std::optional<int>& choice)
    {
        if (choice)
            effect.setParameter(index, normalisedChoice(index, *choice));
    };
    setChoice(kInstrument, o.tuner.instrument);
    setChoice(kDisplayMode, o.tuner.displayMode);
    setChoice(kDropTuning, o.tuner.dropTuning);
    if (o.tuner.referenceHz)
        setChoice(kReferenceFrequency, *o.tuner.referenceHz - kLowestReferenceFrequencyHz);
    if (o.mute)
        effect.setParameter(kOutputMute, 1.0f);
}

// The choice the tuner runs for a tuner parameter's value now: the editor's
// settings page or a --set may have changed it since the run began.
int choiceOf(TunerEffect& effect, long index)
{
    return contract::tunerChoice(index, effect.getParameter(index));
}

// The strings the effect tunes now, by the rule the tuner reads its values
// with.
StringTuning tuningOf(TunerEffect& effect)
{
    using namespace contract;
    return tuning::tuningOf(effect.getParameter(kInstrument), effect.getParameter(kDropTuning));
}

bool streamViewOf(TunerEffect& effect)
{
    return choiceOf(effect, contract::kDisplayMode) == 1;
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

const char* signalName(int signal)
{
    switch (signal)
    {
    case SIGINT:
        return "SIGINT";
    case SIGTERM:
        return "SIGTERM";
    case SIGHUP:
        return "SIGHUP";
    case SIGPIPE:
        return "SIGPIPE";
    default:
        return "a signal";
    }
}

std::string interruptedMessage(int signal, double seconds, bool writesOutputs)
{
    char text[96];
    std::snprintf(text, sizeof text, "stopped by %s after %.3f s of audio%s", signalName(signal), seconds,
                  writesOutputs ? "; no output was written" : "");
    return text;
}
// Planar blocks of the audio's channels, in and out.
struct BlockBuffers
{
    BlockBuffers(int channels, long frames)
        : inputs(channels, std::vector<float>(frames)), outputs(channels, std::vector<float>(frames))
    {
        for (int c = 0; c < channels; ++c)
        {
            in.push_back(inputs[c].data());
            out.push_back(outputs[c].data());
        }
    }

    std::vector<std::vector<float>> inputs;
    std::vector<std::vector<float>> outputs;
    std::vector<float*> in;
    std::vector<float*> out;
};

// One run, step by step: read the state file, open the source, prepare the
// effect (with its schedule of --set changes), open the outputs, play the
// blocks, finish.
class PlayerRun
{
public:
    PlayerRun(const HostOptions& options, const EffectFactory& makeEffect, std::FILE* out, std::FILE* err)
        : options(options), makeEffect(makeEffect), out(out), err(err),
          inputName(options.inputPath ? audioFileName(*options.inputPath) : "the demo")
    {
    }

    // The exit code; see runHost.
    int run()
    {
        const std::vector<OutputPath> outputFiles = outputPathsOf(options);
        try
        {
            checkOutputPaths(outputFiles, options.inputPath, options.stateIn);
            const std::optional<std::string> state = readState();
            openSource();
            prepareEffect(state);
            if (options.listParameters)
            {
                printParameterList(*effect, out);
                return 0;
            }
            if (!source) // the demo, played in the strings the effect tunes
                source =
                    makeDemoSource(tuningOf(*effect), contract::kLowestReferenceFrequencyHz +
                                                          choiceOf(*effect, contract::kReferenceFrequency));
            RunOutputs outputs(options, *effect, rate, channels, err);
            const bool windowClosed = playBlocks(outputs);
            finish(outputs, windowClosed);
            return 0;
        }
        catch (const StopRequested& stop)
        {
            return stopped(stop.signal, !outputFiles.empty());
        }
        catch (const OutputPathError& e)
        {
            return fail(e.what(), e.exitCode);
        }
        catch (const std::exception& e)
        {
            // The audio, the effect or the editor (AudioError, EffectError,
            // EditorError), or anything else that ends the run: what was not
            // finished is removed by now. After a stop signal, a call it
            // interrupted may be what failed: the run was stopped.
            if (const int signal = StopSignals::received())
                return stopped(signal, !outputFiles.empty());
            return fail(e.what(), 1);
        }
    }

private:
    void notice(const std::string& text) const { std::fprintf(err, "tonmira-host: %s\n", text.c_str()); }

    // A stop signal ended the run, after the audio played so far (none while
    // standard input is still being read).
    int stopped(int signal, bool writesOutputs) const
    {
        const double seconds = rate > 0 ? static_cast<double>(done) / rate : 0.0;
        return fail(interruptedMessage(signal, seconds, writesOutputs), 128 + signal);
    }

    int fail(const std::string& message, int exitCode) const
    {
        std::fflush(out);
        notice(message);
        return exitCode;
    }

    // The --state-in file, refused before any audio is read when it holds no
    // state of the plug-in (which would take it without a word).
    std::optional<std::string> readState() const
    {
        if (!options.stateIn)
            return std::nullopt;
        std::string state = readStateFile(*options.stateIn);
        if (const std::optional<std::string> refusal = notAState(state))
            throw EffectError(stateInNamed() + *refusal);
        return state;
    }

    std::string stateInNamed() const { return "--state-in '" + options.stateIn.value_or("") + "': "; }

    // The audio file; the demo is made once the effect's tuning is known.
    void openSource()
    {
        if (!options.inputPath)
        {
            rate = kDemoSampleRate;
            channels = kDemoChannels;
            return;
        }
        std::vector<std::string> notices;
        source = openAudioFile(*options.inputPath, notices);
        for (const std::string& text : notices)
            notice(text);
        rate = source->sampleRate();
        channels = source->channels();
    }

    // As a user sets up the inserted effect in a host: the audio's format and
    // the tuner options given, then a saved state, the bypass, the parameters
    // and the track's name.
    void prepareEffect(const std::optional<std::string>& state)
    {
        effect = makeEffect();
        effect->setSampleRate(rate);
        effect->setBlockSize(options.blockFrames);
        effect->setChannels(channels, channels);
        // The --set changes are scheduled before anything is set or said: one
        // the loaded plug-in cannot take ends the run with that one line.
        schedule.emplace(*effect, options.settings, rate);
        const TunerEffect::RateRange analysed = effect->analysedSampleRates();
        if (rate < analysed.lowest || rate > analysed.highest)
            std::fprintf(err,
                         "tonmira-host: %s is at %d Hz; the tuner analyses %.0f to %.0f Hz, so the audio "
                         "passes through and no reading is shown\n",
                         inputName.c_str(), rate, analysed.lowest, analysed.highest);
        applyTunerChoices(*effect, options);

        if (state)
        {
            try
            {
                effect->loadState(*state);
            }
            catch (const EffectError& e)
            {
                throw EffectError(stateInNamed() + e.what());
            }
        }
        if (options.bypass)
            bypass(*effect);
        schedule->applyUpTo(0);
        if (options.trackName)
            effect->setTrackName(*options.trackName);
    }

    ReadoutSettings readoutSettings(ProgressBar& progress)
    {
        ReadoutSettings settings;
        settings.tuning = tuningOf(*effect);
        settings.streamView = streamViewOf(*effect);
        settings.csv = options.csv;
        settings.beforeLine = [&progress] { progress.clear(); };
        settings.everySeconds = options.everySeconds;
        if (options.meters)
        {
            effect->takePeaks(); // from the first block on
            settings.takePeaks = [this] { return effect->takePeaks(); };
            settings.channels = channels;
        }
        return settings;
    }

    // Block by block until the audio ends or the viewer closes the window;
    // true when the window was closed.
    bool playBlocks(RunOutputs& outputs)
    {
        BlockBuffers buffers(channels, options.blockFrames);
        ProgressBar& progress = progressBar.emplace(err, out, source->totalFrames(), rate);
        readout.emplace(out, readoutSettings(progress));
        bool windowClosed = false;
        SaltrunLib::tResults record{};
        for (;;)
        {
            throwIfStopRequested();
            schedule->applyUpTo(done);
            const long frames =
                source->read(buffers.in.data(), schedule->blockFrom(done, options.blockFrames));
            if (frames <= 0)
                break;
            // The effect takes changed settings at the start of the block.
            readout->setTuning(static_cast<double>(done) / rate, tuningOf(*effect), streamViewOf(*effect));
            if (const auto problem = findNonFinite(buffers.in.data(), channels, frames, done))
                throw AudioError(inputName + ": " + *problem);
            effect->process(buffers.in.data(), buffers.out.data(), frames);
            outputs.writeAudio(buffers.out.data(), frames);
            done += frames;
            const double seconds = static_cast<double>(done) / rate;
            // The newest record the effect left in this block, stamped with
            // the audio time at the block's end: however long the block, the
            // record reflects the audio up to there.
            if (effect->readNewResult(record))
                readout->onNewRecord(seconds, record);
            else
                readout->onNoRecord(seconds);
            progress.update(done);
            if (!outputs.advanceEditorTo(seconds))
            {
                windowClosed = true;
                break;
            }
        }
        progress.finish();
        return windowClosed;
    }

    // The audio ended, or the viewer closed the window: notices, the outputs
    // committed, the summary.
    void finish(RunOutputs& outputs, bool windowClosed)
    {
        throwIfStopRequested();
        if (done == 0)
            throw AudioError(inputName + " holds no audio");
        if (windowClosed)
            notice("the window was closed after " + secondsText(done, rate) + " of the " +
                   secondsText(source->totalFrames(), rate) +
                   " of audio; the outputs, the readout and the summary hold what was played");
        else if (const std::string truncated = source->truncationNotice(done); !truncated.empty())
            notice(truncated);
        const double endSeconds = static_cast<double>(done) / rate;
        schedule->reportUnapplied(endSeconds, err);
        outputs.finish(endSeconds, *effect);
        throwIfStopRequested();
        outputs.commit();
        readout->printSummary(source->knownDetuning());
    }

    const HostOptions& options;
    const EffectFactory& makeEffect;
    std::FILE* const out;
    std::FILE* const err;
    const std::string inputName;

    std::unique_ptr<AudioSource> source;
    int rate = 0;
    int channels = 0;
    std::unique_ptr<TunerEffect> effect;
    std::optional<SettingSchedule> schedule;
    std::optional<ProgressBar> progressBar; // before the readout, which clears it
    std::optional<TunerReadout> readout;
    long long done = 0; // frames played
};

} // namespace

int runHost(const HostOptions& options, const EffectFactory& makeEffect, std::FILE* out, std::FILE* err)
{
    return PlayerRun(options, makeEffect, out, err).run();
}

} // namespace tonmira::host
