#pragma once

// The host's automation system as a plug-in's parameters reach it. A set
// request does not change the parameter: the host answers it with
// AAX_IEffectParameters::UpdateParameterNormalizedValue.

#include "AAX.h"

class AAX_IAutomationDelegate
{
public:
    virtual ~AAX_IAutomationDelegate() = default;

    virtual AAX_Result RegisterParameter(AAX_CParamID iParameterID) = 0;
    virtual AAX_Result UnregisterParameter(AAX_CParamID iParameterID) = 0;
    virtual AAX_Result PostSetValueRequest(AAX_CParamID iParameterID, double iNormalizedValue) const = 0;
    virtual AAX_Result PostCurrentValue(AAX_CParamID iParameterID, double iNormalizedValue) const = 0;
    virtual AAX_Result PostTouchRequest(AAX_CParamID iParameterID) = 0;
    virtual AAX_Result PostReleaseRequest(AAX_CParamID iParameterID) = 0;
    virtual AAX_Result GetTouchState(AAX_CParamID iParameterID, AAX_CBoolean* outTouched) = 0;
    virtual AAX_Result ParameterNameChanged(AAX_CParamID iParameterID) = 0;
};
