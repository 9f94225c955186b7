// The broken module: the real description, effect-parameters object and
// process procedures behind proxies, each breaking its rule only when the
// environment names it.
#include "BrokenParts.h"

#include "AAX_ICollection.h"
#include "AAX_IComponentDescriptor.h"
#include "AAX_IEffectDescriptor.h"
#include "AAX_IPropertyMap.h"
#include "AAX_UIDs.h"
#include "CACFUnknown.h"
#include "CQELTonmiraEditorAAX.h"
#include "CQELTonmiraPlugInAAX.h"
#include "QELTonmiraAlgContext.h"
#include "QELTonmiraDescribe.h"
#include "TonmiraResultReadout.h"
#include "VestrelAlgorithmProcess.h"

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace broken
{
namespace
{

// Set once at registration, before any instance or thread.
Fault gFault = Fault::None;
// Blocks left to silence after a state load or an editor opening.
std::atomic<int> gGlitchBlocks{0};

// Reads the variable named by kFaultVariable and looks for an exact match among kFaultNames. An
// unset variable, or a name not in the table such as "Leak" or "leak ", yields Fault::None, and
// the module then behaves as the real one.
Fault faultFromEnvironment()
{
    const char* name = std::getenv(kFaultVariable);
    if (name == nullptr)
        return Fault::None;
    for (const auto& entry : kFaultNames)
        if (entry.name == name)
            return entry.fault;
    return Fault::None;
}

// Zeroes the first N output channels for the block. A negative frame count is clamped to 0, so
// frames = -5 writes nothing instead of turning into a huge size_t length.
template <int N> void silence(const cQEL_Alg_Context& context, int32_t frames)
{
    for (int c = 0; c < N; ++c)
        std::memset(context.outputs[c], 0, static_cast<size_t>(frames > 0 ? frames : 0) * sizeof(float));
}

// Process procedure that replaces the real one for each instance in [begin, end). Each instance
// runs through the real procedure on its own, and the active fault is then applied to that
// instance's outputs and meter taps.
template <int N> void AAX_CALLBACK BrokenProcess(cQEL_Alg_Context* const begin[], const void* end)
{
    for (cQEL_Alg_Context* const* instance = begin; instance < end; ++instance)
    {
        const cQEL_Alg_Context& context = **instance;
        // The meter taps hold N input slots followed by N output slots. The output slots are saved
        // before the block runs so that BypassMeter can put back the pre-block values.
        float* const taps = *context.meters;
        float heldOutput[N];
        for (int c = 0; c < N; ++c)
            heldOutput[c] = taps[N + c];
        // Passing instance and instance + 1 makes the real procedure handle this one context. The
        // fault can then be applied before the next instance runs.
        Vestrel_AlgorithmProcessFunction<N>(instance, instance + 1);
        const int32_t frames = *context.bufferLength;
        switch (gFault)
        {
        case Fault::OddBlockTail:
            // A block length that is not a multiple of 8 loses its last sample. With 7 frames,
            // index 6 is zeroed; 64 frames are left as they are. A zero-length block is skipped so
            // that no index -1 is written.
            if (frames > 0 && frames % 8 != 0)
                for (int c = 0; c < N; ++c)
                    context.outputs[c][frames - 1] = 0.0f;
            break;
        // While bypassed, the output meter slots are reset to the values they held before the
        // block. The output meters therefore never move.
        case Fault::BypassMeter:
            if (*context.bypass != 0)
                for (int c = 0; c < N; ++c)
                    taps[N + c] = heldOutput[c];
            break;
        // Any NaN input sample on channel c is written into that channel's input meter slot; with
        // several NaNs, the last one scanned stays.
        case Fault::NaNMeter:
            for (int c = 0; c < N; ++c)
                for (int32_t i = 0; i < frames; ++i)
                    if (std::isnan(context.inputs[c][i]))
                        taps[c] = context.inputs[c][i];
            break;
        // Reads "par9" through the host-side effect pointer. The default of 1.0 means a failed
        // read leaves the audio alone. Only a value of exactly 0.0 silences the block.
        case Fault::SecondMutes:
        {
            double active = 1.0;
            (*context.effect)->GetParameterNormalizedValue("par9", &active);
            if (active == 0.0)
                silence<N>(context, frames);
            break;
        }
        // The countdown is shared by every instance. Each instance processed while it is positive
        // takes one block from it. After silenceNextBlocks(8), two instances rendered together in
        // each call use it up in 4 calls.
        case Fault::LoadGlitch:
        case Fault::OpenGlitch:
            if (gGlitchBlocks.load() > 0)
            {
                gGlitchBlocks.fetch_sub(1);
                silence<N>(context, frames);
            }
            break;
        default:
            break;
        }
    }
}

// The effect-parameters object: the real one inside.
class FaultyEffect final : public AAX_IEffectParameters, public CACFUnknown
{
public:
    static AAX_CEffectParameters* AAX_CALLBACK CreateReal() { return CQELTonmiraPlugInAAX::Create(); }
    // Factory that EffectProxy::AddProcPtr puts in place of the plug-in's own factory, so the host
    // creates this proxy for each instance.
    static IACFUnknown* AAX_CALLBACK Create() { return new FaultyEffect; }

    // The object inside comes without references: the proxy holds one.
    FaultyEffect() : inner_(static_cast<CQELTonmiraPlugInAAX*>(CQELTonmiraPlugInAAX::Create()))
    {
        // The single reference this proxy owns on the plug-in object. It is dropped in the
        // destructor.
        inner_->AddRef();
        // For the Leak fault a second reference is taken and the pointer is kept in a
        // function-static vector. That vector is created the first time a Leak instance is built
        // and is shared by all later ones.
        if (gFault == Fault::Leak)
        {
            // Kept alive, never released, but reachable: a host sees the
            // leak, the leak checker of a sanitizer build does not fail the
            // test. (The module is never unloaded with objects alive.)
            static auto* const keptAlive = new std::vector<CQELTonmiraPlugInAAX*>;
            inner_->AddRef();
            keptAlive->push_back(inner_);
        }
        // The glitch belongs to the instance whose state was loaded or whose
        // editor opened.
        gGlitchBlocks.store(0);
    }
    // Releases only the reference taken in the constructor. In the Leak case, the extra reference
    // keeps the plug-in object alive.
    ~FaultyEffect() override { inner_->Release(); }

    // Used by realEffect and TonmiraCopyNewestResult to reach the plug-in object behind the proxy.
    CQELTonmiraPlugInAAX& inner() { return *inner_; }

    ACFRESULT QueryInterface(const acfIID& iid, void** ppOut) override
    {
        // Only the effect-parameters V1 interface and IACFUnknown are answered, each with a
        // reference added. Every other IID returns ACF_E_NOINTERFACE and sets the output to null.
        return answerQuery<AAX_IEffectParameters>(this, IID_IAAXEffectParametersV1, iid, ppOut);
    }
    acfUInt32 AddRef() override { return InternalAddRef(); }
    acfUInt32 Release() override { return InternalRelease(); }

    AAX_Result Initialize(IACFUnknown* controller) override
    {
        // Takes a reference on the controller that this class never releases, so the controller
        // outlives the instance.
        if (gFault == Fault::HostReference && controller != nullptr)
            controller->AddRef();
        return inner_->Initialize(controller);
    }
    AAX_Result Uninitialize() override { return inner_->Uninitialize(); }
    AAX_Result NotificationReceived(AAX_CTypeID type, const void* data, uint32_t size) override
    {
        return inner_->NotificationReceived(type, data, size);
    }
    AAX_Result GetNumberOfParameters(int32_t* count) const override
    {
        return inner_->GetNumberOfParameters(count);
    }
    AAX_Result GetMasterBypassParameter(AAX_IString* id) const override
    {
        return inner_->GetMasterBypassParameter(id);
    }
    AAX_Result GetParameterIsAutomatable(AAX_CParamID id, AAX_CBoolean* out) const override
    {
        return inner_->GetParameterIsAutomatable(id, out);
    }
    AAX_Result GetParameterNumberOfSteps(AAX_CParamID id, int32_t* out) const override
    {
        return inner_->GetParameterNumberOfSteps(id, out);
    }
    AAX_Result GetParameterName(AAX_CParamID id, AAX_IString* out) const override
    {
        return inner_->GetParameterName(id, out);
    }
    AAX_Result GetParameterNameOfLength(AAX_CParamID id, AAX_IString* out, int32_t length) const override
    {
        return inner_->GetParameterNameOfLength(id, out, length);
    }
    AAX_Result GetParameterDefaultNormalizedValue(AAX_CParamID id, double* out) const override
    {
        return inner_->GetParameterDefaultNormalizedValue(id, out);
    }
    AAX_Result SetParameterDefaultNormalizedValue(AAX_CParamID id, double value) override
    {
        return inner_->SetParameterDefaultNormalizedValue(id, value);
    }
    AAX_Result GetParameterType(AAX_CParamID id, AAX_EParameterType* out) const override
    {
        return inner_->GetParameterType(id, out);
    }
    AAX_Result GetParameterOrientation(AAX_CParamID id, AAX_EParameterOrientation* out) const override
    {
        return inner_->GetParameterOrientation(id, out);
    }
    AAX_Result GetParameter(AAX_CParamID id, AAX_IParameter** out) override
    {
        return inner_->GetParameter(id, out);
    }
    AAX_Result GetParameterIndex(AAX_CParamID id, int32_t* out) const override
    {
        return inner_->GetParameterIndex(id, out);
    }
    AAX_Result GetParameterIDFromIndex(int32_t index, AAX_IString* out) const override
    {
        return inner_->GetParameterIDFromIndex(index, out);
    }
    AAX_Result GetParameterValueInfo(AAX_CParamID id, int32_t selector, int32_t* out) const override
    {
        return inner_->GetParameterValueInfo(id, selector, out);
    }
    AAX_Result GetParameterValueFromString(AAX_CParamID id, double* out,
                                           const AAX_IString& text) const override
    {
        return inner_->GetParameterValueFromString(id, out, text);
    }
    AAX_Result GetParameterStringFromValue(AAX_CParamID id, double value, AAX_IString* out,
                                           int32_t length) const override
    {
        return inner_->GetParameterStringFromValue(id, value, out, length);
    }
    AAX_Result GetParameterValueString(AAX_CParamID id, AAX_IString* out, int32_t length) const override
    {
        return inner_->GetParameterValueString(id, out, length);
    }
    AAX_Result GetParameterNormalizedValue(AAX_CParamID id, double* out) const override
    {
        return inner_->GetParameterNormalizedValue(id, out);
    }
    AAX_Result SetParameterNormalizedValue(AAX_CParamID id, double value) override
    {
        return inner_->SetParameterNormalizedValue(id, value);
    }
    AAX_Result SetParameterNormalizedRelative(AAX_CParamID id, double value) override
    {
        return inner_->SetParameterNormalizedRelative(id, value);
    }
    AAX_Result TouchParameter(AAX_CParamID id) override { return inner_->TouchParameter(id); }
    AAX_Result ReleaseParameter(AAX_CParamID id) override { return inner_->ReleaseParameter(id); }
    AAX_Result UpdateParameterTouch(AAX_CParamID id, AAX_CBoolean state) override
    {
        return inner_->UpdateParameterTouch(id, state);
    }
    AAX_Result UpdateParameterNormalizedValue(AAX_CParamID id, double value,
                                              AAX_EUpdateSource source) override
    {
        // Updates to "par4" are dropped while the host is still told they succeeded. Every other
        // id reaches the plug-in object.
        if (gFault == Fault::StuckParameter && std::strcmp(id, "par4") == 0)
            return AAX_SUCCESS;
        return inner_->UpdateParameterNormalizedValue(id, value, source);
    }
    AAX_Result UpdateParameterNormalizedRelative(AAX_CParamID id, double value) override
    {
        return inner_->UpdateParameterNormalizedRelative(id, value);
    }
    AAX_Result GenerateCoefficients() override { return inner_->GenerateCoefficients(); }
    AAX_Result ResetFieldData(AAX_CFieldIndex field, void* data, uint32_t size) const override
    {
        return inner_->ResetFieldData(field, data, size);
    }
    AAX_Result GetNumberOfChunks(int32_t* count) const override { return inner_->GetNumberOfChunks(count); }
    AAX_Result GetChunkIDFromIndex(int32_t index, AAX_CTypeID* id) const override
    {
        return inner_->GetChunkIDFromIndex(index, id);
    }
    AAX_Result GetChunkSize(AAX_CTypeID id, uint32_t* size) const override
    {
        // The size is raised by one only after a successful query. For example, a chunk the
        // plug-in reports as 120 bytes is reported to the host as 121. A failed query returns
        // whatever the plug-in left in the size.
        const AAX_Result result = inner_->GetChunkSize(id, size);
        if (gFault == Fault::ChunkSize && result == AAX_SUCCESS)
            ++*size;
        return result;
    }
    AAX_Result GetChunk(AAX_CTypeID id, AAX_SPlugInChunk* chunk) const override
    {
        return inner_->GetChunk(id, chunk);
    }
    AAX_Result SetChunk(AAX_CTypeID id, const AAX_SPlugInChunk* chunk) override
    {
        // The plug-in always gets the chunk first. LoadGlitch then arms 8 silent blocks whether or
        // not the load succeeded. AcceptMalformed reports success even when the plug-in refused
        // the chunk.
        const AAX_Result result = inner_->SetChunk(id, chunk);
        if (gFault == Fault::LoadGlitch)
            silenceNextBlocks(8);
        return gFault == Fault::AcceptMalformed ? AAX_SUCCESS : result;
    }
    AAX_Result CompareActiveChunk(const AAX_SPlugInChunk* chunk, AAX_CBoolean* isEqual) const override
    {
        return inner_->CompareActiveChunk(chunk, isEqual);
    }
    AAX_Result GetNumberOfChanges(int32_t* count) const override { return inner_->GetNumberOfChanges(count); }
    AAX_Result TimerWakeup() override { return inner_->TimerWakeup(); }
    AAX_Result GetCustomData(AAX_CTypeID id, uint32_t size, void* data, uint32_t* written) const override
    {
        return inner_->GetCustomData(id, size, data, written);
    }
    AAX_Result SetCustomData(AAX_CTypeID id, uint32_t size, const void* data) override
    {
        return inner_->SetCustomData(id, size, data);
    }
    AAX_Result UpdatePageTable(uint32_t type, int32_t size, IACFUnknown* host,
                               IACFUnknown* table) const override
    {
        return inner_->UpdatePageTable(type, size, host, table);
    }

private:
    CQELTonmiraPlugInAAX* inner_;
};

// Wraps a component descriptor made by EffectProxy so that meter lists and process procedures can
// be changed on their way to the host. The wrapped descriptor is owned by the host side; this
// class only forwards to it.
class ComponentProxy final : public AAX_IComponentDescriptor
{
public:
    explicit ComponentProxy(AAX_IComponentDescriptor* inner) : inner_(inner) {}
    AAX_IComponentDescriptor* inner() { return inner_; }

    AAX_Result Clear() override { return inner_->Clear(); }
    AAX_Result AddAudioIn(AAX_CFieldIndex field) override { return inner_->AddAudioIn(field); }
    AAX_Result AddAudioOut(AAX_CFieldIndex field) override { return inner_->AddAudioOut(field); }
    AAX_Result AddAudioBufferLength(AAX_CFieldIndex field) override
    {
        return inner_->AddAudioBufferLength(field);
    }
    AAX_Result AddSampleRate(AAX_CFieldIndex field) override { return inner_->AddSampleRate(field); }
    AAX_Result AddClock(AAX_CFieldIndex field) override { return inner_->AddClock(field); }
    AAX_Result AddSideChainIn(AAX_CFieldIndex field) override { return inner_->AddSideChainIn(field); }
    AAX_Result AddDataInPort(AAX_CFieldIndex field, uint32_t size, AAX_EDataInPortType type) override
    {
        return inner_->AddDataInPort(field, size, type);
    }
    AAX_Result AddPrivateData(AAX_CFieldIndex field, int32_t size, uint32_t options) override
    {
        return inner_->AddPrivateData(field, size, options);
    }
    AAX_Result AddMeters(AAX_CFieldIndex field, const AAX_CTypeID* ids, const uint32_t count) override
    {
        // With the MeterOrder fault, a list of exactly four meter ids is sent rotated by two. For
        // example, {a, b, c, d} becomes {c, d, a, b}. Lists of any other length are left
        // unchanged.
        if (gFault == Fault::MeterOrder && count == 4)
        {
            const AAX_CTypeID outputsFirst[] = {ids[2], ids[3], ids[0], ids[1]};
            return inner_->AddMeters(field, outputsFirst, count);
        }
        return inner_->AddMeters(field, ids, count);
    }
    AAX_IPropertyMap* NewPropertyMap() const override { return inner_->NewPropertyMap(); }
    AAX_IPropertyMap* DuplicatePropertyMap(AAX_IPropertyMap* map) const override
    {
        return inner_->DuplicatePropertyMap(map);
    }
    AAX_Result AddProcessProc_Native(AAX_CProcessProc process, AAX_IPropertyMap* properties,
                                     AAX_CInstanceInitProc init, AAX_CBackgroundProc background,
                                     AAX_CSelector* id) override
    {
        // Matching is done by function address. The real one-channel and two-channel procedures
        // are swapped for BrokenProcess of the same width, and any other procedure passes through
        // unchanged.
        if (process == reinterpret_cast<AAX_CProcessProc>(&Vestrel_AlgorithmProcessFunction<1>))
            process = reinterpret_cast<AAX_CProcessProc>(&BrokenProcess<1>);
        else if (process == reinterpret_cast<AAX_CProcessProc>(&Vestrel_AlgorithmProcessFunction<2>))
            process = reinterpret_cast<AAX_CProcessProc>(&BrokenProcess<2>);
        return inner_->AddProcessProc_Native(process, properties, init, background, id);
    }

private:
    AAX_IComponentDescriptor* inner_;
};

// Owns a ComponentProxy for each component descriptor it hands out. These proxies live as long as
// this EffectProxy, so the pointers given to the describing code stay valid until it is destroyed.
class EffectProxy final : public AAX_IEffectDescriptor
{
public:
    explicit EffectProxy(AAX_IEffectDescriptor* inner) : inner_(inner) {}
    AAX_IEffectDescriptor* inner() { return inner_; }

    AAX_IComponentDescriptor* NewComponentDescriptor() override
    {
        AAX_IComponentDescriptor* const made = inner_->NewComponentDescriptor();
        if (made == nullptr)
            return nullptr;
        // Each proxy is stored through unique_ptr, so the pointer returned below stays the same
        // when the vector grows.
        components_.push_back(std::make_unique<ComponentProxy>(made));
        return components_.back().get();
    }
    AAX_Result AddComponent(AAX_IComponentDescriptor* component) override
    {
        // The component must have come from this class's NewComponentDescriptor, since it is cast
        // to ComponentProxy to recover the host's descriptor.
        return inner_->AddComponent(static_cast<ComponentProxy*>(component)->inner());
    }
    AAX_Result AddName(const char* name) override { return inner_->AddName(name); }
    AAX_Result AddCategory(uint32_t category) override { return inner_->AddCategory(category); }
    AAX_Result AddCategoryBypassParameter(uint32_t category, AAX_CParamID id) override
    {
        return inner_->AddCategoryBypassParameter(category, id);
    }
    AAX_Result AddProcPtr(void* proc, AAX_CProcPtrID id) override
    {
        // The plug-in's factory is replaced by FaultyEffect::Create and the editor's factory by
        // CreateFaultyGUI. Any other pointer is registered unchanged.
        if (proc == reinterpret_cast<void*>(&CQELTonmiraPlugInAAX::Create))
            proc = reinterpret_cast<void*>(&FaultyEffect::Create);
        else if (proc == reinterpret_cast<void*>(&CQELTonmiraEditorAAX::Create))
            proc = reinterpret_cast<void*>(&CreateFaultyGUI);
        return inner_->AddProcPtr(proc, id);
    }
    AAX_IPropertyMap* NewPropertyMap() override { return inner_->NewPropertyMap(); }
    AAX_Result SetProperties(AAX_IPropertyMap* properties) override
    {
        return inner_->SetProperties(properties);
    }
    AAX_Result AddResourceInfo(AAX_EResourceType type, const char* info) override
    {
        return inner_->AddResourceInfo(type, info);
    }
    AAX_Result AddMeterDescription(AAX_CTypeID id, const char* name, AAX_IPropertyMap* properties) override
    {
        return inner_->AddMeterDescription(id, name, properties);
    }

private:
    AAX_IEffectDescriptor* inner_;
    std::vector<std::unique_ptr<ComponentProxy>> components_;
};

// Root of the proxy tree for one description pass. It owns the EffectProxy objects it hands out,
// and each of those owns its ComponentProxy objects.
class CollectionProxy final : public AAX_ICollection
{
public:
    explicit CollectionProxy(AAX_ICollection* inner) : inner_(inner) {}

    AAX_IEffectDescriptor* NewDescriptor() override
    {
        AAX_IEffectDescriptor* const made = inner_->NewDescriptor();
        if (made == nullptr)
            return nullptr;
        effects_.push_back(std::make_unique<EffectProxy>(made));
        return effects_.back().get();
    }
    AAX_Result AddEffect(const char* id, AAX_IEffectDescriptor* effect) override
    {
        // The descriptor must have come from this class's NewDescriptor, since it is cast to
        // EffectProxy to reach the host's descriptor.
        return inner_->AddEffect(id, static_cast<EffectProxy*>(effect)->inner());
    }
    AAX_Result SetManufacturerName(const char* name) override { return inner_->SetManufacturerName(name); }
    AAX_Result AddPackageName(const char* name) override { return inner_->AddPackageName(name); }
    AAX_Result SetPackageVersion(uint32_t version) override { return inner_->SetPackageVersion(version); }
    AAX_IPropertyMap* NewPropertyMap() override { return inner_->NewPropertyMap(); }
    AAX_Result SetProperties(AAX_IPropertyMap* properties) override
    {
        return inner_->SetProperties(properties);
    }
    AAX_Result GetHostVersion(uint32_t* version) const override { return inner_->GetHostVersion(version); }

private:
    AAX_ICollection* inner_;
    std::vector<std::unique_ptr<EffectProxy>> effects_;
};

} // namespace

Fault activeFault()
{
    return gFault;
}

// Overwrites the countdown rather than adding to it. Arming 8 while 3 blocks are still left gives
// 8, not 11.
void silenceNextBlocks(int blocks)
{
    gGlitchBlocks.store(blocks);
}

AAX_IEffectParameters* realEffect(AAX_IEffectParameters* effect)
{
    // Only FaultyEffect proxies are unwrapped. Any other object, including a null pointer, is
    // returned as it was given.
    auto* const faulty = dynamic_cast<FaultyEffect*>(effect);
    return faulty != nullptr ? &faulty->inner() : effect;
}

} // namespace broken

AAX_Result GetEffectDescriptions(AAX_ICollection* outCollection)
{
    // The fault is read again on every description call, before any proxy exists, so the whole
    // module follows the value the variable has at that moment.
    broken::gFault = broken::faultFromEnvironment();
    // A null collection is passed straight to the describing code. Only a real collection is
    // wrapped, in a proxy that lives on this stack frame for the length of the call.
    if (outCollection == nullptr)
        return DescribeTonmiraEffects(nullptr);
    broken::CollectionProxy proxy(outCollection);
    return DescribeTonmiraEffects(&proxy);
}

// Exported helper that copies the newest result record of an instance.
TONMIRA_EXPORT int32_t TonmiraCopyNewestResult(AAX_IEffectParameters* effect, float* words, int32_t capacity)
{
    // Only this module's proxy is accepted. Any other object, a null buffer, or a capacity below
    // kResultWords returns AAX_ERROR_NULL_ARGUMENT.
    auto* const faulty = dynamic_cast<broken::FaultyEffect*>(effect);
    if (faulty == nullptr || words == nullptr || capacity < SaltrunLib::kResultWords)
        return AAX_ERROR_NULL_ARGUMENT;
    SaltrunLib::tResults record{};
    // Returns 0 when the plug-in object has no result to give. Otherwise the whole record is
    // copied byte for byte and kResultWords is returned as the count written.
    if (!faulty->inner().CopyNewestResult(record))
        return 0;
    std::memcpy(words, &record, sizeof record);
    return SaltrunLib::kResultWords;
}
