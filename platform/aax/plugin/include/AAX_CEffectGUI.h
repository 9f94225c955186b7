#pragma once

// The plug-in side's GUI base, without a view toolkit: it obtains the host
// services and the instance's data model, holds the host's view container and
// calls the hooks a toolkit layer fills in.

#include "AAX_IEffectGUI.h"
#include "CACFUnknown.h"

#include <memory>

class AAX_CHostInterfaces;
class AAX_IController;
class AAX_IEffectParameters;
class AAX_ITransport;
class AAX_IViewContainer;

class AAX_CEffectGUI : public AAX_IEffectGUI, public CACFUnknown
{
public:
    AAX_CEffectGUI();
    AAX_CEffectGUI(const AAX_CEffectGUI&) = delete;
    AAX_CEffectGUI& operator=(const AAX_CEffectGUI&) = delete;
    // Gives the host's objects back without calling the hooks: a derived
    // class that owns a view deletes it in its own destructor.
    ~AAX_CEffectGUI() override;

    // IACFUnknown: answers IID_IAAXEffectGUIV1 and IID_IACFUnknown.
    ACFRESULT QueryInterface(const acfIID& iid, void** ppOut) override;
    acfUInt32 AddRef() override;
    acfUInt32 Release() override;

    // Null: AAX_ERROR_NOT_INITIALIZED. Obtains the controller, transport and
    // data model, then CreateViewContents.
    AAX_Result Initialize(IACFUnknown* iController) override;
    // Detaches the view container (DeleteViewContainer) and gives the host's
    // objects back.
    AAX_Result Uninitialize() override;
    AAX_Result NotificationReceived(AAX_CTypeID inNotificationType, const void* inNotificationData,
                                    uint32_t inNotificationDataSize) override;
    // Non-null: CreateViewContainer, then UpdateAllParameters (in place of
    // a container attached already: DeleteViewContainer first). Null:
    // DeleteViewContainer. A container that does not answer
    // IID_IAAXViewContainerV1: AAX_ERROR_NULL_OBJECT, and the attached one
    // stays.
    AAX_Result SetViewContainer(IACFUnknown* iViewContainer) override;
    AAX_Result GetViewSize(AAX_Point* oEffectViewSize) const override;
    AAX_Result Draw(AAX_Rect* iDrawRect) override;
    AAX_Result TimerWakeup() override;
    AAX_Result ParameterUpdated(AAX_CParamID inParamID) override;
    AAX_Result SetControlHighlightInfo(AAX_CParamID iParameterID, AAX_CBoolean iIsHighlighted,
                                       AAX_EHighlightColor iColor) override;
    AAX_Result GetMinimumViewSize(AAX_Point* oEffectViewSize) const override;

    AAX_IController* GetController();
    const AAX_IController* GetController() const;
    AAX_IEffectParameters* GetEffectParameters();
    const AAX_IEffectParameters* GetEffectParameters() const;
    AAX_IViewContainer* GetViewContainer() { return mViewContainer; }
    const AAX_IViewContainer* GetViewContainer() const { return mViewContainer; }
    AAX_ITransport* Transport();
    const AAX_ITransport* Transport() const;
    AAX_EViewContainer_Type GetViewContainerType();
    void* GetViewContainerPtr();

protected:
    virtual void CreateViewContents() = 0;
    virtual void CreateViewContainer() = 0;
    virtual void DeleteViewContainer() = 0;
    // ParameterUpdated for every parameter of the data model.
    virtual void UpdateAllParameters();

private:
    void ReleaseViewContainer();

    const std::unique_ptr<AAX_CHostInterfaces> mHostInterfaces;
    IACFUnknown* mViewContainerUnknown = nullptr;
    AAX_IViewContainer* mViewContainer = nullptr;
};
