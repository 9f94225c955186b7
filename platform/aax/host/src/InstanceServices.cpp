/*
 * Implements the host services one plug-in instance reaches through QueryInterface. The
 * controller, transport, automation delegate and host-processor delegate are members of
 * InstanceServices, and each works through a back reference to its shared fields. The plug-in's
 * calls read the atomics clock, automationTime and the meters, post packets into DataInPorts under
 * postLock, and queue notifications under notificationsLock. Automation set requests go to the
 * data model once model is set, and each accepted change fans out to the registered GUI listeners
 * under a recursive lock. Most methods reject a null output pointer with AAX_ERROR_NULL_ARGUMENT
 * before anything else.
 */
#include "InstanceServices.h"

#include "AAX_Errors.h"
#include "AAX_UIDs.h"
#include "ModuleState.h"
#include "aaxhost/HostString.h"
#include "acfextras.h"
#include "acfresult.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tonmira::aaxhost
{

namespace
{

// Notifications kept per instance; later ones are not recorded.
constexpr size_t kMostNotifications = 4096;
// Ticks per quarter note, reported by GetTicksPerQuarter and used by GetCurrentTickPosition to
// turn the sample clock into ticks.
constexpr uint32_t kTicksPerQuarter = 960000;

} // namespace

// --- InstanceServices ---

InstanceServices::InstanceServices(Module::State& module, const EffectDescription& effect,
                                   const ComponentDescription& component, const InstanceSettings& settings)
    : module(module), effect(effect), component(component), settings(settings),
      instanceID(module.nextInstanceID.fetch_add(1))
{
}

// The effect-parameters interface is answered by the data model itself, with the model's own
// reference count raised. Every other interface is a member of this object, so the reference taken
// is this object's.
ACFRESULT InstanceServices::QueryInterface(const acfIID& iid, void** ppOut)
{
    // A non-null out pointer is cleared first, so every failure below leaves *ppOut null.
    if (ppOut == nullptr)
        return ACF_E_UNEXPECTED;
    *ppOut = nullptr;
    if (iid == IID_IAAXEffectParametersV1)
    {
        // Until model is set, asking for the parameters interface fails rather than returning null
        // with success.
        if (model == nullptr)
            return ACF_E_NOINTERFACE;
        model->AddRef();
        *ppOut = model;
        return ACF_OK;
    }
    if (iid == IID_IACFUnknown)
        *ppOut = static_cast<IACFUnknown*>(this);
    else if (iid == IID_IAAXControllerV1)
        *ppOut = static_cast<AAX_IController*>(&controller);
    else if (iid == IID_IAAXTransportV1)
        *ppOut = static_cast<AAX_ITransport*>(&transport);
    else if (iid == IID_IAAXAutomationDelegateV1)
        *ppOut = static_cast<AAX_IAutomationDelegate*>(&automation);
    else if (iid == IID_IAAXHostProcessorDelegateV1)
        *ppOut = static_cast<AAX_IHostProcessorDelegate*>(&processorDelegate);
    // An unknown iid leaves *ppOut null and takes no reference.
    if (*ppOut == nullptr)
        return ACF_E_NOINTERFACE;
    AddRef();
    return ACF_OK;
}

acfUInt32 InstanceServices::AddRef()
{
    // fetch_add returns the old value, so adding 1 gives the new count: a count of 0 returns 1.
    return static_cast<acfUInt32>(references.fetch_add(1) + 1);
}

acfUInt32 InstanceServices::Release()
{
    // Returns the count after the decrement: a count of 2 returns 1.
    return static_cast<acfUInt32>(references.fetch_sub(1) - 1);
}

void InstanceServices::parameterUpdated(AAX_CParamID id)
{
    // A null id reaches no listener.
    if (id == nullptr)
        return;
    // Recursive, so a listener that sets a parameter from its update re-enters on the same thread
    // without deadlock. A removal on another thread waits here until the delivery ends.
    const std::lock_guard<std::recursive_mutex> lock(guiLock);
    // By index: a listener may be added from an update.
    for (size_t i = 0; i < guiListeners.size(); ++i)
        guiListeners[i]->parameterUpdated(id);
}

void InstanceServices::allParametersUpdated()
{
    // Before the data model exists there are no parameters to announce.
    if (model == nullptr)
        return;
    // Starts at 0, so a count query that fails without writing produces no updates.
    int32_t count = 0;
    model->GetNumberOfParameters(&count);
    for (int32_t i = 0; i < count; ++i)
    {
        HostString id;
        // Indices whose ID cannot be fetched are skipped; the HostString holds the ID only for
        // this call.
        if (model->GetParameterIDFromIndex(i, &id) == AAX_SUCCESS)
            parameterUpdated(id.Get());
    }
}

void InstanceServices::addGUIListener(ParameterUpdateListener* listener)
{
    const std::lock_guard<std::recursive_mutex> lock(guiLock);
    // A listener already present is not added again, so it gets each update once.
    if (std::find(guiListeners.begin(), guiListeners.end(), listener) == guiListeners.end())
        guiListeners.push_back(listener);
}

void InstanceServices::removeGUIListener(ParameterUpdateListener* listener)
{
    const std::lock_guard<std::recursive_mutex> lock(guiLock);
    // Erase-remove drops every copy. Taking guiLock makes this wait for a delivery in progress on
    // another thread.
    guiListeners.erase(std::remove(guiListeners.begin(), guiListeners.end(), listener), guiListeners.end());
}

DataInPort* InstanceServices::portAt(AAX_CFieldIndex field) const
{
    // Linear search by field index; the first matching port wins. Null tells PostPacket to count
    // the packet refused.
    for (const auto& port : ports)
    {
        if (port->field() == field)
            return port.get();
    }
    return nullptr;
}

MeterState* InstanceServices::meterFor(AAX_CTypeID id) const
{
    const auto found = std::find(meterIDs.begin(), meterIDs.end(), id);
    // meterIDs and meters are parallel: the position of id in meterIDs indexes meters. For
    // example, with meterIDs {A, B}, B gives &meters[1]. A repeated ID resolves to its first
    // position.
    return found != meterIDs.end() ? &meters[static_cast<size_t>(found - meterIDs.begin())] : nullptr;
}

// --- HostController ---

AAX_Result HostController::GetEffectID(AAX_IString* outEffectID) const
{
    if (outEffectID == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    // Copies the effect ID string from the effect description into the caller's string.
    outEffectID->Set(services_.effect.effectID.c_str());
    return AAX_SUCCESS;
}

AAX_Result HostController::GetSampleRate(AAX_CSampleRate* outSampleRate) const
{
    if (outSampleRate == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    *outSampleRate = services_.sampleRate;
    return AAX_SUCCESS;
}

AAX_Result HostController::GetInputStemFormat(AAX_EStemFormat* outStemFormat) const
{
    if (outStemFormat == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    *outStemFormat = services_.component.inputStemFormat();
    return AAX_SUCCESS;
}

AAX_Result HostController::GetOutputStemFormat(AAX_EStemFormat* outStemFormat) const
{
    if (outStemFormat == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    *outStemFormat = services_.component.outputStemFormat();
    return AAX_SUCCESS;
}

AAX_Result HostController::GetSignalLatency(int32_t* outSamples) const
{
    if (outSamples == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    *outSamples = services_.latency.load();
    return AAX_SUCCESS;
}

AAX_Result HostController::SetSignalLatency(int32_t inNumSamples)
{
    // Only negative counts are refused; any other value is stored atomically and read back by
    // GetSignalLatency.
    if (inNumSamples < 0)
        return AAX_ERROR_INVALID_ARGUMENT;
    services_.latency.store(inNumSamples);
    return AAX_SUCCESS;
}

// Reports the rendered-sample clock as the time-of-day location.
AAX_Result HostController::GetTODLocation(AAX_CTimeOfDay* outTODLocation) const
{
    if (outTODLocation == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    *outTODLocation = services_.clock.load(std::memory_order_relaxed);
    return AAX_SUCCESS;
}

AAX_Result HostController::PostPacket(AAX_CFieldIndex inFieldIndex, const void* inPayloadP,
                                      uint32_t inPayloadSize)
{
    DataInPort* const port = services_.portAt(inFieldIndex);
    // An unknown field is counted as refused and answered with the field-index error.
    if (port == nullptr)
    {
        services_.packetsRefused.fetch_add(1);
        return AAX_ERROR_INVALID_FIELD_INDEX;
    }
    // The payload must match the port's size exactly: for an 8-byte port, a 4-byte payload is
    // refused.
    if (inPayloadP == nullptr || inPayloadSize != port->size())
    {
        services_.packetsRefused.fetch_add(1);
        return AAX_ERROR_POST_PACKET_FAILED;
    }
    // Both times are read before taking postLock. automationTime is non-negative only while
    // coefficients are generated for an automation point.
    const AAX_CTimestamp nextBlock = services_.clock.load(std::memory_order_relaxed);
    const AAX_CTimestamp automation = services_.automationTime.load(std::memory_order_relaxed);
    // Serialises writers so each port sees one poster at a time.
    const std::lock_guard<std::mutex> lock(services_.postLock);
    // The stamp is the automation time when there is one, else the next block's position. The port
    // gets both and reports a full queue as false.
    if (!port->post(inPayloadP, automation >= 0 ? automation : nextBlock, nextBlock))
    {
        services_.packetsRefused.fetch_add(1);
        return AAX_ERROR_FIFO_FULL;
    }
    services_.packetsPosted.fetch_add(1);
    return AAX_SUCCESS;
}

AAX_Result HostController::GetCurrentAutomationTimestamp(AAX_CTransportCounter* outTimestamp) const
{
    if (outTimestamp == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    const AAX_CTimestamp automation = services_.automationTime.load(std::memory_order_relaxed);
    *outTimestamp = automation >= 0 ? automation : 0;
    return AAX_SUCCESS;
}

AAX_Result HostController::SendNotification(AAX_CTypeID inNotificationType, const void* inNotificationData,
                                            uint32_t inNotificationDataSize)
{
    // A null pointer with a zero size is allowed and records a notification with an empty payload.
    if (inNotificationData == nullptr && inNotificationDataSize != 0)
        return AAX_ERROR_NULL_ARGUMENT;
    PluginNotification notification;
    notification.type = inNotificationType;
    const auto* bytes = static_cast<const unsigned char*>(inNotificationData);
    // The bytes are copied, so the caller's buffer may be released once this returns.
    if (bytes != nullptr)
        notification.data.assign(bytes, bytes + inNotificationDataSize);
    const std::lock_guard<std::mutex> lock(services_.notificationsLock);
    // Past kMostNotifications, later notifications are dropped but the call still returns success.
    // This differs from keepRecent, which drops the oldest.
    if (services_.notifications.size() < kMostNotifications)
        services_.notifications.push_back(std::move(notification));
    return AAX_SUCCESS;
}

AAX_Result HostController::SendNotification(AAX_CTypeID inNotificationType)
{
    // Forwards with no payload, which the null-and-zero case above accepts.
    return SendNotification(inNotificationType, nullptr, 0);
}

namespace
{

// A meter query: the meter must be one of the component's and, for a read,
// the caller must give somewhere to write.
template <typename Out, typename Read> AAX_Result readMeter(MeterState* meter, Out* out, Read read)
{
    // The meter is checked before the output pointer, so an unknown meter with a null pointer
    // reports the meter-index error.
    if (meter == nullptr)
        return AAX_ERROR_INVALID_METER_INDEX;
    if (out == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    *out = read(*meter);
    return AAX_SUCCESS;
}

} // namespace

AAX_Result HostController::GetCurrentMeterValue(AAX_CTypeID inMeterID, float* outMeterValue) const
{
    // Reads the atomic value that the meter's writer stores.
    return readMeter(services_.meterFor(inMeterID), outMeterValue,
                     [](const MeterState& meter) { return meter.current.load(); });
}

AAX_Result HostController::GetMeterPeakValue(AAX_CTypeID inMeterID, float* outMeterPeakValue) const
{
    return readMeter(services_.meterFor(inMeterID), outMeterPeakValue,
                     [](const MeterState& meter) { return meter.peak.load(); });
}

AAX_Result HostController::ClearMeterPeakValue(AAX_CTypeID inMeterID) const
{
    MeterState* const meter = services_.meterFor(inMeterID);
    if (meter == nullptr)
        return AAX_ERROR_INVALID_METER_INDEX;
    // Resets only the peak; the current value and the clipped flag are untouched.
    meter->peak.store(0.0f);
    return AAX_SUCCESS;
}

AAX_Result HostController::GetMeterCount(uint32_t* outMeterCount) const
{
    if (outMeterCount == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    *outMeterCount = static_cast<uint32_t>(services_.meterIDs.size());
    return AAX_SUCCESS;
}

AAX_Result HostController::GetMeterClipped(AAX_CTypeID inMeterID, AAX_CBoolean* outClipped) const
{
    return readMeter(services_.meterFor(inMeterID), outClipped,
                     [](const MeterState& meter) { return AAX_CBoolean(meter.clipped.load() ? 1 : 0); });
}

AAX_Result HostController::ClearMeterClipped(AAX_CTypeID inMeterID) const
{
    MeterState* const meter = services_.meterFor(inMeterID);
    if (meter == nullptr)
        return AAX_ERROR_INVALID_METER_INDEX;
    meter->clipped.store(false);
    return AAX_SUCCESS;
}

AAX_Result HostController::GetHostName(AAX_IString* outHostNameString) const
{
    if (outHostNameString == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    // settings is a copy taken at construction, so the name stays valid whatever becomes of the
    // caller's settings.
    outHostNameString->Set(services_.settings.hostName.c_str());
    return AAX_SUCCESS;
}

AAX_Result HostController::GetIsAudioSuite(AAX_CBoolean* outIsAudioSuite) const
{
    if (outIsAudioSuite == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    *outIsAudioSuite = services_.settings.audioSuite ? 1 : 0;
    return AAX_SUCCESS;
}

// The ID is drawn at construction from the module's shared counter with fetch_add, so instances of
// one module get distinct, successive IDs.
AAX_Result HostController::GetInstanceID(AAX_CInstanceID* outInstanceID) const
{
    if (outInstanceID == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    *outInstanceID = services_.instanceID;
    return AAX_SUCCESS;
}

// --- HostTransport ---

AAX_Result HostTransport::GetCurrentTempo(double* outTempo) const
{
    if (outTempo == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    *outTempo = tempo.load(std::memory_order_relaxed);
    return AAX_SUCCESS;
}

AAX_Result HostTransport::GetCurrentMeter(int32_t* outMeterNumerator, int32_t* outMeterDenominator) const
{
    // Neither value is written unless both pointers are given.
    if (outMeterNumerator == nullptr || outMeterDenominator == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    *outMeterNumerator = meterNumerator.load(std::memory_order_relaxed);
    *outMeterDenominator = meterDenominator.load(std::memory_order_relaxed);
    return AAX_SUCCESS;
}

AAX_Result HostTransport::IsTransportPlaying(bool* outIsPlaying) const
{
    if (outIsPlaying == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    *outIsPlaying = playing.load(std::memory_order_relaxed);
    return AAX_SUCCESS;
}

AAX_Result HostTransport::GetCurrentTickPosition(int64_t* outTickPosition) const
{
    if (outTickPosition == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    // Seconds = clock / sampleRate, then quarters = seconds × tempo / 60. For example, 48000
    // samples at 48000 Hz and 120 BPM give 1 s, 2 quarters and 1,920,000 ticks, rounded to the
    // nearest tick.
    const double seconds = static_cast<double>(services_.clock.load(std::memory_order_relaxed)) /
                           static_cast<double>(services_.sampleRate);
    *outTickPosition = static_cast<int64_t>(
        std::llround(seconds * tempo.load(std::memory_order_relaxed) / 60.0 * kTicksPerQuarter));
    return AAX_SUCCESS;
}

AAX_Result HostTransport::GetCurrentNativeSampleLocation(int64_t* outSampleLocation) const
{
    if (outSampleLocation == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    *outSampleLocation = services_.clock.load(std::memory_order_relaxed);
    return AAX_SUCCESS;
}

AAX_Result HostTransport::GetTicksPerQuarter(uint32_t* outTicks) const
{
    if (outTicks == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    *outTicks = kTicksPerQuarter;
    return AAX_SUCCESS;
}

// --- HostAutomation ---

void HostAutomation::log(AutomationEvent::Kind kind, AAX_CParamID id, double value) const
{
    // A null id is logged as an empty string. keepRecent drops the oldest event beyond
    // kMostRecords. Callers hold lock_, and events_ is mutable so const requests can log.
    keepRecent(events_, AutomationEvent{kind, id != nullptr ? id : "", value});
}

bool HostAutomation::isRegistered(AAX_CParamID id) const
{
    // The transparent comparator lets the C string be looked up as a string_view without building
    // a std::string. A null id counts as unregistered.
    return id != nullptr && registered_.count(std::string_view(id)) != 0;
}

AAX_Result HostAutomation::RegisterParameter(AAX_CParamID iParameterID)
{
    if (iParameterID == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    const std::lock_guard<std::mutex> lock(lock_);
    // Registering twice keeps one entry but logs each call.
    registered_.insert(iParameterID);
    log(AutomationEvent::Kind::Register, iParameterID, 0.0);
    return AAX_SUCCESS;
}

AAX_Result HostAutomation::UnregisterParameter(AAX_CParamID iParameterID)
{
    const std::lock_guard<std::mutex> lock(lock_);
    // isRegistered also covers a null ID, so null reports an invalid ID here rather than a null
    // argument.
    if (!isRegistered(iParameterID))
        return AAX_ERROR_INVALID_PARAMETER_ID;
    registered_.erase(registered_.find(std::string_view(iParameterID)));
    // Touch state is dropped too, so a re-registered parameter starts untouched. reported_ keeps
    // its last value.
    const auto touched = touched_.find(std::string_view(iParameterID));
    if (touched != touched_.end())
        touched_.erase(touched);
    log(AutomationEvent::Kind::Unregister, iParameterID, 0.0);
    return AAX_SUCCESS;
}

AAX_Result HostAutomation::PostSetValueRequest(AAX_CParamID iParameterID, double iNormalizedValue) const
{
    {
        // The lock covers only the check and the log. It is released before calling the plug-in,
        // which may call back into PostCurrentValue or other methods that take this non-recursive
        // mutex.
        const std::lock_guard<std::mutex> lock(lock_);
        if (!isRegistered(iParameterID))
            return AAX_ERROR_INVALID_PARAMETER_ID;
        // Logged before the value is checked, so a rejected non-finite request still appears in
        // events.
        log(AutomationEvent::Kind::SetRequest, iParameterID, iNormalizedValue);
    }
    // NaN and infinities are refused; finite values outside the range are clamped below, e.g. 1.7
    // becomes 1.0 and -0.2 becomes 0.0.
    if (!std::isfinite(iNormalizedValue))
        return AAX_ERROR_INVALID_ARGUMENT;
    AAX_IEffectParameters* const model = services_.model;
    if (model == nullptr)
        return AAX_ERROR_NOT_INITIALIZED;
    // The plug-in may post its current value and set other parameters from
    // here; no lock is held.
    const AAX_Result result = model->UpdateParameterNormalizedValue(
        iParameterID, std::clamp(iNormalizedValue, 0.0, 1.0), AAX_eUpdateSource_Unspecified);
    // Only a successful update regenerates coefficients and notifies GUIs. GenerateCoefficients'
    // own result is not checked.
    if (result == AAX_SUCCESS)
    {
        model->GenerateCoefficients();
        services_.parameterUpdated(iParameterID);
    }
    return result;
}

AAX_Result HostAutomation::PostCurrentValue(AAX_CParamID iParameterID, double iNormalizedValue) const
{
    const std::lock_guard<std::mutex> lock(lock_);
    if (!isRegistered(iParameterID))
        return AAX_ERROR_INVALID_PARAMETER_ID;
    // Keeps the latest value per ID, overwriting earlier ones, with no range or finiteness check.
    reported_[iParameterID] = iNormalizedValue;
    log(AutomationEvent::Kind::CurrentValue, iParameterID, iNormalizedValue);
    return AAX_SUCCESS;
}

AAX_Result HostAutomation::PostTouchRequest(AAX_CParamID iParameterID)
{
    const std::lock_guard<std::mutex> lock(lock_);
    if (!isRegistered(iParameterID))
        return AAX_ERROR_INVALID_PARAMETER_ID;
    // Touching twice is the same as once; the set holds one entry.
    touched_.insert(iParameterID);
    log(AutomationEvent::Kind::Touch, iParameterID, 0.0);
    return AAX_SUCCESS;
}

AAX_Result HostAutomation::PostReleaseRequest(AAX_CParamID iParameterID)
{
    const std::lock_guard<std::mutex> lock(lock_);
    if (!isRegistered(iParameterID))
        return AAX_ERROR_INVALID_PARAMETER_ID;
    // Releasing a parameter that was never touched still logs and succeeds.
    const auto touched = touched_.find(std::string_view(iParameterID));
    if (touched != touched_.end())
        touched_.erase(touched);
    log(AutomationEvent::Kind::Release, iParameterID, 0.0);
    return AAX_SUCCESS;
}

AAX_Result HostAutomation::GetTouchState(AAX_CParamID iParameterID, AAX_CBoolean* outTouched)
{
    const std::lock_guard<std::mutex> lock(lock_);
    // The ID is checked before the output pointer, so an unknown ID with a null pointer reports
    // the ID error.
    if (!isRegistered(iParameterID))
        return AAX_ERROR_INVALID_PARAMETER_ID;
    if (outTouched == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    *outTouched = touched_.count(std::string_view(iParameterID)) != 0 ? 1 : 0;
    return AAX_SUCCESS;
}

AAX_Result HostAutomation::ParameterNameChanged(AAX_CParamID iParameterID)
{
    const std::lock_guard<std::mutex> lock(lock_);
    if (!isRegistered(iParameterID))
        return AAX_ERROR_INVALID_PARAMETER_ID;
    log(AutomationEvent::Kind::NameChanged, iParameterID, 0.0);
    return AAX_SUCCESS;
}

std::vector<AutomationEvent> HostAutomation::events() const
{
    const std::lock_guard<std::mutex> lock(lock_);
    // Returns a copy taken under the lock, oldest event first.
    return std::vector<AutomationEvent>(events_.begin(), events_.end());
}

void HostAutomation::clearEvents()
{
    const std::lock_guard<std::mutex> lock(lock_);
    events_.clear();
}

bool HostAutomation::isTouched(const std::string& id) const
{
    const std::lock_guard<std::mutex> lock(lock_);
    // No registration check: an unknown ID is simply untouched.
    return touched_.count(id) != 0;
}

std::optional<double> HostAutomation::reportedValue(const std::string& id) const
{
    const std::lock_guard<std::mutex> lock(lock_);
    const auto found = reported_.find(id);
    // nullopt means no value was ever posted for this ID; values posted before an unregister
    // remain.
    if (found == reported_.end())
        return std::nullopt;
    return found->second;
}

// --- HostProcessorDelegate ---

void HostProcessorDelegate::setSource(const float* const* channels, int32_t channelCount, int64_t length)
{
    // Only the channel pointers are kept, not the samples, so the caller's buffers must outlive
    // any GetAudio call. Null channels or a count of 0 or less leave no source channels.
    channels_.assign(channels, channels + (channels != nullptr && channelCount > 0 ? channelCount : 0));
    // A negative length is treated as empty.
    length_ = length > 0 ? length : 0;
}

AAX_Result HostProcessorDelegate::GetAudio(const float* const inAudioIns[], int32_t inAudioInCount,
                                           int64_t inLocation, int32_t* ioNumSamples)
{
    if (inAudioIns == nullptr || ioNumSamples == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    if (inAudioInCount < 0 || *ioNumSamples < 0)
        return AAX_ERROR_INVALID_ARGUMENT;
    // Samples left from inLocation, e.g. length 1000 and location 900 give 100. A location before
    // 0 or at or past the end gives 0.
    const int64_t available = inLocation >= 0 && inLocation < length_ ? length_ - inLocation : 0;
    // The smaller of what remains and what was asked: 100 available against a request of 256 gives
    // 100, returned in *ioNumSamples.
    const int32_t count = static_cast<int32_t>(std::min<int64_t>(available, *ioNumSamples));
    for (int32_t c = 0; c < inAudioInCount; ++c)
    {
        // The plug-in hands its own buffers to be filled.
        float* const out = const_cast<float*>(inAudioIns[c]);
        // A null buffer returns at once: earlier channels are already filled and *ioNumSamples is
        // left as passed in.
        if (out == nullptr)
            return AAX_ERROR_NULL_ARGUMENT;
        // Channels past the source's count get count zeros. With count 0, nothing is written to
        // any buffer.
        if (c < static_cast<int32_t>(channels_.size()) && count > 0)
            std::memcpy(out, channels_[static_cast<size_t>(c)] + inLocation,
                        sizeof(float) * static_cast<size_t>(count));
        else
            std::fill(out, out + count, 0.0f);
    }
    *ioNumSamples = count;
    return AAX_SUCCESS;
}

AAX_Result HostProcessorDelegate::ForceAnalyze()
{
    // Returns AAX_ERROR_UNIMPLEMENTED without analysing.
    return AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result HostProcessorDelegate::ForceProcess()
{
    // Returns AAX_ERROR_UNIMPLEMENTED without processing.
    return AAX_ERROR_UNIMPLEMENTED;
}

} // namespace tonmira::aaxhost
