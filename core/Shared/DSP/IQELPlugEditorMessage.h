// The plug-in object's channel to its editor, implemented by the host
// binding. The plug-in object neither owns nor deletes it.
#pragma once

#include <boost/property_tree/ptree.hpp>

#include <string>

class IQELPlugEditorMessage
{
public:
    virtual void SendMessageString(std::string message) = 0;
    // One parameter's control value (0..1).
    virtual void SendParameter(long index, float value) = 0;
    virtual void SendCustomData(void* data, int size) = 0;
    // The plug-in object passes its own state tree, with "Action" set to why
    // it is sent.
    virtual void SendPropertyTree(boost::property_tree::ptree& tree, bool flag) = 0;

protected:
    // Never deleted through this interface.
    ~IQELPlugEditorMessage() = default;
};
