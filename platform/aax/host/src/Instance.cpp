/*
 * Runs one plug-in instance for a host: it makes the effect-parameters object, builds the context
 * record the process procedure reads, and carries parameters, chunks, transport, metering and
 * notifications between the caller and the plug-in. Instance::State holds the InstanceServices
 * handed to the plug-in, the native procedure and flags that say which setup steps ran, so that
 * releasePlugIn undoes only those. Audio goes prepare, then the shared process procedure, then
 * finish, with renderTogether batching instances that share one procedure. The GUI and
 * host-processor sessions are made on request from the effect's factories and share the same
 * services.
 */
#include "aaxhost/Instance.h"

#include "AAX_Errors.h"
#include "AAX_IEffectGUI.h"
#include "AAX_IHostProcessor.h"
#include "AAX_UIDs.h"
#include "InstanceServices.h"
#include "ModuleState.h"
#include "aaxhost/HostError.h"
#include "aaxhost/HostString.h"
#include "acfextras.h"
#include "acfresult.h"

#include <algorithm>
#include <cstring>

namespace tonmira::aaxhost
{

namespace
{

// Contexts handed to one process call at most; more are processed in turns.
constexpr size_t kContextsPerCall = 16;
// A chunk larger than this is refused rather than allocated.
constexpr uint32_t kLargestChunk = 256u * 1024u * 1024u;

std::string resultText(AAX_Result result)
{
    return std::to_string(result);
}

// Keeps the larger of the held and the new value (a tap that is not a number
// leaves the peak alone).
void keepHigher(std::atomic<float>& held, float value)
{
    // Worked example: with the held peak at 0.5, a value of 0.8 is stored and 0.3 leaves 0.5. A
    // failed exchange reloads current, so the loop also ends if another thread has raised the peak
    // above the value.
    float current = held.load(std::memory_order_relaxed);
    while (value > current && !held.compare_exchange_weak(current, value, std::memory_order_relaxed))
    {
    }
}

// The object a plug-in's factory makes, as the interface iid names. A
// factory's object comes without references, as the component framework
// makes them: the query takes the host's one. An object that is no such
// interface is given back (a reference taken and released). Throws
// HostError naming what is missing: "<kind> factory" and "<object>" say it
// in the messages.
template <typename Interface>
Interface* madeBy(AAXCreateObjectProc factory, const acfIID& iid, const std::string& module,
                  const std::string& kind, const std::string& object)
{
    if (factory == nullptr)
        throw HostError(module + ": the effect registers no " + kind + " factory");
    IACFUnknown* const made = factory();
    if (made == nullptr)
        throw HostError(module + ": the " + kind + " factory made nothing");
    void* answered = nullptr;
    const ACFRESULT queried = made->QueryInterface(iid, &answered);
    if (queried != ACF_OK || answered == nullptr)
    {
        // The reference is taken and released here, so the framework's object drops to zero
        // references.
        made->AddRef();
        made->Release();
        throw HostError(module + ": the " + kind + " factory's object is no " + object);
    }
    return static_cast<Interface*>(answered);
}

AAXCreateObjectProc factoryOf(const EffectDescription& effect, AAX_CProcPtrID id)
{
    return reinterpret_cast<AAXCreateObjectProc>(effect.procPointer(id));
}

} // namespace

struct Instance::State
{
    State(Module::State& module, const EffectDescription& effect, const ComponentDescription& component,
          const InstanceSettings& settings)
        : services(module, effect, component, settings)
    {
    }

    InstanceServices services;
    // Set from the component's native procedure in the constructor, and used for instance-init and
    // process.
    const ProcessProcedure* procedure = nullptr;
    // Both flags are set before their calls are checked, so that releasePlugIn undoes even a call
    // that failed.
    bool initialized = false;
    bool instanceInitCalled = false;
};

Instance::Instance(std::shared_ptr<Module> module, const EffectDescription& effect,
                   const ComponentDescription& component, const InstanceSettings& settings)
    : module_(std::move(module)),
      state_(std::make_unique<State>(*module_->state_, effect, component, settings))
{
    InstanceServices& s = state_->services;
    State& state = *state_;
    state.procedure = component.nativeProcedure();
    s.sampleRate = static_cast<AAX_CSampleRate>(settings.sampleRate);

    // The context record: every slot points at host-owned memory that stays
    // where it is for the instance's life.
    s.inputs.assign(AAX_GetStemFormatChannelCount(component.inputStemFormat()), nullptr);
    s.outputs.assign(AAX_GetStemFormatChannelCount(component.outputStemFormat()), nullptr);
    // Every field index below is expected to lie below contextSlots.
    s.slots.assign(static_cast<size_t>(component.contextSlots()), nullptr);
    size_t meterCount = 0;
    for (const ContextField& field : component.fields)
        meterCount += field.kind == FieldKind::Meters ? field.meterIDs.size() : 0;
    s.taps.assign(meterCount, 0.0f);
    // The meter array always has at least one entry, even when the effect has no meters.
    s.meters.reset(new MeterState[meterCount == 0 ? 1 : meterCount]);
    for (const ContextField& field : component.fields)
    {
        void*& slot = s.slots[static_cast<size_t>(field.index)];
        switch (field.kind)
        {
        case FieldKind::AudioIn:
            // The slot points at the vector's storage. prepare later writes channel pointers into
            // that storage in place, and the vector is never resized after this, so the address
            // stays valid.
            slot = s.inputs.data();
            break;
        case FieldKind::AudioOut:
            slot = s.outputs.data();
            break;
        case FieldKind::AudioBufferLength:
            slot = &s.bufferLength;
            break;
        case FieldKind::SampleRate:
            slot = &s.sampleRate;
            break;
        case FieldKind::Clock:
            slot = &s.clockField;
            break;
        case FieldKind::DataInPort:
            // Ports are held by unique_ptr, so a port's data keeps its address when the vector
            // grows.
            s.ports.push_back(std::make_unique<DataInPort>(field.index, field.packetSize, field.portType));
            slot = s.ports.back()->data();
            break;
        case FieldKind::PrivateData:
            // Each private block starts zeroed and is paired with its field, so ResetFieldData can
            // be given the field's index and size once the plug-in is initialized.
            s.privateBlocks.emplace_back(&field, zeroedBlock(static_cast<size_t>(field.dataSize)));
            slot = s.privateBlocks.back().second.get();
            break;
        case FieldKind::Meters:
            // The meter IDs come from a Meters field. meterCount still counts the IDs of every
            // Meters field.
            s.meterIDs = field.meterIDs;
            s.strayTaps.assign(meterCount, 0.0f);
            s.meterField.assign(meterCount == 0 ? 1 : meterCount, nullptr);
            s.meterField[0] = s.taps.data();
            for (size_t i = 1; i < s.meterField.size(); ++i)
                s.meterField[i] = &s.strayTaps[i];
            slot = s.meterField.data();
            break;
        }
    }

    try
    {
        effect_ = madeBy<AAX_IEffectParameters>(factoryOf(effect, kAAX_ProcPtrID_Create_EffectParameters),
                                                IID_IAAXEffectParametersV1, module_->name(),
                                                "effect-parameters", "effect-parameters object");
        s.model = effect_;

        const AAX_Result initialized = effect_->Initialize(&s);
        // Marked as initialized even when Initialize fails, so releasePlugIn still calls
        // Uninitialize.
        state.initialized = true;
        if (initialized != AAX_SUCCESS)
            throw HostError(module_->name() + ": Initialize returned " + resultText(initialized),
                            initialized);
        for (auto& [field, block] : s.privateBlocks)
            effect_->ResetFieldData(field->index, block.get(), static_cast<uint32_t>(field->dataSize));
        if (state.procedure->instanceInit != nullptr)
        {
            state.instanceInitCalled = true;
            const int32_t result = state.procedure->instanceInit(
                s.slots.data(), AAX_eComponentInstanceInitAction_AddingNewInstance);
            if (result != AAX_SUCCESS)
                throw HostError(
                    module_->name() + ": the instance-init procedure returned " + resultText(result), result);
        }
        // The initial values, as a host pushes them, then every packet.
        int32_t count = 0;
        // Each parameter's own value is pushed back to it as if from a host. Parameters whose ID
        // or value cannot be read are skipped, and coefficients are generated once after all of
        // them.
        effect_->GetNumberOfParameters(&count);
        for (int32_t i = 0; i < count; ++i)
        {
            HostString id;
            double value = 0.0;
            if (effect_->GetParameterIDFromIndex(i, &id) == AAX_SUCCESS &&
                effect_->GetParameterNormalizedValue(id.Get(), &value) == AAX_SUCCESS)
                effect_->UpdateParameterNormalizedValue(id.Get(), value, AAX_eUpdateSource_Unspecified);
        }
        effect_->GenerateCoefficients();
    }
    catch (...)
    {
        // Undoes whatever ran before the failure, then rethrows. The destructor does not run for a
        // constructor that throws.
        releasePlugIn();
        throw;
    }
    // Counted only after the constructor succeeds, matching the decrement in the destructor.
    module_->state_->instances.fetch_add(1);
}

Instance::~Instance()
{
    releasePlugIn();
    module_->state_->instances.fetch_sub(1);
}

void Instance::releasePlugIn()
{
    State& state = *state_;
    // Returns at once if there is no plug-in object, so it is safe to call twice: from a failed
    // constructor, and then from nothing else.
    if (effect_ == nullptr)
        return;
    // Teardown runs in the reverse order of setup: instance-init removal first, then Uninitialize,
    // then the model pointer is cleared and the plug-in released.
    if (state.instanceInitCalled)
        state.procedure->instanceInit(state.services.slots.data(),
                                      AAX_eComponentInstanceInitAction_RemovingInstance);
    if (state.initialized)
        effect_->Uninitialize();
    state.services.model = nullptr;
    effect_->Release();
    effect_ = nullptr;
    // The services go with the instance: a plug-in still holding them would
    // call into freed memory.
    state.services.module.instanceReferencesLeft.fetch_add(state.services.references.load());
}

const EffectDescription& Instance::effect() const
{
    return state_->services.effect;
}

const ComponentDescription& Instance::component() const
{
    return state_->services.component;
}

int32_t Instance::inputChannels() const
{
    return static_cast<int32_t>(state_->services.inputs.size());
}

int32_t Instance::outputChannels() const
{
    return static_cast<int32_t>(state_->services.outputs.size());
}

double Instance::sampleRate() const
{
    return state_->services.settings.sampleRate;
}

AAX_Result Instance::setParameter(const char* id, double normalized)
{
    // A refused update returns at once, with no coefficients generated and no GUI notified.
    const AAX_Result result =
        effect_->UpdateParameterNormalizedValue(id, normalized, AAX_eUpdateSource_Unspecified);
    if (result != AAX_SUCCESS)
        return result;
    const AAX_Result generated = effect_->GenerateCoefficients();
    // The GUI hears of the change only after coefficients are generated, even when generation
    // failed.
    state_->services.parameterUpdated(id);
    return generated;
}

AAX_Result Instance::setParameterAt(const char* id, double normalized, AAX_CTimestamp sampleTime)
{
    // Negative times are refused, which keeps -1 free to mean that no automation time is set.
    if (sampleTime < 0)
        return AAX_ERROR_INVALID_ARGUMENT;
    const AAX_Result result =
        effect_->UpdateParameterNormalizedValue(id, normalized, AAX_eUpdateSource_Unspecified);
    if (result != AAX_SUCCESS)
        return result;
    std::atomic<AAX_CTimestamp>& automationTime = state_->services.automationTime;
    // The time is set only while GenerateCoefficients runs, so that only this call sees it. For
    // example, a set at time 4800 leaves automationTime at 4800 during the call and -1 after it.
    automationTime.store(sampleTime);
    const AAX_Result generated = effect_->GenerateCoefficients();
    automationTime.store(-1);
    state_->services.parameterUpdated(id);
    return generated;
}

AAX_Result Instance::generatePackets()
{
    return effect_->GenerateCoefficients();
}

std::vector<ParameterInfo> Instance::parameterList() const
{
    std::vector<ParameterInfo> list;
    int32_t count = 0;
    effect_->GetNumberOfParameters(&count);
    for (int32_t i = 0; i < count; ++i)
    {
        HostString id;
        // Parameters whose ID cannot be read are left out of the list. Every other query's failure
        // leaves that field at its default.
        if (effect_->GetParameterIDFromIndex(i, &id) != AAX_SUCCESS)
            continue;
        ParameterInfo info;
        info.id = id.text();
        HostString name;
        effect_->GetParameterName(id.Get(), &name);
        info.name = name.text();
        effect_->GetParameterNormalizedValue(id.Get(), &info.normalized);
        HostString text;
        // The value text is limited to 32 characters.
        if (effect_->GetParameterValueString(id.Get(), &text, 32) == AAX_SUCCESS)
            info.valueText = text.text();
        effect_->GetParameterDefaultNormalizedValue(id.Get(), &info.defaultNormalized);
        effect_->GetParameterNumberOfSteps(id.Get(), &info.steps);
        AAX_CBoolean automatable = 0;
        effect_->GetParameterIsAutomatable(id.Get(), &automatable);
        info.automatable = automatable != 0;
        list.push_back(std::move(info));
    }
    return list;
}

std::optional<std::string> Instance::findParameter(const std::string& idOrName) const
{
    const std::vector<ParameterInfo> list = parameterList();
    // Exact ID matches are searched first, so an ID wins over another parameter's equal name.
    for (const ParameterInfo& info : list)
    {
        if (info.id == idOrName)
            return info.id;
    }
    for (const ParameterInfo& info : list)
    {
        if (info.name == idOrName)
            return info.id;
    }
    return std::nullopt;
}

AAX_Result Instance::saveChunk(AAX_CTypeID id, Chunk& out) const
{
    uint32_t size = 0;
    const AAX_Result sized = effect_->GetChunkSize(id, &size);
    if (sized != AAX_SUCCESS)
        return sized;
    // Sizes above 256 MiB are refused before any memory is allocated.
    if (size > kLargestChunk)
        return AAX_ERROR_INCORRECT_CHUNK_SIZE;
    Chunk chunk = Chunk::withRoom(size);
    AAX_SPlugInChunk* record = chunk.record();
    const ComponentDescription& component = state_->services.component;
    record->fSize = static_cast<int32_t>(size);
    // The header takes the component's IDs, and a missing property gives 0.
    record->fManufacturerID =
        static_cast<AAX_CTypeID>(component.property(AAX_eProperty_ManufacturerID).value_or(0));
    record->fProductID = static_cast<AAX_CTypeID>(component.property(AAX_eProperty_ProductID).value_or(0));
    record->fPlugInID =
        static_cast<AAX_CTypeID>(component.property(AAX_eProperty_PlugInID_Native).value_or(0));
    record->fChunkID = id;
    const AAX_Result written = effect_->GetChunk(id, record);
    // The chunk is handed out even when GetChunk fails, so the caller can inspect what was
    // written.
    out = std::move(chunk);
    if (written != AAX_SUCCESS)
        return written;
    // The plug-in must not change the size it announced. For example, GetChunkSize gives 100 and
    // fSize comes back 96, which gives AAX_ERROR_INCORRECT_CHUNK_SIZE.
    return out.record()->fSize == static_cast<int32_t>(size) ? AAX_SUCCESS : AAX_ERROR_INCORRECT_CHUNK_SIZE;
}

AAX_Result Instance::saveChunks(std::vector<Chunk>& out) const
{
    // Stops at the first failure, and out keeps the chunks saved before it.
    out.clear();
    int32_t count = 0;
    const AAX_Result counted = effect_->GetNumberOfChunks(&count);
    if (counted != AAX_SUCCESS)
        return counted;
    for (int32_t i = 0; i < count; ++i)
    {
        AAX_CTypeID id = 0;
        const AAX_Result named = effect_->GetChunkIDFromIndex(i, &id);
        if (named != AAX_SUCCESS)
            return named;
        Chunk chunk;
        const AAX_Result saved = saveChunk(id, chunk);
        if (saved != AAX_SUCCESS)
            return saved;
        out.push_back(std::move(chunk));
    }
    return AAX_SUCCESS;
}

AAX_Result Instance::loadChunk(const Chunk& chunk)
{
    const AAX_Result loaded = effect_->SetChunk(chunk.id(), chunk.record());
    // Coefficients are regenerated even when the plug-in refused the chunk.
    effect_->GenerateCoefficients();
    // The host cannot tell which values the chunk changed.
    if (loaded == AAX_SUCCESS)
        state_->services.allParametersUpdated();
    return loaded;
}

AAX_Result Instance::compareChunk(const Chunk& chunk, bool& isEqual) const
{
    AAX_CBoolean equal = 0;
    const AAX_Result result = effect_->CompareActiveChunk(chunk.record(), &equal);
    isEqual = equal != 0;
    return result;
}

int32_t Instance::numberOfChanges() const
{
    int32_t changes = 0;
    effect_->GetNumberOfChanges(&changes);
    return changes;
}

AAX_Result Instance::notify(AAX_CTypeID type, const void* data, uint32_t size)
{
    return effect_->NotificationReceived(type, data, size);
}

AAX_Result Instance::setTrackName(const std::string& name)
{
    const HostString text(name);
    const AAX_IString* const string = &text;
    return notify(AAX_eNotificationEvent_TrackNameChanged, string, sizeof string);
}

void Instance::setTempo(double beatsPerMinute)
{
    state_->services.transport.tempo.store(beatsPerMinute);
}

void Instance::setPlaying(bool playing)
{
    state_->services.transport.playing.store(playing);
}

void Instance::setMeter(int32_t numerator, int32_t denominator)
{
    state_->services.transport.meterNumerator.store(numerator);
    state_->services.transport.meterDenominator.store(denominator);
}

std::vector<AutomationEvent> Instance::automationEvents() const
{
    return state_->services.automation.events();
}

void Instance::clearAutomationEvents()
{
    state_->services.automation.clearEvents();
}

bool Instance::isTouched(const std::string& id) const
{
    return state_->services.automation.isTouched(id);
}

std::optional<double> Instance::reportedValue(const std::string& id) const
{
    return state_->services.automation.reportedValue(id);
}

std::vector<PluginNotification> Instance::notificationsFromPlugin() const
{
    const std::lock_guard<std::mutex> lock(state_->services.notificationsLock);
    return state_->services.notifications;
}

int32_t Instance::signalLatency() const
{
    return state_->services.latency.load();
}

uint64_t Instance::packetsPosted() const
{
    return state_->services.packetsPosted.load();
}

uint64_t Instance::packetsRefused() const
{
    return state_->services.packetsRefused.load();
}

int32_t Instance::hostReferences() const
{
    return state_->services.references.load();
}

// --- audio side ---

bool Instance::prepare(const float* const* in, float* const* out, int32_t frames)
{
    InstanceServices& s = state_->services;
    // A negative frame count or a missing array for a non-empty side is refused. A null channel
    // stops the copy partway, and channels copied before it stay set.
    if (frames < 0 || (in == nullptr && !s.inputs.empty()) || (out == nullptr && !s.outputs.empty()))
        return false;
    for (size_t c = 0; c < s.inputs.size(); ++c)
    {
        if (in[c] == nullptr)
            return false;
        s.inputs[c] = in[c];
    }
    for (size_t c = 0; c < s.outputs.size(); ++c)
    {
        if (out[c] == nullptr)
            return false;
        s.outputs[c] = out[c];
    }
    // All ports and the clock field take the block's start time, which finish later advances.
    const AAX_CTimestamp blockStart = s.clock.load(std::memory_order_relaxed);
    for (const auto& port : s.ports)
        port->deliver(blockStart);
    s.bufferLength = frames;
    s.clockField = blockStart;
    return true;
}

void Instance::finish(int32_t frames)
{
    InstanceServices& s = state_->services;
    // Each meter's value becomes its current reading and may raise its peak. A value above 1.0
    // sets the clip flag, which stays until clearMeterPeaks. The tap is then zeroed for the next
    // block.
    for (size_t i = 0; i < s.taps.size(); ++i)
    {
        const float tap = s.taps[i];
        MeterState& meter = s.meters[i];
        meter.current.store(tap, std::memory_order_relaxed);
        keepHigher(meter.peak, tap);
        if (tap > 1.0f)
            meter.clipped.store(true, std::memory_order_relaxed);
        s.taps[i] = 0.0f;
    }
    // For example, a 512-frame block starting at 1024 leaves the clock at 1536 for the next block.
    s.clock.fetch_add(frames, std::memory_order_relaxed);
}

AAX_Result Instance::render(const float* const* in, float* const* out, int32_t frames)
{
    const RenderJob job{this, in, out};
    return renderTogether(&job, 1, frames);
}

AAX_Result Instance::renderTogether(const RenderJob* jobs, size_t count, int32_t frames)
{
    if (count == 0)
        return AAX_SUCCESS;
    if (jobs == nullptr || jobs[0].instance == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    // One process call serves many instances, so every job must share the first job's procedure.
    // This is checked before any audio is touched.
    const AAX_CProcessProc process = jobs[0].instance->state_->procedure->process;
    for (size_t i = 0; i < count; ++i)
    {
        if (jobs[i].instance == nullptr || jobs[i].instance->state_->procedure->process != process)
            return AAX_ERROR_INVALID_ARGUMENT;
    }
    // Jobs run in turns of at most 16 contexts. For example, 40 jobs run as 16, 16 and 8. A failed
    // prepare returns at once, and turns already processed stay processed.
    for (size_t first = 0; first < count; first += kContextsPerCall)
    {
        const size_t turn = std::min(kContextsPerCall, count - first);
        void* contexts[kContextsPerCall];
        for (size_t i = 0; i < turn; ++i)
        {
            const RenderJob& job = jobs[first + i];
            if (!job.instance->prepare(job.in, job.out, frames))
                return AAX_ERROR_INVALID_ARGUMENT;
            contexts[i] = job.instance->state_->services.slots.data();
        }
        process(contexts, contexts + turn);
        for (size_t i = 0; i < turn; ++i)
            jobs[first + i].instance->finish(frames);
    }
    return AAX_SUCCESS;
}

size_t Instance::meterCount() const
{
    return state_->services.meterIDs.size();
}

AAX_CTypeID Instance::meterID(size_t index) const
{
    // Out-of-range indexes give 0, and meter gives an empty reading.
    return index < meterCount() ? state_->services.meterIDs[index] : 0;
}

MeterReading Instance::meter(size_t index) const
{
    if (index >= meterCount())
        return {};
    const MeterState& meter = state_->services.meters[index];
    return {meter.current.load(), meter.peak.load(), meter.clipped.load()};
}

void Instance::clearMeterPeaks()
{
    for (size_t i = 0; i < meterCount(); ++i)
    {
        state_->services.meters[i].peak.store(0.0f);
        state_->services.meters[i].clipped.store(false);
    }
}

float* Instance::meterTaps()
{
    return state_->services.taps.data();
}

const void* Instance::portData(AAX_CFieldIndex field) const
{
    const DataInPort* port = state_->services.portAt(field);
    return port != nullptr ? port->data() : nullptr;
}

// --- GUI ---

std::unique_ptr<EffectGUI> Instance::createGUI()
{
    AAX_IEffectGUI* const gui =
        madeBy<AAX_IEffectGUI>(factoryOf(effect(), kAAX_ProcPtrID_Create_EffectGUI), IID_IAAXEffectGUIV1,
                               module_->name(), "GUI", "effect GUI");
    // Owned by the session at once, so if Initialize fails the session's destructor uninitializes
    // and releases the GUI.
    std::unique_ptr<EffectGUI> session(new EffectGUI(state_->services, gui));
    const AAX_Result initialized = session->gui().Initialize(&state_->services);
    if (initialized != AAX_SUCCESS)
        throw HostError(module_->name() + ": the GUI's Initialize returned " + resultText(initialized),
                        initialized);
    return session;
}

// --- host processor ---

std::unique_ptr<Instance::HostProcessor> Instance::createHostProcessor(AAXCreateObjectProc factory)
{
    if (factory == nullptr)
        factory = factoryOf(effect(), kAAX_ProcPtrID_Create_HostProcessor);
    AAX_IHostProcessor* const processor = madeBy<AAX_IHostProcessor>(
        factory, IID_IAAXHostProcessorV1, module_->name(), "host-processor", "host processor");
    std::unique_ptr<HostProcessor> session(new HostProcessor(*this, processor));
    const AAX_Result initialized = session->processor_->Initialize(&state_->services);
    if (initialized != AAX_SUCCESS)
        throw HostError(module_->name() + ": the host processor's Initialize returned " +
                            resultText(initialized),
                        initialized);
    return session;
}

Instance::HostProcessor::HostProcessor(Instance& instance, AAX_IHostProcessor* processor)
    : instance_(instance), processor_(processor)
{
}

Instance::HostProcessor::~HostProcessor()
{
    processor_->Uninitialize();
    processor_->Release();
    // The processor's source is emptied once the processor is gone.
    instance_.state_->services.processorDelegate.setSource(nullptr, 0, 0);
}

void Instance::HostProcessor::setSource(const float* const* channels, int32_t channelCount, int64_t length)
{
    // The channels are passed to the services' delegate, which keeps them until the next setSource
    // or the processor's destruction.
    instance_.state_->services.processorDelegate.setSource(channels, channelCount, length);
}

} // namespace tonmira::aaxhost
