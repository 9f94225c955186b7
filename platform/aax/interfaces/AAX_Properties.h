/*
 * Numbers that key the entries of description property maps. The numbers are sparse and grouped in
 * ranges of tens and hundreds. Every listed property from ManufacturerID to EnableHostDebugLogs
 * lies strictly between MinProp (10) and MaxProp (402). MaxCap and StemFormat sit far above
 * MaxProp, at 10000 and 10001.
 */
#pragma once

// Property numbers of description property maps.

#include <cstdint>

enum AAX_EProperty : int32_t
{
    AAX_eProperty_NoID = 0,
    AAX_eProperty_MinProp = 10,

    AAX_eProperty_ManufacturerID = 11,
    AAX_eProperty_ProductID = 12,
    AAX_eProperty_PlugInID_Native = 13,
    // An alias of PlugInID_Native, 13, so both names give the same key.
    AAX_eProperty_PlugInID_RTAS = AAX_eProperty_PlugInID_Native,
    AAX_eProperty_PlugInID_AudioSuite = 14,
    AAX_eProperty_PlugInID_TI = 15,
    AAX_eProperty_PlugInID_NoProcessing = 16,
    // Numbers 17, 19 and 20 are unassigned.
    AAX_eProperty_PlugInID_Deprecated = 18,
    AAX_eProperty_Deprecated_Plugin_List = 21,
    AAX_eProperty_Related_DSP_Plugin_List = 22,
    AAX_eProperty_Related_Native_Plugin_List = 23,
    AAX_eProperty_Deprecated_DSP_Plugin_List = 24,
    AAX_eProperty_PlugInID_ExternalProcessor = 25,
    AAX_eProperty_ExternalProcessorTypeID = 26,

    // The process, init and background procedures take 36 to 38 for the native form and 40 to 42
    // for TI, with TIDLLFileName at 39 between them.
    AAX_eProperty_NativeProcessProc = 36,
    AAX_eProperty_NativeInstanceInitProc = 37,
    AAX_eProperty_NativeBackgroundProc = 38,
    AAX_eProperty_TIDLLFileName = 39,
    AAX_eProperty_TIProcessProc = 40,
    AAX_eProperty_TIInstanceInitProc = 41,
    AAX_eProperty_TIBackgroundProc = 42,

    AAX_eProperty_InputStemFormat = 51,
    AAX_eProperty_OutputStemFormat = 52,
    AAX_eProperty_AudioBufferLength = 54,
    // The same number as AudioBufferLength, 54.
    AAX_eProperty_DSP_AudioBufferLength = AAX_eProperty_AudioBufferLength,
    AAX_eProperty_LatencyContribution = 56,
    AAX_eProperty_SampleRate = 58, // AAX_ESampleRateMask bits
    AAX_eProperty_CanBypass = 60,
    AAX_eProperty_SideChainStemFormat = 61,
    AAX_eProperty_TI_SharedCycleCount = 62,
    AAX_eProperty_TI_InstanceCycleCount = 63,
    AAX_eProperty_TI_MaxInstancesPerChip = 64,
    AAX_eProperty_TI_ForceAllowChipSharing = 65,
    AAX_eProperty_AlwaysBypass = 75,
    AAX_eProperty_ShowInMenus = 76,
    AAX_eProperty_HybridOutputStemFormat = 90,
    AAX_eProperty_HybridInputStemFormat = 91,

    AAX_eProperty_UsesRandomAccess = 101,
    AAX_eProperty_RequiresAnalysis = 102,
    AAX_eProperty_OptionalAnalysis = 103,
    AAX_eProperty_AllowPreviewWithoutAnalysis = 104,
    AAX_eProperty_DestinationTrack = 105,
    AAX_eProperty_RequestsAllTrackData = 106,
    AAX_eProperty_ContinuousOnly = 107,
    AAX_eProperty_MultiInputModeOnly = 108,
    AAX_eProperty_DisablePreview = 110,
    AAX_eProperty_DoesntIncrOutputSample = 112,
    AAX_eProperty_NumberOfInputs = 113,
    AAX_eProperty_NumberOfOutputs = 114,
    AAX_eProperty_DisableHandles = 115,
    AAX_eProperty_SupportsSideChainInput = 116,
    AAX_eProperty_NeedsOutputDithered = 117,
    AAX_eProperty_DisableAudioSuiteReverse = 118,

    AAX_eProperty_UsesClientGUI = 151,

    AAX_eProperty_Meter_Type = 200,
    AAX_eProperty_Meter_Orientation = 201,
    AAX_eProperty_Meter_Ballistics = 202,

    AAX_eProperty_Constraint_Location = 300,
    AAX_eProperty_Constraint_Topology = 301,
    AAX_eProperty_Constraint_NeverUnload = 302,
    AAX_eProperty_Constraint_NeverCache = 303,
    AAX_eProperty_Constraint_MultiMonoSupport = 304,
    AAX_eProperty_SupportsSaveRestore = 305,
    AAX_eProperty_UsesTransport = 306,
    AAX_eProperty_StoreXMLPageTablesByEffect = 307,
    AAX_eProperty_RequiresChunkCallsOnMainThread = 308,
    AAX_eProperty_ObservesTransportState = 309,
    AAX_eProperty_UsesTransportControl = 311,
    AAX_eProperty_Constraint_AlwaysProcess = 351,
    AAX_eProperty_Constraint_DoNotApplyDefaultSettings = 352,

    AAX_eProperty_EnableHostDebugLogs = 401,
    // One past EnableHostDebugLogs, 401.
    AAX_eProperty_MaxProp = 402,

    // Both lie above MaxProp, so a range check against MinProp and MaxProp alone rejects them.
    AAX_eProperty_MaxCap = 10000,
    AAX_eProperty_StemFormat = 10001
};
