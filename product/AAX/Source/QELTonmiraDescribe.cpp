/*
 * Builds the plug-in's AAX description. DescribeTonmiraEffects makes one effect descriptor and
 * fills a single reused component descriptor once per stem through DescribeAlgorithmComponent. It
 * then registers the two factories and describes the effect's properties and meters before adding
 * the effect to the collection. Per-stem differences come from the kLayouts table, while every
 * component shares the context record's field layout, with the bypass and effect-pointer fields as
 * buffered data-in ports.
 */
#include "QELTonmiraDescribe.h"

#include "AAX_Assert.h"
#include "AAX_Callbacks.h"
#include "AAX_Errors.h"
#include "AAX_ICollection.h"
#include "AAX_IComponentDescriptor.h"
#include "AAX_IEffectDescriptor.h"
#include "AAX_IPropertyMap.h"
#include "AAX_Properties.h"
#include "CQELTonmiraEditorAAX.h"
#include "CQELTonmiraPlugInAAX.h"
#include "QELTonmiraAlgContext.h"
#include "VestrelAlgorithmProcess.h"

#include <iterator>

namespace
{

constexpr AAX_CTypeID kManufacturerID = 'Qelv';
constexpr AAX_CTypeID kProductID = 'VXTM';

// One meter the effect describes; its identifier is one the context's meter lists use.
struct MeterDescription
{
    AAX_CTypeID id;
    const char* name;
    AAX_EMeterType type;
};

// In the order they are described.
constexpr MeterDescription kMeters[] = {
    {'Min ', "Input", AAX_eMeterType_Input},        {'MinL', "Left Input", AAX_eMeterType_Input},
    {'MinR', "Right Input", AAX_eMeterType_Input},  {'Mo  ', "Output", AAX_eMeterType_Output},
    {'MoL ', "Left Output", AAX_eMeterType_Output}, {'MoR ', "Right Output", AAX_eMeterType_Output},
};

using ProcessProcedure = void(AAX_CALLBACK*)(cQEL_Alg_Context* const[], const void*);

// What a component of each stem format has of its own.
struct ComponentLayout
{
    AAX_EStemFormat stem;
    const AAX_CTypeID* meters;
    uint32_t meterCount;
    AAX_CTypeID nativeID;
    AAX_CTypeID audioSuiteID;
    ProcessProcedure process;
};

// Each row pairs a stem with its meter list, its two plug-in identifiers and its process
// procedure; std::size keeps each count in step with its list, 4 for stereo.
constexpr ComponentLayout kLayouts[] = {
    {AAX_eStemFormat_Mono, cQELPluginMeterID_Mono, std::size(cQELPluginMeterID_Mono), 'NAMO', 'ASMO',
     &Vestrel_AlgorithmProcessFunction<1>},
    {AAX_eStemFormat_Stereo, cQELPluginMeterID_Stereo, std::size(cQELPluginMeterID_Stereo), 'NAST', 'ASST',
     &Vestrel_AlgorithmProcessFunction<2>},
    {AAX_eStemFormat_5_1, cQELPluginMeterID_6ch, std::size(cQELPluginMeterID_6ch), 'NA6c', 'AS6c',
     &Vestrel_AlgorithmProcessFunction<6>},
};

const ComponentLayout* LayoutFor(AAX_EStemFormat stem)
{
    // Linear search; a stem with no row gives null, and the caller then skips the meters,
    // identifiers and procedure.
    for (const ComponentLayout& layout : kLayouts)
        if (layout.stem == stem)
            return &layout;
    return nullptr;
}

// Reports a description call that failed; the description goes on.
void Check(AAX_Result err)
{
    // Asserts only; the result is not returned, so a failing call never stops the description.
    AAX_ASSERT(err == AAX_SUCCESS);
}

// The effect's property and its meters. AAX_ERROR_NULL_OBJECT when a
// property map is missing.
AAX_Result DescribeEffectProperties(AAX_IEffectDescriptor& effect)
{
    AAX_IPropertyMap* const properties = effect.NewPropertyMap();
    if (properties == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    // The effect's own map is set before the meters, each of which gets a fresh map.
    properties->AddProperty(AAX_eProperty_Constraint_MultiMonoSupport, 0);
    effect.SetProperties(properties);
    for (const MeterDescription& meter : kMeters)
    {
        AAX_IPropertyMap* const meterProperties = effect.NewPropertyMap();
        // A missing map stops the meter loop and leaves the meters before it described.
        if (meterProperties == nullptr)
            return AAX_ERROR_NULL_OBJECT;
        meterProperties->AddProperty(AAX_eProperty_Meter_Type, meter.type);
        meterProperties->AddProperty(AAX_eProperty_Meter_Orientation, 0);
        effect.AddMeterDescription(meter.id, meter.name, meterProperties);
    }
    return AAX_SUCCESS;
}

} // namespace

void DescribeAlgorithmComponent(AAX_EStemFormat inStemFormat, AAX_IComponentDescriptor* outDesc)
{
    // A 5.1 stem fails this assertion yet is still described in full from its row.
    AAX_ASSERT(inStemFormat == AAX_eStemFormat_Mono || inStemFormat == AAX_eStemFormat_Stereo);
    if (outDesc == nullptr)
        return;
    const ComponentLayout* const layout = LayoutFor(inStemFormat);

    Check(outDesc->AddAudioIn(kQELInputsField));
    Check(outDesc->AddAudioOut(kQELOutputsField));
    Check(outDesc->AddAudioBufferLength(kQELBufferLengthField));
    if (layout != nullptr)
        Check(outDesc->AddMeters(kQELMetersField, layout->meters, layout->meterCount));
    // The port sizes match the record's fields: 4 bytes for the int32_t bypass and 8 for the
    // effect pointer, which UpdateParametersPacket also asserts.
    Check(outDesc->AddDataInPort(kQELBypassField, sizeof(int32_t), AAX_eDataInPortType_Buffered));
    Check(outDesc->AddDataInPort(kQELEffectField, sizeof(uint64_t), AAX_eDataInPortType_Buffered));

    AAX_IPropertyMap* const properties = outDesc->NewPropertyMap();
    AAX_ASSERT(properties);
    // Without a map the identifiers and the process procedure are not added, while the fields
    // above stay.
    if (properties == nullptr)
        return;
    Check(properties->AddProperty(AAX_eProperty_ManufacturerID,
                                  static_cast<AAX_CPropertyValue>(kManufacturerID)));
    Check(properties->AddProperty(AAX_eProperty_ProductID, static_cast<AAX_CPropertyValue>(kProductID)));
    Check(properties->AddProperty(AAX_eProperty_CanBypass, 1));
    Check(properties->AddProperty(AAX_eProperty_InputStemFormat, inStemFormat));
    Check(properties->AddProperty(AAX_eProperty_OutputStemFormat, inStemFormat));
    if (layout != nullptr)
    {
        Check(properties->AddProperty(AAX_eProperty_PlugInID_Native,
                                      static_cast<AAX_CPropertyValue>(layout->nativeID)));
        Check(properties->AddProperty(AAX_eProperty_PlugInID_AudioSuite,
                                      static_cast<AAX_CPropertyValue>(layout->audioSuiteID)));
        // The procedure is added with this component's map, so its identifiers and stem formats go
        // with it.
        Check(outDesc->AddProcessProc_Native<cQEL_Alg_Context>(layout->process, properties));
    }
}

AAX_Result DescribeTonmiraEffects(AAX_ICollection* outCollection)
{
    if (outCollection == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    AAX_Result result = AAX_SUCCESS;
    AAX_IEffectDescriptor* const effect = outCollection->NewDescriptor();
    // Each failure is kept in result, and the names and version are still set on the collection
    // below.
    if (effect == nullptr)
        result = AAX_ERROR_NULL_OBJECT;
    else if (AAX_IComponentDescriptor* const component = effect->NewComponentDescriptor();
             component == nullptr)
    {
        result = AAX_ERROR_NULL_OBJECT;
        AAX_ASSERT(result == AAX_SUCCESS);
    }
    else
    {
        effect->AddName("Tonmira");
        effect->AddCategory(AAX_ePlugInCategory_None);
        // One descriptor serves both components: the host copies each as it
        // is added.
        for (const AAX_EStemFormat stem : {AAX_eStemFormat_Mono, AAX_eStemFormat_Stereo})
        {
            // Clear empties the previous stem's fields before the next stem is described.
            component->Clear();
            DescribeAlgorithmComponent(stem, component);
            effect->AddComponent(component);
        }
        effect->AddProcPtr(reinterpret_cast<void*>(&CQELTonmiraPlugInAAX::Create),
                           kAAX_ProcPtrID_Create_EffectParameters);
        effect->AddProcPtr(reinterpret_cast<void*>(&CQELTonmiraEditorAAX::Create),
                           kAAX_ProcPtrID_Create_EffectGUI);
        // A failure here keeps the effect out of the collection and is returned.
        result = DescribeEffectProperties(*effect);
        AAX_ASSERT(result == AAX_SUCCESS);
        if (result == AAX_SUCCESS)
        {
            result = outCollection->AddEffect(kTonmiraEffectID, effect);
            AAX_ASSERT(result == AAX_SUCCESS);
        }
    }
    // Set on every path, including after a failed descriptor.
    outCollection->SetManufacturerName("Vestrel");
    outCollection->AddPackageName("Tonmira");
    outCollection->SetPackageVersion(6);
    return result;
}
