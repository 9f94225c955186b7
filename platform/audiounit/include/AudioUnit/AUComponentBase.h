#pragma once

// How an effect becomes an Audio Unit instance, in place of a real
// component's base class.
//
// An effect derives from tonmira::au::ComponentBase and answers the five
// operations below; NewInstance gives it a handle. The Audio Unit calls
// (AUComponent.h) find the instance by its handle and dispatch:
//
//   AudioUnitGetPropertyInfo -> GetPropertyInfo
//   AudioUnitGetProperty     -> GetPropertyInfo (size), then GetProperty with
//                               the caller's buffer once it holds that size
//                               (outData null: only the size is reported)
//   AudioUnitSetProperty     -> SetProperty with the caller's data and size
//   AudioUnitGetParameter    -> GetParameter
//   AudioUnitSetParameter    -> SetParameter (AUParameterSet adds the notices)
//
// No lock is held while an operation runs: an operation may call the Audio
// Unit API itself, its own instance included. Calls from several threads
// reach the effect at the same time; the effect decides what it allows.
//
// The effect tells its listeners about its own changes with PropertyChanged
// (property listeners at once on this thread, event listeners registered for
// the property as their interval says) and about parameter changes it makes
// itself with AUParameterListenerNotify on its own handle (GetInstance()).
//
// The instance owns the effect: AudioComponentInstanceDispose destroys it,
// on the disposing thread or, when a call on another thread is still inside
// the effect, on that thread when the call returns.

#include <AudioUnit/AUComponent.h>

#include <memory>

namespace tonmira::au
{

class ComponentBase
{
public:
    ComponentBase() = default;
    virtual ~ComponentBase() = default;
    ComponentBase(const ComponentBase&) = delete;
    ComponentBase& operator=(const ComponentBase&) = delete;

    // kAudioUnitErr_InvalidProperty for a property the effect does not have.
    virtual OSStatus GetPropertyInfo(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element,
                                     UInt32& dataSize, bool& writable) = 0;
    // data holds at least the size GetPropertyInfo reported, with what the
    // caller put there.
    virtual OSStatus GetProperty(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element,
                                 void* data) = 0;
    virtual OSStatus SetProperty(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element,
                                 const void* data, UInt32 dataSize) = 0;
    virtual OSStatus GetParameter(AudioUnitParameterID id, AudioUnitScope scope, AudioUnitElement element,
                                  AudioUnitParameterValue& value) = 0;
    virtual OSStatus SetParameter(AudioUnitParameterID id, AudioUnitScope scope, AudioUnitElement element,
                                  AudioUnitParameterValue value, UInt32 bufferOffsetInFrames) = 0;

    // The handle of this effect's instance; null before NewInstance.
    AudioUnit GetInstance() const { return instance; }

protected:
    // Announces a change of one of this instance's properties. Nothing
    // happens before NewInstance.
    void PropertyChanged(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element);

private:
    friend AudioUnit NewInstance(std::unique_ptr<ComponentBase> effect);
    AudioUnit instance = nullptr;
};

// Makes a live instance of the effect and returns its handle; null for a
// null effect or one that already has an instance.
AudioUnit NewInstance(std::unique_ptr<ComponentBase> effect);

} // namespace tonmira::au
