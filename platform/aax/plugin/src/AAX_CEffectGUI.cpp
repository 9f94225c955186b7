/*
 * The GUI object of an effect. It reaches the host's controller, effect parameters and transport
 * through the interfaces that Initialize acquires. The host attaches a view container with
 * SetViewContainer, which calls CreateViewContainer and then UpdateAllParameters. Detaching,
 * either through SetViewContainer(nullptr) or Uninitialize, first calls DeleteViewContainer and
 * then gives back the container's reference. Most view hooks here return success without doing
 * anything.
 */
#include "AAX_CEffectGUI.h"

#include "AAX_AnswerQuery.h"
#include "AAX_CHostInterfaces.h"
#include "AAX_CString.h"
#include "AAX_Errors.h"
#include "AAX_IEffectParameters.h"
#include "AAX_IViewContainer.h"
#include "AAX_UIDs.h"

AAX_CEffectGUI::AAX_CEffectGUI() : mHostInterfaces(std::make_unique<AAX_CHostInterfaces>()) {}

// Only drops references here; the view is deleted through DeleteViewContainer only when
// Uninitialize or SetViewContainer(nullptr) detaches it.
AAX_CEffectGUI::~AAX_CEffectGUI()
{
    ReleaseViewContainer();
    mHostInterfaces->ReleaseAll();
}

// Answers IID_IAAXEffectGUIV1 or IACFUnknown with this object and adds a reference; any other
// interface gives ACF_E_NOINTERFACE.
ACFRESULT AAX_CEffectGUI::QueryInterface(const acfIID& iid, void** ppOut)
{
    return AAX_AnswerQuery(static_cast<AAX_IEffectGUI*>(this), IID_IAAXEffectGUIV1, iid, ppOut);
}

acfUInt32 AAX_CEffectGUI::AddRef()
{
    return InternalAddRef();
}

acfUInt32 AAX_CEffectGUI::Release()
{
    return InternalRelease();
}

AAX_IController* AAX_CEffectGUI::GetController()
{
    return mHostInterfaces->Controller();
}

const AAX_IController* AAX_CEffectGUI::GetController() const
{
    return mHostInterfaces->Controller();
}

AAX_IEffectParameters* AAX_CEffectGUI::GetEffectParameters()
{
    return mHostInterfaces->EffectParameters();
}

const AAX_IEffectParameters* AAX_CEffectGUI::GetEffectParameters() const
{
    return mHostInterfaces->EffectParameters();
}

AAX_ITransport* AAX_CEffectGUI::Transport()
{
    return mHostInterfaces->Transport();
}

const AAX_ITransport* AAX_CEffectGUI::Transport() const
{
    return mHostInterfaces->Transport();
}

// If the interfaces cannot be acquired, the call fails with AAX_ERROR_NOT_INITIALIZED and
// CreateViewContents is never called.
AAX_Result AAX_CEffectGUI::Initialize(IACFUnknown* iController)
{
    if (!mHostInterfaces->Acquire(iController, true))
        return AAX_ERROR_NOT_INITIALIZED;
    CreateViewContents();
    return AAX_SUCCESS;
}

// The check keeps DeleteViewContainer from being called when no container is attached.
AAX_Result AAX_CEffectGUI::Uninitialize()
{
    if (mViewContainer != nullptr)
        SetViewContainer(nullptr);
    mHostInterfaces->ReleaseAll();
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectGUI::NotificationReceived(AAX_CTypeID, const void*, uint32_t)
{
    return AAX_SUCCESS;
}

// The null case deletes the view while its container is still referenced, and only then releases
// the container.
AAX_Result AAX_CEffectGUI::SetViewContainer(IACFUnknown* iViewContainer)
{
    if (iViewContainer == nullptr)
    {
        DeleteViewContainer();
        ReleaseViewContainer();
        return AAX_SUCCESS;
    }
    void* container = nullptr;
    // A failed query returns AAX_ERROR_NULL_OBJECT and leaves any current container attached. The
    // reference the query took is the one ReleaseViewContainer later gives back through
    // mViewContainerUnknown.
    if (iViewContainer->QueryInterface(IID_IAAXViewContainerV1, &container) != ACF_OK || container == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    // Another container in place of the one attached: the view in the old
    // one goes first, so that no view lives in two.
    if (mViewContainer != nullptr)
        DeleteViewContainer();
    // Gives back the reference to the old container, if there was one, before the new one is
    // stored.
    ReleaseViewContainer();
    mViewContainerUnknown = iViewContainer;
    mViewContainer = static_cast<AAX_IViewContainer*>(container);
    // UpdateAllParameters runs after the view is created, so the new view starts from every
    // parameter's current state.
    CreateViewContainer();
    UpdateAllParameters();
    return AAX_SUCCESS;
}

// Clears both pointers together, so mViewContainer is never left pointing at a container whose
// reference was given back.
void AAX_CEffectGUI::ReleaseViewContainer()
{
    if (mViewContainerUnknown != nullptr)
        mViewContainerUnknown->Release();
    mViewContainerUnknown = nullptr;
    mViewContainer = nullptr;
}

// These hooks report success without writing their output, so a caller's AAX_Point or AAX_Rect
// stays as it was.
AAX_Result AAX_CEffectGUI::GetViewSize(AAX_Point*) const
{
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectGUI::Draw(AAX_Rect*)
{
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectGUI::TimerWakeup()
{
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectGUI::ParameterUpdated(AAX_CParamID)
{
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectGUI::SetControlHighlightInfo(AAX_CParamID, AAX_CBoolean, AAX_EHighlightColor)
{
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectGUI::GetMinimumViewSize(AAX_Point*) const
{
    return AAX_SUCCESS;
}

// Reports AAX_eViewContainer_Type_NULL while no container is attached.
AAX_EViewContainer_Type AAX_CEffectGUI::GetViewContainerType()
{
    return mViewContainer != nullptr ? static_cast<AAX_EViewContainer_Type>(mViewContainer->GetType())
                                     : AAX_eViewContainer_Type_NULL;
}

void* AAX_CEffectGUI::GetViewContainerPtr()
{
    return mViewContainer != nullptr ? mViewContainer->GetPtr() : nullptr;
}

// Calls ParameterUpdated for each index from 0 to count-1 and skips any index whose ID cannot be
// read. Without an effect-parameters object, or when its count cannot be read, nothing is updated.
void AAX_CEffectGUI::UpdateAllParameters()
{
    AAX_IEffectParameters* model = GetEffectParameters();
    int32_t count = 0;
    if (model == nullptr || model->GetNumberOfParameters(&count) != AAX_SUCCESS)
        return;
    for (int32_t i = 0; i < count; ++i)
    {
        AAX_CString identifier;
        if (model->GetParameterIDFromIndex(i, &identifier) == AAX_SUCCESS)
            ParameterUpdated(identifier.CString());
    }
}
