// The editor's controller over a plug-in object in the same process, the way
// the plug-in's own binding connects them: parameters and messages go
// straight to the plug-in object, and every parameter the editor sets comes
// back to it as a view update. Custom float data channel 0 comes from the
// host's own reading of the effect (see TunerEffect::createEditorController).
#pragma once

#include "CQELGuiEditor.h"
#include "CQELPlugInDSP.h"
#include "IQELSDKController.h"

#include <functional>

namespace tonmira::host
{

class PluginObjectController final : public Qelvaro::IQELSDKController
{
public:
    // Delivers channel 0 as the plug-in object would: the data and its count
    // (19 for a new record, else 1); null when there is none.
    using ResultChannel = std::function<const float*(long& count)>;

    PluginObjectController(CQELPlugInDSP& plugin, CQELGuiEditor& editor, ResultChannel resultChannel);

    double GetParamNormalized(long index) override;
    int setParamNormalized(long index, double value) override;
    long GetParameterCount() override;
    long GetFirstParameterIndex() override;
    bool GetState(std::string& state) override;
    // Answers the preset-list, preset-number and parameter-text requests
    // itself, as the plug-in's own controller does; passes any other message
    // to the plug-in object and its reply to the editor.
    void SendMessage(const std::string& message) override;
    void SendMessage(const Qelvaro::IQELMessage& message) override;
    void SendMessage(boost::shared_ptr<Qelvaro::IQELMessage> message) override;
    void SendPropertyTree(boost::property_tree::ptree& tree) override;
    long GetCustomFloatData(long channel, float** buffer, long& capacity, long count) override;
    long SetCustomFloatData(long channel, float* data, long count) override;
    int ParameterBeginEdit(long index) override;
    int ParameterEndEdit(long index) override;

private:
    CQELPlugInDSP& plugin;
    CQELGuiEditor& editor;
    ResultChannel resultChannel;
};

} // namespace tonmira::host
