/*
 * The default effect-parameters object. Its parameters live in mParameterManager and are looked up
 * by ID, and host queries go through readParameter, setFinite and actOn, which turn a missing
 * parameter or a null output into error codes. Initialize wires the manager and the packet
 * dispatcher to the host before EffectInit runs. Host value updates mark the dispatcher dirty, and
 * GenerateCoefficients then dispatches. Saved state is one chunk built by AAX_CChunkDataParser
 * from every parameter not filtered from saving; GetChunk checks its size against the one
 * GetChunkSize last reported.
 */
#include "AAX_CEffectParameters.h"

#include "AAX_AnswerQuery.h"
#include "AAX_CHostInterfaces.h"
#include "AAX_CString.h"
#include "AAX_Errors.h"
#include "AAX_IController.h"
#include "AAX_IParameter.h"
#include "AAX_UIDs.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// NotificationReceived looks up this ID to apply the preview state.
AAX_CParamID cPreviewID = "PreviewID";
// GetMasterBypassParameter reports this ID only while a parameter with it exists.
AAX_CParamID cDefaultMasterBypassID = "MasterBypassID";

namespace
{

// Values of parameters a chunk records, in the type their parameter holds.
struct ChunkValue
{
    // None marks a parameter that gives no value in any of the four types tried; such a parameter
    // is left out of chunks.
    enum class Kind
    {
        Double,
        Int32,
        None
    };
    Kind kind = Kind::None;
    double number = 0.0;
    int32_t integer = 0;
};

// Tries float, then double, then int32, then bool, and takes the first that succeeds. A float is
// widened to double and a bool becomes Int32 0 or 1; a bool parameter set to true is recorded as
// 'i' with 1.
ChunkValue currentValue(const AAX_IParameter& param)
{
    ChunkValue value;
    float floatValue = 0.0f;
    bool boolValue = false;
    if (param.GetValueAsFloat(&floatValue))
        value = {ChunkValue::Kind::Double, static_cast<double>(floatValue), 0};
    else if (param.GetValueAsDouble(&value.number))
        value.kind = ChunkValue::Kind::Double;
    else if (param.GetValueAsInt32(&value.integer))
        value.kind = ChunkValue::Kind::Int32;
    else if (param.GetValueAsBool(&boolValue))
        value = {ChunkValue::Kind::Int32, 0.0, boolValue ? 1 : 0};
    return value;
}

// Looks only for a record of the kind the parameter holds now, so a missing record or one of the
// other type gives None.
ChunkValue recordedValue(const AAX_CChunkDataParser& parser, const AAX_IParameter& param,
                         ChunkValue::Kind kind)
{
    ChunkValue value;
    if (kind == ChunkValue::Kind::Double && parser.FindDouble(param.Identifier(), &value.number))
        value.kind = kind;
    else if (kind == ChunkValue::Kind::Int32 && parser.FindInt32(param.Identifier(), &value.integer))
        value.kind = kind;
    return value;
}

// A query about one parameter: it must exist and the caller must give
// somewhere to write; `read` writes and gives the result.
template <typename Out, typename Read>
AAX_Result readParameter(const AAX_IParameter* param, Out* out, Read read)
{
    if (param == nullptr)
        return AAX_ERROR_INVALID_PARAMETER_ID;
    if (out == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    return read(*param, *out);
}

// A setter of one parameter: it must exist and the value must be a finite
// number.
AAX_Result setFinite(AAX_IParameter* param, double value, void (AAX_IParameter::*set)(double))
{
    if (param == nullptr)
        return AAX_ERROR_INVALID_PARAMETER_ID;
    if (!std::isfinite(value))
        return AAX_ERROR_INVALID_ARGUMENT;
    (param->*set)(value);
    return AAX_SUCCESS;
}

// An action on one parameter, which must exist.
template <typename Act> AAX_Result actOn(AAX_IParameter* param, Act act)
{
    if (param == nullptr)
        return AAX_ERROR_INVALID_PARAMETER_ID;
    act(*param);
    return AAX_SUCCESS;
}

} // namespace

// Each instance owns its own host-interface holder; the holder is empty until Initialize acquires
// the interfaces.
AAX_CEffectParameters::AAX_CEffectParameters() : mHostInterfaces(std::make_unique<AAX_CHostInterfaces>()) {}

AAX_CEffectParameters::~AAX_CEffectParameters() = default;

AAX_IController* AAX_CEffectParameters::Controller()
{
    return mHostInterfaces->Controller();
}

const AAX_IController* AAX_CEffectParameters::Controller() const
{
    return mHostInterfaces->Controller();
}

AAX_ITransport* AAX_CEffectParameters::Transport()
{
    return mHostInterfaces->Transport();
}

const AAX_ITransport* AAX_CEffectParameters::Transport() const
{
    return mHostInterfaces->Transport();
}

AAX_IAutomationDelegate* AAX_CEffectParameters::AutomationDelegate()
{
    return mHostInterfaces->AutomationDelegate();
}

const AAX_IAutomationDelegate* AAX_CEffectParameters::AutomationDelegate() const
{
    return mHostInterfaces->AutomationDelegate();
}

ACFRESULT AAX_CEffectParameters::QueryInterface(const acfIID& iid, void** ppOut)
{
    return AAX_AnswerQuery(static_cast<AAX_IEffectParameters*>(this), IID_IAAXEffectParametersV1, iid, ppOut);
}

acfUInt32 AAX_CEffectParameters::AddRef()
{
    return InternalAddRef();
}

acfUInt32 AAX_CEffectParameters::Release()
{
    return InternalRelease();
}

// The manager and dispatcher are wired before EffectInit so that EffectInit can use them. If
// EffectInit fails, its result is returned and no bypass filter is added.
AAX_Result AAX_CEffectParameters::Initialize(IACFUnknown* iController)
{
    if (!mHostInterfaces->Acquire(iController, false))
        return AAX_ERROR_NOT_INITIALIZED;
    mParameterManager.Initialize(AutomationDelegate());
    mPacketDispatcher.Initialize(Controller(), this);
    const AAX_Result result = EffectInit();
    if (result != AAX_SUCCESS)
        return result;
    AAX_CString bypassID;
    // Runs after EffectInit because GetMasterBypassParameter reports an empty ID until a parameter
    // with cDefaultMasterBypassID exists.
    if (GetMasterBypassParameter(&bypassID) == AAX_SUCCESS && !bypassID.Empty())
        FilterParameterIDOnSave(bypassID.CString());
    return AAX_SUCCESS;
}

// Parameters are removed before the automation delegate is detached, and host interfaces are
// released last.
AAX_Result AAX_CEffectParameters::Uninitialize()
{
    mParameterManager.RemoveAllParameters();
    mParameterManager.Initialize(nullptr);
    mPacketDispatcher.Initialize(nullptr, nullptr);
    mHostInterfaces->ReleaseAll();
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::NotificationReceived(AAX_CTypeID inNotificationType,
                                                       const void* inNotificationData,
                                                       uint32_t inNotificationDataSize)
{
    // Only the preview-state notification with at least 4 bytes of data is handled; every other
    // notification reports success and changes nothing.
    if (inNotificationType != AAX_eNotificationEvent_ASPreviewState || inNotificationData == nullptr ||
        inNotificationDataSize < sizeof(int32_t))
        return AAX_SUCCESS;
    AAX_IParameter* preview = Find(cPreviewID);
    if (preview == nullptr)
        return AAX_SUCCESS;
    int32_t state = 0;
    // memcpy reads the state without assuming the data is aligned.
    std::memcpy(&state, inNotificationData, sizeof state);
    // Tries the preview parameter as a bool first and falls back to setting the raw integer.
    if (!preview->SetValueWithBool(state != 0))
        preview->SetValueWithInt32(state);
    return AAX_SUCCESS;
}

AAX_IParameter* AAX_CEffectParameters::Find(AAX_CParamID iParameterID)
{
    return mParameterManager.GetParameterByID(iParameterID);
}

const AAX_IParameter* AAX_CEffectParameters::Find(AAX_CParamID iParameterID) const
{
    return mParameterManager.GetParameterByID(iParameterID);
}

AAX_Result AAX_CEffectParameters::GetNumberOfParameters(int32_t* oNumControls) const
{
    if (oNumControls == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    *oNumControls = mParameterManager.NumParameters();
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetMasterBypassParameter(AAX_IString* oIDString) const
{
    if (oIDString == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    // Writes an empty ID when no parameter with cDefaultMasterBypassID exists.
    oIDString->Set(Find(cDefaultMasterBypassID) != nullptr ? cDefaultMasterBypassID : "");
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterIsAutomatable(AAX_CParamID iParameterID,
                                                            AAX_CBoolean* oAutomatable) const
{
    return readParameter(Find(iParameterID), oAutomatable,
                         [](const AAX_IParameter& param, AAX_CBoolean& out)
                         {
                             out = param.Automatable() ? 1 : 0;
                             return AAX_SUCCESS;
                         });
}

AAX_Result AAX_CEffectParameters::GetParameterNumberOfSteps(AAX_CParamID iParameterID,
                                                            int32_t* oNumSteps) const
{
    return readParameter(Find(iParameterID), oNumSteps,
                         [](const AAX_IParameter& param, int32_t& out)
                         {
                             out = static_cast<int32_t>(param.GetNumberOfSteps());
                             return AAX_SUCCESS;
                         });
}

// Unlike the other queries, an unknown ID gives an empty name and AAX_SUCCESS.
AAX_Result AAX_CEffectParameters::GetParameterName(AAX_CParamID iParameterID, AAX_IString* oName) const
{
    if (oName == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    const AAX_IParameter* param = Find(iParameterID);
    oName->Set(param != nullptr ? param->Name().CString() : "");
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterNameOfLength(AAX_CParamID iParameterID, AAX_IString* oName,
                                                           int32_t iNameLength) const
{
    return readParameter(Find(iParameterID), oName,
                         [iNameLength](const AAX_IParameter& param, AAX_IString& out)
                         {
                             out.Set(param.ShortenedName(iNameLength).CString());
                             return AAX_SUCCESS;
                         });
}

AAX_Result AAX_CEffectParameters::GetParameterDefaultNormalizedValue(AAX_CParamID iParameterID,
                                                                     double* oValue) const
{
    return readParameter(Find(iParameterID), oValue,
                         [](const AAX_IParameter& param, double& out)
                         {
                             out = param.GetNormalizedDefaultValue();
                             return AAX_SUCCESS;
                         });
}

AAX_Result AAX_CEffectParameters::SetParameterDefaultNormalizedValue(AAX_CParamID iParameterID, double iValue)
{
    return setFinite(Find(iParameterID), iValue, &AAX_IParameter::SetNormalizedDefaultValue);
}

AAX_Result AAX_CEffectParameters::GetParameterType(AAX_CParamID iParameterID,
                                                   AAX_EParameterType* oParameterType) const
{
    return readParameter(Find(iParameterID), oParameterType,
                         [](const AAX_IParameter& param, AAX_EParameterType& out)
                         {
                             out = param.GetType();
                             return AAX_SUCCESS;
                         });
}

AAX_Result
AAX_CEffectParameters::GetParameterOrientation(AAX_CParamID iParameterID,
                                               AAX_EParameterOrientation* oParameterOrientation) const
{
    return readParameter(Find(iParameterID), oParameterOrientation,
                         [](const AAX_IParameter& param, AAX_EParameterOrientation& out)
                         {
                             out = param.GetOrientation();
                             return AAX_SUCCESS;
                         });
}

AAX_Result AAX_CEffectParameters::GetParameter(AAX_CParamID iParameterID, AAX_IParameter** oParameter)
{
    if (oParameter == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    *oParameter = Find(iParameterID);
    // The output is written either way, so an unknown ID leaves a null parameter in it.
    return *oParameter != nullptr ? AAX_SUCCESS : AAX_ERROR_INVALID_PARAMETER_ID;
}

AAX_Result AAX_CEffectParameters::GetParameterIndex(AAX_CParamID iParameterID, int32_t* oControlIndex) const
{
    if (oControlIndex == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    *oControlIndex = mParameterManager.GetParameterIndex(iParameterID);
    return *oControlIndex >= 0 ? AAX_SUCCESS : AAX_ERROR_INVALID_PARAMETER_ID;
}

AAX_Result AAX_CEffectParameters::GetParameterIDFromIndex(int32_t iControlIndex,
                                                          AAX_IString* oParameterIDString) const
{
    // The index is checked before the output pointer.
    const AAX_IParameter* param = mParameterManager.GetParameter(iControlIndex);
    if (param == nullptr)
        return AAX_ERROR_INVALID_PARAMETER_INDEX;
    if (oParameterIDString == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    oParameterIDString->Set(param->Identifier());
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterValueInfo(AAX_CParamID, int32_t, int32_t*) const
{
    return AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_CEffectParameters::GetParameterValueFromString(AAX_CParamID iParameterID, double* oValue,
                                                              const AAX_IString& iValueString) const
{
    return readParameter(Find(iParameterID), oValue,
                         [&iValueString](const AAX_IParameter& param, double& out)
                         {
                             return param.GetNormalizedValueFromString(AAX_CString(iValueString), &out)
                                        ? AAX_SUCCESS
                                        : AAX_ERROR_INVALID_STRING_CONVERSION;
                         });
}

AAX_Result AAX_CEffectParameters::GetParameterStringFromValue(AAX_CParamID iParameterID, double iValue,
                                                              AAX_IString* oValueString,
                                                              int32_t iMaxLength) const
{
    return readParameter(Find(iParameterID), oValueString,
                         [iValue, iMaxLength](const AAX_IParameter& param, AAX_IString& out)
                         {
                             AAX_CString text;
                             if (!param.GetStringFromNormalizedValue(iValue, iMaxLength, text))
                                 return AAX_ERROR_INVALID_STRING_CONVERSION;
                             out.Set(text.CString());
                             return AAX_SUCCESS;
                         });
}

AAX_Result AAX_CEffectParameters::GetParameterValueString(AAX_CParamID iParameterID,
                                                          AAX_IString* oValueString, int32_t iMaxLength) const
{
    return readParameter(Find(iParameterID), oValueString,
                         [iMaxLength](const AAX_IParameter& param, AAX_IString& out)
                         {
                             AAX_CString text;
                             if (!param.GetValueString(iMaxLength, &text))
                                 return AAX_ERROR_INVALID_STRING_CONVERSION;
                             out.Set(text.CString());
                             return AAX_SUCCESS;
                         });
}

AAX_Result AAX_CEffectParameters::GetParameterNormalizedValue(AAX_CParamID iParameterID,
                                                              double* oValuePtr) const
{
    return readParameter(Find(iParameterID), oValuePtr,
                         [](const AAX_IParameter& param, double& out)
                         {
                             out = param.GetNormalizedValue();
                             return AAX_SUCCESS;
                         });
}

AAX_Result AAX_CEffectParameters::SetParameterNormalizedValue(AAX_CParamID iParameterID, double iValue)
{
    return setFinite(Find(iParameterID), iValue, &AAX_IParameter::SetNormalizedValue);
}

// The sum is clamped to 0..1, so 0.9 plus 0.25 sets 1.0. A NaN step passes through std::clamp
// unchanged and is then rejected by SetParameterNormalizedValue.
AAX_Result AAX_CEffectParameters::SetParameterNormalizedRelative(AAX_CParamID iParameterID, double iValue)
{
    const AAX_IParameter* param = Find(iParameterID);
    if (param == nullptr)
        return AAX_ERROR_INVALID_PARAMETER_ID;
    return SetParameterNormalizedValue(iParameterID,
                                       std::clamp(param->GetNormalizedValue() + iValue, 0.0, 1.0));
}

AAX_Result AAX_CEffectParameters::TouchParameter(AAX_CParamID iParameterID)
{
    return actOn(Find(iParameterID), [](AAX_IParameter& param) { param.Touch(); });
}

AAX_Result AAX_CEffectParameters::ReleaseParameter(AAX_CParamID iParameterID)
{
    return actOn(Find(iParameterID), [](AAX_IParameter& param) { param.Release(); });
}

// Only records the touch state in mTouchedParameters; the parameter's own Touch and Release are
// not called.
AAX_Result AAX_CEffectParameters::UpdateParameterTouch(AAX_CParamID iParameterID, AAX_CBoolean iTouchState)
{
    if (Find(iParameterID) == nullptr)
        return AAX_ERROR_INVALID_PARAMETER_ID;
    if (iTouchState != 0)
        mTouchedParameters.insert(iParameterID);
    else
        mTouchedParameters.erase(iParameterID);
    return AAX_SUCCESS;
}

// The update source is ignored.
AAX_Result AAX_CEffectParameters::UpdateParameterNormalizedValue(AAX_CParamID iParameterID, double iValue,
                                                                 AAX_EUpdateSource)
{
    AAX_IParameter* param = Find(iParameterID);
    if (param == nullptr)
        return AAX_ERROR_INVALID_PARAMETER_ID;
    if (!std::isfinite(iValue))
        return AAX_ERROR_INVALID_ARGUMENT;
    const double before = param->GetNormalizedValue();
    // The dispatcher is marked dirty even when the value does not change, but mNumPlugInChanges
    // grows only when the normalized value actually moves.
    param->UpdateNormalizedValue(iValue);
    mPacketDispatcher.SetDirty(iParameterID);
    if (param->GetNormalizedValue() != before)
        ++mNumPlugInChanges;
    return AAX_SUCCESS;
}

// Clamps the same way as SetParameterNormalizedRelative, but goes through the update path, so the
// change is counted and marked dirty.
AAX_Result AAX_CEffectParameters::UpdateParameterNormalizedRelative(AAX_CParamID iParameterID, double iValue)
{
    const AAX_IParameter* param = Find(iParameterID);
    if (param == nullptr)
        return AAX_ERROR_INVALID_PARAMETER_ID;
    return UpdateParameterNormalizedValue(iParameterID,
                                          std::clamp(param->GetNormalizedValue() + iValue, 0.0, 1.0),
                                          AAX_eUpdateSource_Unspecified);
}

// Sends whatever UpdateParameterNormalizedValue has marked dirty since the last dispatch.
AAX_Result AAX_CEffectParameters::GenerateCoefficients()
{
    return mPacketDispatcher.Dispatch();
}

// Zero-fills the field; a null buffer is accepted only when its size is 0.
AAX_Result AAX_CEffectParameters::ResetFieldData(AAX_CFieldIndex, void* oData, uint32_t iDataSize) const
{
    if (oData == nullptr)
        return iDataSize == 0 ? AAX_SUCCESS : AAX_ERROR_NULL_ARGUMENT;
    std::memset(oData, 0, iDataSize);
    return AAX_SUCCESS;
}

// Rebuilds the image from scratch in manager index order, leaving out filtered parameters and
// parameters whose value kind is None.
void AAX_CEffectParameters::BuildChunkData() const
{
    mChunkParser.Clear();
    for (int32_t i = 0; i < mParameterManager.NumParameters(); ++i)
    {
        const AAX_IParameter& param = *mParameterManager.GetParameter(i);
        if (mFilteredParameters.count(param.Identifier()) != 0)
            continue;
        const ChunkValue value = currentValue(param);
        if (value.kind == ChunkValue::Kind::Double)
            mChunkParser.AddDouble(param.Identifier(), value.number);
        else if (value.kind == ChunkValue::Kind::Int32)
            mChunkParser.AddInt32(param.Identifier(), value.integer);
    }
}

// One chunk is always reported, with ID kDefaultChunkID at index 0.
AAX_Result AAX_CEffectParameters::GetNumberOfChunks(int32_t* oNumChunks) const
{
    if (oNumChunks == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    *oNumChunks = 1;
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetChunkIDFromIndex(int32_t iIndex, AAX_CTypeID* oChunkID) const
{
    if (oChunkID == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    if (iIndex != 0)
    {
        *oChunkID = kAAX_TypeID_Undefined;
        return AAX_ERROR_INVALID_CHUNK_INDEX;
    }
    *oChunkID = kDefaultChunkID;
    return AAX_SUCCESS;
}

// Remembers the reported size so that GetChunk can check that the image it copies has not changed
// size since then.
AAX_Result AAX_CEffectParameters::GetChunkSize(AAX_CTypeID iChunkID, uint32_t* oSize) const
{
    if (iChunkID != kDefaultChunkID)
        return AAX_ERROR_INVALID_CHUNK_ID;
    if (oSize == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    BuildChunkData();
    mChunkSize = static_cast<int32_t>(mChunkParser.ChunkDataSize());
    *oSize = static_cast<uint32_t>(mChunkSize);
    return AAX_SUCCESS;
}

// The image is rebuilt again here. A different size from the one GetChunkSize last reported gives
// AAX_ERROR_INCORRECT_CHUNK_SIZE, so the copy never exceeds the size reported to the host.
AAX_Result AAX_CEffectParameters::GetChunk(AAX_CTypeID iChunkID, AAX_SPlugInChunk* oChunk) const
{
    if (iChunkID != kDefaultChunkID)
        return AAX_ERROR_INVALID_CHUNK_ID;
    if (oChunk == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    BuildChunkData();
    const int32_t size = static_cast<int32_t>(mChunkParser.ChunkDataSize());
    if (size == 0 || size != mChunkSize)
        return AAX_ERROR_INCORRECT_CHUNK_SIZE;
    oChunk->fSize = size;
    oChunk->fVersion = AAX_CChunkDataParser::kChunkVersion;
    std::memset(oChunk->fName, 0, sizeof oChunk->fName);
    // The name is zeroed first and at most one byte fewer than fName holds is copied, so it always
    // ends with a NUL.
    std::strncpy(reinterpret_cast<char*>(oChunk->fName), kDefaultChunkName, sizeof oChunk->fName - 1);
    std::memcpy(oChunk->fData, mChunkParser.ChunkData().data(), static_cast<size_t>(size));
    return AAX_SUCCESS;
}

// The whole chunk is parsed before any parameter is touched, so a malformed chunk changes nothing.
// A parameter without a record of its current kind keeps its value.
AAX_Result AAX_CEffectParameters::SetChunk(AAX_CTypeID iChunkID, const AAX_SPlugInChunk* iChunk)
{
    if (iChunkID != kDefaultChunkID)
        return AAX_ERROR_INVALID_CHUNK_ID;
    if (iChunk == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    AAX_CChunkDataParser loaded;
    if (iChunk->fSize < 0 || !loaded.LoadChunkData(iChunk->fData, static_cast<size_t>(iChunk->fSize)))
        return AAX_ERROR_MALFORMED_CHUNK;
    for (int32_t i = 0; i < mParameterManager.NumParameters(); ++i)
    {
        AAX_IParameter& param = *mParameterManager.GetParameter(i);
        if (mFilteredParameters.count(param.Identifier()) != 0)
            continue;
        const ChunkValue current = currentValue(param);
        const ChunkValue recorded = recordedValue(loaded, param, current.kind);
        if (recorded.kind == ChunkValue::Kind::None)
            continue;
        if (recorded.kind == ChunkValue::Kind::Double)
        {
            // A double record is tried as a float first, mirroring currentValue; an integer record
            // falls back to bool, where any nonzero value means true.
            if (!param.SetValueWithFloat(static_cast<float>(recorded.number)))
                param.SetValueWithDouble(recorded.number);
        }
        else if (!param.SetValueWithInt32(recorded.integer))
        {
            param.SetValueWithBool(recorded.integer != 0);
        }
    }
    return AAX_SUCCESS;
}

// A chunk with another ID reports equal. Records for parameters that do not exist are ignored, and
// values are compared exactly after the same float widening that BuildChunkData uses.
AAX_Result AAX_CEffectParameters::CompareActiveChunk(const AAX_SPlugInChunk* iChunkP,
                                                     AAX_CBoolean* oIsEqual) const
{
    if (iChunkP == nullptr || oIsEqual == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    if (iChunkP->fChunkID != kDefaultChunkID)
    {
        *oIsEqual = 1;
        return AAX_SUCCESS;
    }
    *oIsEqual = 0;
    AAX_CChunkDataParser loaded;
    if (iChunkP->fSize < 0 || !loaded.LoadChunkData(iChunkP->fData, static_cast<size_t>(iChunkP->fSize)))
        return AAX_ERROR_MALFORMED_CHUNK;
    for (int32_t i = 0; i < mParameterManager.NumParameters(); ++i)
    {
        const AAX_IParameter& param = *mParameterManager.GetParameter(i);
        if (mFilteredParameters.count(param.Identifier()) != 0)
            continue;
        const ChunkValue current = currentValue(param);
        const ChunkValue recorded = recordedValue(loaded, param, current.kind);
        if (recorded.kind != current.kind || recorded.number != current.number ||
            recorded.integer != current.integer)
            return AAX_SUCCESS;
    }
    *oIsEqual = 1;
    return AAX_SUCCESS;
}

// Reports the count of value changes that UpdateParameterNormalizedValue has made.
AAX_Result AAX_CEffectParameters::GetNumberOfChanges(int32_t* oNumChanges) const
{
    if (oNumChanges == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    *oNumChanges = mNumPlugInChanges;
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::TimerWakeup()
{
    return AAX_SUCCESS;
}

// Writes no data but reports 0 bytes written when the caller asks.
AAX_Result AAX_CEffectParameters::GetCustomData(AAX_CTypeID, uint32_t, void*, uint32_t* oDataWritten) const
{
    if (oDataWritten != nullptr)
        *oDataWritten = 0;
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::SetCustomData(AAX_CTypeID, uint32_t, const void*)
{
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::UpdatePageTable(uint32_t, int32_t, IACFUnknown*, IACFUnknown*) const
{
    return AAX_ERROR_UNIMPLEMENTED;
}

// Initialize calls this after wiring the manager and dispatcher; any result other than AAX_SUCCESS
// makes Initialize fail with that result.
AAX_Result AAX_CEffectParameters::EffectInit()
{
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::SetTaperDelegate(AAX_CParamID iParameterID,
                                                   AAX_ITaperDelegateBase& inTaperDelegate,
                                                   bool inPreserveValue)
{
    return actOn(Find(iParameterID),
                 [&](AAX_IParameter& param) { param.SetTaperDelegate(inTaperDelegate, inPreserveValue); });
}

AAX_Result AAX_CEffectParameters::SetDisplayDelegate(AAX_CParamID iParameterID,
                                                     AAX_IDisplayDelegateBase& inDisplayDelegate)
{
    return actOn(Find(iParameterID),
                 [&](AAX_IParameter& param) { param.SetDisplayDelegate(inDisplayDelegate); });
}

// A null ID always counts as untouched.
bool AAX_CEffectParameters::IsParameterTouched(AAX_CParamID iParameterID) const
{
    return iParameterID != nullptr && mTouchedParameters.count(iParameterID) != 0;
}

bool AAX_CEffectParameters::IsParameterLinkReady(AAX_CParamID, AAX_EUpdateSource) const
{
    return true;
}

// Filtered IDs are skipped by BuildChunkData, SetChunk and CompareActiveChunk; a null ID is
// ignored.
void AAX_CEffectParameters::FilterParameterIDOnSave(AAX_CParamID iParameterID)
{
    if (iParameterID != nullptr)
        mFilteredParameters.insert(iParameterID);
}
