/*
 * Implements the host side of the AAX description interfaces that a plug-in's describe code calls,
 * and gathers the result into out_. DescriptionBuilder makes every property map, component
 * descriptor and effect descriptor it hands out. Each object fills its own content.
 * AddProcessProc_Native, AddMeterDescription, AddComponent, AddEffect and both SetProperties copy
 * that content at the time of the call, so later edits to the source are not seen. A rejected call
 * returns an AAX error and records a message through refuse, which checkDescription later reports;
 * dynamic_cast picks out maps not made here, and calls given them are refused.
 */
#include "DescriptionBuilder.h"

#include "AAX_Errors.h"
#include "aaxhost/FourChar.h"
#include "acfunknown.h"

#include <algorithm>

namespace tonmira::aaxhost
{

namespace
{

// Reported by GetHostVersion; no other code here reads it.
constexpr uint32_t kHostVersion = 0x00020900;

std::string textOf(const char* text)
{
    // Keeps messages buildable when the plug-in passes a null string.
    return text != nullptr ? text : "(null)";
}

class HostPropertyMap final : public AAX_IPropertyMap, public BuilderObject
{
public:
    // builder_ receives the refusals, and it also owns this map.
    explicit HostPropertyMap(DescriptionBuilder& builder) : builder_(builder) {}

    AAX_CBoolean GetProperty(AAX_EProperty inProperty, AAX_CPropertyValue* outValue) const override
    {
        // value() gives nothing for pointer entries, so a property stored by AddPointerProperty
        // reads as absent here.
        const auto value = content.value(inProperty);
        if (!value || outValue == nullptr)
            return 0;
        *outValue = *value;
        return 1;
    }
    AAX_CBoolean GetPointerProperty(AAX_EProperty inProperty, const void** outValue) const override
    {
        const PropertyMap::Entry* entry = content.find(inProperty);
        if (entry == nullptr || !entry->isPointer || outValue == nullptr)
            return 0;
        *outValue = entry->pointer;
        return 1;
    }
    AAX_Result AddProperty(AAX_EProperty inProperty, AAX_CPropertyValue inValue) override
    {
        if (inProperty == AAX_eProperty_NoID)
            return builder_.refuse(AAX_ERROR_INVALID_ARGUMENT, "AddProperty with property 0");
        // set replaces any earlier entry for the property, so a value overwrites a pointer stored
        // under the same ID, and the other way round.
        content.set({inProperty, false, inValue, nullptr, {}});
        return AAX_SUCCESS;
    }
    AAX_Result AddPointerProperty(AAX_EProperty inProperty, const void* inValue) override
    {
        if (inProperty == AAX_eProperty_NoID)
            return builder_.refuse(AAX_ERROR_INVALID_ARGUMENT, "AddPointerProperty with property 0");
        content.set({inProperty, true, 0, inValue, {}});
        return AAX_SUCCESS;
    }
    AAX_Result AddPointerProperty(AAX_EProperty inProperty, const char* inValue) override
    {
        if (inProperty == AAX_eProperty_NoID)
            return builder_.refuse(AAX_ERROR_INVALID_ARGUMENT, "AddPointerProperty with property 0");
        // The pointer is kept as given, null included, while the last field gets an empty string
        // in place of null.
        content.set({inProperty, true, 0, inValue, inValue != nullptr ? inValue : ""});
        return AAX_SUCCESS;
    }
    AAX_Result RemoveProperty(AAX_EProperty inProperty) override
    {
        // This failure returns an error without recording a refusal message.
        return content.remove(inProperty) ? AAX_SUCCESS : AAX_ERROR_PROPERTY_UNDEFINED;
    }
    AAX_Result AddPropertyWithIDArray(AAX_EProperty inProperty, const AAX_SPlugInIdentifierTriad* inPluginIDs,
                                      uint32_t inNumPluginIDs) override
    {
        // A null array is accepted only with a count of zero, which stores an empty list.
        if (inPluginIDs == nullptr && inNumPluginIDs != 0)
            return builder_.refuse(AAX_ERROR_NULL_ARGUMENT, "AddPropertyWithIDArray without identifiers");
        content.setIdentifierArray(
            inProperty, std::vector<AAX_SPlugInIdentifierTriad>(inPluginIDs, inPluginIDs + inNumPluginIDs));
        return AAX_SUCCESS;
    }
    AAX_CBoolean GetPropertyWithIDArray(AAX_EProperty inProperty,
                                        const AAX_SPlugInIdentifierTriad** outPluginIDs,
                                        uint32_t* outNumPluginIDs) const override
    {
        for (const auto& [property, identifiers] : content.identifierArrays())
        {
            // The returned pointer refers to the map's own storage and holds only until the array
            // for that property is replaced or the map is destroyed.
            if (property == inProperty && outPluginIDs != nullptr && outNumPluginIDs != nullptr)
            {
                *outPluginIDs = identifiers.data();
                *outNumPluginIDs = static_cast<uint32_t>(identifiers.size());
                return 1;
            }
        }
        return 0;
    }
    // No IACFUnknown is offered for these maps.
    IACFUnknown* GetIUnknown() override { return nullptr; }

    PropertyMap content;

private:
    DescriptionBuilder& builder_;
};

class HostComponentDescriptor final : public AAX_IComponentDescriptor, public BuilderObject
{
public:
    explicit HostComponentDescriptor(DescriptionBuilder& builder) : builder_(builder) {}

    AAX_Result Clear() override
    {
        // Drops fields and procedures alike, so field indices may be used again afterwards.
        content = ComponentDescription();
        return AAX_SUCCESS;
    }
    AAX_Result AddAudioIn(AAX_CFieldIndex index) override { return addField(index, FieldKind::AudioIn); }
    AAX_Result AddAudioOut(AAX_CFieldIndex index) override { return addField(index, FieldKind::AudioOut); }
    AAX_Result AddAudioBufferLength(AAX_CFieldIndex index) override
    {
        return addField(index, FieldKind::AudioBufferLength);
    }
    AAX_Result AddSampleRate(AAX_CFieldIndex index) override
    {
        return addField(index, FieldKind::SampleRate);
    }
    AAX_Result AddClock(AAX_CFieldIndex index) override { return addField(index, FieldKind::Clock); }
    AAX_Result AddSideChainIn(AAX_CFieldIndex index) override
    {
        // Always refused, whatever the index.
        return builder_.refuse(AAX_ERROR_UNIMPLEMENTED,
                               "AddSideChainIn(" + std::to_string(index) + "): this host has no side chains");
    }
    AAX_Result AddDataInPort(AAX_CFieldIndex index, uint32_t packetSize,
                             AAX_EDataInPortType portType) override
    {
        const std::string call =
            "AddDataInPort(" + std::to_string(index) + ", " + std::to_string(packetSize) + ")";
        // A port must carry at least one byte per packet.
        if (packetSize == 0)
            return builder_.refuse(AAX_ERROR_INVALID_ARGUMENT, call + ": a port of 0 bytes");
        // Any type value above AAX_eDataInPortType_Incremental is refused.
        if (portType > AAX_eDataInPortType_Incremental)
            return builder_.refuse(AAX_ERROR_INVALID_ARGUMENT, call + ": unknown port type");
        ContextField field;
        field.packetSize = packetSize;
        field.portType = portType;
        return addField(index, FieldKind::DataInPort, std::move(field));
    }
    AAX_Result AddPrivateData(AAX_CFieldIndex index, int32_t dataSize, uint32_t options) override
    {
        // Zero and negative sizes are refused, so a stored private data field always has at least
        // one byte.
        if (dataSize <= 0)
            return builder_.refuse(AAX_ERROR_INVALID_ARGUMENT, "AddPrivateData(" + std::to_string(index) +
                                                                   ", " + std::to_string(dataSize) +
                                                                   "): no bytes");
        ContextField field;
        field.dataSize = dataSize;
        field.dataOptions = options;
        return addField(index, FieldKind::PrivateData, std::move(field));
    }
    AAX_Result AddMeters(AAX_CFieldIndex index, const AAX_CTypeID* meterIDs,
                         const uint32_t meterCount) override
    {
        const std::string call = "AddMeters(" + std::to_string(index) + ")";
        // A null list with a count of zero is accepted and gives a meter field with no IDs.
        if (meterIDs == nullptr && meterCount != 0)
            return builder_.refuse(AAX_ERROR_NULL_ARGUMENT, call + ": no meter identifiers");
        // Checked before addField, so a second meter field is refused with its own error even at a
        // free index.
        if (content.field(FieldKind::Meters) != nullptr)
            return builder_.refuse(AAX_ERROR_CONTEXT_ALREADY_HAS_METERS, call + ": a second meter field");
        ContextField field;
        field.meterIDs.assign(meterIDs, meterIDs + meterCount);
        return addField(index, FieldKind::Meters, std::move(field));
    }
    AAX_IPropertyMap* NewPropertyMap() const override { return builder_.makePropertyMap(nullptr); }
    AAX_IPropertyMap* DuplicatePropertyMap(AAX_IPropertyMap* map) const override
    {
        const PropertyMap* content = builder_.contentOf(map);
        if (content == nullptr)
        {
            builder_.refuse(AAX_ERROR_INVALID_ARGUMENT,
                            "DuplicatePropertyMap of a map this host did not make");
            // The refusal is recorded, but the plug-in only sees a null map.
            return nullptr;
        }
        return builder_.makePropertyMap(content);
    }
    AAX_Result AddProcessProc_Native(AAX_CProcessProc process, AAX_IPropertyMap* properties,
                                     AAX_CInstanceInitProc instanceInit, AAX_CBackgroundProc background,
                                     AAX_CSelector* outProcID) override
    {
        // A procedure without a process function is refused, so nativeProcedure finds every
        // procedure added here.
        if (process == nullptr)
            return builder_.refuse(AAX_ERROR_NULL_ARGUMENT, "AddProcessProc_Native without a procedure");
        ProcessProcedure procedure;
        procedure.process = process;
        procedure.instanceInit = instanceInit;
        procedure.background = background;
        if (properties != nullptr)
        {
            const PropertyMap* copied = builder_.contentOf(properties);
            if (copied == nullptr)
                return builder_.refuse(AAX_ERROR_INVALID_ARGUMENT,
                                       "AddProcessProc_Native with a map this host did not make");
            // The map is copied now, so later changes to it do not reach this procedure.
            procedure.properties = *copied;
        }
        content.procedures.push_back(std::move(procedure));
        if (outProcID != nullptr)
            *outProcID = static_cast<AAX_CSelector>(content.procedures.size());
        return AAX_SUCCESS;
    }

    ComponentDescription content;

private:
    AAX_Result addField(AAX_CFieldIndex index, FieldKind kind, ContextField field = {})
    {
        const std::string call = std::string(fieldKindName(kind)) + " field " + std::to_string(index);
        // Negative indices and indices already taken are refused; gaps are allowed here and
        // reported later by checkDescription.
        if (index < 0)
            return builder_.refuse(AAX_ERROR_INVALID_FIELD_INDEX, call + ": a negative field index");
        if (const ContextField* taken = content.fieldAt(index))
            return builder_.refuse(AAX_ERROR_INVALID_FIELD_INDEX, call + ": the index is already the " +
                                                                      fieldKindName(taken->kind) + " field");
        field.index = index;
        field.kind = kind;
        content.fields.push_back(std::move(field));
        return AAX_SUCCESS;
    }

    DescriptionBuilder& builder_;
};

class HostEffectDescriptor final : public AAX_IEffectDescriptor, public BuilderObject
{
public:
    explicit HostEffectDescriptor(DescriptionBuilder& builder) : builder_(builder) {}

    AAX_IComponentDescriptor* NewComponentDescriptor() override;
    AAX_Result AddComponent(AAX_IComponentDescriptor* component) override
    {
        if (const AAX_Result refused = refuseIfAdded("AddComponent"))
            return refused;
        const auto* host = dynamic_cast<const HostComponentDescriptor*>(component);
        if (host == nullptr)
            return builder_.refuse(AAX_ERROR_NULL_COMPONENT, "AddComponent without a component of this host");
        // Copies the component's current content, so later calls on that component descriptor do
        // not change this effect.
        content.components.push_back(host->content);
        return AAX_SUCCESS;
    }
    AAX_Result AddName(const char* name) override
    {
        if (const AAX_Result refused = refuseIfAdded("AddName"))
            return refused;
        if (name == nullptr || *name == '\0')
            return builder_.refuse(AAX_ERROR_EMPTY_EFFECT_NAME, "AddName with an empty name");
        // Names are kept in call order, and repeats are allowed.
        content.names.emplace_back(name);
        return AAX_SUCCESS;
    }
    AAX_Result AddCategory(uint32_t category) override
    {
        if (const AAX_Result refused = refuseIfAdded("AddCategory"))
            return refused;
        // Categories build up as a bit union, and nothing clears them.
        content.categories |= category;
        return AAX_SUCCESS;
    }
    AAX_Result AddCategoryBypassParameter(uint32_t category, AAX_CParamID paramID) override
    {
        if (const AAX_Result refused = refuseIfAdded("AddCategoryBypassParameter"))
            return refused;
        if (paramID == nullptr)
            return builder_.refuse(AAX_ERROR_NULL_ARGUMENT, "AddCategoryBypassParameter without a parameter");
        content.categories |= category;
        // The bypass category is also added to the effect's categories.
        content.categoryBypassParameters.emplace_back(category, paramID);
        return AAX_SUCCESS;
    }
    AAX_Result AddProcPtr(void* procPtr, AAX_CProcPtrID procID) override
    {
        const std::string call = "AddProcPtr(" + std::to_string(procID) + ")";
        if (const AAX_Result refused = refuseIfAdded(call))
            return refused;
        if (procPtr == nullptr)
            return builder_.refuse(AAX_ERROR_NULL_ARGUMENT, call + ": a null factory");
        static const AAX_CProcPtrID known[] = {
            kAAX_ProcPtrID_Create_EffectParameters, kAAX_ProcPtrID_Create_EffectGUI,
            kAAX_ProcPtrID_Create_HostProcessor,    kAAX_ProcPtrID_Create_EffectDirectData,
            kAAX_ProcPtrID_Create_TaskAgent,        kAAX_ProcPtrID_Create_SessionDocumentClient};
        // Only the listed factory kinds are accepted, and each at most once.
        if (std::find(std::begin(known), std::end(known), procID) == std::end(known))
            return builder_.refuse(AAX_ERROR_INVALID_ARGUMENT, call + ": unknown kind of factory");
        if (content.procPointer(procID) != nullptr)
            return builder_.refuse(AAX_ERROR_INVALID_ARGUMENT, call + ": a second factory of that kind");
        content.procPointers.emplace_back(procID, procPtr);
        return AAX_SUCCESS;
    }
    AAX_IPropertyMap* NewPropertyMap() override { return builder_.makePropertyMap(nullptr); }
    AAX_Result SetProperties(AAX_IPropertyMap* properties) override
    {
        if (const AAX_Result refused = refuseIfAdded("SetProperties"))
            return refused;
        const PropertyMap* copied = builder_.contentOf(properties);
        // A null map is refused here as well, since contentOf gives null for it.
        if (copied == nullptr)
            return builder_.refuse(AAX_ERROR_NULL_ARGUMENT,
                                   "effect SetProperties without a map of this host");
        content.properties = *copied;
        return AAX_SUCCESS;
    }
    AAX_Result AddResourceInfo(AAX_EResourceType type, const char* info) override
    {
        if (const AAX_Result refused = refuseIfAdded("AddResourceInfo"))
            return refused;
        if (info == nullptr)
            return builder_.refuse(AAX_ERROR_NULL_ARGUMENT, "AddResourceInfo without text");
        // Null text is refused; resource entries build up in call order with no duplicate check.
        content.resources.emplace_back(type, info);
        return AAX_SUCCESS;
    }
    AAX_Result AddMeterDescription(AAX_CTypeID meterID, const char* meterName,
                                   AAX_IPropertyMap* properties) override
    {
        const std::string call = "AddMeterDescription('" + fourCharText(meterID) + "')";
        if (const AAX_Result refused = refuseIfAdded(call))
            return refused;
        if (meterName == nullptr)
            return builder_.refuse(AAX_ERROR_NULL_ARGUMENT, call + ": no name");
        // Meter IDs are unique within an effect, so a second description for one is refused.
        if (content.meter(meterID) != nullptr)
            return builder_.refuse(AAX_ERROR_DUPLICATE_TYPE_ID, call + ": the meter is described already");
        MeterDescription meter;
        meter.id = meterID;
        meter.name = meterName;
        if (properties != nullptr)
        {
            const PropertyMap* copied = builder_.contentOf(properties);
            if (copied == nullptr)
                return builder_.refuse(AAX_ERROR_INVALID_ARGUMENT, call + ": a map this host did not make");
            meter.properties = *copied;
        }
        content.meters.push_back(std::move(meter));
        return AAX_SUCCESS;
    }

    EffectDescription content;
    bool added = false;

private:
    AAX_Result refuseIfAdded(const std::string& call)
    {
        // Once the effect is added, its content has been copied out, so every later change is
        // refused; the refusal uses AAX_ERROR_NULL_OBJECT.
        return added
                   ? builder_.refuse(AAX_ERROR_NULL_OBJECT, call + " on an effect descriptor after AddEffect")
                   : AAX_SUCCESS;
    }

    DescriptionBuilder& builder_;
};

} // namespace

template <typename T, typename... Args> T* DescriptionBuilder::make(Args&&... args)
{
    auto object = std::make_unique<T>(std::forward<Args>(args)...);
    T* const raw = object.get();
    // objects_ takes ownership, so the returned raw pointer stays valid until the builder is
    // destroyed; nothing is freed earlier.
    objects_.push_back(std::move(object));
    return raw;
}

AAX_IComponentDescriptor* HostEffectDescriptor::NewComponentDescriptor()
{
    return builder_.makeComponentDescriptor();
}

DescriptionBuilder::~DescriptionBuilder() = default;

AAX_Result DescriptionBuilder::refuse(AAX_Result result, const std::string& why)
{
    // Every refusal leaves a message, so problems the plug-in ignores still reach
    // checkDescription.
    out_.refusedCalls.push_back(why);
    return result;
}

AAX_IPropertyMap* DescriptionBuilder::makePropertyMap(const PropertyMap* copyOf)
{
    HostPropertyMap* map = make<HostPropertyMap>(*this);
    // Copies the source content, so the duplicate and the original change independently.
    if (copyOf != nullptr)
        map->content = *copyOf;
    return map;
}

AAX_IComponentDescriptor* DescriptionBuilder::makeComponentDescriptor()
{
    return make<HostComponentDescriptor>(*this);
}

const PropertyMap* DescriptionBuilder::contentOf(const AAX_IPropertyMap* map) const
{
    // Only maps made by this host resolve; a null or foreign map gives null, and every caller
    // treats that as a refusal.
    const auto* host = dynamic_cast<const HostPropertyMap*>(map);
    return host != nullptr ? &host->content : nullptr;
}

AAX_IEffectDescriptor* DescriptionBuilder::NewDescriptor()
{
    return make<HostEffectDescriptor>(*this);
}

AAX_Result DescriptionBuilder::AddEffect(const char* inEffectID, AAX_IEffectDescriptor* inEffectDescriptor)
{
    // The message is built before any check, so each refusal names the effect ID, shown as (null)
    // when it is missing.
    const std::string call = "AddEffect(\"" + textOf(inEffectID) + "\")";
    auto* descriptor = dynamic_cast<HostEffectDescriptor*>(inEffectDescriptor);
    if (descriptor == nullptr)
        return refuse(AAX_ERROR_NULL_OBJECT, call + " without an effect descriptor of this host");
    // A descriptor can be added once; a second AddEffect with it is refused, even under a new
    // identifier.
    if (descriptor->added)
        return refuse(AAX_ERROR_NULL_OBJECT, call + " with a descriptor added before");
    if (inEffectID == nullptr || *inEffectID == '\0')
        return refuse(AAX_ERROR_INVALID_ARGUMENT, call + " without an identifier");
    // A linear search over the effects added so far keeps identifiers unique.
    for (const EffectDescription& effect : out_.effects)
    {
        if (effect.effectID == inEffectID)
            return refuse(AAX_ERROR_DUPLICATE_EFFECT_ID, call + ": the identifier is taken");
    }
    // Marked only after every check passes, so a refused AddEffect leaves the descriptor open for
    // changes.
    descriptor->added = true;
    descriptor->content.effectID = inEffectID;
    // The effect list receives a copy, and refuseIfAdded now blocks any further change to the
    // descriptor.
    out_.effects.push_back(descriptor->content);
    return AAX_SUCCESS;
}

AAX_Result DescriptionBuilder::SetManufacturerName(const char* inPackageName)
{
    // Only null is refused; an empty name is stored, and checkDescription later reports it as a
    // missing manufacturer name.
    if (inPackageName == nullptr)
        return refuse(AAX_ERROR_NULL_ARGUMENT, "SetManufacturerName without a name");
    out_.manufacturerName = inPackageName;
    return AAX_SUCCESS;
}

AAX_Result DescriptionBuilder::AddPackageName(const char* inPackageName)
{
    // Empty names are refused here, unlike in SetManufacturerName.
    if (inPackageName == nullptr || *inPackageName == '\0')
        return refuse(AAX_ERROR_INVALID_ARGUMENT, "AddPackageName without a name");
    out_.packageNames.emplace_back(inPackageName);
    return AAX_SUCCESS;
}

AAX_Result DescriptionBuilder::SetPackageVersion(uint32_t inVersion)
{
    // Any version is stored without a check.
    out_.packageVersion = inVersion;
    return AAX_SUCCESS;
}

AAX_IPropertyMap* DescriptionBuilder::NewPropertyMap()
{
    return makePropertyMap(nullptr);
}

AAX_Result DescriptionBuilder::SetProperties(AAX_IPropertyMap* inProperties)
{
    const PropertyMap* copied = contentOf(inProperties);
    if (copied == nullptr)
        return refuse(AAX_ERROR_NULL_ARGUMENT, "collection SetProperties without a map of this host");
    // Replaces the collection properties with a copy of the map as it is now.
    out_.properties = *copied;
    return AAX_SUCCESS;
}

AAX_Result DescriptionBuilder::GetHostVersion(uint32_t* outVersion) const
{
    // A null out-pointer returns an error without recording a refusal.
    if (outVersion == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    *outVersion = kHostVersion;
    return AAX_SUCCESS;
}

} // namespace tonmira::aaxhost
