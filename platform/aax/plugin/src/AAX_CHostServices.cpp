/*
 * Keeps one process-wide link to the host's services, replaced by Set and read by the report
 * functions. Set swaps the host under a mutex. HandleAssertFailure and Trace only load the atomic
 * services pointer, so they take no lock and return AAX_ERROR_NULL_OBJECT while nothing is set.
 */
#include "AAX_CHostServices.h"

#include "AAX_Errors.h"
#include "AAX_IHostServices.h"
#include "AAX_UIDs.h"
#include "acfresult.h"
#include "acfunknown.h"

#include <atomic>
#include <mutex>

namespace
{

// The host object holding the reference, and its services. Reports may come
// from any thread, so the services pointer is read without the lock.
struct Link
{
    std::mutex lock;
    IACFUnknown* host = nullptr;
    std::atomic<const AAX_IHostServices*> services{nullptr};
};

Link& link()
{
    static Link instance;
    return instance;
}

} // namespace

void AAX_CHostServices::Set(IACFUnknown* pUnkHost)
{
    Link& current = link();
    const std::lock_guard<std::mutex> lock(current.lock);
    IACFUnknown* const previous = current.host;
    // Services are cleared before the previous host is released, so a concurrent report stops
    // seeing them first.
    current.services.store(nullptr);
    current.host = nullptr;
    void* services = nullptr;
    // A null host, or one without the services interface, leaves nothing set; Set(nullptr)
    // therefore only releases the previous host.
    if (pUnkHost != nullptr && pUnkHost->QueryInterface(IID_IAAXHostServicesV1, &services) == ACF_OK &&
        services != nullptr)
    {
        current.host = pUnkHost;
        current.services.store(static_cast<const AAX_IHostServices*>(services));
    }
    // The reference taken by the earlier successful query is given back through the host pointer.
    if (previous != nullptr)
        previous->Release();
}

bool AAX_CHostServices::IsSet()
{
    return link().services.load() != nullptr;
}

AAX_Result AAX_CHostServices::HandleAssertFailure(const char* iFile, int32_t iLine, const char* iNote,
                                                  int32_t iFlags)
{
    const AAX_IHostServices* services = link().services.load();
    if (services == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    return services->HandleAssertFailure(iFile != nullptr ? iFile : "", iLine, iNote != nullptr ? iNote : "",
                                         iFlags);
}

AAX_Result AAX_CHostServices::Trace(int32_t iPriority, const char* iMessage)
{
    const AAX_IHostServices* services = link().services.load();
    if (services == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    return services->Trace(iPriority, iMessage != nullptr ? iMessage : "");
}
