#pragma once

// What the plug-in side's interface objects share: a reference count that
// starts at 1 for whoever made the object, and the module's count of live
// objects that ACFCanUnloadNow reports.

#include "AAX_UIDs.h"
#include "ACFPlugin.h"

#include <atomic>
#include <cstdint>

class AAX_CLiveObjectToken
{
public:
    AAX_CLiveObjectToken();
    AAX_CLiveObjectToken(const AAX_CLiveObjectToken&);
    AAX_CLiveObjectToken& operator=(const AAX_CLiveObjectToken&) = default;
    ~AAX_CLiveObjectToken();

    // Objects of this module alive now.
    static int32_t LiveObjects();
};

class AAX_CReferenceCount
{
public:
    acfUInt32 Add() { return mCount.fetch_add(1, std::memory_order_relaxed) + 1; }
    // Deletes the owner with its last reference; the count left.
    template <typename Owner> acfUInt32 Release(Owner* owner)
    {
        const acfUInt32 left = mCount.fetch_sub(1, std::memory_order_acq_rel) - 1;
        if (left == 0)
            delete owner;
        return left;
    }

private:
    std::atomic<acfUInt32> mCount{1};
};

// Answers a query for the object's own interface or IACFUnknown with the
// object, adding a reference.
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
