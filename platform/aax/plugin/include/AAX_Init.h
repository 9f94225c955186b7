#pragma once

// What a plug-in module supplies: its description, called exactly once per
// registration by ACFRegisterPlugin. Every object the collection hands out
// lives only during the call.

#include "AAX.h"
#include "AAX_ICollection.h"
#include "ACFPlugin.h"

AAX_Result GetEffectDescriptions(AAX_ICollection* outCollection);

// The layer's version as ACFGetSDKVersion reports it: 2.9.0.
constexpr acfUInt64 kAAX_SDKVersion = (acfUInt64{0x0209} << 32) + acfUInt64{20209000};
