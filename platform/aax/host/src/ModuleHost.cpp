/*
 * Implements IACFUnknown by hand. The reference count is atomic, and Release only decrements it,
 * never destroying the object. QueryInterface hands out this object, the registration collection,
 * the definition object and the host services. Assertion and trace reports from the plug-in are
 * kept under one mutex, each list capped at kMostReports.
 */
#include "ModuleHost.h"

#include "AAX_Errors.h"
#include "AAX_UIDs.h"
#include "acfextras.h"
#include "acfresult.h"

namespace tonmira::aaxhost
{

namespace
{
// Reports kept per module; a plug-in that reports without end loses the rest.
constexpr size_t kMostReports = 10000;
} // namespace

// A null ppOut returns ACF_E_UNEXPECTED. Every success calls AddRef, even for the collection and
// definition, which are not this object, so all handed-out interfaces count in references().
ACFRESULT ModuleHost::QueryInterface(const acfIID& iid, void** ppOut)
{
    if (ppOut == nullptr)
        return ACF_E_UNEXPECTED;
    *ppOut = nullptr;
    if (iid == IID_IACFUnknown)
        *ppOut = static_cast<IACFUnknown*>(this);
    else if (iid == IID_IAAXCollectionV1 && collection_ != nullptr)
        *ppOut = collection_;
    else if (iid == IID_IACFPluginDefinition)
        *ppOut = &definition_;
    else if (iid == IID_IAAXHostServicesV1)
        *ppOut = static_cast<AAX_IHostServices*>(this);
    if (*ppOut == nullptr)
        return ACF_E_NOINTERFACE;
    AddRef();
    return ACF_OK;
}

// Returns the new count. Release mirrors this and can go below zero, since nothing is freed at
// zero.
acfUInt32 ModuleHost::AddRef()
{
    return static_cast<acfUInt32>(references_.fetch_add(1) + 1);
}

acfUInt32 ModuleHost::Release()
{
    return static_cast<acfUInt32>(references_.fetch_sub(1) - 1);
}

// Null file or note is stored as empty. Past the cap a report is dropped but success is still
// returned.
AAX_Result ModuleHost::HandleAssertFailure(const char* iFile, int32_t iLine, const char* iNote,
                                           int32_t iFlags) const
{
    const std::lock_guard<std::mutex> lock(reportsLock_);
    if (assertions_.size() < kMostReports)
        assertions_.push_back({iFile != nullptr ? iFile : "", iLine, iNote != nullptr ? iNote : "", iFlags});
    return AAX_SUCCESS;
}

AAX_Result ModuleHost::Trace(int32_t, const char* iMessage) const
{
    const std::lock_guard<std::mutex> lock(reportsLock_);
    if (traces_.size() < kMostReports)
        traces_.emplace_back(iMessage != nullptr ? iMessage : "");
    return AAX_SUCCESS;
}

// Returns a copy taken under the lock, so callers never see the list while the plug-in appends.
std::vector<AssertionReport> ModuleHost::assertions() const
{
    const std::lock_guard<std::mutex> lock(reportsLock_);
    return assertions_;
}

std::vector<std::string> ModuleHost::traces() const
{
    const std::lock_guard<std::mutex> lock(reportsLock_);
    return traces_;
}

} // namespace tonmira::aaxhost
