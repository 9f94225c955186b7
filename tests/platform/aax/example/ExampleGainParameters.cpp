/*
 * Implements the example gain's data model. Create returns a new Parameters, and EffectInit
 * declares a two-step bypass and a linear 0..1 gain that defaults to 1. The bypass is registered
 * as a plain packet, and the gain packet is filled by FillCoefficients, which writes the current
 * gain as SCoefficients.
 */
#include "ExampleGainParameters.h"
#include "AAX_CBinaryDisplayDelegate.h"
#include "AAX_CBinaryTaperDelegate.h"
#include "AAX_CLinearTaperDelegate.h"
#include "AAX_CNumberDisplayDelegate.h"
#include "AAX_CParameter.h"
#include "ExampleGainAlg.h"

namespace examplegain
{

AAX_CEffectParameters* AAX_CALLBACK Parameters::Create()
{
    return new Parameters;
}

AAX_Result Parameters::EffectInit()
{
    auto* const bypass = new AAX_CParameter<bool>(cDefaultMasterBypassID, AAX_CString("Master Bypass"), false,
                                                  AAX_CBinaryTaperDelegate<bool>(),
                                                  AAX_CBinaryDisplayDelegate<bool>("bypass", "on"), true);
    // Marks the bypass as a discrete parameter with two states.
    bypass->SetNumberOfSteps(2);
    bypass->SetType(AAX_eParameterType_Discrete);
    mParameterManager.AddParameter(bypass);

    mParameterManager.AddParameter(new AAX_CParameter<float>(kGainID, AAX_CString("Gain"), 1.0f,
                                                             AAX_CLinearTaperDelegate<float>(0.0f, 1.0f),
                                                             AAX_CNumberDisplayDelegate<float>(), true));

    // Registered without a callback, unlike the gain below.
    mPacketDispatcher.RegisterPacket(cDefaultMasterBypassID, eField_Bypass);
    mPacketDispatcher.RegisterPacket(kGainID, eField_Coefficients, this, &Parameters::FillCoefficients);
    return AAX_SUCCESS;
}

AAX_Result Parameters::FillCoefficients(AAX_CPacket& ioPacket)
{
    float gain = 1.0f;
    // Keeps unity gain if the gain parameter can't be found.
    if (const AAX_IParameter* const parameter = mParameterManager.GetParameterByID(kGainID))
        parameter->GetValueAsFloat(&gain);
    ioPacket.GetPtr<SCoefficients>()->mGain = gain;
    return AAX_SUCCESS;
}

} // namespace examplegain
