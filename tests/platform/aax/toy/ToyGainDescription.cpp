// The toy's description and process procedures.

#include "AAX_Assert.h"
#include "AAX_CEffectParameters.h"
#include "AAX_Callbacks.h"
#include "AAX_Errors.h"
#include "AAX_ICollection.h"
#include "AAX_IComponentDescriptor.h"
#include "AAX_IEffectDescriptor.h"
#include "AAX_IPropertyMap.h"
#include "ToyGain.h"
#include "ToyGainHostProcessor.h"
#include "ToyGainParameters.h"

#include <cmath>

namespace toygain
{
namespace
{

// Meter IDs in tap order, inputs first, then outputs, matching how Process indexes its taps.
constexpr AAX_CTypeID kMonoMeters[] = {'Min ', 'Mo  '};
constexpr AAX_CTypeID kStereoMeters[] = {'MinL', 'MinR', 'MoL ', 'MoR '};

// N is the channel count. The taps hold N input meters followed by N output meters, so in stereo
// channel 1's output tap is taps[3].
template <int N> void AAX_CALLBACK Process(Context* const instancesBegin[], const void* instancesEnd)
{
    for (Context* const* it = instancesBegin; it < instancesEnd; ++it)
    {
        const Context& context = **it;
        const int32_t frames = *context.bufferLength;
        const bool bypassed = *context.bypass != 0;
        // The applied factor is gain times level; for example, gain 2 and level 0.25 scale by 0.5.
        const float factor = context.gains->gain * context.gains->level;
        // One host pointer per instance leads to all of its taps.
        float* const taps = *context.meters;
        for (int c = 0; c < N; ++c)
        {
            const float* in = context.inputs[c];
            float* out = context.outputs[c];
            float& inputMeter = taps[c];
            float& outputMeter = taps[N + c];
            for (int32_t i = 0; i < frames; ++i)
            {
                out[i] = bypassed ? in[i] : in[i] * factor;
                // fmax keeps the larger value and ignores a NaN operand, so a NaN sample doesn't
                // replace the tap.
                inputMeter = std::fmax(inputMeter, std::fabs(in[i]));
                outputMeter = std::fmax(outputMeter, std::fabs(out[i]));
            }
        }
    }
}

void describe(AAX_IComponentDescriptor& component, AAX_EStemFormat stem)
{
    const bool stereo = stem == AAX_eStemFormat_Stereo;
    // Both ports ask explicitly for the unbuffered type instead of AddDataInPort's default.
    component.AddDataInPort(AAX_FIELD_INDEX(Context, bypass), sizeof(int32_t),
                            AAX_eDataInPortType_Unbuffered);
    component.AddDataInPort(AAX_FIELD_INDEX(Context, gains), sizeof(Coefficients),
                            AAX_eDataInPortType_Unbuffered);
    component.AddAudioIn(AAX_FIELD_INDEX(Context, inputs));
    component.AddAudioOut(AAX_FIELD_INDEX(Context, outputs));
    component.AddAudioBufferLength(AAX_FIELD_INDEX(Context, bufferLength));
    // Four IDs for stereo and two for mono, matching the 2N taps Process writes.
    component.AddMeters(AAX_FIELD_INDEX(Context, meters), stereo ? kStereoMeters : kMonoMeters,
                        stereo ? 4 : 2);
    component.AddSampleRate(AAX_FIELD_INDEX(Context, sampleRate));

    AAX_IPropertyMap* properties = component.NewPropertyMap();
    properties->AddProperty(AAX_eProperty_ManufacturerID, 'Tnmr');
    properties->AddProperty(AAX_eProperty_ProductID, 'ToyG');
    properties->AddProperty(AAX_eProperty_CanBypass, 1);
    properties->AddProperty(AAX_eProperty_InputStemFormat, stem);
    properties->AddProperty(AAX_eProperty_OutputStemFormat, stem);
    // Each stem has its own native and AudioSuite ID.
    properties->AddProperty(AAX_eProperty_PlugInID_Native, stereo ? 'TGst' : 'TGmo');
    properties->AddProperty(AAX_eProperty_PlugInID_AudioSuite, stereo ? 'TAst' : 'TAmo');
    // The procedure's channel count must match the stem, because Process<N> reads N input and
    // output buffers.
    if (stereo)
        component.AddProcessProc_Native<Context>(&Process<2>, properties);
    else
        component.AddProcessProc_Native<Context>(&Process<1>, properties);
}

} // namespace
} // namespace toygain

AAX_Result GetEffectDescriptions(AAX_ICollection* collection)
{
    using namespace toygain;
    // The describing calls in this function go unchecked; only AddEffect's result is asserted and
    // returned.
    AAX_IEffectDescriptor* effect = collection->NewDescriptor();
    AAX_IComponentDescriptor* component = effect->NewComponentDescriptor();
    effect->AddName("ToyGain");
    effect->AddName("ToyG");
    effect->AddCategory(AAX_ePlugInCategory_Dynamics);
    for (const AAX_EStemFormat stem : {AAX_eStemFormat_Mono, AAX_eStemFormat_Stereo})
    {
        // One component descriptor is cleared and reused for each stem, mono first, so each
        // AddComponent gets only that stem's fields.
        component->Clear();
        describe(*component, stem);
        effect->AddComponent(component);
    }
    effect->AddProcPtr(reinterpret_cast<void*>(&Parameters::Create), kAAX_ProcPtrID_Create_EffectParameters);
    // Also registers the effect's host processor.
    effect->AddProcPtr(reinterpret_cast<void*>(&HostProcessor::Create), kAAX_ProcPtrID_Create_HostProcessor);
    // Descriptions cover both stems: the mono pair ('Min ', 'Mo  ') and the stereo four.
    const struct
    {
        AAX_CTypeID id;
        const char* name;
        AAX_EMeterType type;
    } meters[] = {
        {'Min ', "Input", AAX_eMeterType_Input},        {'MinL', "Left Input", AAX_eMeterType_Input},
        {'MinR', "Right Input", AAX_eMeterType_Input},  {'Mo  ', "Output", AAX_eMeterType_Output},
        {'MoL ', "Left Output", AAX_eMeterType_Output}, {'MoR ', "Right Output", AAX_eMeterType_Output}};
    for (const auto& meter : meters)
    {
        AAX_IPropertyMap* properties = effect->NewPropertyMap();
        properties->AddProperty(AAX_eProperty_Meter_Type, meter.type);
        properties->AddProperty(AAX_eProperty_Meter_Orientation, AAX_eMeterOrientation_Default);
        effect->AddMeterDescription(meter.id, meter.name, properties);
    }
    const AAX_Result result = collection->AddEffect(kEffectID, effect);
    AAX_ASSERT(result == AAX_SUCCESS);
    collection->SetManufacturerName("Tonmira Tests");
    collection->AddPackageName("ToyGain Package");
    collection->AddPackageName("ToyGain");
    collection->SetPackageVersion(3);
    return result;
}
