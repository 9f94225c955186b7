// The tuner product's plug-in object: the framework plug-in object with the
// tuner algorithm, the tuner's parameter info and the default-preset store.
// Only one tuner object per process analyses audio (the engine's state is
// process-wide); every further one passes audio through.
//
// Parameter indices beyond the tuner parameters 1 to 5 (TonmiraParameterFacts.h):
// 6 reads 0, 7 is the output mute, 8 the number of inputs, 9 the active flag
// (1 when active).
#pragma once

#include "AAXMCPresetsParser.h"
#include "CQELPlugInDSP.h"
#include "CQELTonmiraParamInfo.h"
#include "VestrelTonmiraDSP.h"

#include <mach/mach_time.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CQELTonmiraPlugInDSP : public CQELPlugInDSP
{
public:
    // Creates the algorithm, applies the stored default preset and decides,
    // once and for good, whether this object is the active one.
    CQELTonmiraPlugInDSP();
    ~CQELTonmiraPlugInDSP() override;

    float GetPlugInParameter(long index) override;
    using CQELPlugInDSP::SetPlugInParameter;
    // The framework rule, then index 7 sets the output mute.
    void SetPlugInParameter(long index, float value, long* changedParams, long& numChanged) override;
    // Audio thread. The active object runs the tuner on the host buffers; an
    // inactive one copies each input channel to its output.
    void ProcessReplacing(float** in, float** out, long frames, long* changedParams,
                          long& numChanged) override;
    // Channel 0: the tuner result record, count 19 when a new one arrived
    // since the last call, else 1.
    float* GetCustomFloatDataFromDSP(long index, long& count) override;
    // The newest result record for a diagnostic reader, without taking the
    // editor's (channel 0): true when one arrived since the last such call.
    bool CopyNewestResult(SaltrunLib::tResults& record);
    long GetMaxNumSetParameterChangedParams() override { return 10; }
    long GetMaxNumProcessingChangedParams() override { return 10; }
    long GetFirstPresetParameter() override { return 1; }
    std::vector<long> getChanges(int& kind) override;
    // Only the whole message "SaveTMDefPreset" acts: the current settings
    // become the stored default preset. Always replies "".
    std::string ProcessMessage(const std::string& message) override;
    bool setIsPlaying(bool playing) override;
    bool getIsPlaying() override;

    long GetCustomFloatDataSize(long index);
    static long GetInstanceCount();
    int ShowInstanceError();
    std::uint64_t VestrelQELGetTicks();

private:
    std::unique_ptr<AAXMCPresetsParser> presetsParser;
    // The tuner's own playing flag; the framework's is not used.
    bool isPlaying = false;
    int pendingChangeKind = 0;
    bool isActive = false;

    std::unique_ptr<CQELTonmiraParamInfo> ownedParamInfo; // paramInfo points at it
    VestrelTonmiraDSP* tuner = nullptr;                   // the algorithm under key 0
    mach_timebase_info_data_t tickTimebase{0, 0};

    // Live tuner objects in the process; hosts create and destroy instances
    // on several threads.
    static std::atomic<long> instCounter;
};
