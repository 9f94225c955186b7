#pragma once

// Scopes, property IDs and the records that properties carry. Custom
// properties of an effect use IDs from 64000 on; 0 to 63999 are the system's.

#include <AudioUnit/AUComponent.h>
#include <CoreFoundation/CFString.h>
#include <CoreFoundation/CFURL.h>

#ifdef __cplusplus
extern "C"
{
#endif

    enum
    {
        kAudioUnitScope_Global = 0,
        kAudioUnitScope_Input = 1,
        kAudioUnitScope_Output = 2,
        kAudioUnitScope_Group = 3,
        kAudioUnitScope_Part = 4,
        kAudioUnitScope_Note = 5,
        kAudioUnitScope_Layer = 6,
        kAudioUnitScope_LayerItem = 7
    };

    enum
    {
        kAudioUnitProperty_ClassInfo = 0,
        kAudioUnitProperty_MakeConnection = 1,
        kAudioUnitProperty_SampleRate = 2,
        kAudioUnitProperty_ParameterList = 3,
        kAudioUnitProperty_ParameterInfo = 4,
        kAudioUnitProperty_FastDispatch = 5,
        kAudioUnitProperty_CPULoad = 6,
        kAudioUnitProperty_StreamFormat = 8,
        kAudioUnitProperty_SRCAlgorithm = 9,
        kAudioUnitProperty_ReverbRoomType = 10,
        kAudioUnitProperty_ElementCount = 11,
        kAudioUnitProperty_BusCount = kAudioUnitProperty_ElementCount,
        kAudioUnitProperty_Latency = 12,
        kAudioUnitProperty_SupportedNumChannels = 13,
        kAudioUnitProperty_MaximumFramesPerSlice = 14,
        kAudioUnitProperty_SetExternalBuffer = 15,
        kAudioUnitProperty_ParameterValueStrings = 16,
        kAudioUnitProperty_GetUIComponentList = 18,
        kAudioUnitProperty_AudioChannelLayout = 19,
        kAudioUnitProperty_TailTime = 20,
        kAudioUnitProperty_BypassEffect = 21,
        kAudioUnitProperty_LastRenderError = 22,
        kAudioUnitProperty_SetRenderCallback = 23,
        kAudioUnitProperty_FactoryPresets = 24,
        kAudioUnitProperty_ContextName = 25,
        kAudioUnitProperty_RenderQuality = 26,
        kAudioUnitProperty_HostCallbacks = 27,
        kAudioUnitProperty_CurrentPreset = 28,
        kAudioUnitProperty_InPlaceProcessing = 29,
        kAudioUnitProperty_ElementName = 30,
        kAudioUnitProperty_CocoaUI = 31,
        kAudioUnitProperty_SupportedChannelLayoutTags = 32,
        kAudioUnitProperty_ParameterStringFromValue = 33,
        kAudioUnitProperty_ParameterValueName = kAudioUnitProperty_ParameterStringFromValue,
        kAudioUnitProperty_ParameterIDName = 34,
        kAudioUnitProperty_ParameterClumpName = 35,
        kAudioUnitProperty_PresentPreset = 36,
        kAudioUnitProperty_OfflineRender = 37,
        kAudioUnitProperty_ParameterValueFromString = 38,
        kAudioUnitProperty_IconLocation = 39,
        kAudioUnitProperty_PresentationLatency = 40,
        kAudioUnitProperty_DependentParameters = 45,
        kAudioUnitProperty_AUHostIdentifier = 46,
        kAudioUnitProperty_MIDIOutputCallbackInfo = 47,
        kAudioUnitProperty_MIDIOutputCallback = 48,
        kAudioUnitProperty_InputSamplesInOutput = 49,
        kAudioUnitProperty_ClassInfoFromDocument = 50,
        kAudioUnitProperty_ShouldAllocateBuffer = 51,
        kAudioUnitProperty_FrequencyResponse = 52,
        kAudioUnitProperty_ParameterHistoryInfo = 53,
        kAudioUnitProperty_NickName = 54,
        kAudioUnitProperty_RequestViewController = 56
    };

    // One parameter or one property of one instance (24 bytes each).
    typedef struct AudioUnitParameter
    {
        AudioUnit mAudioUnit;
        AudioUnitParameterID mParameterID;
        AudioUnitScope mScope;
        AudioUnitElement mElement;
    } AudioUnitParameter;

    typedef struct AudioUnitProperty
    {
        AudioUnit mAudioUnit;
        AudioUnitPropertyID mPropertyID;
        AudioUnitScope mScope;
        AudioUnitElement mElement;
    } AudioUnitProperty;

    // A preset: a number (below 0 for a user preset by the system's
    // convention) and its name.
    typedef struct AUPreset
    {
        SInt32 presetNumber;
        CFStringRef presetName;
    } AUPreset;

    // The answer to kAudioUnitProperty_CocoaUI: the view bundle's folder as a
    // file URL and one or more factory class names (the record grows by one
    // CFStringRef per further class). The instance hands out retained
    // references; the host releases every one.
    typedef struct AudioUnitCocoaViewInfo
    {
        CFURLRef mCocoaAUViewBundleLocation;
        CFStringRef mCocoaAUViewClass[1];
    } AudioUnitCocoaViewInfo;

#ifdef __cplusplus
}
#endif
