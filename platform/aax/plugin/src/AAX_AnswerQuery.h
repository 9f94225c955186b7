#pragma once

// The plug-in side's answer to an interface query: the object's own
// interface or IACFUnknown, with a reference added. This layer's own, no
// header of the SDK's.

#include "acfextras.h"
#include "acfresult.h"
#include "acfunknown.h"

template <typename Interface>
ACFRESULT AAX_AnswerQuery(Interface* object, const acfIID& own, const acfIID& iid, void** ppOut)
{
    if (ppOut == nullptr)
        return ACF_E_UNEXPECTED;
    *ppOut = nullptr;
    if (iid != own && iid != IID_IACFUnknown)
        return ACF_E_NOINTERFACE;
    object->AddRef();
    *ppOut = object;
    return ACF_OK;
}
