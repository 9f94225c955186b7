#pragma once

// A gain written the way the AAX SDK's example plug-ins write theirs (its
// algorithm here, its data model in ExampleGainParameters.h): a context
// record of pointer slots named by AAX_FIELD_INDEX, the bypass and a
// coefficient packet on data-in ports of AddDataInPort's default type
// (buffered), and an input and an output meter whose field the process
// procedure dereferences once.
//
// EXAMPLE_GAIN_POINTER_PER_METER builds the same plug-in reading the meter
// field as one pointer per meter, which no real host hands over.

#include "AAX.h"

namespace examplegain
{

enum EMeterTap : int32_t
{
    eMeterTap_Input = 0,
    eMeterTap_Output,

    eMeterTap_Count
};

struct SCoefficients
{
    float mGain;
};

struct SContext
{
    int32_t* mBypassP;             // data-in port: the master bypass
    SCoefficients* mCoefficientsP; // data-in port: the gain
    float** mInputPP;              // audio in
    float** mOutputPP;             // audio out
    int32_t* mBufferLengthP;       // frames in this block
    float* const* mMetersPP;       // the meter taps
};

enum EField : AAX_CFieldIndex
{
    eField_Bypass = AAX_FIELD_INDEX(SContext, mBypassP),
    eField_Coefficients = AAX_FIELD_INDEX(SContext, mCoefficientsP),
    eField_Input = AAX_FIELD_INDEX(SContext, mInputPP),
    eField_Output = AAX_FIELD_INDEX(SContext, mOutputPP),
    eField_BufferLength = AAX_FIELD_INDEX(SContext, mBufferLengthP),
    eField_Meters = AAX_FIELD_INDEX(SContext, mMetersPP)
};

inline constexpr AAX_CTypeID kMeterIDs[eMeterTap_Count] = {'EGin', 'EGou'};
inline constexpr char kGainID[] = "gain"; // 0..1, linear
inline constexpr char kEffectID[] = "com.tonmira.test.ExampleGain";

void AAX_CALLBACK ProcessFunction(SContext* const inInstancesBegin[], const void* inInstancesEnd);

} // namespace examplegain
