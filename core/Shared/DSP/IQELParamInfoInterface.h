// An effect's parameter table as the editor and the host binding see it.
#pragma once

#include "CQELAudioParameter.h"
#include "CQELAudioPreset.h"

#include <map>
#include <string>

class IQELParamInfoInterface
{
public:
    // Virtual so that an owner holding the interface pointer deletes the whole
    // implementation, its table included.
    virtual ~IQELParamInfoInterface() = default;

    // The parameter of an index, or null; the table keeps ownership.
    virtual CQELAudioParameter* GetAudioParameter(long index) = 0;
    virtual void ModifyParametersAccordigTo(long /*index*/, float /*value*/) {}
    // The preset objects are shared with the table, not copied.
    virtual std::map<long, CQELAudioPreset*> GetBuiltInPresets() = 0;
    virtual long GetNumParameters() = 0;
    virtual long GetNumDSPParameters() = 0;
    virtual long GetFirstParameterIndex() = 0;

    // Through the parameter of the index; unchanged when there is none.
    virtual float ConvertControlParValue2Phys(long index, float control)
    {
        const CQELAudioParameter* parameter = GetAudioParameter(index);
        return parameter ? static_cast<float>(parameter->FromControlToPhys(control)) : control;
    }
    virtual float ConvertPhysParValue2Control(long index, float phys)
    {
        const CQELAudioParameter* parameter = GetAudioParameter(index);
        return parameter ? static_cast<float>(parameter->FromPhysToControl(phys)) : phys;
    }

    virtual bool ParamHasCustomValueToString(unsigned /*index*/) { return false; }
    virtual std::string GetCustomValueToString(unsigned /*index*/, float /*value*/) { return std::string(); }
    virtual bool GetCustomStringToValue(unsigned /*index*/, const std::string& /*text*/, float& /*value*/)
    {
        return false;
    }
};
