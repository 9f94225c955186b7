// The framework's effect-parameters object over a scripted plug-in object,
// described as a one-component effect (FrameworkEffect.cpp) so that the AAX
// layer's host side drives it as a host would: parameters declared by
// CreateParameters, automation, packets, chunks, notifications, processing.
#pragma once

#include "AAX_CPacketDispatcher.h"
#include "CQELAudioPlugInAAX.h"
#include "PlugInTestDoubles.h"
#include "aaxhost/Instance.h"
#include "aaxhost/LinkedEntryPoints.h"
#include "aaxhost/Module.h"

#include <array>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace aax_test
{

// Parameters 1 and 2 linear 0..10, 3 a list of three labels; raw data of
// eight bytes; changes to report as the test scripts them.
class ScriptedPlugIn : public plugin_test::TestPlugIn
{
public:
    static constexpr long kCapacity = 4;

    ScriptedPlugIn() : TestPlugIn(fakes(), 1, 3)
    {
        CQELAudioParameter& list = info.table.at(3);
        list.taperType = kTaperList;
        list.physUnits = {"Low", "Mid", "High"};
        list.minValue = 0.0;
        list.maxValue = 2.0;
        list.defaultPhysValue = 1.0;
        list.notAutomatable = true;
    }

    long GetMaxNumSetParameterChangedParams() override { return kCapacity; }
    long GetMaxNumProcessingChangedParams() override { return kCapacity; }

    void SetPlugInParameter(long index, float value, long* list, long& count) override
    {
        TestPlugIn::SetPlugInParameter(index, value, list, count);
        const auto found = dependents.find(index);
        if (found != dependents.end() && list != nullptr)
            count = report(found->second, list);
    }
    void ProcessReplacing(float** in, float** out, long frames, long* list, long& count) override
    {
        TestPlugIn::ProcessReplacing(in, out, frames, list, count);
        count = report(processChanges, list);
    }
    std::vector<long> getChanges(int& kind) override
    {
        kind = changeKind;
        return changes;
    }
    void* GetDataChunk(long& size) override
    {
        size = static_cast<long>(data.size());
        return data.data();
    }
    void SetDataChunk(void* chunk, long size) override
    {
        std::memcpy(data.data(), chunk, static_cast<size_t>(size));
    }
    std::string ProcessMessage(const std::string& message) override
    {
        messages.push_back(message);
        return messageReply;
    }
    void SavePresetToXML(std::string name, bool overwrite) override
    {
        presetCalls.push_back((overwrite ? "save " : "save as ") + name);
    }
    void DeletePresetFromXML(std::string name) override { presetCalls.push_back("delete " + name); }
    // Channel 0 hands out the scripted floats once, as a new record; then none.
    float* GetCustomFloatDataFromDSP(long channel, long& count) override
    {
        count = channel == 0 ? static_cast<long>(customFloats.size()) : 0;
        if (count == 0)
            return nullptr;
        handedOut = customFloats;
        customFloats.clear();
        return handedOut.data();
    }

    // A count as the plug-in object gives it, which may exceed the list.
    struct Report
    {
        std::vector<long> indices;
        long count;
    };
    std::map<long, Report> dependents;
    Report processChanges{{}, 0};
    int changeKind = 0;
    std::vector<long> changes;
    std::array<unsigned char, 8> data{};
    std::vector<std::string> messages;
    std::string messageReply;
    std::vector<std::string> presetCalls;
    std::vector<float> customFloats;
    std::vector<float> handedOut;

private:
    static std::vector<std::unique_ptr<plugin_test::FakeAlgorithm>> fakes()
    {
        std::vector<std::unique_ptr<plugin_test::FakeAlgorithm>> algorithms;
        algorithms.push_back(std::make_unique<plugin_test::FakeAlgorithm>(
            "Scripted", 1, 3, std::vector<plugin_test::PresetDefinition>{{"First", {1, 2, 5}, true}}));
        return algorithms;
    }
    static long report(const Report& r, long* list)
    {
        for (size_t i = 0; i < r.indices.size() && i < static_cast<size_t>(kCapacity); ++i)
            list[i] = r.indices[i];
        return r.count;
    }
};

// The framework object with the scripted plug-in object; every set through
// the virtual slot is recorded.
class FrameworkEffect final : public CQELAudioPlugInAAX
{
public:
    static AAX_CEffectParameters* AAX_CALLBACK Create() { return new FrameworkEffect; }

    FrameworkEffect() : CQELAudioPlugInAAX(10)
    {
        plugIn = std::make_unique<ScriptedPlugIn>();
        setChangedList.assign(ScriptedPlugIn::kCapacity, 0);
        processChangedList.assign(ScriptedPlugIn::kCapacity, 0);
        editorMessage = std::make_unique<CQELAAXPlugEditorMessage>(this);
        plugIn->SetPlugEditorMessageInterface(editorMessage.get());
    }

    AAX_Result EffectInit() override
    {
        AAX_CPacketHandler<FrameworkEffect> handler(this, &FrameworkEffect::FillEffectPointer);
        CreateParameters(0, 1, &handler);
        CheckChannelsSettings(1, 1); // the component is mono
        return AAX_SUCCESS;
    }
    AAX_Result SetParameterNormalizedValue(AAX_CParamID id, double value) override
    {
        sets.emplace_back(id, value);
        return CQELAudioPlugInAAX::SetParameterNormalizedValue(id, value);
    }
    void SetPlugInProgram(long program) override
    {
        programs.push_back(program);
        CQELAudioPlugInAAX::SetPlugInProgram(program);
    }
    AAX_Result FillEffectPointer(AAX_CPacket& packet)
    {
        *packet.GetPtr<CQELAudioPlugInAAX*>() = this;
        return AAX_SUCCESS;
    }

    ScriptedPlugIn& scripted() { return static_cast<ScriptedPlugIn&>(*plugIn); }

    std::vector<std::pair<std::string, double>> sets;
    std::vector<long> programs;
};

inline FrameworkEffect& frameworkEffect(tonmira::aaxhost::Instance& instance)
{
    return static_cast<FrameworkEffect&>(instance.parameters());
}

// The one mono component of the test effect.
inline std::unique_ptr<tonmira::aaxhost::Instance> makeFrameworkInstance(tonmira::aaxhost::Module& module)
{
    return module.createInstance(*module.findComponent(AAX_eStemFormat_Mono));
}

} // namespace aax_test
