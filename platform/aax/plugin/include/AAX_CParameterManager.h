#pragma once

// The parameters of one plug-in instance, in the order they were added. The
// manager owns them and attaches its automation delegate to each.

#include "AAX_IParameter.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class AAX_IAutomationDelegate;

class AAX_CParameterManager
{
public:
    AAX_CParameterManager() = default;
    AAX_CParameterManager(const AAX_CParameterManager&) = delete;
    AAX_CParameterManager& operator=(const AAX_CParameterManager&) = delete;
    ~AAX_CParameterManager();

    void Initialize(AAX_IAutomationDelegate* iAutomationDelegate);

    int32_t NumParameters() const { return static_cast<int32_t>(mParameters.size()); }
    // Takes ownership. Null is ignored; a parameter whose identifier is taken
    // is deleted and AAX_ERROR_INVALID_PARAMETER_ID returned.
    AAX_Result AddParameter(AAX_IParameter* param);
    // Unregisters the parameter from the host and deletes it.
    void RemoveParameter(AAX_IParameter* param);
    void RemoveParameterByID(AAX_CParamID identifier);
    void RemoveAllParameters();

    AAX_IParameter* GetParameterByID(AAX_CParamID identifier);
    const AAX_IParameter* GetParameterByID(AAX_CParamID identifier) const;
    AAX_IParameter* GetParameterByName(const char* name);
    const AAX_IParameter* GetParameterByName(const char* name) const;
    AAX_IParameter* GetParameter(int32_t index);
    const AAX_IParameter* GetParameter(int32_t index) const;
    // -1 when there is no such parameter.
    int32_t GetParameterIndex(AAX_CParamID identifier) const;

private:
    void RebuildIndex();

    AAX_IAutomationDelegate* mAutomationDelegate = nullptr;
    std::vector<std::unique_ptr<AAX_IParameter>> mParameters;
    std::map<std::string, int32_t, std::less<>> mIndexByID;
};
