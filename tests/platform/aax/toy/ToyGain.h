#pragma once

// A small effect for driving the AAX layer: a gain with a bypass, two float
// parameters feeding one packet, mono and stereo components with meters, the
// default state chunk, a track-name notification, a run-loop timer and an
// offline processor. What it saw is read back through GetCustomData.

#include "AAX.h"

#include <cstdint>

namespace toygain
{

// The algorithm's context record.
struct Context
{
    int32_t* bypass;             // data-in port, 4 bytes
    struct Coefficients* gains;  // data-in port, 8 bytes
    const float* const* inputs;  // audio in
    float* const* outputs;       // audio out
    int32_t* bufferLength;       // frames
    float* const* meters;        // one pointer to the taps: inputs first, then outputs
    AAX_CSampleRate* sampleRate; // the host's rate
};

struct Coefficients
{
    float gain;  // "gain", 0..2
    float level; // "level", 0..1
};

// Field indices.
constexpr AAX_CFieldIndex kBypassField = 0;
constexpr AAX_CFieldIndex kGainsField = 1;

// Custom data the effect answers.
constexpr AAX_CTypeID kTrackNameData = 'trkn';       // the last track name, as text
constexpr AAX_CTypeID kTimerTicksData = 'tick';      // int32: run-loop timer firings
constexpr AAX_CTypeID kMainRunLoopData = 'rlop';     // the module's main run loop (pointer)
constexpr AAX_CTypeID kTempoData = 'tmpo';           // double: the transport's tempo
constexpr AAX_CTypeID kSamplesAnalysedData = 'anlz'; // int64: samples the offline processor read
// MeterView of 'MinL' as the controller reports it; setting it clears the peak.
constexpr AAX_CTypeID kLeftInputMeterData = 'mtrL';

struct MeterView
{
    float current;
    float peak;
    int32_t clipped;
};

constexpr const char* kEffectID = "com.tonmira.test.ToyGain";

} // namespace toygain
