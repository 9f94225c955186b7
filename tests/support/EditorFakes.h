// The editor's fakes: a controller that plays the effect and records what
// the editor asks of it, and a framework editor that records what the
// framework calls on it.
#pragma once

#include "CQELGuiEditor.h"

#include <boost/property_tree/ptree.hpp>

#include <algorithm>
#include <cstring>
#include <deque>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace editor_test
{

// Parameter values the test sets, the requests the editor makes, and custom
// float data answers the test queues.
class FakeController : public Qelvaro::IQELSDKController
{
public:
    // One setParamNormalized call as recorded. The == compares the double exactly, so a test can
    // compare the whole sets vector with an expected list.
    struct ParamSet
    {
        long index;
        double value;
        bool operator==(const ParamSet& o) const { return index == o.index && value == o.value; }
    };

    // When a flag is given, the destructor sets it to true, so a test can see whether the
    // controller has been destroyed. With null there is nothing to set.
    explicit FakeController(bool* destroyed = nullptr) : destroyed(destroyed) {}
    ~FakeController() override
    {
        if (destroyed)
            *destroyed = true;
    }

    // Every index asked is appended in order, repeats included. An index the test never put in
    // values reads as 0.0.
    double GetParamNormalized(long index) override
    {
        asked.push_back(index);
        const auto it = values.find(index);
        return it == values.end() ? 0.0 : it->second;
    }
    // The set is only recorded and values stays unchanged, so a later GetParamNormalized still
    // returns the test's value. The return is setResult, so a test can make a set report failure.
    int setParamNormalized(long index, double value) override
    {
        sets.push_back({index, value});
        return setResult;
    }
    // The count of 10 matches TestEditor's default numParams.
    long GetParameterCount() override { return 10; }
    bool GetState(std::string&) override { return true; }
    void SendMessage(const std::string& message) override { messages.push_back(message); }
    void SendMessage(const Qelvaro::IQELMessage&) override {}
    void SendMessage(boost::shared_ptr<Qelvaro::IQELMessage>) override {}
    void SendPropertyTree(boost::property_tree::ptree& tree) override { trees.push_back(tree); }
    // The next queued answer (the last one again while repeatLastAnswer),
    // copied into the editor's buffer; 0 without one.
    long GetCustomFloatData(long channel, float** buffer, long& /*capacity*/, long count) override
    {
        ++customDataCalls;
        // Only channel 0 is answered. Any other channel, or an empty queue, returns 0 and copies
        // nothing.
        if (channel != 0 || answers.empty())
            return 0;
        // The answer is copied out before pop_front, which would destroy the front element.
        std::vector<float> answer = answers.front();
        // With repeatLastAnswer the single remaining answer is never popped. For example, with A
        // and B queued, calls return A, B, B, B…; with it false they return A, B, then 0.
        if (answers.size() > 1 || !repeatLastAnswer)
            answers.pop_front();
        // The copy is bounded by count, and capacity is ignored. For example, an 8-word answer
        // with count 5 copies and returns 5.
        const long n = std::min(static_cast<long>(answer.size()), count);
        std::copy(answer.begin(), answer.begin() + n, *buffer);
        return n;
    }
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

    // Queues a whole record of 32-bit words as the next answer.
    template <typename Record> void queueRecord(const Record& record)
    {
        static_assert(sizeof(Record) % sizeof(float) == 0, "a record of 32-bit words");
        std::vector<float> words(sizeof(Record) / sizeof(float));
        std::memcpy(words.data(), &record, sizeof record);
        answers.push_back(words);
    }

    std::map<long, double> values;
    int setResult = 0;
    std::vector<long> asked;
    std::vector<ParamSet> sets;
    std::vector<std::string> messages;
    std::vector<boost::property_tree::ptree> trees;
    std::vector<long> begins;
    std::vector<long> ends;
    std::deque<std::vector<float>> answers;
    bool repeatLastAnswer = true;
    int customDataCalls = 0;

private:
    bool* destroyed;
};

inline std::ostream& operator<<(std::ostream& out, const FakeController::ParamSet& s)
{
    return out << "(" << s.index << ", " << s.value << ")";
}

class TestEditor : public CQELGuiEditor
{
public:
    explicit TestEditor(long numParams = 10) : CQELGuiEditor(nullptr, numParams) {}

    void init() override {}
    // Each refresh the editor pushes is recorded as (index, value) in call order.
    void setParameter(int32_t index, float value) override { refreshed.emplace_back(index, value); }
    void idle() override
    {
        ++idleCalls;
        // The call is counted first, then the base idle still runs.
        CQELGuiEditor::idle();
    }
    void EditorAttached() override { ++attachedCalls; }

    void setFrame(VSTGUI::CFrame* newFrame) { frame = newFrame; }
    const ERect& editorRect() const { return rect; }
    void* window() const { return systemWindow; }
    bool dirty() const { return anyDirty; }
    // The scan covers dirtyFlags[0, numParams), independent of anyDirty.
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
    // Each size the editor asks the host for is recorded, and hostAgrees decides the answer, so a
    // test can make the host refuse.
    bool hostViewTakesSize(VSTGUI::CCoord width, VSTGUI::CCoord height) override
    {
        hostSizes.emplace_back(width, height);
        return hostAgrees;
    }
};

} // namespace editor_test
