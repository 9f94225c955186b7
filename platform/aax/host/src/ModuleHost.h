#pragma once

// The host object a module's entry points receive: it answers the
// collection (during registration), the plug-in definition and the host
// services, and counts the references the module holds to it.

#include "AAX_ICollection.h"
#include "AAX_IHostServices.h"
#include "aaxhost/Module.h"
#include "acfbaseapi.h"

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

// Registration hands this back to the host; the host only passes it around.
class IACFPluginDefinition
{
};

namespace tonmira::aaxhost
{

class ModuleHost final : public IACFUnknown, private AAX_IHostServices
{
public:
    ModuleHost() = default;
    ModuleHost(const ModuleHost&) = delete;
    ModuleHost& operator=(const ModuleHost&) = delete;

    ACFRESULT QueryInterface(const acfIID& iid, void** ppOut) override;
    acfUInt32 AddRef() override;
    acfUInt32 Release() override;
    int32_t references() const { return references_.load(); }

    // The collection is answered only between these two.
    void beginRegistration(AAX_ICollection* collection) { collection_ = collection; }
    void endRegistration() { collection_ = nullptr; }

    std::vector<AssertionReport> assertions() const;
    std::vector<std::string> traces() const;

private:
    AAX_Result HandleAssertFailure(const char* iFile, int32_t iLine, const char* iNote,
                                   int32_t iFlags) const override;
    AAX_Result Trace(int32_t iPriority, const char* iMessage) const override;

    std::atomic<int32_t> references_{0};
    AAX_ICollection* collection_ = nullptr;
    IACFPluginDefinition definition_;
    mutable std::mutex reportsLock_;
    mutable std::vector<AssertionReport> assertions_;
    mutable std::vector<std::string> traces_;
};

} // namespace tonmira::aaxhost
