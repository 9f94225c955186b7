// The Audio Unit side of the host: an Audio Unit effect loaded from its
// component module and driven as an Audio Unit host drives one, with the
// Cocoa view its Cocoa-UI property names as its editor.
//
// A component module exports one C entry (kNewHostedAudioUnitSymbol) that
// makes an effect instance; besides the handle, through which the host
// reaches the parameters, properties and the view, the instance takes the
// host's own calls: the stream format and the audio.
#pragma once

#include "SaltrunResults.h"
#include "TunerEffect.h"

#include <AudioUnit/AUComponent.h>

#include <memory>
#include <string>

namespace tonmira::host
{

class HostedAudioUnit
{
public:
    virtual ~HostedAudioUnit() = default;

    virtual AudioUnit unit() const = 0;
    virtual void setSampleRate(double rate) = 0;
    virtual void setBlockSize(long frames) = 0;
    virtual void setChannels(long inputs, long outputs) = 0;
    // Audio thread: one block.
    virtual void render(float** in, float** out, long frames) = 0;
    // The newest result record, once per record, never taken from the view.
    virtual bool takeNewResult(SaltrunLib::tResults& result) = 0;
};

extern "C"
{
    // Null when the instance cannot be made. The caller owns the result.
    typedef HostedAudioUnit* (*NewHostedAudioUnitProc)();
}
inline constexpr char kNewHostedAudioUnitSymbol[] = "TonmiraNewHostedAudioUnit";

// The component module the build lays out: the host's own Audio Unit effect
// over the tuner (host/au-effect-standin). For an installed program, the one
// in its prefix.
std::string builtAudioUnitModulePath();

// Loads the component module and makes its effect, driven through the Audio
// Unit API. EffectError when the module does not load, lacks the entry or
// makes no instance.
std::unique_ptr<TunerEffect>
makeAudioUnitTunerEffect(const std::string& modulePath = builtAudioUnitModulePath());

} // namespace tonmira::host
