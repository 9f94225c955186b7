// The framework's plug-in object that a host binding drives: maps the host's
// flat parameter and program numbers onto its algorithms, runs the current
// algorithm once per host block, keeps the plug-in state tree and reports to
// the editor. Products derive from it.
#pragma once

#include "CQELPlugInInterface.h"
#include "IQELParamInfoInterface.h"
#include "IQELPlugEditorMessage.h"
#include "QELTrackInfo.h"

#include <boost/property_tree/ptree.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class CQELPlugInDSP : public CQELPlugInInterface
{
public:
    using ptree = boost::property_tree::ptree;

    // Edits less than this long after a program change or state load never
    // mark the preset modified.
    static constexpr std::int64_t kPresetModifiedDelayMs = 501;

    CQELPlugInDSP(bool presetFilesEnabled, bool secondaryFlag);
    ~CQELPlugInDSP() override;

    // Control value (0..1) of the current algorithm's parameter; 0 when none.
    float GetPlugInParameter(long index) override;
    void SetPlugInProgram(long program) override;
    void PresetLoaded() override {}
    void SetPlugInParameter(long index, float value) override;
    // Applies the preset-modified rule, then stores the control value.
    void SetPlugInParameter(long index, float value, long* changedParams, long& numChanged) override;
    void SetPlugInProgramWillBeChanged() override {}

    // Rates that are not finite and positive, and block sizes below one, are
    // refused: no algorithm could work with them.
    virtual void SetSampleRate(double rate);
    virtual void SetBlockSize(long frames);
    virtual std::string GetEffectName(bool shortName) const;
    virtual long GetID();
    virtual void Suspend();
    // Negative counts are refused. Returns 0.
    virtual long setInOutsNumber(long inputs, long outputs);
    virtual long getNumInputs();
    virtual long getNumOutputs();
    virtual void SetAuxPointers(float** aux, long a, long b, long c);
    // Audio thread. Runs the current algorithm on copies of the inputs, so
    // the algorithm may write its outputs over the host's input buffers.
    virtual void ProcessReplacing(float** in, float** out, long frames, long* changedParams,
                                  long& numChanged);
    virtual void GetMeters(float*, float*) {}
    virtual float GetVSTParameter(long index);
    // Physical units.
    virtual float GetAUParameter(long index);
    virtual float GetRTASParameter(long index);
    virtual float ConvertPhysParValue2Control(long index, float phys);
    virtual float CovertControlValue2Phys(long index, float control);
    virtual float* GetCustomFloatDataFromDSP(long index, long& count);
    virtual long SetCustomFloatDataToDSP(long, float*, long) { return 0; }
    virtual std::string GetParameterString(long index, bool withName, bool withUnit);
    virtual long GetNumParameters();
    virtual long GetFirstParameterIndex();
    // Capacities of the change lists passed to SetPlugInParameter and
    // ProcessReplacing.
    virtual long GetMaxNumSetParameterChangedParams() = 0;
    virtual long GetMaxNumProcessingChangedParams() = 0;
    virtual long GetFirstPresetParameter() { return 0; }
    virtual std::vector<long> getChanges(int& kind);
    virtual void CheckTempo(double bpm);
    virtual long InitializeDSP(long) { return 0; }
    virtual std::map<long, float> getValuesForHostPreset(long program);
    virtual long GetPlugInProgram();
    virtual CQELDSPAlgInterface* ResolveFactoryPresetIndex(long index, long& local);
    // Applies a full set of values (one per parameter); any other size does
    // nothing.
    virtual void SetProgram(std::map<long, float>& values);
    virtual void UpdatePresets();
    // The framework's editor messages; always replies "".
    virtual std::string ProcessMessage(const std::string& message);
    // A tree from the editor; applied when it has "PluginState.Parameters".
    virtual ptree ProcessPropertyTree(const ptree& tree);
    virtual void* GetDataChunk(long& size);
    virtual void SetDataChunk(void*, long) {}
    virtual void setTrackInfo(QELTrackInfo& info);
    // Returns whether the flag changed.
    virtual bool setIsPlaying(bool playing);
    virtual bool getIsPlaying();
    virtual void updateStateTree();
    virtual void forcePluginStateFromTree();
    // A tree from the host; a tree saved by another effect is ignored.
    virtual void setStateTree(ptree tree);
    virtual void getStateTree(ptree& out);
    virtual int SolveTreeProtection(ptree&, int) { return 0; }
    virtual CQELDSPAlgInterface* ResolveParamterIndex(long index, long& local);
    virtual CQELDSPAlgInterface* ResolvePresetIndex(long program, long& local);
    virtual long ResolveDSPParametersOffset(CQELDSPAlgInterface* algorithm);

    bool SetVSTParameter(long index, float value, long* changedParams, long& numChanged);
    bool SetRTASParameter(long index, float value, long* changedParams, long& numChanged);
    void SetAUParameter(long index, float physical, long* changedParams, long& numChanged);
    // Null detaches the editor.
    void SetPlugEditorMessageInterface(IQELPlugEditorMessage* message);
    void setGlobalAndCommonParamsNumber(long global, long common);
    // Builds the offset tables and preset-name lists; the product calls it
    // once, after putting an algorithm under key 0.
    void InitializeDSPAlgoriths();
    CQELAudioPreset* GetAudioPreset(long key);
    void CreateSafeInputs(long frames, float** in);
    int getHostAppTypeID();
    std::string getHostAppName();
    int getEffectVersionNum() const { return effectVersion; }
    void setEffectVersionNum(int version) { effectVersion = version; }

    IQELParamInfoInterface* paramInfo = nullptr; // set by the product
    std::uint8_t paramSetFlag = 1;
    ptree stateTree;
    bool programLoaded = false;
    IQELPlugEditorMessage* editorMessage = nullptr; // not owned
    std::string effectName = "Qelvaro Effect";
    std::string effectShortName = "effect";
    std::int64_t effectID;
    std::int64_t numInputs = 0;
    std::int64_t numOutputs = 0;
    std::vector<float> auxInputs;
    std::vector<float> auxOutputs;
    AlgorithmMap::iterator algorithmCursor;
    std::int64_t nextParameterIndex = 0;
    std::int64_t numCommonParams = 0;
    std::int64_t numGlobalParams = 0;
    std::int64_t presetCount = 0;
    std::vector<std::int64_t> algParameterOffsets;
    std::vector<std::int64_t> algPresetOffsets;
    std::vector<std::string> algorithmNames;
    std::vector<std::string> factoryPresetNames;
    std::vector<std::string> factoryPresetFullNames;
    std::vector<std::string> userPresetNames;
    std::vector<std::string> userPresetFullNames;
    std::vector<std::string> factoryPresetAlgNames;
    std::vector<std::string> userPresetAlgNames;
    std::map<long, float> hostPresetValues;
    bool hostPresetValuesReady = false;
    bool isPlaying = false;
    QELTrackInfo trackInfo{};
    int effectVersion = 0;
    // Copies of the input channels, at least eight; safeInputsLength -1 means
    // reallocate before the next block.
    std::vector<std::vector<float>> safeInputs;
    std::vector<float*> safeInputPointers;
    std::int64_t safeInputsLength = -1;
    std::string currentPresetName = "-";
    bool presetModified = false;
    std::uint64_t programLoadTime = 0;
    float zoomFactor = 1.0f;

protected:
    static constexpr std::size_t kMinSafeInputs = 8;

    // Marks the preset modified on the first edit that counts and tells the
    // editor once.
    void ApplyPresetModifiedRule();
    // Rebuilds the tree with Action set and sends it to the editor, if any.
    void SendStateTreeToEditor(const std::string& action, bool rebuild);
    // Appends the preset names of one algorithm to the name lists.
    void AppendPresetNames(CQELDSPAlgInterface& algorithm);
    CQELDSPAlgInterface* AlgorithmAt(std::int64_t key);
};
