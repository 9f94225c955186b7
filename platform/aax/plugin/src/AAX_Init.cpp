/*
 * Implements the AAX module entry points that the host calls: plug-in registration, component and
 * class-factory lookups, the unload query, startup, shutdown and the SDK version. Registration
 * gets the collection interface from the host object. It lets the module's GetEffectDescriptions
 * fill that collection while host services are installed for the duration, then returns the host's
 * plug-in definition interface. AAXStartup installs host services and AAXShutdown clears them, and
 * the registration guard installs them only when none are set. Unload readiness is reported as the
 * number of live CACFUnknown objects.
 */
#include "AAX_Init.h"

#include "AAX_CHostServices.h"
#include "AAX_Errors.h"
#include "AAX_ICollection.h"
#include "AAX_UIDs.h"
#include "AAX_Version.h"
#include "CACFUnknown.h"
#include "acfbaseapi.h"

// The plug-in's description, which the module supplies.
extern AAX_Result GetEffectDescriptions(AAX_ICollection* outCollection);

namespace
{

// Reports during registration reach the host even before ACFStartup.
class RegistrationHostServices
{
public:
    // mSetHere records whether services were unset at construction, so the destructor clears only
    // what this object installed and leaves services from AAXStartup in place.
    explicit RegistrationHostServices(IACFUnknown* host) : mSetHere(!AAX_CHostServices::IsSet())
    {
        if (mSetHere)
            AAX_CHostServices::Set(host);
    }
    ~RegistrationHostServices()
    {
        if (mSetHere)
            AAX_CHostServices::Set(nullptr);
    }
    RegistrationHostServices(const RegistrationHostServices&) = delete;
    RegistrationHostServices& operator=(const RegistrationHostServices&) = delete;

private:
    const bool mSetHere;
};

} // namespace

AAX_Result AAXRegisterPlugin(IACFUnknown* pUnkHost, IACFPluginDefinition** ppPluginDefinition)
{
    if (ppPluginDefinition == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    *ppPluginDefinition = nullptr;
    void* collection = nullptr;
    // A null host, a failed query or a null result all report AAX_ERROR_NULL_OBJECT, with
    // *ppPluginDefinition already null.
    if (pUnkHost == nullptr || pUnkHost->QueryInterface(IID_IAAXCollectionV1, &collection) != ACF_OK ||
        collection == nullptr)
        return AAX_ERROR_NULL_OBJECT;

    AAX_Result result = AAX_SUCCESS;
    {
        // The block closes before the Release below, so host services are removed before the
        // collection's reference is given back.
        const RegistrationHostServices services(pUnkHost);
        // An exception must not cross this C entry point, so any exception from the description
        // code becomes AAX_ERROR_UNKNOWN_EXCEPTION.
        try
        {
            result = GetEffectDescriptions(static_cast<AAX_ICollection*>(collection));
        }
        catch (...)
        {
            result = AAX_ERROR_UNKNOWN_EXCEPTION;
        }
    }
    pUnkHost->Release(); // the collection's reference
    if (result != AAX_SUCCESS)
        return result;

    void* definition = nullptr;
    // This is reached only after the description succeeded; on failure *ppPluginDefinition stays
    // null, as set above.
    if (pUnkHost->QueryInterface(IID_IACFPluginDefinition, &definition) != ACF_OK || definition == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    *ppPluginDefinition = static_cast<IACFPluginDefinition*>(definition);
    return AAX_SUCCESS;
}

AAX_Result AAXRegisterComponent(IACFUnknown*, acfUInt32, IACFComponentDefinition** ppComponentDefinition)
{
    if (ppComponentDefinition != nullptr)
        *ppComponentDefinition = nullptr;
    return AAX_SUCCESS;
}

AAX_Result AAXGetClassFactory(IACFUnknown*, const acfCLSID&, const acfIID&, void** ppOut)
{
    if (ppOut != nullptr)
        *ppOut = nullptr;
    return AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAXCanUnloadNow(IACFUnknown*)
{
    // The result is 0 only when no CACFUnknown object is alive; otherwise the live count itself is
    // returned.
    return static_cast<AAX_Result>(CACFUnknown::GetActiveObjectCount());
}

AAX_Result AAXStartup(IACFUnknown* pUnkHost)
{
    AAX_CHostServices::Set(pUnkHost);
    return AAX_SUCCESS;
}

AAX_Result AAXShutdown(IACFUnknown*)
{
    AAX_CHostServices::Set(nullptr);
    return AAX_SUCCESS;
}

AAX_Result AAXGetSDKVersion(acfUInt64* oSDKVersion)
{
    if (oSDKVersion == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    *oSDKVersion = (acfUInt64{AAX_SDK_VERSION} << 32) + acfUInt64{AAX_SDK_CURRENT_REVISION};
    return AAX_SUCCESS;
}
