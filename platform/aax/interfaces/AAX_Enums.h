/*
 * Defines the integer codes that plug-ins and hosts exchange: stem formats packed by
 * AAX_STEM_FORMAT, bit masks meant to be ORed together (parameter orientation, plug-in category,
 * modifiers, private data options, sample rates) and plain enumerations with fixed numbers. Every
 * enumeration names its underlying type, so each value keeps its width across the interface.
 * Several enumerators are aliases that share another's value, so a switch over such an enumeration
 * cannot list both names as cases.
 */
#pragma once

// Stem formats and the enumerations shared by plug-ins and hosts.

#include <cstdint>

// A stem format holds its index in the high 16 bits (signed) and its channel
// count in the low 16 bits.
#define AAX_STEM_FORMAT(index, channels) ((uint32_t)(((uint16_t)(index) << 16) | (uint16_t)(channels)))

// Each value is built by AAX_STEM_FORMAT: the index goes into the high 16 bits and the channel
// count into the low 16. For Stereo, (1 << 16) | 2 = 0x00010002 = 65538; value & 0xFFFF gives back
// 2 channels and value >> 16 gives back index 1. Indices are unique while channel counts repeat
// (LCRS and Quad both have 4), so formats with equal channel counts still compare unequal.
enum AAX_EStemFormat : int32_t
{
    AAX_eStemFormat_Mono = static_cast<int32_t>(AAX_STEM_FORMAT(0, 1)),
    AAX_eStemFormat_Stereo = static_cast<int32_t>(AAX_STEM_FORMAT(1, 2)),
    AAX_eStemFormat_LCR = static_cast<int32_t>(AAX_STEM_FORMAT(2, 3)),
    AAX_eStemFormat_LCRS = static_cast<int32_t>(AAX_STEM_FORMAT(3, 4)),
    AAX_eStemFormat_Quad = static_cast<int32_t>(AAX_STEM_FORMAT(4, 4)),
    AAX_eStemFormat_5_0 = static_cast<int32_t>(AAX_STEM_FORMAT(5, 5)),
    AAX_eStemFormat_5_1 = static_cast<int32_t>(AAX_STEM_FORMAT(6, 6)),
    AAX_eStemFormat_6_0 = static_cast<int32_t>(AAX_STEM_FORMAT(7, 6)),
    AAX_eStemFormat_6_1 = static_cast<int32_t>(AAX_STEM_FORMAT(8, 7)),
    AAX_eStemFormat_7_0_SDDS = static_cast<int32_t>(AAX_STEM_FORMAT(9, 7)),
    AAX_eStemFormat_7_1_SDDS = static_cast<int32_t>(AAX_STEM_FORMAT(10, 8)),
    AAX_eStemFormat_7_0_DTS = static_cast<int32_t>(AAX_STEM_FORMAT(11, 7)),
    AAX_eStemFormat_7_1_DTS = static_cast<int32_t>(AAX_STEM_FORMAT(12, 8)),
    // The channel count is the sum of the name's groups, here 7 + 1 + 2 = 10.
    AAX_eStemFormat_7_1_2 = static_cast<int32_t>(AAX_STEM_FORMAT(13, 10)),
    // Ambisonic counts are (order + 1) squared: first order 4, second 9, up to seventh order 64.
    // Indices 15 to 17 have no enumerator.
    AAX_eStemFormat_Ambi_1_ACN = static_cast<int32_t>(AAX_STEM_FORMAT(14, 4)),
    AAX_eStemFormat_Ambi_2_ACN = static_cast<int32_t>(AAX_STEM_FORMAT(18, 9)),
    AAX_eStemFormat_Ambi_3_ACN = static_cast<int32_t>(AAX_STEM_FORMAT(19, 16)),
    AAX_eStemFormat_7_0_2 = static_cast<int32_t>(AAX_STEM_FORMAT(20, 9)),
    AAX_eStemFormat_5_0_2 = static_cast<int32_t>(AAX_STEM_FORMAT(21, 7)),
    AAX_eStemFormat_5_1_2 = static_cast<int32_t>(AAX_STEM_FORMAT(22, 8)),
    AAX_eStemFormat_5_0_4 = static_cast<int32_t>(AAX_STEM_FORMAT(23, 9)),
    AAX_eStemFormat_5_1_4 = static_cast<int32_t>(AAX_STEM_FORMAT(24, 10)),
    AAX_eStemFormat_7_0_4 = static_cast<int32_t>(AAX_STEM_FORMAT(25, 11)),
    AAX_eStemFormat_7_1_4 = static_cast<int32_t>(AAX_STEM_FORMAT(26, 12)),
    AAX_eStemFormat_9_0_4 = static_cast<int32_t>(AAX_STEM_FORMAT(27, 13)),
    AAX_eStemFormat_9_1_4 = static_cast<int32_t>(AAX_STEM_FORMAT(28, 14)),
    AAX_eStemFormat_9_0_6 = static_cast<int32_t>(AAX_STEM_FORMAT(29, 15)),
    AAX_eStemFormat_9_1_6 = static_cast<int32_t>(AAX_STEM_FORMAT(30, 16)),
    AAX_eStemFormat_Ambi_4_ACN = static_cast<int32_t>(AAX_STEM_FORMAT(31, 25)),
    AAX_eStemFormat_Ambi_5_ACN = static_cast<int32_t>(AAX_STEM_FORMAT(32, 36)),
    AAX_eStemFormat_Ambi_6_ACN = static_cast<int32_t>(AAX_STEM_FORMAT(33, 49)),
    AAX_eStemFormat_Ambi_7_ACN = static_cast<int32_t>(AAX_STEM_FORMAT(34, 64)),
    AAX_eStemFormat_7_0_6 = static_cast<int32_t>(AAX_STEM_FORMAT(35, 13)),
    AAX_eStemFormat_7_1_6 = static_cast<int32_t>(AAX_STEM_FORMAT(36, 14)),

    // A plain count rather than an AAX_STEM_FORMAT value: one past the highest index, 36. With
    // indices 15 to 17 unused, it is not the number of named formats, which is 34.
    AAX_eStemFormatNum = 37,

    // None and Any both have negative indices, so their top bit is set and they sit below every
    // real format; each carries 0 channels, and they differ only in the index.
    AAX_eStemFormat_None = static_cast<int32_t>(AAX_STEM_FORMAT(-100, 0)),
    AAX_eStemFormat_Any = static_cast<int32_t>(AAX_STEM_FORMAT(-1, 0)),
    // An alias with Mono's value, 1, so at run time it cannot be told apart from Mono.
    AAX_eStemFormat_DummyConnection = AAX_eStemFormat_Mono
};

enum AAX_EComponentInstanceInitAction : int32_t
{
    AAX_eComponentInstanceInitAction_AddingNewInstance = 0,
    AAX_eComponentInstanceInitAction_RemovingInstance = 1,
    AAX_eComponentInstanceInitAction_ResetInstance = 2
};

enum AAX_EDataInPortType : uint32_t
{
    AAX_eDataInPortType_Unbuffered = 0, // the latest packet, always
    AAX_eDataInPortType_Buffered = 1,   // the latest packet stamped at or before the buffer
    AAX_eDataInPortType_Incremental = 2 // one queued packet per process call
};

enum AAX_EUpdateSource : int32_t
{
    AAX_eUpdateSource_Unspecified = 0,
    AAX_eUpdateSource_Parameter = 1,
    AAX_eUpdateSource_Chunk = 2,
    AAX_eUpdateSource_Delay = 3
};

enum AAX_EParameterType : int32_t
{
    AAX_eParameterType_Discrete = 0,
    AAX_eParameterType_Continuous = 1
};

// Orientation is held as int32_t rather than the enum so that bits can be ORed. RotarySpread, 12,
// is RotaryBoostCut | RotaryWrap (4 | 8), so testing the 4 or the 8 bit alone also matches Spread;
// compare the masked value with 12 to tell them apart.
typedef int32_t AAX_EParameterOrientation;
enum AAX_EParameterOrientationBits : int32_t
{
    AAX_eParameterOrientation_Default = 0,
    AAX_eParameterOrientation_TopMinBottomMax = 1,
    AAX_eParameterOrientation_RightMinLeftMax = 2,
    AAX_eParameterOrientation_RotaryBoostCut = 4,
    AAX_eParameterOrientation_RotaryWrap = 8,
    AAX_eParameterOrientation_RotarySpread = 12,
    AAX_eParameterOrientation_RotaryRightMinLeftMax = 16
};

enum AAX_EMeterType : int32_t
{
    AAX_eMeterType_Input = 0,
    AAX_eMeterType_Output = 1,
    AAX_eMeterType_CLGain = 2,
    AAX_eMeterType_EGGain = 3,
    AAX_eMeterType_Analysis = 4,
    AAX_eMeterType_Other = 5,
    // None is 31, well apart from the consecutive types 0 to 5.
    AAX_eMeterType_None = 31
};

enum AAX_EMeterOrientation : int32_t
{
    AAX_eMeterOrientation_Default = 0,
    // BottomLeft is another name for Default, 0.
    AAX_eMeterOrientation_BottomLeft = AAX_eMeterOrientation_Default,
    AAX_eMeterOrientation_TopRight = 1,
    AAX_eMeterOrientation_Center = 2,
    AAX_eMeterOrientation_PhaseDot = 3
};

enum AAX_EMeterBallisticType : int32_t
{
    AAX_eMeterBallisticType_Host = 0,
    AAX_eMeterBallisticType_NoDecay = 1
};

// Single-bit flags for ORing into one category word. 0x8000 is unassigned, and MIDIEffect sits at
// bit 16.
enum AAX_EPlugInCategory : uint32_t
{
    AAX_ePlugInCategory_None = 0x00000000,
    AAX_ePlugInCategory_EQ = 0x00000001,
    AAX_ePlugInCategory_Dynamics = 0x00000002,
    AAX_ePlugInCategory_PitchShift = 0x00000004,
    AAX_ePlugInCategory_Reverb = 0x00000008,
    AAX_ePlugInCategory_Delay = 0x00000010,
    AAX_ePlugInCategory_Modulation = 0x00000020,
    AAX_ePlugInCategory_Harmonic = 0x00000040,
    AAX_ePlugInCategory_NoiseReduction = 0x00000080,
    AAX_ePlugInCategory_Dither = 0x00000100,
    AAX_ePlugInCategory_SoundField = 0x00000200,
    AAX_ePlugInCategory_HWGenerators = 0x00000400,
    AAX_ePlugInCategory_SWGenerators = 0x00000800,
    AAX_ePlugInCategory_WrappedPlugin = 0x00001000,
    AAX_ePlugInCategory_Effect = 0x00002000,
    AAX_ePlugInCategory_Example = 0x00004000,
    AAX_ePlugInCategory_MIDIEffect = 0x00010000
};

// Shifts n into bits 28 to 31, above every category bit listed (the highest is 0x00010000). For
// example, n = 1 gives 0x10000000. Only the low 4 bits of n survive the shift.
#define AAX_DEFINE_ROLE_BITS(n) ((uint32_t)(n) << 28)

// Each value is the base-2 logarithm of the frame count: 64 frames is 6 because 1 << 6 = 64.
// Frames = 1 << value for values 0 to 10; Undefined, -1, has no frame count and must be checked
// first.
enum AAX_EAudioBufferLength : int32_t
{
    AAX_eAudioBufferLength_Undefined = -1,
    AAX_eAudioBufferLength_1 = 0,
    AAX_eAudioBufferLength_2 = 1,
    AAX_eAudioBufferLength_4 = 2,
    AAX_eAudioBufferLength_8 = 3,
    AAX_eAudioBufferLength_16 = 4,
    AAX_eAudioBufferLength_32 = 5,
    AAX_eAudioBufferLength_64 = 6,
    AAX_eAudioBufferLength_128 = 7,
    AAX_eAudioBufferLength_256 = 8,
    AAX_eAudioBufferLength_512 = 9,
    AAX_eAudioBufferLength_1024 = 10,
    // The native range is 32 to 1024 frames, values 5 to 10.
    AAX_eAudioBufferLengthNative_Min = AAX_eAudioBufferLength_32,
    AAX_eAudioBufferLengthNative_Max = AAX_eAudioBufferLength_1024
};

// Modifier bits combine with OR. Alt, Cntl and WINKEY reuse Option (4), Command (8) and Control
// (2), so they add no bits of their own.
enum AAX_EModifiers : uint32_t
{
    AAX_eModifiers_None = 0,
    AAX_eModifiers_Shift = 1,
    AAX_eModifiers_Control = 2,
    AAX_eModifiers_Option = 4,
    AAX_eModifiers_Command = 8,
    AAX_eModifiers_SecondaryButton = 16,
    AAX_eModifiers_Alt = AAX_eModifiers_Option,
    AAX_eModifiers_Cntl = AAX_eModifiers_Command,
    AAX_eModifiers_WINKEY = AAX_eModifiers_Control
};

enum AAX_EHighlightColor : int32_t
{
    AAX_eHighlightColor_Red = 0,
    AAX_eHighlightColor_Blue = 1,
    AAX_eHighlightColor_Green = 2,
    AAX_eHighlightColor_Yellow = 3
};

enum AAX_EPrivateDataOptions : uint32_t
{
    AAX_ePrivateDataOptions_DefaultOptions = 0,
    AAX_ePrivateDataOptions_KeepOnReset = 1,
    AAX_ePrivateDataOptions_External = 2,
    AAX_ePrivateDataOptions_Align8 = 4
};

enum AAX_ESampleRateMask : int32_t
{
    AAX_eSampleRateMask_44100 = 1,
    AAX_eSampleRateMask_48000 = 2,
    AAX_eSampleRateMask_88200 = 4,
    AAX_eSampleRateMask_96000 = 8,
    AAX_eSampleRateMask_176400 = 16,
    AAX_eSampleRateMask_192000 = 32,
    // All sets every bit of a non-negative int32_t, so it also covers any rate bit beyond the six
    // listed.
    AAX_eSampleRateMask_All = 0x7FFFFFFF
};

enum AAX_EResourceType : int32_t
{
    AAX_eResourceType_None = 0,
    AAX_eResourceType_PageTable = 1,
    AAX_eResourceType_PageTableDir = 2
};

enum AAX_ETransportState : int32_t
{
    // Values 7 to 10 are unassigned; Scrub and Shuttle continue at 11 and 12.
    AAX_eTransportState_Unknown = 0,
    AAX_eTransportState_Stopping = 1,
    AAX_eTransportState_Stop = 2,
    AAX_eTransportState_Paused = 3,
    AAX_eTransportState_Play = 4,
    AAX_eTransportState_FastForward = 5,
    AAX_eTransportState_Rewind = 6,
    AAX_eTransportState_Scrub = 11,
    AAX_eTransportState_Shuttle = 12
};

// Notifications between host and plug-in (four-character codes).
enum AAX_ENotificationEvent : uint32_t
{
    // Each code is a multi-character literal, whose int value is implementation-defined in C++.
    // The codes are all distinct, so the value alone identifies the event.
    AAX_eNotificationEvent_InsertPositionChanged = 'AXip',
    AAX_eNotificationEvent_TrackNameChanged = 'AXtn', // data: the address of a const AAX_IString
    AAX_eNotificationEvent_TrackUIDChanged = 'AXtu',
    AAX_eNotificationEvent_TrackPositionChanged = 'AXtp',
    AAX_eNotificationEvent_AlgorithmMoved = 'AXam',
    AAX_eNotificationEvent_GUIOpened = 'AXgo',
    AAX_eNotificationEvent_GUIClosed = 'AXgc',
    AAX_eNotificationEvent_ASProcessingState = 'AXPr',
    AAX_eNotificationEvent_ASPreviewState = 'ASPv', // data: int32
    AAX_eNotificationEvent_SessionBeingOpened = 'AXso',
    AAX_eNotificationEvent_PresetOpened = 'AXpo',
    AAX_eNotificationEvent_EnteringOfflineMode = 'AXof',
    AAX_eNotificationEvent_ExitingOfflineMode = 'AXox',
    AAX_eNotificationEvent_SessionPathChanged = 'AXsp',
    AAX_eNotificationEvent_SignalLatencyChanged = 'AXsl',
    AAX_eNotificationEvent_DelayCompensationState = 'AXdc',
    AAX_eNotificationEvent_CycleCountChanged = 'AXcc',
    AAX_eNotificationEvent_MaxViewSizeChanged = 'AXws',
    AAX_eNotificationEvent_SideChainBeingConnected = 'AXsc',
    AAX_eNotificationEvent_SideChainBeingDisconnected = 'AXsd',
    AAX_eNotificationEvent_NoiseFloorChanged = 'AXnf',
    AAX_eNotificationEvent_ParameterMappingChanged = 'AXpm',
    AAX_eNotificationEvent_ParameterNameChanged = 'AXpn',
    AAX_eNotificationEvent_HostModeChanged = 'AXHm',
    AAX_eNotificationEvent_PriorSettingsInvalid = 'AXps',
    AAX_eNotificationEvent_LogState = 'AXls',
    AAX_eNotificationEvent_TransportStateChanged = 'AXts',
    AAX_eNotificationEvent_HostLocale = 'AXLc',
    AAX_eNotificationEvent_TimelineSelectionChanged = 'AXtC'
};
