/*
 * Effect parameter model for the toy gain plug-in. Besides its host-facing overrides it holds
 * state shared across threads: samplesAnalysed is added to by the offline processor and ticks_ by
 * the main-run-loop timer, so both are atomic.
 */
#pragma once

#include "AAX_CEffectParameters.h"
#include "ToyGain.h"

#include <CoreFoundation/CFRunLoop.h>

#include <atomic>
#include <string>

namespace toygain
{

class Parameters final : public AAX_CEffectParameters
{
public:
    static AAX_CEffectParameters* AAX_CALLBACK Create();

    AAX_Result Uninitialize() override;
    AAX_Result NotificationReceived(AAX_CTypeID type, const void* data, uint32_t size) override;
    AAX_Result GetCustomData(AAX_CTypeID id, uint32_t size, void* data, uint32_t* written) const override;
    AAX_Result SetCustomData(AAX_CTypeID id, uint32_t size, const void* data) override;

    // Read by the offline processor.
    std::atomic<int64_t> samplesAnalysed{0};

protected:
    AAX_Result EffectInit() override;

private:
    AAX_Result FillGains(AAX_CPacket& packet);
    static void Tick(CFRunLoopTimerRef timer, void* info);

    std::string trackName_;
    // Owned reference created in EffectInit and released in Uninitialize; null while no timer is
    // live.
    CFRunLoopTimerRef timer_ = nullptr;
    std::atomic<int32_t> ticks_{0};
};

} // namespace toygain
