// The test effect's description: one mono component whose process procedure
// bypasses or hands the block to the effect-parameters object.
#include "FrameworkEffect.h"

#include "AAX_ICollection.h"
#include "AAX_IComponentDescriptor.h"
#include "AAX_IEffectDescriptor.h"
#include "AAX_IPropertyMap.h"
#include "AAX_Properties.h"

namespace
{

// The fields the component's ports fill; the descriptions below name them with AAX_FIELD_INDEX.
// The effect field carries the pointer delivered by the effect's packet handler.
struct Context
{
    int32_t* bypass;
    CQELAudioPlugInAAX* const* effect;
    const float* const* inputs;
    float* const* outputs;
    int32_t* frames;
};

// Runs through every context from begin up to end. A context is processed only when bypass is 0
// and the effect pointer has been delivered; otherwise its output is left untouched.
void AAX_CALLBACK Process(Context* const begin[], const void* end)
{
    for (Context* const* it = begin; it < end; ++it)
    {
        const Context& context = **it;
        // ProcessReplacing takes non-const buffers. Only channel 0 exists, since the component is
        // mono.
        float* in[] = {const_cast<float*>(context.inputs[0])};
        float* out[] = {context.outputs[0]};
        if (*context.bypass == 0 && *context.effect != nullptr)
            (*context.effect)->ProcessReplacing(in, out, *context.frames);
    }
}

} // namespace

// Describes one effect with one mono component. Its ports map onto the Context fields, and its
// effect-parameters object is made by FrameworkEffect::Create.
AAX_Result GetEffectDescriptions(AAX_ICollection* collection)
{
    AAX_IEffectDescriptor* effect = collection->NewDescriptor();
    AAX_IComponentDescriptor* component = effect->NewComponentDescriptor();
    effect->AddName("Framework");
    component->AddDataInPort(AAX_FIELD_INDEX(Context, bypass), sizeof(int32_t),
                             AAX_eDataInPortType_Unbuffered);
    // A port the size of a pointer, filled with the effect's address through the packet handler
    // set up in EffectInit.
    component->AddDataInPort(AAX_FIELD_INDEX(Context, effect), sizeof(void*), AAX_eDataInPortType_Unbuffered);
    component->AddAudioIn(AAX_FIELD_INDEX(Context, inputs));
    component->AddAudioOut(AAX_FIELD_INDEX(Context, outputs));
    component->AddAudioBufferLength(AAX_FIELD_INDEX(Context, frames));
    AAX_IPropertyMap* properties = component->NewPropertyMap();
    properties->AddProperty(AAX_eProperty_ManufacturerID, 'Test');
    properties->AddProperty(AAX_eProperty_ProductID, 'Fwrk');
    properties->AddProperty(AAX_eProperty_PlugInID_Native, 'FwMo');
    properties->AddProperty(AAX_eProperty_InputStemFormat, AAX_eStemFormat_Mono);
    properties->AddProperty(AAX_eProperty_OutputStemFormat, AAX_eStemFormat_Mono);
    component->AddProcessProc_Native<Context>(&Process, properties);
    effect->AddComponent(component);
    // Registers the factory that the host side calls to make the effect-parameters object.
    effect->AddProcPtr(reinterpret_cast<void*>(&aax_test::FrameworkEffect::Create),
                       kAAX_ProcPtrID_Create_EffectParameters);
    // AddEffect's result is returned, so a failed registration reaches the caller; the names are
    // set either way.
    const AAX_Result result = collection->AddEffect("com.tonmira.test.Framework", effect);
    collection->SetManufacturerName("Tonmira Tests");
    collection->AddPackageName("Framework");
    return result;
}
