/*
 * Collects one packet per port and sends the dirty ones through the host controller.
 * RegisterPacket ties a parameter ID to a port's packet and a cloned handler, and SetDirty marks
 * every packet a parameter is registered to. Dispatch then has each dirty packet's handler fill it
 * and posts the packet. Initialize must supply the controller and data model before posting or
 * default value reads can succeed.
 */
#include "AAX_CPacketDispatcher.h"

#include "AAX_CString.h"
#include "AAX_IController.h"
#include "AAX_IEffectParameters.h"
#include "AAX_IParameter.h"

namespace
{

// A handler that fills the packet with the parameter's own value.
class SingleValueHandler final : public AAX_IPacketHandler
{
public:
    explicit SingleValueHandler(AAX_CPacketDispatcher* dispatcher) : mDispatcher(dispatcher) {}
    // The copy keeps the dispatcher pointer, so a clone made from a local handler stays usable
    // after that local is gone.
    SingleValueHandler* Clone() const override { return new SingleValueHandler(*this); }
    AAX_Result Call(AAX_CParamID inParamID, AAX_CPacket& ioPacket) const override
    {
        return mDispatcher->GenerateSingleValuePacket(inParamID, ioPacket);
    }

private:
    AAX_CPacketDispatcher* mDispatcher;
};

} // namespace

AAX_CPacketDispatcher::AAX_CPacketDispatcher() = default;
AAX_CPacketDispatcher::~AAX_CPacketDispatcher() = default;

void AAX_CPacketDispatcher::Initialize(AAX_IController* inController,
                                       AAX_IEffectParameters* inEffectParameters)
{
    const std::lock_guard<std::recursive_mutex> lock(mLock);
    mController = inController;
    mEffectParameters = inEffectParameters;
}

AAX_CPacket* AAX_CPacketDispatcher::PacketForPort(AAX_CFieldIndex portID)
{
    // Creates the port's packet on first use, so later registrations to the same port share it.
    // Called with mLock held.
    std::unique_ptr<AAX_CPacket>& packet = mPackets[portID];
    if (!packet)
        packet = std::make_unique<AAX_CPacket>(portID);
    return packet.get();
}

AAX_Result AAX_CPacketDispatcher::RegisterPacket(AAX_CParamID paramID, AAX_CFieldIndex portID,
                                                 const AAX_IPacketHandler* inHandler)
{
    if (paramID == nullptr || inHandler == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    // Cloned because inHandler stays the caller's and may be a local, as in the two-argument
    // overload.
    std::unique_ptr<AAX_IPacketHandler> handler(inHandler->Clone());
    const std::lock_guard<std::recursive_mutex> lock(mLock);
    mRegistrations.emplace(paramID, Registration{PacketForPort(portID), std::move(handler)});
    return AAX_SUCCESS;
}

AAX_Result AAX_CPacketDispatcher::RegisterPacket(AAX_CParamID paramID, AAX_CFieldIndex portID)
{
    const SingleValueHandler handler(this);
    return RegisterPacket(paramID, portID, &handler);
}

AAX_Result AAX_CPacketDispatcher::SetDirty(AAX_CParamID paramID, bool inDirty)
{
    if (paramID == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    const std::lock_guard<std::recursive_mutex> lock(mLock);
    const auto range = mRegistrations.equal_range(paramID);
    for (auto it = range.first; it != range.second; ++it)
        it->second.packet->SetDirty(inDirty);
    return AAX_SUCCESS;
}

AAX_Result AAX_CPacketDispatcher::Dispatch()
{
    const std::lock_guard<std::recursive_mutex> lock(mLock);
    AAX_Result result = AAX_SUCCESS;
    for (auto& [paramID, registration] : mRegistrations)
    {
        AAX_CPacket& packet = *registration.packet;
        // Once one registration sends a shared packet and clears its flag, later registrations for
        // that port skip it in this pass.
        if (!packet.IsDirty())
            continue;
        result = registration.handler->Call(paramID.c_str(), packet);
        if (result == AAX_SUCCESS)
        {
            result = mController != nullptr
                         ? mController->PostPacket(packet.GetID(), packet.GetData(), packet.GetSize())
                         : AAX_ERROR_NULL_OBJECT;
        }
        // The flag clears even after a failed fill or post, so the packet waits for the next
        // SetDirty.
        packet.SetDirty(false);
    }
    // Returns only the result of the last dirty packet handled; with none dirty it is AAX_SUCCESS.
    return result;
}

AAX_Result AAX_CPacketDispatcher::GenerateSingleValuePacket(AAX_CParamID paramID, AAX_CPacket& ioPacket)
{
    AAX_IParameter* param = nullptr;
    if (mEffectParameters == nullptr || mEffectParameters->GetParameter(paramID, &param) != AAX_SUCCESS ||
        param == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    bool boolValue = false;
    int32_t intValue = 0;
    float floatValue = 0.0f;
    double doubleValue = 0.0;
    // Types are tried in the order bool, float, int32, double. A bool is written as int32, so true
    // sends 1.
    if (param->GetValueAsBool(&boolValue))
        *ioPacket.GetPtr<int32_t>() = boolValue ? 1 : 0;
    else if (param->GetValueAsFloat(&floatValue))
        *ioPacket.GetPtr<float>() = floatValue;
    else if (param->GetValueAsInt32(&intValue))
        *ioPacket.GetPtr<int32_t>() = intValue;
    else if (param->GetValueAsDouble(&doubleValue))
        *ioPacket.GetPtr<double>() = doubleValue;
    else
        return AAX_ERROR_NULL_OBJECT;
    return AAX_SUCCESS;
}
