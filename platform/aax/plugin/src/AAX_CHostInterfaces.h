#pragma once

// The host services a plug-in object obtains from the host object given to
// its Initialize, each by QueryInterface (this layer's own, no header of the
// SDK's). Every answered query holds one reference, given back by
// ReleaseAll.

#include "acfunknown.h"

class AAX_IAutomationDelegate;
class AAX_IController;
class AAX_IEffectParameters;
class AAX_IHostProcessorDelegate;
class AAX_ITransport;

class AAX_CHostInterfaces
{
public:
    AAX_CHostInterfaces() = default;
    AAX_CHostInterfaces(const AAX_CHostInterfaces&) = delete;
    AAX_CHostInterfaces& operator=(const AAX_CHostInterfaces&) = delete;
    // Forgets without calling the host, which may be gone already.
    ~AAX_CHostInterfaces() = default;

    // Releases what was held, then queries iHost for every service (a missing
    // one stays null), the instance's data model too when asked (GUIs and host
    // processors; the data model itself does not hold itself). False when
    // iHost is null.
    bool Acquire(IACFUnknown* iHost, bool inWithDataModel);
    void ReleaseAll();

    AAX_IController* Controller() const { return mController; }
    AAX_ITransport* Transport() const { return mTransport; }
    AAX_IAutomationDelegate* AutomationDelegate() const { return mAutomationDelegate; }
    AAX_IHostProcessorDelegate* HostProcessorDelegate() const { return mHostProcessorDelegate; }
    // The data model of the same instance (for GUIs and host processors).
    AAX_IEffectParameters* EffectParameters() const { return mEffectParameters; }

private:
    template <typename I> I* Query(const acfIID& iid);

    IACFUnknown* mHost = nullptr;
    int mHostReferences = 0;
    AAX_IController* mController = nullptr;
    AAX_ITransport* mTransport = nullptr;
    AAX_IAutomationDelegate* mAutomationDelegate = nullptr;
    AAX_IHostProcessorDelegate* mHostProcessorDelegate = nullptr;
    AAX_IEffectParameters* mEffectParameters = nullptr;
};
