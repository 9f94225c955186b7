/*
 * Forwards the AAX library's registration call to DescribeTonmiraEffects.
 */
#include "QELTonmiraDescribe.h"

AAX_Result GetEffectDescriptions(AAX_ICollection* outCollection)
{
    return DescribeTonmiraEffects(outCollection);
}
