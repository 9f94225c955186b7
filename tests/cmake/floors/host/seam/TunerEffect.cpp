/*
 * Passes the engine's result through unchanged, joining the host seam to the engine.
 */
#include "TunerEffect.h"

int tunerEffectResult()
{
    return saltrunResult();
}
