// The broken module's GUI: the real editor behind a proxy that breaks its
// rule only when the environment names it. The editor inside is given the
// real effect-parameters object behind the host's services: it attaches to
// the plug-in's own object, which the effect's proxy is not.
#include "BrokenParts.h"

#include "AAX_Errors.h"
#include "AAX_IEffectGUI.h"
#include "AAX_IEffectParameters.h"
#include "AAX_UIDs.h"
#include "CACFUnknown.h"
#include "CQELTonmiraEditorAAX.h"

#include <atomic>
#include <cstring>

namespace broken
{
namespace
{

// The host's services as the editor inside obtains them: every answer the
// host's, but the data model is the real object inside the host's proxy.
// References go to the host's object.
class ServicesWithRealEffect final : public IACFUnknown
{
public:
    void attach(IACFUnknown* host) { host_ = host; }

    ACFRESULT QueryInterface(const acfIID& iid, void** ppOut) override
    {
        const ACFRESULT result = host_->QueryInterface(iid, ppOut);
        if (result != ACF_OK || iid != IID_IAAXEffectParametersV1 || *ppOut == nullptr)
            return result;
        auto* const proxy = static_cast<AAX_IEffectParameters*>(*ppOut);
        AAX_IEffectParameters* const real = realEffect(proxy);
        real->AddRef();
        proxy->Release();
        *ppOut = real;
        return ACF_OK;
    }
    acfUInt32 AddRef() override { return host_->AddRef(); }
    acfUInt32 Release() override { return host_->Release(); }

private:
    IACFUnknown* host_ = nullptr;
};

class FaultyGUI;

// The GUI whose view was attached last, while it stays attached.
std::atomic<FaultyGUI*> gLastOpened{nullptr};

class FaultyGUI final : public AAX_IEffectGUI, public CACFUnknown
{
public:
    // The editor comes without references: the proxy holds one.
    FaultyGUI() : inner_(CQELTonmiraEditorAAX::Create()) { inner_->AddRef(); }
    ~FaultyGUI() override
    {
        forgetOpened();
        inner_->Release();
    }

    ACFRESULT QueryInterface(const acfIID& iid, void** ppOut) override
    {
        return answerQuery<AAX_IEffectGUI>(this, IID_IAAXEffectGUIV1, iid, ppOut);
    }
    acfUInt32 AddRef() override { return InternalAddRef(); }
    acfUInt32 Release() override { return InternalRelease(); }

    AAX_Result Initialize(IACFUnknown* controller) override
    {
        if (controller == nullptr)
            return inner_->Initialize(nullptr);
        services_.attach(controller);
        return inner_->Initialize(&services_);
    }
    AAX_Result Uninitialize() override { return inner_->Uninitialize(); }
    AAX_Result NotificationReceived(AAX_CTypeID type, const void* data, uint32_t size) override
    {
        return inner_->NotificationReceived(type, data, size);
    }
    AAX_Result SetViewContainer(IACFUnknown* container) override
    {
        if (container == nullptr)
        {
            forgetOpened();
            // The frame stays in the host's view until the GUI opens again
            // or goes.
            if (activeFault() == Fault::ViewLeftOpen)
                return AAX_SUCCESS;
            return inner_->SetViewContainer(nullptr);
        }
        const AAX_Result result = inner_->SetViewContainer(container);
        if (result == AAX_SUCCESS)
        {
            gLastOpened.store(this);
            if (activeFault() == Fault::OpenGlitch)
                silenceNextBlocks(8);
        }
        return result;
    }
    AAX_Result GetViewSize(AAX_Point* size) const override { return inner_->GetViewSize(size); }
    AAX_Result Draw(AAX_Rect* area) override { return inner_->Draw(area); }
    AAX_Result TimerWakeup() override { return inner_->TimerWakeup(); }
    AAX_Result ParameterUpdated(AAX_CParamID id) override
    {
        if (activeFault() == Fault::IgnoredUpdate && id != nullptr && std::strcmp(id, "par3") == 0)
            return AAX_SUCCESS;
        if (activeFault() == Fault::SharedEditor)
            if (FaultyGUI* const last = gLastOpened.load())
                return last->inner_->ParameterUpdated(id);
        return inner_->ParameterUpdated(id);
    }
    AAX_Result SetControlHighlightInfo(AAX_CParamID id, AAX_CBoolean highlighted,
                                       AAX_EHighlightColor color) override
    {
        return inner_->SetControlHighlightInfo(id, highlighted, color);
    }
    AAX_Result GetMinimumViewSize(AAX_Point* size) const override { return inner_->GetMinimumViewSize(size); }

private:
    void forgetOpened()
    {
        FaultyGUI* self = this;
        gLastOpened.compare_exchange_strong(self, nullptr);
    }

    ServicesWithRealEffect services_;
    AAX_IEffectGUI* const inner_;
};

} // namespace

IACFUnknown* AAX_CALLBACK CreateFaultyGUI()
{
    return new FaultyGUI;
}

} // namespace broken
