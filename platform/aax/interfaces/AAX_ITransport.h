#pragma once

// The host's transport as a plug-in instance reads it (ticks: 960000 per
// quarter note). The reads are safe on the audio thread.

#include "AAX.h"

class AAX_ITransport
{
public:
    virtual ~AAX_ITransport() = default;

    virtual AAX_Result GetCurrentTempo(double* outTempo) const = 0; // beats per minute
    virtual AAX_Result GetCurrentMeter(int32_t* outMeterNumerator, int32_t* outMeterDenominator) const = 0;
    virtual AAX_Result IsTransportPlaying(bool* outIsPlaying) const = 0;
    virtual AAX_Result GetCurrentTickPosition(int64_t* outTickPosition) const = 0;
    virtual AAX_Result GetCurrentNativeSampleLocation(int64_t* outSampleLocation) const = 0;
    virtual AAX_Result GetTicksPerQuarter(uint32_t* outTicks) const = 0;
};
