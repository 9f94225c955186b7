/*
 * Describes the example gain to the host: one effect with a single native mono component, a data
 * model made by Parameters::Create, and input and output meters. GetEffectDescriptions fills the
 * component through DescribeAlgorithm, attaches it and adds both meter descriptions. It then
 * registers the effect under kEffectID. Failed description calls are asserted but don't stop the
 * description; only a missing descriptor ends it early.
 */
#include "AAX_Assert.h"
#include "AAX_Callbacks.h"
#include "AAX_Errors.h"
#include "AAX_ICollection.h"
#include "AAX_IComponentDescriptor.h"
#include "AAX_IEffectDescriptor.h"
#include "AAX_IPropertyMap.h"
#include "ExampleGainAlg.h"
#include "ExampleGainParameters.h"

namespace examplegain
{
namespace
{

// Reports a failed description call to the host and goes on.
void Check(AAX_Result result)
{
    AAX_ASSERT(result == AAX_SUCCESS);
}

void DescribeAlgorithm(AAX_IComponentDescriptor& component)
{
    Check(component.AddAudioIn(eField_Input));
    Check(component.AddAudioOut(eField_Output));
    Check(component.AddAudioBufferLength(eField_BufferLength));
    // Two meter IDs go into one meter field, which the process procedure reads as one pointer to
    // both taps, input first.
    Check(component.AddMeters(eField_Meters, kMeterIDs, eMeterTap_Count));
    // No port type is given, so both data-in ports take AddDataInPort's default.
    Check(component.AddDataInPort(eField_Bypass, sizeof(int32_t)));
    Check(component.AddDataInPort(eField_Coefficients, sizeof(SCoefficients)));

    AAX_IPropertyMap* const properties = component.NewPropertyMap();
    // Without a property map the process procedure is never added.
    if (properties == nullptr)
        return;
    Check(properties->AddProperty(AAX_eProperty_ManufacturerID, 'Tnmr'));
    Check(properties->AddProperty(AAX_eProperty_ProductID, 'ExGn'));
    Check(properties->AddProperty(AAX_eProperty_CanBypass, true));
    Check(properties->AddProperty(AAX_eProperty_InputStemFormat, AAX_eStemFormat_Mono));
    Check(properties->AddProperty(AAX_eProperty_OutputStemFormat, AAX_eStemFormat_Mono));
    Check(properties->AddProperty(AAX_eProperty_PlugInID_Native, 'EGmo'));
    // Added last, after every property it carries is set.
    Check(component.AddProcessProc_Native<SContext>(&ProcessFunction, properties));
}

void DescribeMeter(AAX_IEffectDescriptor& effect, AAX_CTypeID id, const char* name, AAX_EMeterType type)
{
    AAX_IPropertyMap* const properties = effect.NewPropertyMap();
    if (properties == nullptr)
        return;
    Check(properties->AddProperty(AAX_eProperty_Meter_Type, type));
    Check(properties->AddProperty(AAX_eProperty_Meter_Orientation, AAX_eMeterOrientation_Default));
    Check(effect.AddMeterDescription(id, name, properties));
}

} // namespace
} // namespace examplegain

AAX_Result GetEffectDescriptions(AAX_ICollection* outCollection)
{
    using namespace examplegain;
    AAX_IEffectDescriptor* const effect = outCollection->NewDescriptor();
    if (effect == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    AAX_IComponentDescriptor* const component = effect->NewComponentDescriptor();
    if (component == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    Check(effect->AddName("Example Gain"));
    Check(effect->AddCategory(AAX_ePlugInCategory_Dynamics));
    // Cleared first so the component starts with no fields.
    Check(component->Clear());
    DescribeAlgorithm(*component);
    Check(effect->AddComponent(component));
    // Create is handed over as an untyped pointer, keyed by the create-data-model ID.
    Check(effect->AddProcPtr(reinterpret_cast<void*>(&Parameters::Create),
                             kAAX_ProcPtrID_Create_EffectParameters));
    DescribeMeter(*effect, kMeterIDs[eMeterTap_Input], "Input", AAX_eMeterType_Input);
    DescribeMeter(*effect, kMeterIDs[eMeterTap_Output], "Output", AAX_eMeterType_Output);

    // Package details are set after AddEffect and their results are ignored; only AddEffect's
    // result is returned.
    const AAX_Result result = outCollection->AddEffect(kEffectID, effect);
    outCollection->SetManufacturerName("Tonmira Tests");
    outCollection->AddPackageName("ExampleGain");
    outCollection->SetPackageVersion(1);
    return result;
}
