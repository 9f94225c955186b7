// The module's entry points. Each catches every exception: a host must never
// see one cross the module's border.

#include "AAX_CHostServices.h"
#include "AAX_CUnknownSupport.h"
#include "AAX_Errors.h"
#include "AAX_ICollection.h"
#include "AAX_Init.h"
#include "AAX_UIDs.h"
#include "ACFPlugin.h"

namespace
{

// Reports during registration reach the host even before ACFStartup.
class RegistrationHostServices
{
public:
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

ACFRESULT registerPlugin(IACFUnknown* pUnkHost, IACFPluginDefinition** ppPluginDefinition)
{
    if (ppPluginDefinition == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    *ppPluginDefinition = nullptr;
    void* collection = nullptr;
    if (pUnkHost == nullptr || pUnkHost->QueryInterface(IID_IAAXCollectionV1, &collection) != ACF_OK ||
        collection == nullptr)
        return AAX_ERROR_NULL_OBJECT;

    AAX_Result result = AAX_SUCCESS;
    {
        const RegistrationHostServices services(pUnkHost);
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
    if (pUnkHost->QueryInterface(IID_IACFPluginDefinition, &definition) != ACF_OK || definition == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    *ppPluginDefinition = static_cast<IACFPluginDefinition*>(definition);
    return AAX_SUCCESS;
}

} // namespace

ACFRESULT ACFRegisterPlugin(IACFUnknown* pUnkHost, IACFPluginDefinition** ppPluginDefinition)
{
    try
    {
        return registerPlugin(pUnkHost, ppPluginDefinition);
    }
    catch (...)
    {
        return ACF_E_UNEXPECTED;
    }
}

ACFRESULT ACFRegisterComponent(IACFUnknown*, acfUInt32, IACFComponentDefinition** ppComponentDefinition)
{
    if (ppComponentDefinition != nullptr)
        *ppComponentDefinition = nullptr;
    return ACF_OK;
}

// Objects come from the factories registered in the description, never from
// a class factory.
ACFRESULT ACFGetClassFactory(IACFUnknown*, const acfCLSID&, const acfIID&, void** ppOut)
{
    if (ppOut != nullptr)
        *ppOut = nullptr;
    return AAX_ERROR_UNIMPLEMENTED;
}

// The number of live objects: 0 when the module may be unloaded.
ACFRESULT ACFCanUnloadNow(IACFUnknown*)
{
    return AAX_CLiveObjectToken::LiveObjects();
}

ACFRESULT ACFStartup(IACFUnknown* pUnkHost)
{
    try
    {
        AAX_CHostServices::Set(pUnkHost);
        return ACF_OK;
    }
    catch (...)
    {
        return ACF_E_UNEXPECTED;
    }
}

ACFRESULT ACFShutdown(IACFUnknown*)
{
    try
    {
        AAX_CHostServices::Set(nullptr);
        return ACF_OK;
    }
    catch (...)
    {
        return ACF_E_UNEXPECTED;
    }
}

ACFRESULT ACFGetSDKVersion(acfUInt64* oSDKVersion)
{
    if (oSDKVersion == nullptr)
        return ACF_E_UNEXPECTED;
    *oSDKVersion = kAAX_SDKVersion;
    return ACF_OK;
}
