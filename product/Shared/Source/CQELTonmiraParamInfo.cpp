/*
 * Builds a tuner parameter table for the given id and answers the parameter-info interface from
 * it. It serves lookups by key, the preset map as borrowed pointers, and the parameter counts.
 */
#include "CQELTonmiraParamInfo.h"

CQELTonmiraParamInfo::CQELTonmiraParamInfo(long id)
    : table(std::make_unique<Qelvaro::QELTonmiraAudioParameters>(id))
{
}

CQELTonmiraParamInfo::~CQELTonmiraParamInfo() = default;

CQELAudioParameter* CQELTonmiraParamInfo::GetAudioParameter(long index)
{
    // With keys 1 to 5 the count is 5, so key 5 passes and 6 is rejected. Keys missing from the
    // map still give null through the find below.
    if (index > GetNumParameters())
        return nullptr;
    const auto found = table->parameters.find(index);
    return found != table->parameters.end() ? &found->second : nullptr;
}

std::map<long, CQELAudioPreset*> CQELTonmiraParamInfo::GetBuiltInPresets()
{
    std::map<long, CQELAudioPreset*> shared;
    // The table keeps ownership, so the pointers stay valid only while this object lives.
    for (const auto& entry : table->presets)
        shared.emplace(entry.first, entry.second.get());
    return shared;
}

long CQELTonmiraParamInfo::GetNumParameters()
{
    return static_cast<long>(table->parameters.size());
}

long CQELTonmiraParamInfo::GetNumDSPParameters()
{
    return Qelvaro::kTonmiraNumParameters;
}

long CQELTonmiraParamInfo::GetFirstParameterIndex()
{
    return table->parameters.empty() ? 0 : table->parameters.begin()->first;
}
