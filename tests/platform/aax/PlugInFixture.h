/*
 * Builds a test data model with a parameter of each type (bool, int32, double and two floats),
 * plus a host object that answers controller queries and records every packet posted to it.
 * ControllerHost hands out its RecordingController through QueryInterface, and also the model when
 * it was constructed with one. Effect declares its parameters and packet ports in EffectInit; gain
 * and trim share port 3, and FillPair fills both. Tests read posted packets back from
 * RecordingController::posts and decode each payload with Post::as. Setting postResult or failTrim
 * makes posting or the shared port's fill return an error.
 */
#pragma once

// An effect-parameters object of each parameter type, initialised with a
// host that only records the packets posted to it.

#include "AAX_CBinaryDisplayDelegate.h"
#include "AAX_CBinaryTaperDelegate.h"
#include "AAX_CEffectParameters.h"
#include "AAX_CLinearTaperDelegate.h"
#include "AAX_CNumberDisplayDelegate.h"
#include "AAX_CParameter.h"
#include "AAX_CStateDisplayDelegate.h"
#include "AAX_CStateTaperDelegate.h"
#include "AAX_Errors.h"
#include "AAX_IController.h"
#include "AAX_UIDs.h"
#include "acfextras.h"
#include "acfresult.h"

#include <cstring>
#include <vector>

namespace plugin_fixture
{

// One packet the controller received: the field it was posted to and its own copy of the payload.
struct Post
{
    AAX_CFieldIndex field;
    std::vector<unsigned char> bytes;

    template <typename T> T as() const
    {
        T value{};
        // Copies at most sizeof(T) bytes into a zeroed T, so a short payload leaves the tail zero
        // and a longer one is cut. For example, a 4-byte post read as double fills only the first
        // 4 bytes.
        std::memcpy(&value, bytes.data(), std::min(sizeof value, bytes.size()));
        return value;
    }
};

class RecordingController final : public AAX_IController
{
public:
    // Copies size bytes from data, so the record outlives the caller's buffer, then answers with
    // postResult.
    AAX_Result PostPacket(AAX_CFieldIndex field, const void* data, uint32_t size) override
    {
        const auto* bytes = static_cast<const unsigned char*>(data);
        posts.push_back({field, std::vector<unsigned char>(bytes, bytes + size)});
        return postResult;
    }
    // Succeeds without writing anything into the string.
    AAX_Result GetEffectID(AAX_IString*) const override { return AAX_SUCCESS; }
    // Always reports 44100 Hz; most other queries below answer AAX_ERROR_UNIMPLEMENTED.
    AAX_Result GetSampleRate(AAX_CSampleRate* rate) const override
    {
        *rate = 44100.0f;
        return AAX_SUCCESS;
    }
    AAX_Result GetInputStemFormat(AAX_EStemFormat*) const override { return AAX_ERROR_UNIMPLEMENTED; }
    AAX_Result GetOutputStemFormat(AAX_EStemFormat*) const override { return AAX_ERROR_UNIMPLEMENTED; }
    AAX_Result GetSignalLatency(int32_t*) const override { return AAX_ERROR_UNIMPLEMENTED; }
    AAX_Result SetSignalLatency(int32_t) override { return AAX_ERROR_UNIMPLEMENTED; }
    AAX_Result GetTODLocation(AAX_CTimeOfDay*) const override { return AAX_ERROR_UNIMPLEMENTED; }
    AAX_Result GetCurrentAutomationTimestamp(AAX_CTransportCounter*) const override
    {
        return AAX_ERROR_UNIMPLEMENTED;
    }
    AAX_Result SendNotification(AAX_CTypeID, const void*, uint32_t) override
    {
        return AAX_ERROR_UNIMPLEMENTED;
    }
    AAX_Result SendNotification(AAX_CTypeID) override { return AAX_ERROR_UNIMPLEMENTED; }
    AAX_Result GetCurrentMeterValue(AAX_CTypeID, float*) const override { return AAX_ERROR_UNIMPLEMENTED; }
    AAX_Result GetMeterPeakValue(AAX_CTypeID, float*) const override { return AAX_ERROR_UNIMPLEMENTED; }
    AAX_Result ClearMeterPeakValue(AAX_CTypeID) const override { return AAX_ERROR_UNIMPLEMENTED; }
    AAX_Result GetMeterCount(uint32_t*) const override { return AAX_ERROR_UNIMPLEMENTED; }
    AAX_Result GetMeterClipped(AAX_CTypeID, AAX_CBoolean*) const override { return AAX_ERROR_UNIMPLEMENTED; }
    AAX_Result ClearMeterClipped(AAX_CTypeID) const override { return AAX_ERROR_UNIMPLEMENTED; }
    AAX_Result GetHostName(AAX_IString*) const override { return AAX_ERROR_UNIMPLEMENTED; }
    AAX_Result GetIsAudioSuite(AAX_CBoolean*) const override { return AAX_ERROR_UNIMPLEMENTED; }
    AAX_Result GetInstanceID(AAX_CInstanceID*) const override { return AAX_ERROR_UNIMPLEMENTED; }

    // Every packet in arrival order; nothing here clears it.
    std::vector<Post> posts;
    // Returned by every PostPacket call, so a test can make all posts fail at once.
    AAX_Result postResult = AAX_SUCCESS;
};

// Answers the controller and, when given one, the data model (which counts
// its own references); no automation delegate, so parameters change at once.
class ControllerHost final : public IACFUnknown
{
public:
    ControllerHost() = default;
    explicit ControllerHost(AAX_IEffectParameters& model) : model_(&model) {}

    ACFRESULT QueryInterface(const acfIID& iid, void** out) override
    {
        *out = nullptr;
        // The model is offered only when one was given, and it is AddRef'd on the model itself, so
        // references doesn't count it.
        if (iid == IID_IAAXEffectParametersV1 && model_ != nullptr)
        {
            model_->AddRef();
            *out = model_;
            return ACF_OK;
        }
        // Any IID other than these two leaves out null and answers ACF_E_NOINTERFACE.
        if (iid != IID_IAAXControllerV1)
            return ACF_E_NOINTERFACE;
        *out = static_cast<AAX_IController*>(&controller);
        // Counts the handed-out controller reference so a later Release balances it.
        ++references;
        return ACF_OK;
    }
    acfUInt32 AddRef() override { return static_cast<acfUInt32>(++references); }
    // Only counts down and frees nothing, since the controller is a member; the count goes
    // negative if Release outnumbers the references taken.
    acfUInt32 Release() override { return static_cast<acfUInt32>(--references); }

    RecordingController controller;
    int references = 0;

private:
    // Not owned; null when default-constructed, which makes QueryInterface refuse the data-model
    // IID.
    AAX_IEffectParameters* const model_ = nullptr;
};

// Ports: 0 bypass (single value), 1 "mode" (single value, int32),
// 2 "drive" (single value, double), 3 "gain" and "trim" together.
class Effect final : public AAX_CEffectParameters
{
public:
    using AAX_CEffectParameters::mPacketDispatcher;
    using AAX_CEffectParameters::mParameterManager;

    // Any value other than AAX_SUCCESS makes FillPair return it before writing the packet.
    AAX_Result failTrim = AAX_SUCCESS; // what the shared port's handler returns

protected:
    AAX_Result EffectInit() override
    {
        mParameterManager.AddParameter(new AAX_CParameter<bool>(
            cDefaultMasterBypassID, AAX_CString("Master Bypass"), false, AAX_CBinaryTaperDelegate<bool>(),
            AAX_CBinaryDisplayDelegate<bool>("bypass", "on"), true));
        // Null-terminated state names; the state taper spans 0..2, one index per name, so the
        // default 1 shows as B.
        const char* modes[] = {"A", "B", "C", nullptr};
        mParameterManager.AddParameter(new AAX_CParameter<int32_t>(
            "mode", AAX_CString("Mode"), 1, AAX_CStateTaperDelegate<int32_t>(0, 2),
            AAX_CStateDisplayDelegate<int32_t>(modes), true));
        mParameterManager.AddParameter(new AAX_CParameter<double>(
            "drive", AAX_CString("Drive"), 0.25, AAX_CLinearTaperDelegate<double>(0.0, 1.0),
            AAX_CNumberDisplayDelegate<double>(), true));
        // gain and trim are identical floats at 0.5 in 0..1 and differ only in their ID.
        for (const char* id : {"gain", "trim"})
            mParameterManager.AddParameter(new AAX_CParameter<float>(
                id, AAX_CString(id), 0.5f, AAX_CLinearTaperDelegate<float>(0.0f, 1.0f),
                AAX_CNumberDisplayDelegate<float>(), true));
        mPacketDispatcher.RegisterPacket(cDefaultMasterBypassID, 0);
        mPacketDispatcher.RegisterPacket("mode", 1);
        mPacketDispatcher.RegisterPacket("drive", 2);
        // Both IDs map to port 3 with the same callback. FillPair ignores which ID triggered it
        // and writes both values, so a change to either one posts the whole pair.
        mPacketDispatcher.RegisterPacket("gain", 3, this, &Effect::FillPair);
        mPacketDispatcher.RegisterPacket("trim", 3, this, &Effect::FillPair);
        return AAX_SUCCESS;
    }

private:
    AAX_Result FillPair(AAX_CParamID, AAX_CPacket& packet)
    {
        if (failTrim != AAX_SUCCESS)
            return failTrim;
        // GetPtr<float[2]> asks the packet for room for two floats; indexing [0] turns the array
        // pointer into a pointer to the first float.
        float* pair = packet.GetPtr<float[2]>()[0];
        // Writes gain then trim. For example, gain 0.5 and trim 0.75 give {0.5, 0.75} in 8 bytes.
        // Both lookups rely on EffectInit having added these IDs.
        mParameterManager.GetParameterByID("gain")->GetValueAsFloat(&pair[0]);
        mParameterManager.GetParameterByID("trim")->GetValueAsFloat(&pair[1]);
        return AAX_SUCCESS;
    }
};

} // namespace plugin_fixture
