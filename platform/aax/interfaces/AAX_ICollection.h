#pragma once

// What a plug-in module describes to the host in GetEffectDescriptions. Every
// object obtained from New* lives only until GetEffectDescriptions returns;
// the host copies what it is given at each call.

#include "AAX.h"

class AAX_IEffectDescriptor;
class AAX_IPropertyMap;

class AAX_ICollection
{
public:
    virtual ~AAX_ICollection() = default;

    virtual AAX_IEffectDescriptor* NewDescriptor() = 0;
    // Hands the descriptor over; the plug-in must not use it afterwards.
    virtual AAX_Result AddEffect(const char* inEffectID, AAX_IEffectDescriptor* inEffectDescriptor) = 0;
    virtual AAX_Result SetManufacturerName(const char* inPackageName) = 0;
    // May be called several times; one variant must be 16 characters or fewer.
    virtual AAX_Result AddPackageName(const char* inPackageName) = 0;
    virtual AAX_Result SetPackageVersion(uint32_t inVersion) = 0;
    virtual AAX_IPropertyMap* NewPropertyMap() = 0;
    virtual AAX_Result SetProperties(AAX_IPropertyMap* inProperties) = 0;
    virtual AAX_Result GetHostVersion(uint32_t* outVersion) const = 0;
};
