// The editor's only way to the effect. Each host binding implements it once;
// the editor owns its controller once the binding has set it and destroys it
// through this interface.
#pragma once

#include "IQELMessage.h"

#include <boost/property_tree/ptree.hpp>
#include <boost/shared_ptr.hpp>

#include <string>

namespace Qelvaro
{

class IQELSDKController
{
public:
    virtual ~IQELSDKController() = default;

    // Current normalised value (0..1) of a parameter.
    virtual double GetParamNormalized(long index) = 0;
    // The user changed a control: set the parameter to the normalised value.
    virtual int setParamNormalized(long index, double value) = 0;
    virtual long GetParameterCount() = 0;
    virtual long GetFirstParameterIndex() { return 0; }
    virtual bool GetState(std::string& state) = 0;

    // Text message to the effect; answers come back through the editor's
    // ProcessMessage.
    virtual void SendMessage(const std::string& message) = 0;
    virtual void SendMessage(const IQELMessage& message) = 0;
    virtual void SendMessage(boost::shared_ptr<IQELMessage> message) = 0;
    // State tree to the effect; a non-empty reply comes back through the
    // editor's ProcessPropertyTree.
    virtual void SendPropertyTree(boost::property_tree::ptree& tree) = 0;

    // Copies up to count floats of a custom data channel into *buffer. When
    // more arrive than capacity holds, *buffer is replaced by a new zeroed
    // array (new[]) of the needed size, the old one freed with delete[], and
    // capacity updated. Returns the number of floats delivered, 0 for none.
    virtual long GetCustomFloatData(long channel, float** buffer, long& capacity, long count) = 0;
    virtual long SetCustomFloatData(long channel, float* data, long count) = 0;

    // The user starts and stops dragging a parameter's control.
    virtual int ParameterBeginEdit(long index) = 0;
    virtual int ParameterEndEdit(long index) = 0;
};

} // namespace Qelvaro
