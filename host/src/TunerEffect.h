// What the host program needs of the tuner effect: the calls a plug-in host
// makes. One implementation drives the effect in-process; another can load
// the plug-in module instead without the rest of the host changing; a third
// is the tuner as an Audio Unit effect, whose editor is its Cocoa view.
#pragma once

#include "SaltrunLib.h"

#include <AudioUnit/AUComponent.h>

#include <memory>

namespace Qelvaro
{
class IQELSDKController;
}
class CQELGuiEditor;

namespace tonmira::host
{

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

    virtual void setSampleRate(double rate) = 0;
    virtual void setBlockSize(long frames) = 0;
    virtual void setChannels(long inputs, long outputs) = 0;
    // Normalised 0..1 value of a parameter index (1-5 tuner, 7 mute).
    virtual void setParameter(long index, float normalised) = 0;
    virtual float getParameter(long index) = 0;
    virtual void process(float** in, float** out, long frames) = 0;
    // Reads custom float data channel 0; true and the record when a new one arrived.
    virtual bool readNewResult(SaltrunLib::tResults& result) = 0;

    // A controller through which editor reaches the effect; the editor owns
    // it once it is set. The host stays the only reader of channel 0: each
    // record readNewResult takes is offered to the editor once, as the
    // effect would offer it.
    virtual Qelvaro::IQELSDKController* createEditorController(CQELGuiEditor& editor) = 0;

    // The Audio Unit instance whose Cocoa view the host shows as the editor
    // (then createEditorController is not used); null when the host opens
    // the editor itself.
    virtual AudioUnit audioUnit() const { return nullptr; }
};

std::unique_ptr<TunerEffect> makeInProcessTunerEffect();
// The tuner as the host's Audio Unit effect (host/audiounit), driven through
// the Audio Unit API.
std::unique_ptr<TunerEffect> makeAudioUnitTunerEffect();

} // namespace tonmira::host
