// What the tuner's description tells a host: one effect with a mono and a
// stereo component, their context records, identifiers and meters, the
// effect-level meter descriptions, the factories, and nothing a host refuses;
// and what it does when the host gives it no object where it asks for one.
#include "TunerHost.h"

#include "AAX_ICollection.h"
#include "AAX_IEffectDescriptor.h"
#include "AAX_Properties.h"
#include "AAX_UIDs.h"
#include "aaxhost/Description.h"
#include "acfextras.h"
#include "acfunknown.h"

#include <gmock/gmock.h>

#include <array>
#include <iterator>
#include <optional>
#include <utility>

namespace
{

using namespace tuner_host;

TEST_F(LinkedTuner, DescribesOneEffectWithAMonoAndAStereoComponent)
{
    const PluginDescription& plugin = module->description();
    EXPECT_EQ(plugin.registrationResult, 0);
    // gtest streams the message only on failure, so front() is called only when the list of
    // problems is not empty.
    EXPECT_TRUE(checkDescription(plugin).empty()) << checkDescription(plugin).front();
    EXPECT_TRUE(plugin.refusedCalls.empty());
    // No assertion from the plug-in's code was reported while it registered.
    EXPECT_TRUE(module->assertions().empty());
    EXPECT_EQ(plugin.manufacturerName, "Vestrel");
    EXPECT_EQ(plugin.packageNames, std::vector<std::string>{"Tonmira"});
    EXPECT_EQ(plugin.packageVersion, 6u);
    ASSERT_EQ(plugin.effects.size(), 1u);

    const EffectDescription& effect = plugin.effects[0];
    EXPECT_EQ(effect.effectID, "com.vestrel.aax.Tonmira");
    EXPECT_EQ(effect.names, std::vector<std::string>{"Tonmira"});
    EXPECT_EQ(effect.categories, 0u);
    EXPECT_NE(effect.procPointer(kAAX_ProcPtrID_Create_EffectParameters), nullptr);
    // The AudioSuite tests make their processor directly, since no factory for it is registered.
    EXPECT_EQ(effect.procPointer(kAAX_ProcPtrID_Create_HostProcessor), nullptr)
        << "AudioSuite is not offered";
    EXPECT_EQ(effect.properties.value(AAX_eProperty_Constraint_MultiMonoSupport), 0);

    // Expected meters in registration order; type 0 marks the input meters and 1 the output
    // meters.
    const struct
    {
        AAX_CTypeID id;
        const char* name;
        int32_t type;
    } meters[] = {{'Min ', "Input", 0},  {'MinL', "Left Input", 0},  {'MinR', "Right Input", 0},
                  {'Mo  ', "Output", 1}, {'MoL ', "Left Output", 1}, {'MoR ', "Right Output", 1}};
    // The counts must match before entries are read by index.
    ASSERT_EQ(effect.meters.size(), std::size(meters));
    for (size_t i = 0; i < std::size(meters); ++i)
    {
        EXPECT_EQ(effect.meters[i].id, meters[i].id);
        EXPECT_EQ(effect.meters[i].name, meters[i].name);
        EXPECT_EQ(effect.meters[i].properties.value(AAX_eProperty_Meter_Type), meters[i].type);
        EXPECT_EQ(effect.meters[i].properties.value(AAX_eProperty_Meter_Orientation), 0);
    }

    // Each component's native and AudioSuite IDs, and the meters its context record lists: two for
    // mono, four for stereo.
    const struct
    {
        AAX_EStemFormat stem;
        AAX_CTypeID native;
        AAX_CTypeID audioSuite;
        std::vector<AAX_CTypeID> meters;
    } components[] = {
        {AAX_eStemFormat_Mono, 'NAMO', 'ASMO', {'Min ', 'Mo  '}},
        {AAX_eStemFormat_Stereo, 'NAST', 'ASST', {'MinL', 'MinR', 'MoL ', 'MoR '}},
    };
    ASSERT_EQ(effect.components.size(), 2u);
    for (size_t i = 0; i < std::size(components); ++i)
    {
        SCOPED_TRACE(i);
        const ComponentDescription& component = effect.components[i];
        // The property map's entries in the order the component sets them.
        const std::vector<std::pair<AAX_EProperty, AAX_CPropertyValue>> properties = {
            {AAX_eProperty_ManufacturerID, 'Qelv'},
            {AAX_eProperty_ProductID, 'VXTM'},
            {AAX_eProperty_CanBypass, 1},
            {AAX_eProperty_InputStemFormat, components[i].stem},
            {AAX_eProperty_OutputStemFormat, components[i].stem},
            {AAX_eProperty_PlugInID_Native, static_cast<AAX_CPropertyValue>(components[i].native)},
            {AAX_eProperty_PlugInID_AudioSuite, static_cast<AAX_CPropertyValue>(components[i].audioSuite)},
        };
        ASSERT_NE(component.nativeProcedure(), nullptr);
        const auto& entries = component.nativeProcedure()->properties.entries();
        // Equal sizes make the indexed comparison below stay within both lists.
        ASSERT_EQ(entries.size(), properties.size());
        for (size_t p = 0; p < properties.size(); ++p)
        {
            EXPECT_EQ(entries[p].property, properties[p].first) << "in the order of the table";
            EXPECT_EQ(entries[p].value, properties[p].second);
        }
        // The context record: bypass and effect pointer ports, audio, length, meters.
        const ContextField* bypass = component.fieldAt(0);
        const ContextField* effectPointer = component.fieldAt(1);
        ASSERT_TRUE(bypass && effectPointer);
        EXPECT_EQ(bypass->kind, FieldKind::DataInPort);
        // The bypass port carries a 4-byte packet, the effect pointer port an 8-byte one.
        EXPECT_EQ(bypass->packetSize, 4u);
        EXPECT_EQ(bypass->portType, AAX_eDataInPortType_Buffered) << "port type 1, the SDK's default";
        EXPECT_EQ(effectPointer->kind, FieldKind::DataInPort);
        EXPECT_EQ(effectPointer->packetSize, 8u);
        EXPECT_EQ(effectPointer->portType, AAX_eDataInPortType_Buffered);
        EXPECT_EQ(component.fieldAt(2)->kind, FieldKind::AudioIn);
        EXPECT_EQ(component.fieldAt(3)->kind, FieldKind::AudioOut);
        EXPECT_EQ(component.fieldAt(4)->kind, FieldKind::AudioBufferLength);
        EXPECT_EQ(component.fieldAt(5)->kind, FieldKind::Meters);
        // The meters field lists exactly this component's meter IDs, in order.
        EXPECT_EQ(component.fieldAt(5)->meterIDs, components[i].meters);
    }
    // No component is described for a 5.1 stem.
    EXPECT_FALSE(module->findComponent(AAX_eStemFormat_5_1)) << "a host offering 5.1 finds nothing";
}

// What the host's collection gives no more of.
struct Gaps
{
    // When set, the collection returns no effect descriptor.
    bool effectDescriptor = false;
    // When set, effect descriptors return no component descriptor.
    bool componentDescriptor = false;
    // With 3, the first three requests get maps and every later one gets null; with 0, none is
    // given.
    int effectPropertyMaps = -1; // property maps an effect gives before it runs out; -1: no end
};

// The host's effect descriptor, giving none of what `gaps` names.
class EffectWithGaps final : public AAX_IEffectDescriptor
{
public:
    // Holds references only: inner and gaps must outlive the wrapper.
    EffectWithGaps(AAX_IEffectDescriptor& inner, const Gaps& gaps) : inner_(inner), gaps_(gaps) {}
    AAX_IEffectDescriptor& inner() { return inner_; }

    AAX_IComponentDescriptor* NewComponentDescriptor() override
    {
        // A gap returns null without asking the host, so the host makes no descriptor in that
        // case.
        return gaps_.componentDescriptor ? nullptr : inner_.NewComponentDescriptor();
    }
    AAX_IPropertyMap* NewPropertyMap() override
    {
        // With a limit of 3: the effect's own map and the first two meters' maps are given, and
        // the third meter's request gets null.
        if (gaps_.effectPropertyMaps >= 0 && mapsGiven_ >= gaps_.effectPropertyMaps)
            return nullptr;
        // Only maps handed out are counted; refused requests do not count.
        ++mapsGiven_;
        return inner_.NewPropertyMap();
    }
    AAX_Result AddComponent(AAX_IComponentDescriptor* component) override
    {
        return inner_.AddComponent(component);
    }
    AAX_Result AddName(const char* name) override { return inner_.AddName(name); }
    AAX_Result AddCategory(uint32_t category) override { return inner_.AddCategory(category); }
    AAX_Result AddCategoryBypassParameter(uint32_t category, AAX_CParamID id) override
    {
        return inner_.AddCategoryBypassParameter(category, id);
    }
    AAX_Result AddProcPtr(void* proc, AAX_CProcPtrID id) override { return inner_.AddProcPtr(proc, id); }
    AAX_Result SetProperties(AAX_IPropertyMap* properties) override
    {
        return inner_.SetProperties(properties);
    }
    AAX_Result AddResourceInfo(AAX_EResourceType type, const char* info) override
    {
        return inner_.AddResourceInfo(type, info);
    }
    AAX_Result AddMeterDescription(AAX_CTypeID id, const char* name, AAX_IPropertyMap* properties) override
    {
        return inner_.AddMeterDescription(id, name, properties);
    }

private:
    AAX_IEffectDescriptor& inner_;
    const Gaps& gaps_;
    int mapsGiven_ = 0;
};

// The host's collection, giving none of what `gaps` names.
class CollectionWithGaps final : public AAX_ICollection
{
public:
    CollectionWithGaps(AAX_ICollection& inner, const Gaps& gaps) : inner_(inner), gaps_(gaps) {}

    AAX_IEffectDescriptor* NewDescriptor() override
    {
        // In the effect-descriptor gap the host is never asked; otherwise the host's descriptor is
        // wrapped.
        AAX_IEffectDescriptor* const made = gaps_.effectDescriptor ? nullptr : inner_.NewDescriptor();
        if (made == nullptr)
            return nullptr;
        // The collection owns each wrapper, and the plug-in only ever sees the wrapper's pointer.
        effects_.push_back(std::make_unique<EffectWithGaps>(*made, gaps_));
        return effects_.back().get();
    }
    AAX_Result AddEffect(const char* id, AAX_IEffectDescriptor* effect) override
    {
        // The host gets back its own descriptor; the cast holds for any descriptor this
        // collection's NewDescriptor returned.
        return inner_.AddEffect(id, &static_cast<EffectWithGaps*>(effect)->inner());
    }
    AAX_Result SetManufacturerName(const char* name) override { return inner_.SetManufacturerName(name); }
    AAX_Result AddPackageName(const char* name) override { return inner_.AddPackageName(name); }
    AAX_Result SetPackageVersion(uint32_t version) override { return inner_.SetPackageVersion(version); }
    AAX_IPropertyMap* NewPropertyMap() override { return inner_.NewPropertyMap(); }
    AAX_Result SetProperties(AAX_IPropertyMap* properties) override
    {
        return inner_.SetProperties(properties);
    }
    AAX_Result GetHostVersion(uint32_t* version) const override { return inner_.GetHostVersion(version); }

private:
    AAX_ICollection& inner_;
    const Gaps& gaps_;
    std::vector<std::unique_ptr<EffectWithGaps>> effects_;
};

// The host object as the plug-in meets it in registration, but for its
// collection; its references and other interfaces are the host's.
class HostWithGaps final : public IACFUnknown
{
public:
    // Holds references only: the host and the case's gaps must outlive it.
    HostWithGaps(IACFUnknown& inner, const Gaps& gaps) : inner_(inner), gaps_(gaps) {}

    ACFRESULT QueryInterface(const acfIID& iid, void** out) override
    {
        const ACFRESULT result = inner_.QueryInterface(iid, out);
        // Only a successful query for the collection interface is redirected; every other
        // interface is the host's object unchanged.
        if (result == ACF_OK && iid == IID_IAAXCollectionV1)
            *out = &collection_.emplace(*static_cast<AAX_ICollection*>(*out), gaps_);
        return result;
    }
    // Reference counting goes to the host's object, whose lifetime the wrapper does not manage.
    acfUInt32 AddRef() override { return inner_.AddRef(); }
    acfUInt32 Release() override { return inner_.Release(); }

private:
    IACFUnknown& inner_;
    const Gaps& gaps_;
    // Empty until the plug-in asks for the collection.
    std::optional<CollectionWithGaps> collection_;
};

struct GapCase
{
    const char* missing;
    Gaps gaps;
    AAX_Result result;
    // Whether the plug-in's check, reported from its description code, fires for this case.
    bool asserted; // "result == AAX_SUCCESS", reported from the description
};

// The effect's own property map comes first, then one for each meter.
constexpr GapCase kGapCases[] = {
    {"nothing", {}, AAX_SUCCESS, false},
    {"the effect descriptor", {true}, AAX_ERROR_NULL_OBJECT, false},
    {"the component descriptor", {false, true}, AAX_ERROR_NULL_OBJECT, true},
    {"the effect's property map", {false, false, 0}, AAX_ERROR_NULL_OBJECT, true},
    {"the third meter's property map", {false, false, 3}, AAX_ERROR_NULL_OBJECT, true},
};

// The linked plug-in's registration, with the host's collection behind the
// gaps of one case: an entry point carries no more than its type.
template <size_t Case> ACFRESULT RegisterWithGaps(IACFUnknown* host, IACFPluginDefinition** definition)
{
    // The wrapper lives on this stack frame only for the length of the registration call.
    HostWithGaps withGaps(*host, kGapCases[Case].gaps);
    return ACFRegisterPlugin(&withGaps, definition);
}

// One instantiation per case, each a plain function pointer that knows its case through the
// template argument alone.
template <size_t... Case>
constexpr std::array<ACFRegisterPluginProc, sizeof...(Case)>
RegistrationsWithGaps(std::index_sequence<Case...>)
{
    return {&RegisterWithGaps<Case>...};
}

TEST(TunerDescription, DescribesWhatItCanWhenTheHostGivesNoObject)
{
    // One registration per row of kGapCases, built at compile time in the same order.
    constexpr auto registrations = RegistrationsWithGaps(std::make_index_sequence<std::size(kGapCases)>());
    for (size_t i = 0; i < std::size(kGapCases); ++i)
    {
        const GapCase& c = kGapCases[i];
        SCOPED_TRACE(c.missing);
        // The linked plug-in's entry points, with only registration swapped for this case's.
        EntryPoints entry = linkedEntryPoints();
        entry.registerPlugin = registrations[i];
        const std::shared_ptr<Module> described = Module::fromEntryPoints(entry, "Tonmira");
        const PluginDescription& plugin = described->description();
        // The result is the registration's own return value for this case.
        EXPECT_EQ(plugin.registrationResult, c.result);
        // Manufacturer, package name and version are set in every case, even when the effect
        // cannot be.
        EXPECT_EQ(plugin.manufacturerName, "Vestrel");
        EXPECT_EQ(plugin.packageNames, std::vector<std::string>{"Tonmira"});
        EXPECT_EQ(plugin.packageVersion, 6u);
        // An effect is added only when registration succeeded.
        EXPECT_EQ(plugin.effects.size(), c.result == AAX_SUCCESS ? 1u : 0u) << "the effect added";
        EXPECT_TRUE(plugin.refusedCalls.empty()) << plugin.refusedCalls.front();
        const std::vector<AssertionReport> reports = described->assertions();
        // At most one assertion: the case's missing object fails the check just once.
        ASSERT_EQ(reports.size(), c.asserted ? 1u : 0u);
        if (c.asserted)
        {
            EXPECT_THAT(reports[0].file, ::testing::EndsWith("QELTonmiraDescribe.cpp"));
            EXPECT_GT(reports[0].line, 0);
            EXPECT_EQ(reports[0].note, "result == AAX_SUCCESS");
            // Flag value 1 for this report.
            EXPECT_EQ(reports[0].flags, 1);
        }
        // Each case's module is unloaded before the next is described.
        described->unload();
    }
}

} // namespace
