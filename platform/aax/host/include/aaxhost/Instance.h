#pragma once

// One plug-in instance of one component, driven as an AAX host drives it.
//
// Control side (any one thread at a time): parameters, packets, chunks,
// notifications, transport settings, GUIs. Every change of a parameter value
// is followed by GenerateCoefficients, so the algorithm's packets are posted
// before the next render, and by ParameterUpdated of every open GUI; a
// plug-in's set request is answered at once with
// UpdateParameterNormalizedValue, as a host does.
//
// Audio side (one thread): render() hands over the packets due, as each
// data-in port's type says, fills the context record and calls the
// component's process procedure; it allocates nothing and takes no lock.
// Meters are read on any thread.

#include "AAX.h"
#include "AAX_Callbacks.h"
#include "AAX_Enums.h"
#include "AAX_IEffectParameters.h"
#include "AAX_IHostProcessor.h"
#include "aaxhost/Chunk.h"
#include "aaxhost/Description.h"
#include "aaxhost/EffectGUI.h"
#include "aaxhost/Module.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tonmira::aaxhost
{

struct MeterReading
{
    float current = 0.0f; // the last render's tap
    float peak = 0.0f;    // the highest tap since the peaks were cleared
    bool clipped = false; // a tap above 1.0 since then
};

struct AutomationEvent
{
    enum class Kind
    {
        Register,
        Unregister,
        Touch,
        Release,
        SetRequest,   // the plug-in asked for a value
        CurrentValue, // the plug-in reported the value it took
        NameChanged
    };
    Kind kind;
    std::string parameterID;
    double value = 0.0;
};

// A notification the plug-in sent to the host.
struct PluginNotification
{
    AAX_CTypeID type = 0;
    std::vector<unsigned char> data;
};

// A host parameter as a host lists it.
struct ParameterInfo
{
    std::string id;
    std::string name;
    double normalized = 0.0;
    std::string valueText;
    double defaultNormalized = 0.0;
    int32_t steps = 0;
    bool automatable = false;
};

struct RenderJob;

class Instance
{
public:
    // Teardown: the instance-init procedure (removing), Uninitialize, Release.
    ~Instance();
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;

    Module& module() { return *module_; }
    const EffectDescription& effect() const;
    const ComponentDescription& component() const;
    // The data model.
    AAX_IEffectParameters& parameters() { return *effect_; }
    int32_t inputChannels() const;
    int32_t outputChannels() const;
    double sampleRate() const;

    // --- control side ---

    // As automation playback: UpdateParameterNormalizedValue, then
    // GenerateCoefficients and the open GUIs' ParameterUpdated.
    AAX_Result setParameter(const char* id, double normalized);
    // The same for an automation point at sampleTime (samples from the
    // first render): the controller reports that time as the automation
    // timestamp while the coefficients are generated, and the packets made
    // are stamped with it, so that a buffered port hands them over with the
    // block that reaches that time.
    AAX_Result setParameterAt(const char* id, double normalized, AAX_CTimestamp sampleTime);
    AAX_Result generatePackets();
    std::vector<ParameterInfo> parameterList() const;
    // The identifier of a parameter given by identifier or by name.
    std::optional<std::string> findParameter(const std::string& idOrName) const;

    // GetChunkSize, a record of that size with the component's identifiers,
    // GetChunk. AAX_ERROR_INCORRECT_CHUNK_SIZE when the size written differs
    // from the size reported (the record then holds what was written).
    AAX_Result saveChunk(AAX_CTypeID id, Chunk& out) const;
    // Every chunk the plug-in lists, by GetNumberOfChunks and GetChunkIDFromIndex.
    AAX_Result saveChunks(std::vector<Chunk>& out) const;
    // SetChunk, then GenerateCoefficients; after a chunk the plug-in took,
    // the open GUIs hear of every parameter.
    AAX_Result loadChunk(const Chunk& chunk);
    AAX_Result compareChunk(const Chunk& chunk, bool& isEqual) const;
    int32_t numberOfChanges() const;

    AAX_Result notify(AAX_CTypeID type, const void* data, uint32_t size);
    // 'AXtn' with the address of a host string holding the name.
    AAX_Result setTrackName(const std::string& name);

    void setTempo(double beatsPerMinute);
    void setPlaying(bool playing);
    void setMeter(int32_t numerator, int32_t denominator);

    // What the plug-in told the host (most recent last; the oldest are
    // dropped beyond a few thousand).
    std::vector<AutomationEvent> automationEvents() const;
    void clearAutomationEvents();
    bool isTouched(const std::string& id) const;
    // The value the plug-in last reported for the parameter.
    std::optional<double> reportedValue(const std::string& id) const;
    std::vector<PluginNotification> notificationsFromPlugin() const;
    int32_t signalLatency() const;
    // Packets the plug-in posted, by field index; failed posts (unknown
    // field, wrong size) are counted apart.
    uint64_t packetsPosted() const;
    uint64_t packetsRefused() const;
    // References to the host's services the plug-in holds now.
    int32_t hostReferences() const;

    // The instance's GUI from the effect's GUI factory, initialised with this
    // instance's services (its view contents made). Throws HostError when
    // the effect registers no GUI factory or the GUI refuses. It must not
    // outlive the instance; an instance may have several.
    std::unique_ptr<EffectGUI> createGUI();

    // An offline processor for this instance, from the given factory or the
    // effect's registered one; initialised with this instance's services.
    // Throws HostError when there is none or it refuses. It must not outlive
    // the instance.
    class HostProcessor;
    std::unique_ptr<HostProcessor> createHostProcessor(AAXCreateObjectProc factory = nullptr);

    // --- audio side ---

    // `in` holds inputChannels() channel pointers, `out` outputChannels();
    // frames >= 0. AAX_ERROR_INVALID_ARGUMENT for a negative frame count or a
    // null channel.
    AAX_Result render(const float* const* in, float* const* out, int32_t frames);
    // One process call over several instances of one component.
    static AAX_Result renderTogether(const RenderJob* jobs, size_t count, int32_t frames);

    // The meters in the order of the component's list. Taps are folded into
    // the readings and set to 0 after each render.
    size_t meterCount() const;
    AAX_CTypeID meterID(size_t index) const;
    MeterReading meter(size_t index) const;
    void clearMeterPeaks();
    // The taps the algorithm writes, between renders (tests set held values).
    float* meterTaps();

    // The bytes of the data-in port at `field` as the algorithm last saw them;
    // null for a field that is no data-in port.
    const void* portData(AAX_CFieldIndex field) const;

private:
    struct State;
    Instance(std::shared_ptr<Module> module, const EffectDescription& effect,
             const ComponentDescription& component, const InstanceSettings& settings);
    void releasePlugIn();
    bool prepare(const float* const* in, float* const* out, int32_t frames);
    void finish(int32_t frames);

    friend class Module;
    std::shared_ptr<Module> module_;
    AAX_IEffectParameters* effect_ = nullptr;
    std::unique_ptr<State> state_;
};

struct RenderJob
{
    Instance* instance;
    const float* const* in;
    float* const* out;
};

class Instance::HostProcessor
{
public:
    ~HostProcessor(); // Uninitialize, Release
    HostProcessor(const HostProcessor&) = delete;
    HostProcessor& operator=(const HostProcessor&) = delete;

    AAX_IHostProcessor& processor() { return *processor_; }
    // The clip the processor reads through the host (GetAudio); the buffers
    // must outlive their use.
    void setSource(const float* const* channels, int32_t channelCount, int64_t length);

private:
    friend class Instance;
    HostProcessor(Instance& instance, AAX_IHostProcessor* processor);
    Instance& instance_;
    AAX_IHostProcessor* processor_;
};

} // namespace tonmira::aaxhost
