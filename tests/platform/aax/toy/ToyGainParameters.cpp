/*
 * Effect parameter model for the toy gain plug-in. EffectInit registers a bypass and the "gain"
 * and "level" parameters, sends changes to either of the last two into one packet filled by
 * FillGains, and starts a repeating 5 ms timer on the main run loop that counts ticks.
 * Uninitialize tears the timer down before the base class does. GetCustomData answers queries by
 * id (track name taken from notifications, tick count, main run loop, tempo, analysed samples,
 * left input meter) and copies an answer only when it fits the caller's buffer; SetCustomData on
 * the meter id clears its peak.
 */
#include "ToyGainParameters.h"

#include "AAX_CBinaryDisplayDelegate.h"
#include "AAX_CBinaryTaperDelegate.h"
#include "AAX_CLinearTaperDelegate.h"
#include "AAX_CNumberDisplayDelegate.h"
#include "AAX_CParameter.h"
#include "AAX_IController.h"
#include "AAX_ITransport.h"

#include <CoreFoundation/CFDate.h>

#include <algorithm>
#include <cstring>

namespace toygain
{

AAX_CEffectParameters* AAX_CALLBACK Parameters::Create()
{
    return new Parameters;
}

AAX_Result Parameters::EffectInit()
{
    auto* bypass = new AAX_CParameter<bool>(cDefaultMasterBypassID, AAX_CString("Master Bypass"), false,
                                            AAX_CBinaryTaperDelegate<bool>(),
                                            AAX_CBinaryDisplayDelegate<bool>("bypass", "on"), true);
    // Two steps and the discrete type make the host treat bypass as an on/off switch.
    bypass->SetNumberOfSteps(2);
    bypass->SetType(AAX_eParameterType_Discrete);
    mParameterManager.AddParameter(bypass);
    // Bypass goes to its field through the dispatcher's default packet, with no fill callback.
    mPacketDispatcher.RegisterPacket(cDefaultMasterBypassID, kBypassField);

    mParameterManager.AddParameter(new AAX_CParameter<float>(
        "gain", AAX_CString("Gain\nGn"), 1.0f, AAX_CLinearTaperDelegate<float>(0.0f, 2.0f),
        AAX_CNumberDisplayDelegate<float, 2, 0>(), true));
    mParameterManager.AddParameter(new AAX_CParameter<float>(
        "level", AAX_CString("Level"), 1.0f, AAX_CLinearTaperDelegate<float>(0.0f, 1.0f),
        AAX_CNumberDisplayDelegate<float, 2, 0>(), true));
    // Both parameters feed the same field with the same fill function, so a change to either one
    // posts a Coefficients packet holding both current values.
    mPacketDispatcher.RegisterPacket("gain", kGainsField, this, &Parameters::FillGains);
    mPacketDispatcher.RegisterPacket("level", kGainsField, this, &Parameters::FillGains);

    // A timer on the process's main run loop: it fires only if this module
    // shares the host's run loop.
    CFRunLoopTimerContext context{0, this, nullptr, nullptr, nullptr};
    // The first fire is 5 ms from now, then every 5 ms; the context hands this object to Tick as
    // info.
    timer_ = CFRunLoopTimerCreate(nullptr, CFAbsoluteTimeGetCurrent() + 0.005, 0.005, 0, 0, &Parameters::Tick,
                                  &context);
    // Common modes keep it firing while the main loop runs in modes other than the default one.
    CFRunLoopAddTimer(CFRunLoopGetMain(), timer_, kCFRunLoopCommonModes);
    return AAX_SUCCESS;
}

AAX_Result Parameters::Uninitialize()
{
    // The module may be unloaded after this: no callout may stay behind.
    if (timer_ != nullptr)
    {
        // Invalidating removes the timer from the run loop before our reference is released;
        // clearing timer_ makes a second Uninitialize skip this block.
        CFRunLoopTimerInvalidate(timer_);
        CFRelease(timer_);
        timer_ = nullptr;
    }
    return AAX_CEffectParameters::Uninitialize();
}

void Parameters::Tick(CFRunLoopTimerRef, void* info)
{
    // Runs on the main run loop; the counter is atomic because GetCustomData may read it from
    // another thread.
    static_cast<Parameters*>(info)->ticks_.fetch_add(1);
}

AAX_Result Parameters::FillGains(AAX_CPacket& packet)
{
    // The packet's storage is filled in place as a Coefficients record.
    Coefficients& gains = *packet.GetPtr<Coefficients>();
    float value = 0.0f;
    // A failed read posts 0 rather than a stale value; value is reused between the two reads.
    gains.gain = mParameterManager.GetParameterByID("gain")->GetValueAsFloat(&value) ? value : 0.0f;
    gains.level = mParameterManager.GetParameterByID("level")->GetValueAsFloat(&value) ? value : 0.0f;
    return AAX_SUCCESS;
}

AAX_Result Parameters::NotificationReceived(AAX_CTypeID type, const void* data, uint32_t size)
{
    // Other notification types, and a track-name change with null data, only go to the base class.
    if (type == AAX_eNotificationEvent_TrackNameChanged && data != nullptr)
        trackName_ = static_cast<const AAX_IString*>(data)->Get();
    return AAX_CEffectParameters::NotificationReceived(type, data, size);
}

AAX_Result Parameters::GetCustomData(AAX_CTypeID id, uint32_t size, void* data, uint32_t* written) const
{
    *written = 0;
    // Refuses an answer longer than the caller's buffer and leaves *written at 0 with nothing
    // copied; a 4-byte tick count against a 2-byte buffer returns the overflow error. Otherwise
    // exactly length bytes are copied.
    auto answer = [&](const void* value, uint32_t length) -> AAX_Result
    {
        if (length > size)
            return AAX_ERROR_ARGUMENT_BUFFER_OVERFLOW;
        std::memcpy(data, value, length);
        *written = length;
        return AAX_SUCCESS;
    };
    switch (id)
    {
    case kTrackNameData:
        // Sends the name's bytes without a terminating NUL; an empty name succeeds with 0 bytes
        // written.
        return answer(trackName_.data(), static_cast<uint32_t>(trackName_.size()));
    case kTimerTicksData:
    {
        const int32_t ticks = ticks_.load();
        return answer(&ticks, sizeof ticks);
    }
    case kMainRunLoopData:
    {
        // Sends the pointer value of the main run loop, so the caller can compare it with the loop
        // it sees.
        const CFRunLoopRef loop = CFRunLoopGetMain();
        return answer(&loop, sizeof loop);
    }
    case kTempoData:
    {
        double tempo = 0.0;
        // A missing transport and a failed tempo read both report the null-object error.
        if (Transport() == nullptr || Transport()->GetCurrentTempo(&tempo) != AAX_SUCCESS)
            return AAX_ERROR_NULL_OBJECT;
        return answer(&tempo, sizeof tempo);
    }
    case kSamplesAnalysedData:
    {
        const int64_t samples = samplesAnalysed.load();
        return answer(&samples, sizeof samples);
    }
    case kLeftInputMeterData:
    {
        MeterView view{};
        AAX_CBoolean clipped = 0;
        const AAX_IController* controller = Controller();
        // If any of the three 'MinL' queries fails, nothing is copied and the invalid-meter error
        // is returned.
        if (controller == nullptr || controller->GetCurrentMeterValue('MinL', &view.current) != AAX_SUCCESS ||
            controller->GetMeterPeakValue('MinL', &view.peak) != AAX_SUCCESS ||
            controller->GetMeterClipped('MinL', &clipped) != AAX_SUCCESS)
            return AAX_ERROR_INVALID_METER_INDEX;
        view.clipped = clipped;
        return answer(&view, sizeof view);
    }
    default:
        // Ids this class does not know are left to the base class.
        return AAX_CEffectParameters::GetCustomData(id, size, data, written);
    }
}

AAX_Result Parameters::SetCustomData(AAX_CTypeID id, uint32_t size, const void* data)
{
    // A write to the meter id clears the peak whatever size and data hold; with no controller it
    // falls through to the base class.
    if (id == kLeftInputMeterData && Controller() != nullptr)
        return Controller()->ClearMeterPeakValue('MinL');
    return AAX_CEffectParameters::SetCustomData(id, size, data);
}

} // namespace toygain
