// What the host's programs need of the tuner effect: the calls a plug-in
// host makes. The AAX adapter (host/aax) drives the loaded plug-in module
// through the AAX host side; the Audio Unit adapter (host/audiounit) drives
// an Audio Unit effect and its Cocoa view; the in-process program
// (host/inprocess) drives the plug-in object linked in, to compare against.
#pragma once

#include "EditorSession.h"
#include "SaltrunResults.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tonmira::host
{

// The effect could not do what was asked: it does not load, offers nothing
// for the audio's channels, refused a state, or lacks the operation.
class EffectError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// A host parameter as a host lists it.
struct HostParameter
{
    std::string id;
    std::string name;
    double value = 0.0; // normalised, 0..1
    std::string valueText;
};

// The highest input and output magnitude of one channel since the previous
// reading (0..1 and above; 0 for silence).
struct ChannelPeaks
{
    float input = 0.0f;
    float output = 0.0f;
};

class TunerEffect
{
public:
    virtual ~TunerEffect() = default;

    // The host rates the effect analyses; at others the audio passes through
    // and no result comes.
    struct RateRange
    {
        double lowest;
        double highest;
    };
    virtual RateRange analysedSampleRates() const = 0;

    // The set-up, in this order, before anything else: the effect may only be
    // made once it knows the rate and the channels.
    virtual void setSampleRate(double rate) = 0;
    virtual void setBlockSize(long frames) = 0;
    virtual void setChannels(long inputs, long outputs) = 0;
    // Normalised 0..1 value of a parameter index (1-5 tuner, 7 mute).
    virtual void setParameter(long index, float normalised) = 0;
    virtual float getParameter(long index) = 0;
    virtual void process(float** in, float** out, long frames) = 0;
    // True and the record when a new one arrived since the last call.
    virtual bool readNewResult(SaltrunLib::tResults& result) = 0;

    // The effect's own editor, ready to open in a parent view; it must not
    // outlive the effect. Null when the effect has none.
    virtual std::unique_ptr<EditorSession> createEditorSession() { return nullptr; }

    // What a plug-in host reaches besides: host parameters by identifier,
    // the peak meters, the state chunk and the track name. An effect without
    // them throws EffectError.
    virtual std::vector<HostParameter> hostParameters();
    // The identifier of a host parameter named by identifier or by name.
    virtual std::optional<std::string> findHostParameter(const std::string& idOrName);
    // A value the parameter does not take (not a number, outside 0..1):
    // EffectError.
    virtual void setHostParameter(const std::string& id, double normalised);
    // Per channel, since the previous call.
    virtual std::vector<ChannelPeaks> takePeaks();
    virtual std::string saveState();
    // Text the effect refuses, or takes only in part (another plug-in's
    // state, a parameter it leaves as it was): EffectError, and nothing
    // changed.
    virtual void loadState(const std::string& text);
    virtual void setTrackName(const std::string& name);
};

} // namespace tonmira::host
