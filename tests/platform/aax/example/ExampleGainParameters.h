#pragma once

// The example gain's data model: it declares its parameters and registers
// their packets in EffectInit.

#include "AAX_CEffectParameters.h"

namespace examplegain
{

class Parameters final : public AAX_CEffectParameters
{
public:
    static AAX_CEffectParameters* AAX_CALLBACK Create();

protected:
    AAX_Result EffectInit() override;

private:
    AAX_Result FillCoefficients(AAX_CPacket& ioPacket);
};

} // namespace examplegain
