#pragma once

// The host's services to one plug-in instance: its identity and format,
// packet posting for the algorithm's data-in ports, host-managed meters and
// notifications to the host.

#include "AAX.h"
#include "AAX_Enums.h"
#include "AAX_IString.h"
#include "AAX_Properties.h"

class AAX_IController
{
public:
    virtual ~AAX_IController() = default;

    virtual AAX_Result GetEffectID(AAX_IString* outEffectID) const = 0;
    virtual AAX_Result GetSampleRate(AAX_CSampleRate* outSampleRate) const = 0;
    virtual AAX_Result GetInputStemFormat(AAX_EStemFormat* outStemFormat) const = 0;
    virtual AAX_Result GetOutputStemFormat(AAX_EStemFormat* outStemFormat) const = 0;
    virtual AAX_Result GetSignalLatency(int32_t* outSamples) const = 0;
    virtual AAX_Result SetSignalLatency(int32_t inNumSamples) = 0;
    virtual AAX_Result GetTODLocation(AAX_CTimeOfDay* outTODLocation) const = 0;
    // The automation point's time (samples from transport start) while the
    // host generates coefficients for it; 0 otherwise.
    virtual AAX_Result GetCurrentAutomationTimestamp(AAX_CTransportCounter* outTimestamp) const = 0;

    // Copies inPayloadSize bytes for the data-in port at inFieldIndex; the
    // algorithm sees them from its next process call on.
    virtual AAX_Result PostPacket(AAX_CFieldIndex inFieldIndex, const void* inPayloadP,
                                  uint32_t inPayloadSize) = 0;

    virtual AAX_Result SendNotification(AAX_CTypeID inNotificationType, const void* inNotificationData,
                                        uint32_t inNotificationDataSize) = 0;
    virtual AAX_Result SendNotification(AAX_CTypeID inNotificationType) = 0;

    virtual AAX_Result GetCurrentMeterValue(AAX_CTypeID inMeterID, float* outMeterValue) const = 0;
    virtual AAX_Result GetMeterPeakValue(AAX_CTypeID inMeterID, float* outMeterPeakValue) const = 0;
    virtual AAX_Result ClearMeterPeakValue(AAX_CTypeID inMeterID) const = 0;
    virtual AAX_Result GetMeterCount(uint32_t* outMeterCount) const = 0;
    virtual AAX_Result GetMeterClipped(AAX_CTypeID inMeterID, AAX_CBoolean* outClipped) const = 0;
    virtual AAX_Result ClearMeterClipped(AAX_CTypeID inMeterID) const = 0;

    virtual AAX_Result GetHostName(AAX_IString* outHostNameString) const = 0;
    virtual AAX_Result GetIsAudioSuite(AAX_CBoolean* outIsAudioSuite) const = 0;
    virtual AAX_Result GetInstanceID(AAX_CInstanceID* outInstanceID) const = 0;
};
