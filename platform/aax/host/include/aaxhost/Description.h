#pragma once

// A plug-in's description as the host copied it during registration: plain
// data that stays valid after the plug-in's descriptor objects are gone.

#include "AAX.h"
#include "AAX_Callbacks.h"
#include "AAX_Enums.h"
#include "AAX_Properties.h"
#include "acfbasetypes.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tonmira::aaxhost
{

class PropertyMap
{
public:
    struct Entry
    {
        AAX_EProperty property;
        bool isPointer = false;
        AAX_CPropertyValue value = 0;
        const void* pointer = nullptr;
        std::string text; // for pointer properties given as text
    };

    // A property added again keeps its place and takes the new value.
    void set(const Entry& entry);
    bool remove(AAX_EProperty property);
    void setIdentifierArray(AAX_EProperty property, std::vector<AAX_SPlugInIdentifierTriad> identifiers);

    std::optional<AAX_CPropertyValue> value(AAX_EProperty property) const;
    const Entry* find(AAX_EProperty property) const;
    // In the order the properties were first added.
    const std::vector<Entry>& entries() const { return entries_; }
    const std::vector<std::pair<AAX_EProperty, std::vector<AAX_SPlugInIdentifierTriad>>>&
    identifierArrays() const
    {
        return identifierArrays_;
    }

private:
    std::vector<Entry> entries_;
    std::vector<std::pair<AAX_EProperty, std::vector<AAX_SPlugInIdentifierTriad>>> identifierArrays_;
};

enum class FieldKind
{
    AudioIn,
    AudioOut,
    AudioBufferLength,
    SampleRate,
    Clock,
    DataInPort,
    PrivateData,
    Meters
};

const char* fieldKindName(FieldKind kind);

struct ContextField
{
    AAX_CFieldIndex index = 0;
    FieldKind kind = FieldKind::AudioIn;
    uint32_t packetSize = 0;                                       // DataInPort
    AAX_EDataInPortType portType = AAX_eDataInPortType_Unbuffered; // DataInPort
    int32_t dataSize = 0;                                          // PrivateData
    uint32_t dataOptions = 0;                                      // PrivateData
    std::vector<AAX_CTypeID> meterIDs;                             // Meters, in the order given
};

struct ProcessProcedure
{
    AAX_CProcessProc process = nullptr;
    AAX_CInstanceInitProc instanceInit = nullptr;
    AAX_CBackgroundProc background = nullptr;
    PropertyMap properties;
};

struct ComponentDescription
{
    std::vector<ContextField> fields; // in the order declared
    std::vector<ProcessProcedure> procedures;

    // The first native procedure; null when none was added.
    const ProcessProcedure* nativeProcedure() const;
    // A property of the native procedure's map.
    std::optional<AAX_CPropertyValue> property(AAX_EProperty property) const;
    // AAX_eStemFormat_None when the property is missing.
    AAX_EStemFormat inputStemFormat() const;
    AAX_EStemFormat outputStemFormat() const;
    // Slots of the context record: the highest field index + 1.
    int32_t contextSlots() const;
    // The first field of that kind; null when none.
    const ContextField* field(FieldKind kind) const;
    const ContextField* fieldAt(AAX_CFieldIndex index) const;
};

struct MeterDescription
{
    AAX_CTypeID id = 0;
    std::string name;
    PropertyMap properties;
};

struct EffectDescription
{
    std::string effectID;
    std::vector<std::string> names; // in the order given
    uint32_t categories = 0;
    std::vector<std::pair<uint32_t, std::string>> categoryBypassParameters;
    std::vector<std::pair<AAX_CProcPtrID, void*>> procPointers; // in the order given
    PropertyMap properties;
    std::vector<std::pair<AAX_EResourceType, std::string>> resources;
    std::vector<MeterDescription> meters; // in the order given
    std::vector<ComponentDescription> components;

    // Null when no factory of that kind was registered.
    void* procPointer(AAX_CProcPtrID id) const;
    const MeterDescription* meter(AAX_CTypeID id) const;
};

struct PluginDescription
{
    // What ACFRegisterPlugin returned.
    ACFRESULT registrationResult = 0;
    std::string manufacturerName;
    std::vector<std::string> packageNames;
    std::optional<uint32_t> packageVersion;
    PropertyMap properties;
    std::vector<EffectDescription> effects;
    // Description calls the host refused, each with why (e.g. a field index
    // used twice, a descriptor used after AddEffect).
    std::vector<std::string> refusedCalls;
};

// What a host would refuse or could not run: identifiers, names, factories,
// stem formats, context layout (no gaps, one meter field, ports of a size),
// meter lists against the meter descriptions, duplicate plug-in IDs. Empty
// when the description passes.
std::vector<std::string> checkDescription(const PluginDescription& description);

} // namespace tonmira::aaxhost
