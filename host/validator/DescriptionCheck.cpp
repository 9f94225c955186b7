// The description as the module registered it, held to what the Tonmira
// module declares: a host that finds anything else would list another
// plug-in, or none.
#include "Checks.h"

#include "AAX_Properties.h"
#include "aaxhost/FourChar.h"

#include <iterator>
#include <utility>

namespace tonmira::host::validate
{
namespace
{

using aaxhost::ComponentDescription;
using aaxhost::ContextField;
using aaxhost::EffectDescription;
using aaxhost::FieldKind;
using aaxhost::PropertyMap;

// The meter identifiers each component must list, inputs before outputs.
constexpr AAX_CTypeID kMonoMeters[] = {'Min ', 'Mo  '};
constexpr AAX_CTypeID kStereoMeters[] = {'MinL', 'MinR', 'MoL ', 'MoR '};

struct ExpectedMeter
{
    AAX_CTypeID id;
    const char* name;
    AAX_CPropertyValue type;
};

// The effect's six meter descriptions in their expected order, each with its display name and
// whether it meters input or output.
constexpr ExpectedMeter kMeters[] = {
    {'Min ', "Input", AAX_eMeterType_Input},        {'MinL', "Left Input", AAX_eMeterType_Input},
    {'MinR', "Right Input", AAX_eMeterType_Input},  {'Mo  ', "Output", AAX_eMeterType_Output},
    {'MoL ', "Left Output", AAX_eMeterType_Output}, {'MoR ', "Right Output", AAX_eMeterType_Output},
};

// What one component must declare: its stem format, its two plug-in identifiers, and its meter
// list given as a pointer and a count.
struct ExpectedComponent
{
    const char* name;
    AAX_EStemFormat stem;
    AAX_CTypeID nativeID;
    AAX_CTypeID audioSuiteID;
    const AAX_CTypeID* meters;
    size_t meterCount;
};

// These entries are matched by position against the effect's components: mono first, then stereo.
const ExpectedComponent kComponents[] = {
    {"mono", AAX_eStemFormat_Mono, 'NAMO', 'ASMO', kMonoMeters, std::size(kMonoMeters)},
    {"stereo", AAX_eStemFormat_Stereo, 'NAST', 'ASST', kStereoMeters, std::size(kStereoMeters)},
};

// Four-character identifiers appear in messages as quoted text.
std::string code(AAX_CTypeID id)
{
    return "'" + aaxhost::fourCharText(id) + "'";
}

// The properties of a map, in the order they were added.
std::string propertyProblem(const PropertyMap& map,
                            const std::vector<std::pair<AAX_EProperty, AAX_CPropertyValue>>& expected,
                            const std::string& owner)
{
    // Entries are compared position by position, so the right properties in another order fail. A
    // pointer-valued entry fails even when its property number matches.
    const auto& entries = map.entries();
    if (entries.size() != expected.size())
        return owner + " has " + std::to_string(entries.size()) + " properties, not " +
               std::to_string(expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        if (entries[i].property != expected[i].first || entries[i].isPointer)
            return owner + "'s property " + std::to_string(i + 1) + " is number " +
                   std::to_string(entries[i].property) + ", not " + std::to_string(expected[i].first);
        if (entries[i].value != expected[i].second)
            return owner + "'s property " + std::to_string(expected[i].first) + " is " +
                   std::to_string(entries[i].value) + ", not " + std::to_string(expected[i].second);
    }
    return {};
}

std::string fieldProblem(const ComponentDescription& component, AAX_CFieldIndex index, FieldKind kind,
                         const std::string& owner)
{
    // A missing field and a field of another kind both fail, and the message says which of the two
    // it was.
    const ContextField* field = component.fieldAt(index);
    if (field == nullptr || field->kind != kind)
        return owner + "'s field " + std::to_string(index) + " is " +
               (field == nullptr ? std::string("missing") : aaxhost::fieldKindName(field->kind)) + ", not " +
               aaxhost::fieldKindName(kind);
    return {};
}

std::string componentProblem(const ComponentDescription& component, const ExpectedComponent& expected)
{
    const std::string owner = std::string("the ") + expected.name + " component";
    // Both the number of fields and the number of context slots must be six.
    if (component.fields.size() != 6 || component.contextSlots() != 6)
        return owner + " declares " + std::to_string(component.fields.size()) + " fields in " +
               std::to_string(component.contextSlots()) + " slots, not 6";
    // Fields 0 and 1 are input ports, followed by audio in, audio out, the buffer length and the
    // meters, each at its own index.
    const std::pair<AAX_CFieldIndex, FieldKind> layout[] = {
        {0, FieldKind::DataInPort}, {1, FieldKind::DataInPort},        {2, FieldKind::AudioIn},
        {3, FieldKind::AudioOut},   {4, FieldKind::AudioBufferLength}, {5, FieldKind::Meters}};
    for (const auto& [index, kind] : layout)
        if (std::string problem = fieldProblem(component, index, kind, owner); !problem.empty())
            return problem;
    // Port 0 takes 4-byte packets and port 1 takes 8-byte packets, both buffered. The layout loop
    // above has already confirmed that both fields exist.
    const std::pair<AAX_CFieldIndex, uint32_t> ports[] = {{0, 4}, {1, 8}};
    for (const auto& [index, size] : ports)
    {
        const ContextField& port = *component.fieldAt(index);
        if (port.packetSize != size || port.portType != AAX_eDataInPortType_Buffered)
            return owner + "'s port " + std::to_string(index) + " takes " + std::to_string(port.packetSize) +
                   " bytes as type " + std::to_string(port.portType) + ", not " + std::to_string(size) +
                   " buffered (type 1)";
    }
    // The meter list must equal the expected one element for element, so extra, missing or
    // reordered meters all fail. The message lists what was found.
    const std::vector<AAX_CTypeID>& meters = component.fieldAt(5)->meterIDs;
    if (meters != std::vector<AAX_CTypeID>(expected.meters, expected.meters + expected.meterCount))
    {
        std::string list;
        for (const AAX_CTypeID id : meters)
            list += (list.empty() ? "" : " ") + code(id);
        return owner + "'s meters are {" + list + "}, not the inputs then the outputs in channel order";
    }
    // There must be exactly one procedure: the native one, with a process callback.
    if (component.procedures.size() != 1 || component.nativeProcedure() == nullptr ||
        component.nativeProcedure()->process == nullptr)
        return owner + " has " + std::to_string(component.procedures.size()) +
               " process procedures, not one native one";
    const aaxhost::ProcessProcedure& procedure = *component.nativeProcedure();
    if (procedure.instanceInit != nullptr || procedure.background != nullptr)
        return owner + " registers an instance-init or background procedure";
    // Seven properties in this order. The stem properties use the component's own format, and the
    // identifiers use its own pair.
    return propertyProblem(
        procedure.properties,
        {{AAX_eProperty_ManufacturerID, 'Qelv'},
         {AAX_eProperty_ProductID, 'VXTM'},
         {AAX_eProperty_CanBypass, 1},
         {AAX_eProperty_InputStemFormat, expected.stem},
         {AAX_eProperty_OutputStemFormat, expected.stem},
         {AAX_eProperty_PlugInID_Native, static_cast<AAX_CPropertyValue>(expected.nativeID)},
         {AAX_eProperty_PlugInID_AudioSuite, static_cast<AAX_CPropertyValue>(expected.audioSuiteID)}},
        owner);
}

std::string effectProblem(const EffectDescription& effect)
{
    // The identifier must be longer than the suffix, end with it, and contain a dot before the
    // suffix's own dot. "a.b.Tonmira" passes, while "b.Tonmira" fails because its first dot is the
    // one that starts the suffix.
    const std::string suffix = ".Tonmira";
    if (effect.effectID.size() <= suffix.size() ||
        effect.effectID.compare(effect.effectID.size() - suffix.size(), suffix.size(), suffix) != 0 ||
        effect.effectID.find('.') == effect.effectID.size() - suffix.size())
        return "the effect identifier '" + effect.effectID + "' is no reverse-domain name ending in Tonmira";
    // The effect must have exactly one name, and its category must be none, which is 0.
    if (effect.names != std::vector<std::string>{"Tonmira"})
        return "the effect is named " + std::to_string(effect.names.size()) + " ways, not \"Tonmira\" alone";
    if (effect.categories != AAX_ePlugInCategory_None)
        return "the effect's category is " + std::to_string(effect.categories) + ", not 0";
    // The effect-parameters factory, then the editor's when there is one;
    // no offline processor is registered.
    const auto& procs = effect.procPointers;
    // One or two factories are allowed. The first must be the effect-parameters factory with a
    // function, and a second, if present, must be the editor's factory with a function.
    if (procs.empty() || procs.size() > 2 || procs[0].first != kAAX_ProcPtrID_Create_EffectParameters ||
        procs[0].second == nullptr ||
        (procs.size() == 2 &&
         (procs[1].first != kAAX_ProcPtrID_Create_EffectGUI || procs[1].second == nullptr)))
        return "the factories are not the effect-parameters one (and the editor's)";
    // The effect carries exactly one property: multi-mono support switched off.
    if (std::string problem = propertyProblem(effect.properties,
                                              {{AAX_eProperty_Constraint_MultiMonoSupport, 0}}, "the effect");
        !problem.empty())
        return problem;
    // There must be six meter descriptions, each compared by position for identifier, name, type
    // and an orientation of 0.
    if (effect.meters.size() != std::size(kMeters))
        return "the effect describes " + std::to_string(effect.meters.size()) + " meters, not 6";
    for (size_t i = 0; i < std::size(kMeters); ++i)
    {
        const aaxhost::MeterDescription& meter = effect.meters[i];
        if (meter.id != kMeters[i].id || meter.name != kMeters[i].name)
            return "meter description " + std::to_string(i + 1) + " is " + code(meter.id) + " \"" +
                   meter.name + "\", not " + code(kMeters[i].id) + " \"" + kMeters[i].name + "\"";
        if (std::string problem = propertyProblem(
                meter.properties,
                {{AAX_eProperty_Meter_Type, kMeters[i].type}, {AAX_eProperty_Meter_Orientation, 0}},
                "meter " + code(meter.id));
            !problem.empty())
            return problem;
    }
    // Exactly two components, each held to its entry in the table above.
    if (effect.components.size() != std::size(kComponents))
        return "the effect has " + std::to_string(effect.components.size()) +
               " components, not mono and stereo";
    for (size_t i = 0; i < std::size(kComponents); ++i)
        if (std::string problem = componentProblem(effect.components[i], kComponents[i]); !problem.empty())
            return problem;
    return {};
}

} // namespace

CheckResult checkDescription(ValidationContext& context)
{
    const aaxhost::Module& module = context.module->module();
    const aaxhost::RegistrationReport& registration = module.registration();
    const aaxhost::PluginDescription& description = module.description();
    // Both the module's registration call and the description's own result must succeed; the
    // message shows only the description's result.
    if (registration.registerPluginResult != ACF_OK || description.registrationResult != AAX_SUCCESS)
        return CheckResult::fail("registration failed: " + describeResult(description.registrationResult));
    // Only the first refused call, the first assertion or the first generic problem is reported.
    if (!description.refusedCalls.empty())
        return CheckResult::fail("a description call was refused: " + description.refusedCalls.front());
    if (const auto assertions = module.assertions(); !assertions.empty())
        return CheckResult::fail("the module reported an assertion: " + assertions.front().note);
    // The generic description checks run before the module-specific checks below.
    if (const auto problems = aaxhost::checkDescription(description); !problems.empty())
        return CheckResult::fail(problems.front());
    // The manufacturer name, a single package name and package version 6 must all match.
    if (description.manufacturerName != "Vestrel" ||
        description.packageNames != std::vector<std::string>{"Tonmira"} || description.packageVersion != 6u)
        return CheckResult::fail("the package is not Vestrel's \"Tonmira\" version 6");
    if (description.effects.size() != 1)
        return CheckResult::fail(std::to_string(description.effects.size()) + " effects, not one");
    if (std::string problem = effectProblem(description.effects.front()); !problem.empty())
        return CheckResult::fail(problem);
    // The factory count chooses between "factory" and "factories": one factory without an editor,
    // two with one.
    return CheckResult::pass("one effect, mono and stereo components, 6 meters, " +
                             std::to_string(description.effects.front().procPointers.size()) + " factor" +
                             (description.effects.front().procPointers.size() == 1 ? "y" : "ies"));
}

} // namespace tonmira::host::validate
