// The tuner's parameter table as the editor and the host binding see it.
#pragma once

#include "IQELParamInfoInterface.h"
#include "QELTonmiraAudioParameters.h"

#include <memory>

class CQELTonmiraParamInfo : public IQELParamInfoInterface
{
public:
    // The plug-in object passes 0; the editor the id its control set uses.
    explicit CQELTonmiraParamInfo(long id);
    ~CQELTonmiraParamInfo() override;

    // The parameter under exactly that key, owned by the table; null above
    // the parameter count or without such a key.
    CQELAudioParameter* GetAudioParameter(long index) override;
    std::map<long, CQELAudioPreset*> GetBuiltInPresets() override;
    long GetNumParameters() override;
    long GetNumDSPParameters() override;
    // The smallest key, or 0 for an empty table.
    long GetFirstParameterIndex() override;

private:
    std::unique_ptr<Qelvaro::QELTonmiraAudioParameters> table;
};
