#pragma once

// The host's services to one instance, behind the object its Initialize
// receives: controller, transport, automation delegate and host-processor
// delegate, each answered by QueryInterface.

#include "AAX_IAutomationDelegate.h"
#include "AAX_IController.h"
#include "AAX_IEffectParameters.h"
#include "AAX_IHostProcessorDelegate.h"
#include "AAX_ITransport.h"
#include "DataInPort.h"
#include "ZeroedBlock.h"
#include "aaxhost/Instance.h"

#include <atomic>
#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace tonmira::aaxhost
{

// Records kept for programs that check a plug-in (events, GUI updates and
// requests); beyond this many the oldest are dropped.
constexpr size_t kMostRecords = 4096;

template <typename T> void keepRecent(std::deque<T>& records, T record)
{
    if (records.size() >= kMostRecords)
        records.pop_front();
    records.push_back(std::move(record));
}

// A meter as the host keeps it, written by the audio thread.
struct MeterState
{
    std::atomic<float> current{0.0f};
    std::atomic<float> peak{0.0f};
    std::atomic<bool> clipped{false};
};

class InstanceServices;

// Told of each change of a host parameter's value: the open GUIs.
class ParameterUpdateListener
{
public:
    virtual void parameterUpdated(AAX_CParamID id) = 0;

protected:
    ~ParameterUpdateListener() = default;
};

class HostController final : public AAX_IController
{
public:
    explicit HostController(InstanceServices& services) : services_(services) {}

    AAX_Result GetEffectID(AAX_IString* outEffectID) const override;
    AAX_Result GetSampleRate(AAX_CSampleRate* outSampleRate) const override;
    AAX_Result GetInputStemFormat(AAX_EStemFormat* outStemFormat) const override;
    AAX_Result GetOutputStemFormat(AAX_EStemFormat* outStemFormat) const override;
    AAX_Result GetSignalLatency(int32_t* outSamples) const override;
    AAX_Result SetSignalLatency(int32_t inNumSamples) override;
    AAX_Result GetTODLocation(AAX_CTimeOfDay* outTODLocation) const override;
    // The automation time while the host generates coefficients for an
    // automation point; 0 otherwise.
    AAX_Result GetCurrentAutomationTimestamp(AAX_CTransportCounter* outTimestamp) const override;
    // Stamped with the automation time, or else with the next block's
    // position; delivered as the port's type says.
    AAX_Result PostPacket(AAX_CFieldIndex inFieldIndex, const void* inPayloadP,
                          uint32_t inPayloadSize) override;
    AAX_Result SendNotification(AAX_CTypeID inNotificationType, const void* inNotificationData,
                                uint32_t inNotificationDataSize) override;
    AAX_Result SendNotification(AAX_CTypeID inNotificationType) override;
    AAX_Result GetCurrentMeterValue(AAX_CTypeID inMeterID, float* outMeterValue) const override;
    AAX_Result GetMeterPeakValue(AAX_CTypeID inMeterID, float* outMeterPeakValue) const override;
    AAX_Result ClearMeterPeakValue(AAX_CTypeID inMeterID) const override;
    AAX_Result GetMeterCount(uint32_t* outMeterCount) const override;
    AAX_Result GetMeterClipped(AAX_CTypeID inMeterID, AAX_CBoolean* outClipped) const override;
    AAX_Result ClearMeterClipped(AAX_CTypeID inMeterID) const override;
    AAX_Result GetHostName(AAX_IString* outHostNameString) const override;
    AAX_Result GetIsAudioSuite(AAX_CBoolean* outIsAudioSuite) const override;
    AAX_Result GetInstanceID(AAX_CInstanceID* outInstanceID) const override;

private:
    InstanceServices& services_;
};

class HostTransport final : public AAX_ITransport
{
public:
    explicit HostTransport(InstanceServices& services) : services_(services) {}

    AAX_Result GetCurrentTempo(double* outTempo) const override;
    AAX_Result GetCurrentMeter(int32_t* outMeterNumerator, int32_t* outMeterDenominator) const override;
    AAX_Result IsTransportPlaying(bool* outIsPlaying) const override;
    AAX_Result GetCurrentTickPosition(int64_t* outTickPosition) const override;
    AAX_Result GetCurrentNativeSampleLocation(int64_t* outSampleLocation) const override;
    AAX_Result GetTicksPerQuarter(uint32_t* outTicks) const override;

    std::atomic<double> tempo{120.0};
    std::atomic<bool> playing{false};
    std::atomic<int32_t> meterNumerator{4};
    std::atomic<int32_t> meterDenominator{4};

private:
    InstanceServices& services_;
};

class HostAutomation final : public AAX_IAutomationDelegate
{
public:
    explicit HostAutomation(InstanceServices& services) : services_(services) {}

    AAX_Result RegisterParameter(AAX_CParamID iParameterID) override;
    AAX_Result UnregisterParameter(AAX_CParamID iParameterID) override;
    // Answered at once: UpdateParameterNormalizedValue, GenerateCoefficients,
    // then the open GUIs are told.
    AAX_Result PostSetValueRequest(AAX_CParamID iParameterID, double iNormalizedValue) const override;
    AAX_Result PostCurrentValue(AAX_CParamID iParameterID, double iNormalizedValue) const override;
    AAX_Result PostTouchRequest(AAX_CParamID iParameterID) override;
    AAX_Result PostReleaseRequest(AAX_CParamID iParameterID) override;
    AAX_Result GetTouchState(AAX_CParamID iParameterID, AAX_CBoolean* outTouched) override;
    AAX_Result ParameterNameChanged(AAX_CParamID iParameterID) override;

    std::vector<AutomationEvent> events() const;
    void clearEvents();
    bool isTouched(const std::string& id) const;
    std::optional<double> reportedValue(const std::string& id) const;

private:
    bool isRegistered(AAX_CParamID id) const;
    void log(AutomationEvent::Kind kind, AAX_CParamID id, double value) const;

    InstanceServices& services_;
    mutable std::mutex lock_;
    std::set<std::string, std::less<>> registered_;
    std::set<std::string, std::less<>> touched_;
    mutable std::map<std::string, double, std::less<>> reported_;
    mutable std::deque<AutomationEvent> events_;
};

class HostProcessorDelegate final : public AAX_IHostProcessorDelegate
{
public:
    AAX_Result GetAudio(const float* const inAudioIns[], int32_t inAudioInCount, int64_t inLocation,
                        int32_t* ioNumSamples) override;
    int32_t GetSideChainInputNum() override { return 0; }
    AAX_Result ForceAnalyze() override;
    AAX_Result ForceProcess() override;

    void setSource(const float* const* channels, int32_t channelCount, int64_t length);

private:
    std::vector<const float*> channels_;
    int64_t length_ = 0;
};

// Everything of an instance the host keeps, and the object its plug-in
// objects are initialised with.
class InstanceServices final : public IACFUnknown
{
public:
    InstanceServices(Module::State& module, const EffectDescription& effect,
                     const ComponentDescription& component, const InstanceSettings& settings);
    InstanceServices(const InstanceServices&) = delete;
    InstanceServices& operator=(const InstanceServices&) = delete;

    ACFRESULT QueryInterface(const acfIID& iid, void** ppOut) override;
    acfUInt32 AddRef() override;
    acfUInt32 Release() override;

    Module::State& module;
    const EffectDescription& effect;
    const ComponentDescription& component;
    const InstanceSettings settings;
    const AAX_CInstanceID instanceID;
    AAX_IEffectParameters* model = nullptr; // set once created

    HostController controller{*this};
    HostTransport transport{*this};
    HostAutomation automation{*this};
    HostProcessorDelegate processorDelegate;

    // The context record and what its slots point at.
    std::vector<void*> slots;
    std::vector<const float*> inputs;
    std::vector<float*> outputs;
    int32_t bufferLength = 0;
    AAX_CSampleRate sampleRate = 0.0f;
    AAX_CTimestamp clockField = 0;        // the context's copy, set before each render
    std::atomic<AAX_CTimestamp> clock{0}; // samples rendered
    // The automation point the host is generating coefficients for; -1
    // outside of that.
    std::atomic<AAX_CTimestamp> automationTime{-1};
    std::vector<std::unique_ptr<DataInPort>> ports;
    std::vector<std::pair<const ContextField*, std::unique_ptr<std::max_align_t[]>>> privateBlocks;
    std::vector<AAX_CTypeID> meterIDs;
    // The meter field: its slot points at meterField[0], the one pointer a
    // host hands over, which points at the contiguous taps. The entries after
    // it point into strayTaps, so a plug-in that takes the field for one
    // pointer per meter writes its later meters where no meter reads them
    // rather than through whatever follows.
    std::vector<float> taps;
    std::vector<float*> meterField;
    std::vector<float> strayTaps;
    std::unique_ptr<MeterState[]> meters;

    std::mutex postLock; // one packet writer at a time
    std::atomic<uint64_t> packetsPosted{0};
    std::atomic<uint64_t> packetsRefused{0};
    std::atomic<int32_t> latency{0};
    mutable std::mutex notificationsLock;
    std::vector<PluginNotification> notifications;

    std::atomic<int32_t> references{0};

    // Tells every open GUI of a parameter change, on the calling thread.
    // Reentrant: a GUI may set parameters from its update.
    void parameterUpdated(AAX_CParamID id);
    // ParameterUpdated for every parameter of the data model.
    void allParametersUpdated();
    // After removal no update reaches the listener, also none that another
    // thread was delivering.
    void addGUIListener(ParameterUpdateListener* listener);
    void removeGUIListener(ParameterUpdateListener* listener);

    DataInPort* portAt(AAX_CFieldIndex field) const;
    // Null for a meter the component does not list.
    MeterState* meterFor(AAX_CTypeID id) const;

private:
    std::recursive_mutex guiLock;
    std::vector<ParameterUpdateListener*> guiListeners;
};

} // namespace tonmira::aaxhost
