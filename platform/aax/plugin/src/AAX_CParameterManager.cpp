/*
 * Owns a list of parameters and a map from identifier to list position, and hands each parameter
 * the automation delegate set by Initialize. Lookups by ID go through the map and lookups by name
 * scan the list. Every removal rebuilds the map, because erasing shifts later positions.
 */
#include "AAX_CParameterManager.h"

#include "AAX_CString.h"
#include "AAX_Errors.h"
#include "AAX_IAutomationDelegate.h"

#include <string_view>
#include <utility>

AAX_CParameterManager::~AAX_CParameterManager() = default;

void AAX_CParameterManager::Initialize(AAX_IAutomationDelegate* iAutomationDelegate)
{
    mAutomationDelegate = iAutomationDelegate;
    // Parameters added earlier get the delegate now; later ones get it in AddParameter.
    for (const auto& param : mParameters)
        param->SetAutomationDelegate(mAutomationDelegate);
}

AAX_Result AAX_CParameterManager::AddParameter(AAX_IParameter* param)
{
    // A null or already owned parameter is accepted with no change.
    if (param == nullptr)
        return AAX_SUCCESS;
    for (const auto& owned : mParameters)
    {
        if (owned.get() == param)
            return AAX_SUCCESS;
    }
    // Ownership is taken before the ID check, so on a duplicate identifier the parameter is
    // deleted when owned goes out of scope, and the caller must not use it again.
    std::unique_ptr<AAX_IParameter> owned(param);
    if (mIndexByID.count(std::string_view(param->Identifier())) != 0)
        return AAX_ERROR_INVALID_PARAMETER_ID;
    // The new index is the current size: with two parameters held, the third gets index 2.
    mIndexByID.emplace(param->Identifier(), static_cast<int32_t>(mParameters.size()));
    mParameters.push_back(std::move(owned));
    param->SetAutomationDelegate(mAutomationDelegate);
    return AAX_SUCCESS;
}

void AAX_CParameterManager::RemoveParameter(AAX_IParameter* param)
{
    for (auto it = mParameters.begin(); it != mParameters.end(); ++it)
    {
        if (it->get() == param)
        {
            param->SetAutomationDelegate(nullptr);
            // Erasing destroys the parameter and shifts later entries down: removing index 1 of 3
            // moves the old index 2 to 1, hence the rebuild.
            mParameters.erase(it);
            RebuildIndex();
            return;
        }
    }
}

void AAX_CParameterManager::RemoveParameterByID(AAX_CParamID identifier)
{
    RemoveParameter(GetParameterByID(identifier));
}

void AAX_CParameterManager::RemoveAllParameters()
{
    for (const auto& param : mParameters)
        param->SetAutomationDelegate(nullptr);
    mParameters.clear();
    mIndexByID.clear();
}

AAX_IParameter* AAX_CParameterManager::GetParameterByID(AAX_CParamID identifier)
{
    return GetParameter(GetParameterIndex(identifier));
}

const AAX_IParameter* AAX_CParameterManager::GetParameterByID(AAX_CParamID identifier) const
{
    return GetParameter(GetParameterIndex(identifier));
}

AAX_IParameter* AAX_CParameterManager::GetParameterByName(const char* name)
{
    return const_cast<AAX_IParameter*>(std::as_const(*this).GetParameterByName(name));
}

const AAX_IParameter* AAX_CParameterManager::GetParameterByName(const char* name) const
{
    if (name == nullptr)
        return nullptr;
    for (const auto& param : mParameters)
    {
        // The first parameter whose name matches wins.
        if (param->Name() == name)
            return param.get();
    }
    return nullptr;
}

AAX_IParameter* AAX_CParameterManager::GetParameter(int32_t index)
{
    return const_cast<AAX_IParameter*>(std::as_const(*this).GetParameter(index));
}

const AAX_IParameter* AAX_CParameterManager::GetParameter(int32_t index) const
{
    // Also catches the -1 that GetParameterIndex returns for an unknown or null ID.
    if (index < 0 || index >= NumParameters())
        return nullptr;
    return mParameters[static_cast<size_t>(index)].get();
}

int32_t AAX_CParameterManager::GetParameterIndex(AAX_CParamID identifier) const
{
    if (identifier == nullptr)
        return -1;
    const auto found = mIndexByID.find(std::string_view(identifier));
    return found != mIndexByID.end() ? found->second : -1;
}

void AAX_CParameterManager::RebuildIndex()
{
    mIndexByID.clear();
    for (size_t i = 0; i < mParameters.size(); ++i)
        mIndexByID.emplace(mParameters[i]->Identifier(), static_cast<int32_t>(i));
}
