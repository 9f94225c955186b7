// The algorithm context record of every Tonmira component and its meter
// lists: what the description declares and the process procedure reads.
#pragma once

#include "AAX.h"

#include <cstdint>

class CQELAudioPlugInAAX;

// Field index = position: each member is one pointer-sized slot.
struct cQEL_Alg_Context
{
    int32_t* bypass;                   // "MasterBypassID" as a single-value packet
    CQELAudioPlugInAAX* const* effect; // the instance's effect-parameters object
    const float* const* inputs;        // audio in, one channel pointer each
    float* const* outputs;             // audio out
    int32_t* bufferLength;             // frames in this block
    float* const* meters;              // one pointer to the taps, in the order of the meter list
};

constexpr AAX_CFieldIndex kQELBypassField = AAX_FIELD_INDEX(cQEL_Alg_Context, bypass);
constexpr AAX_CFieldIndex kQELEffectField = AAX_FIELD_INDEX(cQEL_Alg_Context, effect);
constexpr AAX_CFieldIndex kQELInputsField = AAX_FIELD_INDEX(cQEL_Alg_Context, inputs);
constexpr AAX_CFieldIndex kQELOutputsField = AAX_FIELD_INDEX(cQEL_Alg_Context, outputs);
constexpr AAX_CFieldIndex kQELBufferLengthField = AAX_FIELD_INDEX(cQEL_Alg_Context, bufferLength);
constexpr AAX_CFieldIndex kQELMetersField = AAX_FIELD_INDEX(cQEL_Alg_Context, meters);

// In every list the N input meters come first, in channel order, then the N
// output meters.
inline constexpr AAX_CTypeID cQELPluginMeterID_Mono[] = {'Min ', 'Mo  '};
inline constexpr AAX_CTypeID cQELPluginMeterID_Stereo[] = {'MinL', 'MinR', 'MoL ', 'MoR '};
inline constexpr AAX_CTypeID cQELPluginMeterID_6ch[] = {'MinL', 'MinC', 'MinR', 'MiLs', 'MiRs', 'MiLF',
                                                        'MoL ', 'MoC ', 'MoR ', 'MoLs', 'MoRs', 'MoLF'};
