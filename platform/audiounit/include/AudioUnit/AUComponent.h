#pragma once

// Audio Unit instances and the calls that reach them: properties,
// parameters and property listeners, with the status codes they return.
//
// An AudioUnit is a handle, not a pointer to memory: every instance gets a
// process-unique number that is never reused, so a call with the handle of a
// disposed instance is refused (kAudioComponentErr_InstanceInvalidated)
// rather than reaching freed memory. How an effect becomes an instance:
// AUComponentBase.h.

#include <CoreFoundation/CFBase.h>

#ifdef __cplusplus
extern "C"
{
#endif

    typedef float Float32;
    typedef double Float64;
    typedef int64_t SInt64;
    typedef uint64_t UInt64;

    typedef struct ComponentInstanceRecord* AudioComponentInstance;
    typedef AudioComponentInstance AudioUnit;

    typedef UInt32 AudioUnitPropertyID;
    typedef UInt32 AudioUnitScope;
    typedef UInt32 AudioUnitElement;
    typedef UInt32 AudioUnitParameterID;
    typedef Float32 AudioUnitParameterValue;

    enum
    {
        noErr = 0
    };

    enum
    {
        kAudio_UnimplementedError = -4,
        kAudio_FileNotFoundError = -43,
        kAudio_ParamError = -50,
        kAudio_FilePermissionError = -54,
        kAudio_TooManyFilesOpenError = -42,
        kAudio_MemFullError = -108,
        kAudio_BadFilePathError = 0x21707468 // '!pth'
    };

    enum
    {
        kAudioUnitErr_InvalidProperty = -10879,
        kAudioUnitErr_InvalidParameter = -10878,
        kAudioUnitErr_InvalidElement = -10877,
        kAudioUnitErr_NoConnection = -10876,
        kAudioUnitErr_FailedInitialization = -10875,
        kAudioUnitErr_TooManyFramesToProcess = -10874,
        kAudioUnitErr_InvalidFile = -10871,
        kAudioUnitErr_UnknownFileType = -10870,
        kAudioUnitErr_FileNotSpecified = -10869,
        kAudioUnitErr_FormatNotSupported = -10868,
        kAudioUnitErr_Uninitialized = -10867,
        kAudioUnitErr_InvalidScope = -10866,
        kAudioUnitErr_PropertyNotWritable = -10865,
        kAudioUnitErr_CannotDoInCurrentContext = -10863,
        kAudioUnitErr_InvalidPropertyValue = -10851,
        kAudioUnitErr_PropertyNotInUse = -10850,
        kAudioUnitErr_Initialized = -10849,
        kAudioUnitErr_InvalidOfflineRender = -10848,
        kAudioUnitErr_Unauthorized = -10847,
        kAudioUnitErr_MIDIOutputBufferFull = -66753,
        kAudioComponentErr_InstanceInvalidated = -66749,
        kAudioUnitErr_RenderTimeout = -66745,
        kAudioUnitErr_ExtensionNotFound = -66744
    };

    typedef void (*AudioUnitPropertyListenerProc)(void* inRefCon, AudioUnit inUnit, AudioUnitPropertyID inID,
                                                  AudioUnitScope inScope, AudioUnitElement inElement);

    // Every call below returns kAudioComponentErr_InstanceInvalidated for a
    // handle that names no live instance (null included) and kAudio_ParamError
    // for a required pointer that is null.

    // Size and writability of a property; either pointer may be null.
    OSStatus AudioUnitGetPropertyInfo(AudioUnit inUnit, AudioUnitPropertyID inID, AudioUnitScope inScope,
                                      AudioUnitElement inElement, UInt32* outDataSize, Boolean* outWritable);
    // With outData null only the size is reported. The buffer must hold the
    // property's whole size (kAudio_ParamError, nothing written, otherwise);
    // what the caller put in it is what a record carries to the instance.
    // On success *ioDataSize is the property's size.
    OSStatus AudioUnitGetProperty(AudioUnit inUnit, AudioUnitPropertyID inID, AudioUnitScope inScope,
                                  AudioUnitElement inElement, void* outData, UInt32* ioDataSize);
    // inData null with size 0 asks the instance to remove the value.
    OSStatus AudioUnitSetProperty(AudioUnit inUnit, AudioUnitPropertyID inID, AudioUnitScope inScope,
                                  AudioUnitElement inElement, const void* inData, UInt32 inDataSize);

    // Property listeners are called synchronously, on the thread where the
    // instance announces the change, until removed. The same (proc, userData)
    // may be added more than once; removal takes every such entry.
    OSStatus AudioUnitAddPropertyListener(AudioUnit inUnit, AudioUnitPropertyID inID,
                                          AudioUnitPropertyListenerProc inProc, void* inProcUserData);
    OSStatus AudioUnitRemovePropertyListenerWithUserData(AudioUnit inUnit, AudioUnitPropertyID inID,
                                                         AudioUnitPropertyListenerProc inProc,
                                                         void* inProcUserData);

    // Plain parameter calls: AudioUnitSetParameter notifies no listener
    // (AUParameterSet in AudioUnitUtilities.h does).
    OSStatus AudioUnitGetParameter(AudioUnit inUnit, AudioUnitParameterID inID, AudioUnitScope inScope,
                                   AudioUnitElement inElement, AudioUnitParameterValue* outValue);
    OSStatus AudioUnitSetParameter(AudioUnit inUnit, AudioUnitParameterID inID, AudioUnitScope inScope,
                                   AudioUnitElement inElement, AudioUnitParameterValue inValue,
                                   UInt32 inBufferOffsetInFrames);

    // Ends the instance: its handle is refused from now on, notices about it
    // still queued for listeners are dropped, and the effect is destroyed
    // once no call on another thread is still inside it.
    OSStatus AudioComponentInstanceDispose(AudioComponentInstance inInstance);

#ifdef __cplusplus
}
#endif
