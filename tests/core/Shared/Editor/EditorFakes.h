// A controller that records what the editor asks of it, and an editor that
// records what the framework calls on it.
#pragma once

#include "CQELGuiEditor.h"

#include <boost/property_tree/ptree.hpp>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace editor_test
{

// Stands in for the plugin controller: reads come from values, writes and edit gestures are
// logged, and the custom data calls return 0 without doing anything.
class FakeController : public Qelvaro::IQELSDKController
{
public:
    // When destroyed is given, it is set on destruction so a test can tell whether the editor
    // deleted the controller.
    explicit FakeController(bool* destroyed = nullptr) : destroyed(destroyed) {}
    ~FakeController() override
    {
        if (destroyed)
            *destroyed = true;
    }

    double GetParamNormalized(long index) override
    {
        ++reads;
        const auto it = values.find(index);
        // Unset indices read as 0.0, and every read bumps reads.
        return it == values.end() ? 0.0 : it->second;
    }
    int setParamNormalized(long index, double value) override
    {
        parameterChanges.emplace_back(index, value);
        // Returns setResult, so a test can make the write appear to fail.
        return setResult;
    }
    // Fixed at 10, matching TestEditor's default parameter count.
    long GetParameterCount() override { return 10; }
    bool GetState(std::string&) override { return true; }
    void SendMessage(const std::string& message) override { messages.push_back(message); }
    void SendMessage(const Qelvaro::IQELMessage&) override {}
    void SendMessage(boost::shared_ptr<Qelvaro::IQELMessage>) override {}
    // Stores a copy of each tree that is sent.
    void SendPropertyTree(boost::property_tree::ptree& tree) override { trees.push_back(tree); }
    long GetCustomFloatData(long, float**, long&, long) override { return 0; }
    long SetCustomFloatData(long, float*, long) override { return 0; }
    int ParameterBeginEdit(long index) override
    {
        begins.push_back(index);
        return 0;
    }
    int ParameterEndEdit(long index) override
    {
        ends.push_back(index);
        return 0;
    }

    std::map<long, double> values;
    int setResult = 0;
    int reads = 0;
    std::vector<std::pair<long, double>> parameterChanges;
    std::vector<std::string> messages;
    std::vector<boost::property_tree::ptree> trees;
    std::vector<long> begins;
    std::vector<long> ends;

private:
    bool* destroyed;
};

class TestEditor : public CQELGuiEditor
{
public:
    // No plugin object is passed to the base editor.
    explicit TestEditor(long numParams = 10) : CQELGuiEditor(nullptr, numParams) {}

    void init() override {}
    // Records each parameter refresh the framework asks for instead of touching any control.
    void setParameter(int index, float value) override { refreshed.emplace_back(index, value); }
    void idle() override
    {
        ++idleCalls;
        // Counts the call, then runs the base idle so its work still happens.
        CQELGuiEditor::idle();
    }
    void EditorAttached() override { ++attachedCalls; }

    void setFrame(VSTGUI::CFrame* newFrame) { frame = newFrame; }
    const VSTGUI::ERect& editorRect() const { return rect; }
    bool dirty() const { return anyDirty; }
    // Returns true if any of the first numParams dirty flags is set.
    bool anyFlagPending() const
    {
        for (long index = 0; index < numParams; ++index)
            if (dirtyFlags[index])
                return true;
        return false;
    }

    std::vector<std::pair<int, float>> refreshed;
    int idleCalls = 0;
    int attachedCalls = 0;
    bool hostAgrees = true;
    std::vector<VSTGUI::CPoint> hostSizes;

protected:
    // Logs each size request and answers with hostAgrees, so a test can make the host refuse a
    // resize.
    bool hostViewTakesSize(VSTGUI::CCoord width, VSTGUI::CCoord height) override
    {
        hostSizes.emplace_back(width, height);
        return hostAgrees;
    }
};

} // namespace editor_test
