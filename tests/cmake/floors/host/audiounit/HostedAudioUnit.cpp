/*
 * Adds the audio-unit property count to the seam's result, giving 0 + 2 = 2.
 */
#include "QELAUCustomProperties.h"
#include "TunerEffect.h"

int hostedAudioUnitResult()
{
    return tunerEffectResult() + kAudioUnitPropertyCount;
}
