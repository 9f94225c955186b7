#pragma once

// Parameter packets for the algorithm's data-in ports. Each registration
// links a parameter to a port's packet and a handler that fills it; several
// parameters may feed one port. A parameter change marks its packets dirty;
// Dispatch fills every dirty packet and posts it through the controller.

#include "AAX.h"
#include "AAX_Errors.h"

#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class AAX_IController;
class AAX_IEffectParameters;

class AAX_CPacket
{
public:
    // Starts dirty, so that the first dispatch posts every port.
    explicit AAX_CPacket(AAX_CFieldIndex inFieldIndex) : mID(inFieldIndex), mData(8, 0) {}

    // The packet's bytes as a D, sized for it.
    template <class D> D* GetPtr()
    {
        mSize = static_cast<uint32_t>(sizeof(D));
        if (mData.size() < sizeof(D))
            mData.resize(sizeof(D), 0);
        return reinterpret_cast<D*>(mData.data());
    }
    const void* GetData() const { return mData.data(); }

    void SetDirty(bool inDirty) { mDirty = inDirty; }
    bool IsDirty() const { return mDirty; }
    AAX_CFieldIndex GetID() const { return mID; }
    uint32_t GetSize() const { return mSize; }

private:
    AAX_CFieldIndex mID;
    bool mDirty = true;
    uint32_t mSize = 0;
    std::vector<unsigned char> mData; // heap storage, aligned for any scalar
};

struct AAX_IPacketHandler
{
    virtual ~AAX_IPacketHandler() = default;
    virtual AAX_IPacketHandler* Clone() const = 0;
    virtual AAX_Result Call(AAX_CParamID inParamID, AAX_CPacket& ioPacket) const = 0;
};

// A handler that is a member function of W, with or without the parameter.
template <class W> class AAX_CPacketHandler : public AAX_IPacketHandler
{
public:
    typedef AAX_Result (W::*PacketOnly)(AAX_CPacket&);
    typedef AAX_Result (W::*WithParameter)(AAX_CParamID, AAX_CPacket&);

    AAX_CPacketHandler(W* inObject, PacketOnly inHandler) : mObject(inObject), mPacketOnly(inHandler) {}
    AAX_CPacketHandler(W* inObject, WithParameter inHandler) : mObject(inObject), mWithParameter(inHandler) {}

    AAX_CPacketHandler* Clone() const override { return new AAX_CPacketHandler(*this); }
    AAX_Result Call(AAX_CParamID inParamID, AAX_CPacket& ioPacket) const override
    {
        if (mObject == nullptr)
            return AAX_ERROR_NULL_OBJECT;
        if (mWithParameter != nullptr)
            return (mObject->*mWithParameter)(inParamID, ioPacket);
        if (mPacketOnly != nullptr)
            return (mObject->*mPacketOnly)(ioPacket);
        return AAX_ERROR_NULL_OBJECT;
    }

private:
    W* mObject;
    PacketOnly mPacketOnly = nullptr;
    WithParameter mWithParameter = nullptr;
};

class AAX_CPacketDispatcher
{
public:
    AAX_CPacketDispatcher();
    AAX_CPacketDispatcher(const AAX_CPacketDispatcher&) = delete;
    AAX_CPacketDispatcher& operator=(const AAX_CPacketDispatcher&) = delete;
    ~AAX_CPacketDispatcher();

    void Initialize(AAX_IController* inController, AAX_IEffectParameters* inEffectParameters);

    // The handler is copied.
    AAX_Result RegisterPacket(AAX_CParamID paramID, AAX_CFieldIndex portID,
                              const AAX_IPacketHandler* inHandler);
    template <class W, class F>
    AAX_Result RegisterPacket(AAX_CParamID paramID, AAX_CFieldIndex portID, W* inObject, F inHandler)
    {
        const AAX_CPacketHandler<W> handler(inObject, inHandler);
        return RegisterPacket(paramID, portID, &handler);
    }
    // Fills the packet with the parameter's own value (GenerateSingleValuePacket).
    AAX_Result RegisterPacket(AAX_CParamID paramID, AAX_CFieldIndex portID);

    // Marks every packet the parameter feeds.
    AAX_Result SetDirty(AAX_CParamID paramID, bool inDirty = true);
    // Fills and posts every dirty packet; each is clean afterwards, posted or
    // not. The result of the last packet: its handler's failure or its post.
    AAX_Result Dispatch();

    // bool and int32_t values as 4-byte integers, float as float, double as
    // double; AAX_ERROR_NULL_OBJECT for an unknown parameter or other types.
    AAX_Result GenerateSingleValuePacket(AAX_CParamID paramID, AAX_CPacket& ioPacket);

private:
    struct Registration
    {
        AAX_CPacket* packet;
        std::unique_ptr<AAX_IPacketHandler> handler;
    };

    AAX_CPacket* PacketForPort(AAX_CFieldIndex portID);

    std::recursive_mutex mLock; // handlers may mark packets dirty
    AAX_IController* mController = nullptr;
    AAX_IEffectParameters* mEffectParameters = nullptr;
    std::map<AAX_CFieldIndex, std::unique_ptr<AAX_CPacket>> mPackets;
    std::multimap<std::string, Registration> mRegistrations;
};
