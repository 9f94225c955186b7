/*
 * Adds the parameter count to the engine's result, giving 0 + 5 = 5.
 */
#include "Saltrun.h"
#include "TonmiraParameterFacts.h"

int tonmiraPlugInResult()
{
    return saltrunResult() + kTonmiraParameterCount;
}
