/*
 * Stores what a plug-in declared about itself, and checks that record for completeness.
 * PropertyMap keeps one entry per property in insertion order, with identifier arrays kept apart.
 * ComponentDescription and EffectDescription answer lookups by linear search, and a component
 * takes its properties only from its first procedure that has a native process function.
 * checkDescription walks the whole PluginDescription in this order: registration, refused calls,
 * collection names, each effect with its meters and components, then plug-in ID clashes across all
 * effects. It returns one "where: what" line per problem, and an empty list when none was found.
 */
#include "aaxhost/Description.h"

#include "aaxhost/FourChar.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <set>
#include <tuple>

namespace tonmira::aaxhost
{

void PropertyMap::set(const Entry& entry)
{
    // Replaces an entry with the same property in place, so each property appears once and keeps
    // its first position.
    for (Entry& existing : entries_)
    {
        if (existing.property == entry.property)
        {
            existing = entry;
            return;
        }
    }
    entries_.push_back(entry);
}

bool PropertyMap::remove(AAX_EProperty property)
{
    const auto found = std::find_if(entries_.begin(), entries_.end(),
                                    [property](const Entry& entry) { return entry.property == property; });
    if (found == entries_.end())
        return false;
    // Erases only the first match, which is enough because set never stores a property twice.
    entries_.erase(found);
    return true;
}

void PropertyMap::setIdentifierArray(AAX_EProperty property,
                                     std::vector<AAX_SPlugInIdentifierTriad> identifiers)
{
    for (auto& [existing, values] : identifierArrays_)
    {
        if (existing == property)
        {
            // A second array for the same property replaces the first.
            values = std::move(identifiers);
            return;
        }
    }
    identifierArrays_.emplace_back(property, std::move(identifiers));
}

const PropertyMap::Entry* PropertyMap::find(AAX_EProperty property) const
{
    for (const Entry& entry : entries_)
    {
        if (entry.property == property)
            return &entry;
    }
    return nullptr;
}

std::optional<AAX_CPropertyValue> PropertyMap::value(AAX_EProperty property) const
{
    const Entry* entry = find(property);
    // Pointer properties give nothing here; they are read through find.
    if (entry == nullptr || entry->isPointer)
        return std::nullopt;
    return entry->value;
}

const char* fieldKindName(FieldKind kind)
{
    switch (kind)
    {
    case FieldKind::AudioIn:
        return "audio input";
    case FieldKind::AudioOut:
        return "audio output";
    case FieldKind::AudioBufferLength:
        return "buffer length";
    case FieldKind::SampleRate:
        return "sample rate";
    case FieldKind::Clock:
        return "clock";
    case FieldKind::DataInPort:
        return "data-in port";
    case FieldKind::PrivateData:
        return "private data";
    case FieldKind::Meters:
        return "meters";
    }
    // Reached only for a value outside the enumerators listed above.
    return "?";
}

const ProcessProcedure* ComponentDescription::nativeProcedure() const
{
    for (const ProcessProcedure& procedure : procedures)
    {
        // The first procedure with a process function counts; procedures without one are skipped.
        if (procedure.process != nullptr)
            return &procedure;
    }
    return nullptr;
}

std::optional<AAX_CPropertyValue> ComponentDescription::property(AAX_EProperty property) const
{
    const ProcessProcedure* procedure = nativeProcedure();
    // Only the native procedure's map is consulted, so a component without such a procedure has no
    // properties at all.
    return procedure != nullptr ? procedure->properties.value(property) : std::nullopt;
}

AAX_EStemFormat ComponentDescription::inputStemFormat() const
{
    // A missing property reads as AAX_eStemFormat_None.
    return static_cast<AAX_EStemFormat>(
        property(AAX_eProperty_InputStemFormat).value_or(AAX_eStemFormat_None));
}

AAX_EStemFormat ComponentDescription::outputStemFormat() const
{
    return static_cast<AAX_EStemFormat>(
        property(AAX_eProperty_OutputStemFormat).value_or(AAX_eStemFormat_None));
}

int32_t ComponentDescription::contextSlots() const
{
    int32_t slots = 0;
    for (const ContextField& field : fields)
        slots = std::max(slots, field.index + 1);
    return slots;
}

const ContextField* ComponentDescription::field(FieldKind kind) const
{
    for (const ContextField& field : fields)
    {
        if (field.kind == kind)
            return &field;
    }
    return nullptr;
}

const ContextField* ComponentDescription::fieldAt(AAX_CFieldIndex index) const
{
    for (const ContextField& field : fields)
    {
        if (field.index == index)
            return &field;
    }
    return nullptr;
}

void* EffectDescription::procPointer(AAX_CProcPtrID id) const
{
    for (const auto& [kind, pointer] : procPointers)
    {
        if (kind == id)
            return pointer;
    }
    return nullptr;
}

const MeterDescription* EffectDescription::meter(AAX_CTypeID id) const
{
    for (const MeterDescription& meter : meters)
    {
        if (meter.id == id)
            return &meter;
    }
    return nullptr;
}

std::string fourCharText(AAX_CTypeID code)
{
    std::string text;
    // Reads the most significant byte first, so the text follows the code's written order; each
    // non-printing byte becomes a four-character \xNN escape.
    for (int shift = 24; shift >= 0; shift -= 8)
    {
        const unsigned char c = static_cast<unsigned char>((code >> shift) & 0xFFu);
        if (std::isprint(c) != 0)
        {
            text += static_cast<char>(c);
        }
        else
        {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            text += hex;
        }
    }
    return text;
}

namespace
{

bool isKnownStemFormat(AAX_CPropertyValue value)
{
    static const AAX_EStemFormat known[] = {
        AAX_eStemFormat_Mono,       AAX_eStemFormat_Stereo,     AAX_eStemFormat_LCR,
        AAX_eStemFormat_LCRS,       AAX_eStemFormat_Quad,       AAX_eStemFormat_5_0,
        AAX_eStemFormat_5_1,        AAX_eStemFormat_6_0,        AAX_eStemFormat_6_1,
        AAX_eStemFormat_7_0_SDDS,   AAX_eStemFormat_7_1_SDDS,   AAX_eStemFormat_7_0_DTS,
        AAX_eStemFormat_7_1_DTS,    AAX_eStemFormat_7_1_2,      AAX_eStemFormat_Ambi_1_ACN,
        AAX_eStemFormat_Ambi_2_ACN, AAX_eStemFormat_Ambi_3_ACN, AAX_eStemFormat_7_0_2,
        AAX_eStemFormat_5_0_2,      AAX_eStemFormat_5_1_2,      AAX_eStemFormat_5_0_4,
        AAX_eStemFormat_5_1_4,      AAX_eStemFormat_7_0_4,      AAX_eStemFormat_7_1_4,
        AAX_eStemFormat_9_0_4,      AAX_eStemFormat_9_1_4,      AAX_eStemFormat_9_0_6,
        AAX_eStemFormat_9_1_6,      AAX_eStemFormat_Ambi_4_ACN, AAX_eStemFormat_Ambi_5_ACN,
        AAX_eStemFormat_Ambi_6_ACN, AAX_eStemFormat_Ambi_7_ACN, AAX_eStemFormat_7_0_6,
        AAX_eStemFormat_7_1_6};
    // A linear search over the accepted formats; any other value, AAX_eStemFormat_None included,
    // counts as unknown.
    return std::find(std::begin(known), std::end(known), value) != std::end(known);
}

class Problems
{
public:
    void add(const std::string& where, const std::string& what) { list_.push_back(where + ": " + what); }
    // Moves the messages out, so this call belongs at the end of a check.
    std::vector<std::string> take() { return std::move(list_); }

private:
    std::vector<std::string> list_;
};

void checkStem(Problems& problems, const std::string& where, const ComponentDescription& component,
               AAX_EProperty property, const char* what)
{
    const auto stem = component.property(property);
    // A missing property and an unrecognised value are separate problems, so at most one of them
    // is reported per stem.
    if (!stem)
        problems.add(where,
                     std::string("no ") + what + " stem format (property " + std::to_string(property) + ")");
    else if (!isKnownStemFormat(*stem))
        problems.add(where, std::string("unknown ") + what + " stem format " + std::to_string(*stem));
}

void checkContext(Problems& problems, const std::string& where, const EffectDescription& effect,
                  const ComponentDescription& component)
{
    if (component.fields.empty())
    {
        problems.add(where, "no context fields");
        return;
    }
    for (AAX_CFieldIndex index = 0; index < component.contextSlots(); ++index)
    {
        // Every index below contextSlots() must be declared: with only indices 0 and 2, index 1 is
        // reported as a gap.
        if (component.fieldAt(index) == nullptr)
            problems.add(where, "context field " + std::to_string(index) + " is not declared (a gap)");
    }
    // Data-in ports and private data are not counted, so they may repeat; of the listed kinds,
    // only audio input and audio output must be present.
    for (const FieldKind kind : {FieldKind::AudioIn, FieldKind::AudioOut, FieldKind::AudioBufferLength,
                                 FieldKind::SampleRate, FieldKind::Clock, FieldKind::Meters})
    {
        const auto count = std::count_if(component.fields.begin(), component.fields.end(),
                                         [kind](const ContextField& field) { return field.kind == kind; });
        // Example: three clock fields give a single "more than one clock field" problem, however
        // many extras there are.
        if (count > 1)
            problems.add(where, std::string("more than one ") + fieldKindName(kind) + " field");
        if (count == 0 && (kind == FieldKind::AudioIn || kind == FieldKind::AudioOut))
            problems.add(where, std::string("no ") + fieldKindName(kind) + " field");
    }
    if (const ContextField* meters = component.field(FieldKind::Meters))
    {
        std::set<AAX_CTypeID> seen;
        // Each meter ID in the context field must be unique and must have a matching meter
        // description in the effect.
        for (const AAX_CTypeID id : meters->meterIDs)
        {
            if (!seen.insert(id).second)
                problems.add(where, "meter '" + fourCharText(id) + "' listed twice");
            if (effect.meter(id) == nullptr)
                problems.add(where, "meter '" + fourCharText(id) + "' has no meter description");
        }
    }
}

void checkEffect(Problems& problems, const EffectDescription& effect)
{
    const std::string where = "effect \"" + effect.effectID + "\"";
    if (effect.effectID.empty())
        problems.add(where, "empty effect identifier");
    if (effect.names.empty())
        problems.add(where, "no name");
    if (effect.procPointer(kAAX_ProcPtrID_Create_EffectParameters) == nullptr)
        problems.add(where, "no effect-parameters factory (proc pointer 0)");
    if (effect.components.empty())
        problems.add(where, "no component");
    std::set<AAX_CTypeID> meterIDs;
    for (const MeterDescription& meter : effect.meters)
    {
        const std::string meterWhere = where + ", meter '" + fourCharText(meter.id) + "'";
        if (!meterIDs.insert(meter.id).second)
            problems.add(meterWhere, "described twice");
        if (meter.name.empty())
            problems.add(meterWhere, "no name");
        // The meter type must be a value property; a pointer property under that ID does not
        // count.
        if (!meter.properties.value(AAX_eProperty_Meter_Type))
            problems.add(meterWhere, "no meter type (property 200)");
    }
    for (size_t i = 0; i < effect.components.size(); ++i)
    {
        const ComponentDescription& component = effect.components[i];
        const std::string componentWhere = where + ", component " + std::to_string(i);
        // A component without a native procedure has no properties to check, so its other checks
        // are skipped.
        if (component.nativeProcedure() == nullptr)
        {
            problems.add(componentWhere, "no native process procedure");
            continue;
        }
        // Each of the three identifying properties is required.
        for (const auto& [property, name] : {std::pair{AAX_eProperty_ManufacturerID, "manufacturer ID"},
                                             std::pair{AAX_eProperty_ProductID, "product ID"},
                                             std::pair{AAX_eProperty_PlugInID_Native, "native plug-in ID"}})
        {
            if (!component.property(property))
                problems.add(componentWhere,
                             std::string("no ") + name + " (property " + std::to_string(property) + ")");
        }
        checkStem(problems, componentWhere, component, AAX_eProperty_InputStemFormat, "input");
        checkStem(problems, componentWhere, component, AAX_eProperty_OutputStemFormat, "output");
        checkContext(problems, componentWhere, effect, component);
    }
}

// Every (manufacturer, product, plug-in) triad names one component.
void checkPlugInIDs(Problems& problems, const PluginDescription& description, AAX_EProperty plugInProperty,
                    const char* what)
{
    // The set holds triads across all effects, so a clash is reported on the second component met,
    // in effect and component order.
    std::set<std::tuple<AAX_CPropertyValue, AAX_CPropertyValue, AAX_CPropertyValue>> seen;
    for (const EffectDescription& effect : description.effects)
    {
        for (size_t i = 0; i < effect.components.size(); ++i)
        {
            const ComponentDescription& component = effect.components[i];
            const auto plugIn = component.property(plugInProperty);
            // Components that lack this plug-in ID are skipped. checkEffect reports that absence
            // for the native ID, and nothing reports it for AudioSuite.
            if (!plugIn)
                continue;
            // A missing manufacturer or product ID counts as 0 here, so two such components still
            // clash when their plug-in IDs are equal.
            const auto triad =
                std::make_tuple(component.property(AAX_eProperty_ManufacturerID).value_or(0),
                                component.property(AAX_eProperty_ProductID).value_or(0), *plugIn);
            if (!seen.insert(triad).second)
                problems.add("effect \"" + effect.effectID + "\", component " + std::to_string(i),
                             std::string(what) + " '" + fourCharText(static_cast<AAX_CTypeID>(*plugIn)) +
                                 "' is used by another component");
        }
    }
}

} // namespace

std::vector<std::string> checkDescription(const PluginDescription& description)
{
    Problems problems;
    // Any nonzero registration result is reported with its number.
    if (description.registrationResult != 0)
        problems.add("registration",
                     "ACFRegisterPlugin returned " + std::to_string(description.registrationResult));
    for (const std::string& refused : description.refusedCalls)
        problems.add("description call", refused);
    if (description.manufacturerName.empty())
        problems.add("collection", "no manufacturer name");
    // A list is needed, and at least one name in it must be nonempty and at most 16 characters
    // long.
    if (description.packageNames.empty())
        problems.add("collection", "no package name");
    else if (std::none_of(description.packageNames.begin(), description.packageNames.end(),
                          [](const std::string& name) { return !name.empty() && name.size() <= 16; }))
        problems.add("collection", "no package name of 16 characters or fewer");
    if (description.effects.empty())
        problems.add("collection", "no effect");
    std::set<std::string> effectIDs;
    for (const EffectDescription& effect : description.effects)
    {
        // A repeated identifier is reported, and the effect is still checked in full.
        if (!effectIDs.insert(effect.effectID).second)
            problems.add("effect \"" + effect.effectID + "\"", "identifier used twice");
        checkEffect(problems, effect);
    }
    // Native and AudioSuite IDs are checked in separate passes, so an equal number under the two
    // kinds is no clash.
    checkPlugInIDs(problems, description, AAX_eProperty_PlugInID_Native, "native plug-in ID");
    checkPlugInIDs(problems, description, AAX_eProperty_PlugInID_AudioSuite, "AudioSuite plug-in ID");
    return problems.take();
}

} // namespace tonmira::aaxhost
