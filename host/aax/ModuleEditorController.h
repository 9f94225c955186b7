// The host's own tuner editor connected to the loaded module, as far as the
// AAX interfaces reach: parameters through the instance's host parameters
// (the mute through the identifier fallback), each record the host's
// readout took offered to the editor once, edits as the host's touch and
// release. The editor's messages, which no AAX interface carries, are
// answered here from the tuner's parameter table: the built-in preset list
// and selection, parameter texts, and storing the default preset. It stands
// in for the module's own editor and its controller.
#pragma once

#include "CQELGuiEditor.h"
#include "CQELTonmiraParamInfo.h"
#include "IQELSDKController.h"
#include "TonmiraPlugin.h"

#include <functional>
#include <string>

namespace tonmira::host
{

class ModuleEditorController final : public Qelvaro::IQELSDKController
{
public:
    // Channel 0 as the plug-in object delivers it: the data and its count
    // (19 for a new record, else 1); null when there is none.
    using ResultChannel = std::function<const float*(long& count)>;

    ModuleEditorController(TonmiraInstance& instance, CQELGuiEditor& editor, ResultChannel resultChannel);

    double GetParamNormalized(long index) override;
    int setParamNormalized(long index, double value) override;
    long GetParameterCount() override;
    long GetFirstParameterIndex() override;
    bool GetState(std::string& state) override;
    void SendMessage(const std::string& message) override;
    void SendMessage(const Qelvaro::IQELMessage& message) override;
    void SendMessage(boost::shared_ptr<Qelvaro::IQELMessage> message) override;
    // A tree from the editor is the plug-in state: loaded as the state chunk.
    void SendPropertyTree(boost::property_tree::ptree& tree) override;
    long GetCustomFloatData(long channel, float** buffer, long& capacity, long count) override;
    long SetCustomFloatData(long channel, float* data, long count) override;
    int ParameterBeginEdit(long index) override;
    int ParameterEndEdit(long index) override;

private:
    // "par<index>"; "" for an index without one.
    static std::string identifier(long index);
    std::string answer(const std::string& message);
    void selectProgram(long program);
    void storeDefaultPreset();

    TonmiraInstance& instance;
    CQELGuiEditor& editor;
    ResultChannel resultChannel;
    CQELTonmiraParamInfo table;
    long selectedProgram = 0;
};

} // namespace tonmira::host
