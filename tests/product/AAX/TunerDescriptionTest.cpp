// What the tuner's description tells a host: one effect with a mono and a
// stereo component, their context records, identifiers and meters, the
// effect-level meter descriptions, the factories, and nothing a host refuses.
#include "TunerHost.h"

#include "AAX_Properties.h"
#include "aaxhost/Description.h"

namespace
{

using namespace tuner_host;

TEST_F(LinkedTuner, DescribesOneEffectWithAMonoAndAStereoComponent)
{
    const PluginDescription& plugin = module->description();
    EXPECT_EQ(plugin.registrationResult, 0);
    EXPECT_TRUE(checkDescription(plugin).empty()) << checkDescription(plugin).front();
    EXPECT_TRUE(plugin.refusedCalls.empty());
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
    EXPECT_EQ(effect.procPointer(kAAX_ProcPtrID_Create_HostProcessor), nullptr)
        << "AudioSuite is not offered";
    EXPECT_EQ(effect.properties.value(AAX_eProperty_Constraint_MultiMonoSupport), 0);

    const struct
    {
        AAX_CTypeID id;
        const char* name;
        int32_t type;
    } meters[] = {{'Min ', "Input", 0},  {'MinL', "Left Input", 0},  {'MinR', "Right Input", 0},
                  {'Mo  ', "Output", 1}, {'MoL ', "Left Output", 1}, {'MoR ', "Right Output", 1}};
    ASSERT_EQ(effect.meters.size(), std::size(meters));
    for (size_t i = 0; i < std::size(meters); ++i)
    {
        EXPECT_EQ(effect.meters[i].id, meters[i].id);
        EXPECT_EQ(effect.meters[i].name, meters[i].name);
        EXPECT_EQ(effect.meters[i].properties.value(AAX_eProperty_Meter_Type), meters[i].type);
        EXPECT_EQ(effect.meters[i].properties.value(AAX_eProperty_Meter_Orientation), 0);
    }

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
        EXPECT_EQ(bypass->packetSize, 4u);
        EXPECT_EQ(bypass->portType, AAX_eDataInPortType_Buffered) << "port type 1, the SDK's default";
        EXPECT_EQ(effectPointer->kind, FieldKind::DataInPort);
        EXPECT_EQ(effectPointer->packetSize, 8u);
        EXPECT_EQ(effectPointer->portType, AAX_eDataInPortType_Buffered);
        EXPECT_EQ(component.fieldAt(2)->kind, FieldKind::AudioIn);
        EXPECT_EQ(component.fieldAt(3)->kind, FieldKind::AudioOut);
        EXPECT_EQ(component.fieldAt(4)->kind, FieldKind::AudioBufferLength);
        EXPECT_EQ(component.fieldAt(5)->kind, FieldKind::Meters);
        EXPECT_EQ(component.fieldAt(5)->meterIDs, components[i].meters);
    }
    EXPECT_FALSE(module->findComponent(AAX_eStemFormat_5_1)) << "a host offering 5.1 finds nothing";
}

} // namespace
