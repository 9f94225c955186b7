#pragma once

// The host's description objects, handed to a plug-in during registration.
// Each call is checked and copied into a PluginDescription at once; refused
// calls are recorded with why. Every object is owned by the builder and
// deleted with it, when registration ends.

#include "AAX_ICollection.h"
#include "AAX_IComponentDescriptor.h"
#include "AAX_IEffectDescriptor.h"
#include "AAX_IPropertyMap.h"
#include "aaxhost/Description.h"

#include <memory>
#include <string>
#include <vector>

namespace tonmira::aaxhost
{

// The objects a builder owns.
class BuilderObject
{
public:
    virtual ~BuilderObject() = default;
};

class DescriptionBuilder final : public AAX_ICollection
{
public:
    explicit DescriptionBuilder(PluginDescription& out) : out_(out) {}
    ~DescriptionBuilder() override;
    DescriptionBuilder(const DescriptionBuilder&) = delete;
    DescriptionBuilder& operator=(const DescriptionBuilder&) = delete;

    AAX_IEffectDescriptor* NewDescriptor() override;
    AAX_Result AddEffect(const char* inEffectID, AAX_IEffectDescriptor* inEffectDescriptor) override;
    AAX_Result SetManufacturerName(const char* inPackageName) override;
    AAX_Result AddPackageName(const char* inPackageName) override;
    AAX_Result SetPackageVersion(uint32_t inVersion) override;
    AAX_IPropertyMap* NewPropertyMap() override;
    AAX_Result SetProperties(AAX_IPropertyMap* inProperties) override;
    AAX_Result GetHostVersion(uint32_t* outVersion) const override;

    // Records a refused call; returns its result.
    AAX_Result refuse(AAX_Result result, const std::string& why);
    AAX_IPropertyMap* makePropertyMap(const PropertyMap* copyOf);
    AAX_IComponentDescriptor* makeComponentDescriptor();
    // The content of a map this builder made; null for any other object.
    const PropertyMap* contentOf(const AAX_IPropertyMap* map) const;

private:
    template <typename T, typename... Args> T* make(Args&&... args);

    PluginDescription& out_;
    std::vector<std::unique_ptr<BuilderObject>> objects_;
};

} // namespace tonmira::aaxhost
