// The effect's description: one effect "Tonmira" with a mono and a stereo
// component, each with its context record, meters, identifiers and native
// process procedure.
#pragma once

#include "AAX.h"
#include "AAX_Enums.h"

class AAX_ICollection;
class AAX_IComponentDescriptor;

// Fills one component. A stem other than mono or stereo is reported as an
// assertion and described as far as it goes (5.1 has its meters and
// procedure; any other stem neither). Every failing call is reported and the
// description goes on.
void DescribeAlgorithmComponent(AAX_EStemFormat inStemFormat, AAX_IComponentDescriptor* outDesc);

// The whole description. The module's GetEffectDescriptions
// (QELTonmiraEntry.cpp), which the AAX library calls once per registration,
// gives it; a module that wraps the collection gives it its own.
AAX_Result DescribeTonmiraEffects(AAX_ICollection* outCollection);

// Called once per registration by the AAX library.
AAX_Result GetEffectDescriptions(AAX_ICollection* outCollection);

// The effect identifier: the maker's reverse-domain prefix, then the name.
inline constexpr char kTonmiraEffectID[] = "com.vestrel.aax.Tonmira";
