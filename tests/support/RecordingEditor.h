// A framework editor that records what a controller tells it: view updates,
// messages, property trees and custom data. It converts list parameters as
// the parameter table does (choice i of n is i / (n - 1)) for the indices
// given choices; other values pass unchanged.
#pragma once

#include "CQELGuiEditor.h"

#include <boost/property_tree/ptree.hpp>

#include <map>
#include <string>
#include <vector>

namespace editor_test
{

class RecordingEditor : public CQELGuiEditor
{
public:
    explicit RecordingEditor(long numParams = 9) : CQELGuiEditor(nullptr, numParams) {}

    void init() override {}
    void UpdateView(int index, double value) override
    {
        updates.push_back(index);
        CQELGuiEditor::UpdateView(index, value);
    }
    void ProcessMessage(std::string& message) override { messages.push_back(message); }
    void ProcessPropertyTree(boost::property_tree::ptree& tree) override { trees.push_back(tree); }
    void ProcessCustomData(const void* data, int size) override
    {
        const auto* bytes = static_cast<const unsigned char*>(data);
        customData.emplace_back(bytes, bytes + size);
    }
    double ConvertPhysValueToControl(long index, double value) override
    {
        const auto found = choices.find(index);
        return found == choices.end() ? value : value / (found->second - 1);
    }
    double ConvertControlValueToPhys(long index, double value) override
    {
        const auto found = choices.find(index);
        return found == choices.end() ? value : value * (found->second - 1);
    }

    void clear()
    {
        updates.clear();
        messages.clear();
        trees.clear();
        customData.clear();
    }

    std::map<long, int> choices;
    std::vector<int> updates;
    std::vector<std::string> messages;
    std::vector<boost::property_tree::ptree> trees;
    std::vector<std::vector<unsigned char>> customData;
};

} // namespace editor_test
