#pragma once

// The plug-in side's data model: a parameter manager, a packet dispatcher,
// the host services and the default state chunk. A plug-in derives from it,
// declares its parameters and registers its packets in EffectInit.

#include "AAX_CChunkDataParser.h"
#include "AAX_CPacketDispatcher.h"
#include "AAX_CParameterManager.h"
#include "AAX_CString.h"
#include "AAX_IEffectParameters.h"
#include "CACFUnknown.h"

#include <memory>
#include <set>
#include <string>

class AAX_CHostInterfaces;
class AAX_IAutomationDelegate;
class AAX_IController;
class AAX_ITransport;

// Identifiers the base class gives meaning to.
extern "C" AAX_CParamID cPreviewID;             // "PreviewID"
extern "C" AAX_CParamID cDefaultMasterBypassID; // "MasterBypassID"

class AAX_CEffectParameters : public AAX_IEffectParameters, public CACFUnknown
{
public:
    // The default state chunk.
    static constexpr AAX_CTypeID kDefaultChunkID = 'elck';
    static constexpr const char* kDefaultChunkName = "Complete Controls State";

    AAX_CEffectParameters();
    AAX_CEffectParameters(const AAX_CEffectParameters&) = delete;
    AAX_CEffectParameters& operator=(const AAX_CEffectParameters&) = delete;
    ~AAX_CEffectParameters() override;

    // IACFUnknown: answers IID_IAAXEffectParametersV1 and IID_IACFUnknown.
    ACFRESULT QueryInterface(const acfIID& iid, void** ppOut) override;
    acfUInt32 AddRef() override;
    acfUInt32 Release() override;

    // Null: AAX_ERROR_NOT_INITIALIZED. Otherwise obtains the host services,
    // runs EffectInit (whose failure is returned) and leaves the master
    // bypass out of the default chunk.
    AAX_Result Initialize(IACFUnknown* iController) override;
    // Removes every parameter and gives the host services back.
    AAX_Result Uninitialize() override;

    // 'ASPv' sets the "PreviewID" parameter from its int32 data.
    AAX_Result NotificationReceived(AAX_CTypeID inNotificationType, const void* inNotificationData,
                                    uint32_t inNotificationDataSize) override;

    AAX_Result GetNumberOfParameters(int32_t* oNumControls) const override;
    // "MasterBypassID" when such a parameter exists, else "".
    AAX_Result GetMasterBypassParameter(AAX_IString* oIDString) const override;
    AAX_Result GetParameterIsAutomatable(AAX_CParamID iParameterID,
                                         AAX_CBoolean* oAutomatable) const override;
    AAX_Result GetParameterNumberOfSteps(AAX_CParamID iParameterID, int32_t* oNumSteps) const override;
    // "" for an unknown identifier.
    AAX_Result GetParameterName(AAX_CParamID iParameterID, AAX_IString* oName) const override;
    AAX_Result GetParameterNameOfLength(AAX_CParamID iParameterID, AAX_IString* oName,
                                        int32_t iNameLength) const override;
    AAX_Result GetParameterDefaultNormalizedValue(AAX_CParamID iParameterID, double* oValue) const override;
    AAX_Result SetParameterDefaultNormalizedValue(AAX_CParamID iParameterID, double iValue) override;
    AAX_Result GetParameterType(AAX_CParamID iParameterID, AAX_EParameterType* oParameterType) const override;
    AAX_Result GetParameterOrientation(AAX_CParamID iParameterID,
                                       AAX_EParameterOrientation* oParameterOrientation) const override;
    AAX_Result GetParameter(AAX_CParamID iParameterID, AAX_IParameter** oParameter) override;
    AAX_Result GetParameterIndex(AAX_CParamID iParameterID, int32_t* oControlIndex) const override;
    AAX_Result GetParameterIDFromIndex(int32_t iControlIndex, AAX_IString* oParameterIDString) const override;
    AAX_Result GetParameterValueInfo(AAX_CParamID iParameterID, int32_t iSelector,
                                     int32_t* oValue) const override;
    AAX_Result GetParameterValueFromString(AAX_CParamID iParameterID, double* oValue,
                                           const AAX_IString& iValueString) const override;
    AAX_Result GetParameterStringFromValue(AAX_CParamID iParameterID, double iValue,
                                           AAX_IString* oValueString, int32_t iMaxLength) const override;
    AAX_Result GetParameterValueString(AAX_CParamID iParameterID, AAX_IString* oValueString,
                                       int32_t iMaxLength) const override;
    AAX_Result GetParameterNormalizedValue(AAX_CParamID iParameterID, double* oValuePtr) const override;
    // A value that is not a finite number: AAX_ERROR_INVALID_ARGUMENT.
    AAX_Result SetParameterNormalizedValue(AAX_CParamID iParameterID, double iValue) override;
    AAX_Result SetParameterNormalizedRelative(AAX_CParamID iParameterID, double iValue) override;
    AAX_Result TouchParameter(AAX_CParamID iParameterID) override;
    AAX_Result ReleaseParameter(AAX_CParamID iParameterID) override;
    AAX_Result UpdateParameterTouch(AAX_CParamID iParameterID, AAX_CBoolean iTouchState) override;
    // Stores the value, marks the parameter's packets dirty and counts a
    // change; a value that is not a finite number: AAX_ERROR_INVALID_ARGUMENT.
    AAX_Result UpdateParameterNormalizedValue(AAX_CParamID iParameterID, double iValue,
                                              AAX_EUpdateSource iSource) override;
    AAX_Result UpdateParameterNormalizedRelative(AAX_CParamID iParameterID, double iValue) override;
    AAX_Result GenerateCoefficients() override;

    // Zeroes the block.
    AAX_Result ResetFieldData(AAX_CFieldIndex iFieldIndex, void* oData, uint32_t iDataSize) const override;

    // One chunk, kDefaultChunkID, holding every parameter not filtered out.
    AAX_Result GetNumberOfChunks(int32_t* oNumChunks) const override;
    AAX_Result GetChunkIDFromIndex(int32_t iIndex, AAX_CTypeID* oChunkID) const override;
    AAX_Result GetChunkSize(AAX_CTypeID iChunkID, uint32_t* oSize) const override;
    // AAX_ERROR_INCORRECT_CHUNK_SIZE when the size differs from the last
    // GetChunkSize or is 0.
    AAX_Result GetChunk(AAX_CTypeID iChunkID, AAX_SPlugInChunk* oChunk) const override;
    // AAX_ERROR_MALFORMED_CHUNK, with nothing applied, for data that does not
    // read; values are applied through the host as set requests.
    AAX_Result SetChunk(AAX_CTypeID iChunkID, const AAX_SPlugInChunk* iChunk) override;
    // Chunks of other identifiers compare equal.
    AAX_Result CompareActiveChunk(const AAX_SPlugInChunk* iChunkP, AAX_CBoolean* oIsEqual) const override;
    AAX_Result GetNumberOfChanges(int32_t* oNumChanges) const override;

    AAX_Result TimerWakeup() override;
    AAX_Result GetCustomData(AAX_CTypeID iDataBlockID, uint32_t iDataSize, void* oData,
                             uint32_t* oDataWritten) const override;
    AAX_Result SetCustomData(AAX_CTypeID iDataBlockID, uint32_t iDataSize, const void* iData) override;
    AAX_Result UpdatePageTable(uint32_t inTableType, int32_t inTablePageSize, IACFUnknown* iHostUnknown,
                               IACFUnknown* ioPageTableUnknown) const override;

    // The host services, between Initialize and Uninitialize (else null).
    AAX_IController* Controller();
    const AAX_IController* Controller() const;
    AAX_ITransport* Transport();
    const AAX_ITransport* Transport() const;
    AAX_IAutomationDelegate* AutomationDelegate();
    const AAX_IAutomationDelegate* AutomationDelegate() const;

protected:
    // Declares the parameters and registers their packets; runs in Initialize.
    virtual AAX_Result EffectInit();

    AAX_Result SetTaperDelegate(AAX_CParamID iParameterID, AAX_ITaperDelegateBase& inTaperDelegate,
                                bool inPreserveValue);
    AAX_Result SetDisplayDelegate(AAX_CParamID iParameterID, AAX_IDisplayDelegateBase& inDisplayDelegate);
    bool IsParameterTouched(AAX_CParamID iParameterID) const;
    bool IsParameterLinkReady(AAX_CParamID iParameterID, AAX_EUpdateSource inSource) const;
    // Leaves the parameter out of the default chunk.
    void FilterParameterIDOnSave(AAX_CParamID iParameterID);
    // Encodes the current values into mChunkParser.
    void BuildChunkData() const;

    int32_t mNumPlugInChanges = 0;
    mutable int32_t mChunkSize = 0;
    mutable AAX_CChunkDataParser mChunkParser;
    AAX_CPacketDispatcher mPacketDispatcher;
    AAX_CParameterManager mParameterManager;
    std::set<std::string> mFilteredParameters;

private:
    AAX_IParameter* Find(AAX_CParamID iParameterID);
    const AAX_IParameter* Find(AAX_CParamID iParameterID) const;

    const std::unique_ptr<AAX_CHostInterfaces> mHostInterfaces;
    std::set<std::string> mTouchedParameters;
};
