/*
 * A program whose exit status is the seam's result, which is 0 here.
 */
#include "TunerEffect.h"

int main()
{
    return tunerEffectResult();
}
