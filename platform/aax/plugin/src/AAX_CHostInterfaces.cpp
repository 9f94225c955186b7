/*
 * Holds the host services a plug-in object queried from one host object and gives back the
 * references those queries took. Each answered Query adds one to mHostReferences, and ReleaseAll
 * returns that many references through the host pointer. The data model's reference goes back
 * through the data model itself.
 */
#include "AAX_CHostInterfaces.h"

#include "AAX_IEffectParameters.h"
#include "AAX_UIDs.h"
#include "acfresult.h"

template <typename I> I* AAX_CHostInterfaces::Query(const acfIID& iid)
{
    void* found = nullptr;
    // A failed or empty answer leaves the service null and adds nothing to the count, so
    // ReleaseAll releases only what was gained.
    if (mHost->QueryInterface(iid, &found) != ACF_OK || found == nullptr)
        return nullptr;
    ++mHostReferences;
    return static_cast<I*>(found);
}

bool AAX_CHostInterfaces::Acquire(IACFUnknown* iHost, bool inWithDataModel)
{
    ReleaseAll();
    if (iHost == nullptr)
        return false;
    mHost = iHost;
    mController = Query<AAX_IController>(IID_IAAXControllerV1);
    mTransport = Query<AAX_ITransport>(IID_IAAXTransportV1);
    mAutomationDelegate = Query<AAX_IAutomationDelegate>(IID_IAAXAutomationDelegateV1);
    mHostProcessorDelegate = Query<AAX_IHostProcessorDelegate>(IID_IAAXHostProcessorDelegateV1);
    // The data model holds its own reference, given back through it.
    void* model = nullptr;
    if (inWithDataModel && mHost->QueryInterface(IID_IAAXEffectParametersV1, &model) == ACF_OK)
        mEffectParameters = static_cast<AAX_IEffectParameters*>(model);
    return true;
}

void AAX_CHostInterfaces::ReleaseAll()
{
    if (mEffectParameters != nullptr)
        mEffectParameters->Release();
    for (; mHost != nullptr && mHostReferences > 0; --mHostReferences)
        mHost->Release();
    mHost = nullptr;
    mHostReferences = 0;
    mController = nullptr;
    mTransport = nullptr;
    mAutomationDelegate = nullptr;
    mHostProcessorDelegate = nullptr;
    mEffectParameters = nullptr;
}
