// The framework's AAX effect-parameters object: one per plug-in instance. It
// owns the host-neutral plug-in object and the bridge back to the editor,
// maps host parameter identifiers ("par%d") onto the plug-in object's
// indices, runs each audio block through the plug-in object, and saves and
// restores the instance as the 'stch' chunk: the XML of the plug-in state
// tree. A product derives from it, creates the plug-in object and declares
// the host parameters.
#pragma once

#include "AAX_CEffectParameters.h"
#include "CQELAAXParamsIDsConverter.h"
#include "CQELAAXPlugEditorMessage.h"
#include "CQELPlugInDSP.h"

#include <boost/property_tree/ptree.hpp>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct AAX_IPacketHandler;
class CQELGuiEditor;

class CQELAudioPlugInAAX : public AAX_CEffectParameters
{
public:
    // The state chunk and the raw data chunk accepted on load.
    static constexpr AAX_CTypeID kStateChunkID = 'stch';
    static constexpr AAX_CTypeID kDataChunkID = 'zebc';
    static constexpr const char* kStateChunkName = "QEL State Chunk";
    // Two parameter values closer than this compare equal.
    static constexpr float kCompareTolerance = 5e-5f;

    explicit CQELAudioPlugInAAX(long numParams);
    ~CQELAudioPlugInAAX() override;

    // 'AXtn': the track name goes to the plug-in object (cut to its record).
    AAX_Result NotificationReceived(AAX_CTypeID type, const void* data, uint32_t size) override;
    AAX_Result GetParameterValueFromString(AAX_CParamID id, double* value,
                                           const AAX_IString& text) const override;
    AAX_Result GetParameterStringFromValue(AAX_CParamID id, double value, AAX_IString* text,
                                           int32_t maxLength) const override;
    // An identifier the host does not know reads the plug-in object's index
    // (the mute, the input count, the active flag).
    AAX_Result GetParameterNormalizedValue(AAX_CParamID id, double* value) const override;
    // A host parameter: a request the host answers. Any other identifier is
    // set in the plug-in object directly and told to the editor.
    AAX_Result SetParameterNormalizedValue(AAX_CParamID id, double value) override;
    // The host's value reaches the plug-in object here.
    AAX_Result UpdateParameterNormalizedValue(AAX_CParamID id, double value,
                                              AAX_EUpdateSource source) override;
    AAX_Result GetNumberOfChunks(int32_t* count) const override;
    AAX_Result GetChunkIDFromIndex(int32_t index, AAX_CTypeID* id) const override;
    // The length of the text GetChunk writes now, for any identifier.
    AAX_Result GetChunkSize(AAX_CTypeID id, uint32_t* size) const override;
    // Refuses (AAX_ERROR_INCORRECT_CHUNK_SIZE, nothing written) a text longer
    // than the last size reported: the host's record has room for no more.
    AAX_Result GetChunk(AAX_CTypeID id, AAX_SPlugInChunk* chunk) const override;
    // 'stch': XML text up to its first zero byte; text that does not read,
    // or whose tree cannot be applied, is refused with
    // AAX_ERROR_MALFORMED_CHUNK and changes nothing. 'zebc': taken only when
    // its size is the plug-in object's data size.
    AAX_Result SetChunk(AAX_CTypeID id, const AAX_SPlugInChunk* chunk) override;
    AAX_Result CompareActiveChunk(const AAX_SPlugInChunk* chunk, AAX_CBoolean* isEqual) const override;

    // Runs the plug-in object's InitializeDSP(0); products replace it.
    AAX_Result EffectInit() override;
    virtual void SetPlugInProgram(long program);
    // Pushes to the host the parameters the plug-in object says it changed.
    virtual void checkChangesInDSP();
    // Audio thread, from the process procedure.
    virtual void ProcessReplacing(float** inputs, float** outputs, long frames);
    // Each passes its counts to the plug-in object on the first call only.
    virtual void CheckChannelsSettings(long inputs, long outputs);
    virtual void CheckFrameSizeSettings(long frames);
    // The editor the bridge reaches; null detaches it.
    virtual void setPtrToEditor(CQELGuiEditor* editor);
    // Acts on "UpdateParameterValues": every parameter to the host and the
    // editor.
    virtual void ProcessMessage(std::string& message);
    virtual void ProcessPropertyTree(boost::property_tree::ptree& tree, bool fromEffect);
    // Declares the bypass on bypassField (unless -1) and every parameter of
    // the parameter info on paramsField with the handler.
    virtual void CreateParameters(int bypassField, int paramsField, AAX_IPacketHandler* handler);

    CQELPlugInDSP* GetPlugIn() const { return plugIn.get(); }
    IQEL_AAXParamsIDsConverter* GetConverter() const { return converter.get(); }
    CQELAAXPlugEditorMessage* GetEditorMessage() const { return editorMessage.get(); }

protected:
    // "MasterBypassID": on, discrete, fed to the field by the single-value
    // packet.
    void AddMasterBypassParameter(AAX_CFieldIndex field);
    // "par<index>" on 0..1 with two decimals; null identifier when the
    // parameter info has no such parameter.
    const char* AddNormalizedParameter(long index);
    // The chunk's XML text for the current state; AAX_ERROR_NOT_INITIALIZED
    // without a plug-in object.
    AAX_Result WriteStateText(std::string& text) const;
    enum class ChangeSource
    {
        Dependent, // a set reported these along with its own index
        Reported   // processing or a message changed these
    };
    // After a state load: the host parameters whose values the plug-in
    // object now holds differently (a load that stopped at a bad entry does
    // not announce the ones it applied) are set to them.
    void SyncHostParameters();
    // Sets each listed index's parameter to the plug-in object's value.
    void PushChangedParameters(const long* indices, long count, ChangeSource source);
    // Pushes the dependent indices the last parameter set listed.
    void PushDependentChanges();

    std::atomic<std::uint8_t> channelsSet{0};
    std::atomic<std::uint8_t> frameSizeSet{0};
    std::unique_ptr<CQELAAXParamsIDsConverter> converter;
    std::unique_ptr<CQELPlugInDSP> plugIn;
    std::unique_ptr<CQELAAXPlugEditorMessage> editorMessage;
    long numParams;
    std::vector<long> setChangedList;
    long setChangedCount = 0;
    std::vector<long> processChangedList;
    long processChangedCount = 0;

private:
    // A float parameter on 0..1 with two decimals, at the parameter's default.
    void AddFloatParameter(const char* id, const CQELAudioParameter& parameter, bool automatable);

    // The size GetChunkSize reported last: what the host's record holds.
    mutable std::atomic<uint32_t> reportedChunkSize{0};
};
