#pragma once

// Parameter and event listeners: how views and hosts follow an instance's
// parameters, edit gestures and property changes.
//
// Delivery. A listener made with a notification interval of 0 is called at
// once, on the thread that reports the change; its run loop is not used.
// Any other listener is called on the run loop it was made for (null: the
// creating thread's), from a one-shot run-loop timer: notices wait in the
// listener's queue and go out in one batch, batches at least the interval
// apart. Within a batch
// - a parameter listener (AUListenerCreate) gets one call per parameter and
//   object, with the latest value;
// - an event listener gets every value change, except that a change that
//   follows a queued one of the same parameter and object by less than the
//   granularity replaces it; property changes of one property and object
//   collapse into one; gestures are never collapsed.
// Notices go out in the order of their first arrival. The run loop must
// outlive the listener: dispose a listener before the thread whose run loop
// it uses ends.
//
// Disposal. After AUListenerDispose returns, the listener is never called
// again, also for notices already queued; a call in progress on another
// thread is finished first. A listener may dispose itself from its own
// callback. Removing a registration also drops the notices queued for it.
//
// Handles are process-unique numbers, never reused; a disposed or unknown
// listener handle is refused with kAudio_ParamError.

#include <AudioUnit/AudioUnit.h>
#include <CoreFoundation/CFRunLoop.h>

#ifdef __cplusplus
extern "C"
{
#endif

    typedef struct AUListenerBase* AUParameterListenerRef;
    typedef AUParameterListenerRef AUEventListenerRef;

    typedef UInt32 AudioUnitEventType;
    enum
    {
        kAudioUnitEvent_ParameterValueChange = 0,
        kAudioUnitEvent_BeginParameterChangeGesture = 1,
        kAudioUnitEvent_EndParameterChangeGesture = 2,
        kAudioUnitEvent_PropertyChange = 3
    };

    // As mParameterID when notifying: every parameter of the unit in that
    // scope and element. Never valid for a registration or AUParameterSet.
    enum
    {
        kAUParameterListener_AnyParameter = 0xFFFFFFFF
    };

    typedef struct AudioUnitEvent
    {
        AudioUnitEventType mEventType;
        union
        {
            AudioUnitParameter mParameter; // value changes and gestures
            AudioUnitProperty mProperty;   // property changes
        } mArgument;
    } AudioUnitEvent;

    // object: the one given when the registration was added. value: the
    // parameter's value (for a property change it means nothing). hostTime:
    // the time of the change on the Mach clock (nanoseconds on this machine).
    typedef void (*AUParameterListenerProc)(void* inUserData, void* inObject,
                                            const AudioUnitParameter* inParameter,
                                            AudioUnitParameterValue inValue);
    typedef void (*AUEventListenerProc)(void* inUserData, void* inObject, const AudioUnitEvent* inEvent,
                                        UInt64 inEventHostTime, AudioUnitParameterValue inParameterValue);

    // runLoop null: the calling thread's; mode null: the default mode. A
    // negative or non-finite interval (or granularity) is refused.
    OSStatus AUListenerCreate(AUParameterListenerProc inProc, void* inUserData, CFRunLoopRef inRunLoop,
                              CFStringRef inRunLoopMode, Float32 inNotificationInterval,
                              AUParameterListenerRef* outListener);
    // Disposes parameter and event listeners alike.
    OSStatus AUListenerDispose(AUParameterListenerRef inListener);
    // Registers value changes of the parameter for this object (may be null).
    OSStatus AUListenerAddParameter(AUParameterListenerRef inListener, void* inObject,
                                    const AudioUnitParameter* inParameter);
    // kAudio_ParamError when no such registration exists.
    OSStatus AUListenerRemoveParameter(AUParameterListenerRef inListener, void* inObject,
                                       const AudioUnitParameter* inParameter);

    // AudioUnitSetParameter, then, when it succeeded, every listener
    // registered for the parameter is told the value the unit now holds,
    // except the sender's registrations: those of sendingListener with
    // sendingObject, or all of sendingListener's when sendingObject is null.
    OSStatus AUParameterSet(AUParameterListenerRef inSendingListener, void* inSendingObject,
                            const AudioUnitParameter* inParameter, AudioUnitParameterValue inValue,
                            UInt32 inBufferOffsetInFrames);
    // The same notice without setting anything: listeners get the current
    // value, for every parameter of the unit with kAUParameterListener_AnyParameter.
    OSStatus AUParameterListenerNotify(AUParameterListenerRef inSendingListener, void* inSendingObject,
                                       const AudioUnitParameter* inParameter);

    OSStatus AUEventListenerCreate(AUEventListenerProc inProc, void* inUserData, CFRunLoopRef inRunLoop,
                                   CFStringRef inRunLoopMode, Float32 inNotificationInterval,
                                   Float32 inValueChangeGranularity, AUEventListenerRef* outListener);
    // Registers one kind of event: a value change or gesture of
    // mArgument.mParameter, or a change of the property mArgument.mProperty.
    // Only event listeners take registrations this way.
    OSStatus AUEventListenerAddEventType(AUEventListenerRef inListener, void* inObject,
                                         const AudioUnitEvent* inEvent);
    // kAudio_ParamError when no such registration exists.
    OSStatus AUEventListenerRemoveEventType(AUEventListenerRef inListener, void* inObject,
                                            const AudioUnitEvent* inEvent);
    // Value changes and gestures only (an instance reports its own property
    // changes, AUComponentBase.h): value changes also reach the parameter
    // listeners of the parameter; the value passed is the current one.
    // Sender registrations are skipped as for AUParameterSet.
    OSStatus AUEventListenerNotify(AUEventListenerRef inSendingListener, void* inSendingObject,
                                   const AudioUnitEvent* inEvent);

#ifdef __cplusplus
}
#endif
