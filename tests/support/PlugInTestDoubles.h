// Small stand-ins for the plug-in object's collaborators: an algorithm with
// linear 0..10 parameters that records what it is given, the parameter info
// over the same parameters, and an editor that records what it receives.
#pragma once

#include "CQELDSPAlgInterface.h"
#include "CQELPlugInDSP.h"
#include "IQELParamInfoInterface.h"
#include "IQELPlugEditorMessage.h"

#include <boost/property_tree/ptree.hpp>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace plugin_test
{

// One preset handed to FakeAlgorithm; the three fields are passed unchanged to CQELAudioPreset.
struct PresetDefinition
{
    std::string name;
    std::vector<float> values;
    bool builtIn;
};

// Both FakeAlgorithm, with itself as owner, and FakeParamInfo, with a null owner, build their
// parameters here, so the two agree for each key. Key 2, for example, gives "Param 2" with unit
// "dB".
inline CQELAudioParameter MakeLinearParameter(CQELDSPAlgInterface* owner, long key)
{
    return CQELAudioParameter(owner, "Param " + std::to_string(key), std::vector<std::string>{"dB"}, 0.0,
                              10.0, 0.1, 0.0, kTaperLinear, false, 0, false);
}

class FakeAlgorithm : public CQELDSPAlgInterface
{
public:
    // Parameters take the keys firstKey up to firstKey + count - 1, so 1 and 3 give 1, 2 and 3.
    // Presets are keyed 0, 1, ... in definition order, whatever firstKey is.
    FakeAlgorithm(const std::string& shortName, long firstKey, long count,
                  const std::vector<PresetDefinition>& presetDefinitions)
        : CQELDSPAlgInterface(48000.0, 256)
    {
        algShortName = shortName;
        for (long key = firstKey; key < firstKey + count; ++key)
        {
            parameters[key] = std::make_unique<CQELAudioParameter>(MakeLinearParameter(this, key));
        }
        long key = 0;
        for (const PresetDefinition& definition : presetDefinitions)
        {
            presets[key++] =
                std::make_unique<CQELAudioPreset>(definition.name, definition.values, definition.builtIn);
        }
        // The cursors are set only after both maps are filled; on an empty map begin() would equal
        // end().
        paramCursor = parameters.begin();
        presetCursor = presets.begin();
    }

    void Init(bool) override {}
    void Suspend() override { ++suspendCalls; }
    std::string ParRelations(long, float) override { return std::string(); }
    // Each requested pair is recorded before the base does the real setup, so the base's result is
    // still returned.
    long setIOSetup(long inputs, long outputs) override
    {
        ioSetups.emplace_back(inputs, outputs);
        return CQELDSPAlgInterface::setIOSetup(inputs, outputs);
    }

    // Writes every output before reading any input, like an algorithm that
    // works in place: with aliased buffers it would read its own output.
    void ProcessReplacing(float** in, float** out, float*, float*, long frames, long*, long&) override
    {
        // Keeps the input pointers so tests can compare them with the output buffers they passed.
        seenInputs.assign(in, in + numInputs);
        const long channels = std::min(numInputs, numOutputs);
        for (long c = 0; c < channels; ++c)
        {
            std::fill_n(out[c], frames, -1.0f);
        }
        for (long c = 0; c < channels; ++c)
        {
            for (long i = 0; i < frames; ++i)
            {
                // An input of 0.5 gives 1.0. If out[c] aliases in[c], the earlier fill makes it
                // read -1 and write -2.
                out[c][i] = 2.0f * in[c][i];
            }
        }
        ++blocks;
    }

    int suspendCalls = 0;
    int blocks = 0;
    std::vector<float*> seenInputs;
    std::vector<std::pair<long, long>> ioSetups;
};

// Parameter info over copies of an algorithm's parameters.
class FakeParamInfo : public IQELParamInfoInterface
{
public:
    FakeParamInfo(long firstKey, long count)
    {
        for (long key = firstKey; key < firstKey + count; ++key)
        {
            table.emplace(key, MakeLinearParameter(nullptr, key));
        }
    }
    CQELAudioParameter* GetAudioParameter(long index) override
    {
        // An index outside the table gives null rather than throwing.
        const auto found = table.find(index);
        // The pointer stays valid as long as table is not changed, because std::map does not move
        // its elements.
        return found != table.end() ? &found->second : nullptr;
    }
    std::map<long, CQELAudioPreset*> GetBuiltInPresets() override { return {}; }
    long GetNumParameters() override { return static_cast<long>(table.size()); }
    long GetNumDSPParameters() override { return static_cast<long>(table.size()); }
    // std::map is ordered by key, so begin() holds the smallest key; 0 is returned for an empty
    // table.
    long GetFirstParameterIndex() override { return table.empty() ? 0 : table.begin()->first; }

    std::map<long, CQELAudioParameter> table;
};

class RecordingEditor : public IQELPlugEditorMessage
{
public:
    void SendMessageString(std::string message) override { messages.push_back(std::move(message)); }
    void SendParameter(long index, float value) override { parameters.emplace_back(index, value); }
    void SendCustomData(void*, int) override {}
    void SendPropertyTree(boost::property_tree::ptree& tree, bool flag) override
    {
        trees.push_back(tree);
        flags.push_back(flag);
    }

    std::vector<std::string> actions() const
    {
        std::vector<std::string> result;
        for (const auto& tree : trees)
        {
            result.push_back(tree.get<std::string>("PluginState.PluginInfo.Action", "<none>"));
        }
        return result;
    }

    std::vector<std::string> messages;
    std::vector<std::pair<long, float>> parameters;
    std::vector<boost::property_tree::ptree> trees;
    std::vector<bool> flags;
};

// A framework plug-in object over fake algorithms under the keys 0, 1, ...
class TestPlugIn : public CQELPlugInDSP
{
public:
    // Algorithms take the keys 0, 1, ... in vector order. paramInfo is pointed at the member info
    // before InitializeDSPAlgoriths runs.
    TestPlugIn(std::vector<std::unique_ptr<FakeAlgorithm>> fakes, long firstIndex, long totalParameters,
               bool presetFiles = false)
        : CQELPlugInDSP(presetFiles, false), info(firstIndex, totalParameters)
    {
        std::int64_t key = 0;
        for (auto& fake : fakes)
        {
            algorithms[key++] = std::move(fake);
        }
        paramInfo = &info;
        setGlobalAndCommonParamsNumber(0, 0);
        InitializeDSPAlgoriths();
    }
    // Members are destroyed before the base destructor runs, so the base's pointer to info is
    // cleared first and does not outlive it.
    ~TestPlugIn() override { paramInfo = nullptr; }

    long GetMaxNumSetParameterChangedParams() override { return 4; }
    long GetMaxNumProcessingChangedParams() override { return 4; }

    // Throws std::out_of_range for an unknown key. The cast holds because the constructor stores
    // only FakeAlgorithm objects.
    FakeAlgorithm& fake(std::int64_t key) { return static_cast<FakeAlgorithm&>(*algorithms.at(key)); }

    FakeParamInfo info;
};

// One algorithm "Fake" with parameters 1..3 and the presets "Factory A",
// "Factory B" (built in) and "User C".
inline std::unique_ptr<TestPlugIn> MakeSinglePlugIn()
{
    std::vector<std::unique_ptr<FakeAlgorithm>> fakes;
    fakes.push_back(std::make_unique<FakeAlgorithm>(
        "Fake", 1, 3,
        std::vector<PresetDefinition>{
            {"Factory A", {1, 2, 3}, true}, {"Factory B", {4, 5, 6}, true}, {"User C", {7, 8, 9}, false}}));
    // The first index 1 and total 3 match the fake's parameters 1 to 3, so info and the algorithm
    // describe the same keys.
    return std::make_unique<TestPlugIn>(std::move(fakes), 1, 3);
}

} // namespace plugin_test
