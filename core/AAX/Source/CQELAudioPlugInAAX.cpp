/*
 * Adapts the host-neutral plug-in object to the AAX effect-parameters base. Host parameters,
 * registered under converter identifiers, reach the plug-in object through
 * UpdateParameterNormalizedValue, while identifiers the host lacks are read and written in the
 * plug-in object directly. Each set lets the plug-in object list dependent indices in
 * setChangedList, and each audio block fills processChangedList; both lists are pushed back as
 * parameter sets, which may nest further sets. State is saved as one chunk of XML written from the
 * plug-in's state tree, sized by GetChunkSize before GetChunk; after a load, host parameters whose
 * values now differ are set again. Most entry points return early or defer to the base while no
 * plug-in object exists.
 */
#include "CQELAudioPlugInAAX.h"

#include "AAX_CBinaryDisplayDelegate.h"
#include "AAX_CBinaryTaperDelegate.h"
#include "AAX_CLinearTaperDelegate.h"
#include "AAX_CNumberDisplayDelegate.h"
#include "AAX_CParameter.h"
#include "AAX_CStateDisplayDelegate.h"
#include "AAX_CStateTaperDelegate.h"
#include "AAX_CString.h"
#include "AAX_Errors.h"
#include "AAX_IController.h"
#include "AAX_ITransport.h"
#include "QELPluginMessages.h"
#include "QELPropertyTreeXML.h"
#include "QELTrackInfo.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{

using ptree = boost::property_tree::ptree;

// CompareActiveChunk reads each child under this path by its Index and Value entries.
const char kParametersPath[] = "PluginState.Parameters";

// The chunk's text: its data up to the size field or the first zero byte,
// whichever comes first (as the XML reader stops at a zero).
std::string ChunkText(const AAX_SPlugInChunk& chunk)
{
    // A negative size counts as empty, so memchr and the copy read nothing.
    const size_t size = chunk.fSize > 0 ? static_cast<size_t>(chunk.fSize) : 0;
    const void* zero = std::memchr(chunk.fData, '\0', size);
    // Example: fSize 10 with a zero at byte 6 gives six characters; with no zero in the 10 bytes,
    // all 10 are kept.
    const size_t length =
        zero != nullptr ? static_cast<size_t>(static_cast<const char*>(zero) - chunk.fData) : size;
    return std::string(chunk.fData, length);
}

// The longest start of a UTF-8 name that fits `room` bytes without cutting a
// character in two.
size_t FittingLength(const char* name, size_t room)
{
    const size_t length = std::strlen(name);
    if (length <= room)
        return length;
    size_t cut = room;
    // Steps back over continuation bytes (10xxxxxx) so the cut lands on a lead byte. Example: room
    // 4 with a three-byte character at bytes 3..5 gives 3, since name[4] is a continuation byte
    // and name[3] is not. name[room] is readable because length exceeds room here.
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0u) == 0x80u)
        --cut;
    return cut;
}

// The low 32 bits of a change count, within the list: how many entries to
// read.
long ListedCount(long count, size_t capacity)
{
    // Only the low 32 bits count, read as signed, and the result is capped at the list's length so
    // reads stay inside the vector. Example: count 7 with a list of 5 gives 5; count -2 gives 0.
    const auto low = static_cast<int32_t>(static_cast<uint64_t>(count) & 0xFFFFFFFFu);
    return low < 1 ? 0 : std::min<long>(low, static_cast<long>(capacity));
}

} // namespace

// Both change lists get one slot per parameter (none for a negative count); the plug-in object
// writes indices into them. The plug-in object itself is not created here, so plugIn starts null.
CQELAudioPlugInAAX::CQELAudioPlugInAAX(long numParams)
    : converter(std::make_unique<CQELAAXParamsIDsConverter>(static_cast<int>(numParams))),
      numParams(numParams), setChangedList(static_cast<size_t>(std::max(numParams, 0L)), 0),
      processChangedList(static_cast<size_t>(std::max(numParams, 0L)), 0)
{
}

CQELAudioPlugInAAX::~CQELAudioPlugInAAX()
{
    // The plug-in object may still reach the bridge while it goes.
    plugIn.reset();
    // Members are destroyed in reverse order of declaration, which would end editorMessage before
    // plugIn; resetting them explicitly reverses that order.
    editorMessage.reset();
}

// --- parameters ---

AAX_Result CQELAudioPlugInAAX::EffectInit()
{
    // Without a plug-in object this still reports success.
    if (plugIn)
        plugIn->InitializeDSP(0);
    return AAX_SUCCESS;
}

void CQELAudioPlugInAAX::AddMasterBypassParameter(AAX_CFieldIndex field)
{
    // Registered under the base's default master-bypass identifier: off by default, automatable,
    // with two discrete steps.
    auto* bypass = new AAX_CParameter<bool>(cDefaultMasterBypassID, AAX_CString("Master Bypass"), false,
                                            AAX_CBinaryTaperDelegate<bool>(),
                                            AAX_CBinaryDisplayDelegate<bool>("bypass", "on"), true);
    bypass->SetNumberOfSteps(2);
    bypass->SetType(AAX_eParameterType_Discrete);
    mParameterManager.AddParameter(bypass);
    // No handler is given here, unlike CreateParameters, so the dispatcher's own handling fills
    // the field.
    mPacketDispatcher.RegisterPacket(cDefaultMasterBypassID, field);
}

const char* CQELAudioPlugInAAX::AddNormalizedParameter(long index)
{
    IQELParamInfoInterface* const info = plugIn ? plugIn->paramInfo : nullptr;
    const CQELAudioParameter* const parameter = info ? info->GetAudioParameter(index) : nullptr;
    if (parameter == nullptr)
        return nullptr;
    // Unlike CreateParameters, this always registers the parameter as automatable and registers no
    // packet for it.
    const char* const id = converter->GetIDFromInt(static_cast<int>(index));
    AddFloatParameter(id, *parameter, true);
    return id;
}

void CQELAudioPlugInAAX::AddFloatParameter(const char* id, const CQELAudioParameter& parameter,
                                           bool automatable)
{
    // A linear 0..1 taper means host normalized values and the plug-in object's normalized values
    // are the same numbers; the initial value is defaultControlValue.
    mParameterManager.AddParameter(new AAX_CParameter<float>(
        id, AAX_CString(parameter.name), static_cast<float>(parameter.defaultControlValue),
        AAX_CLinearTaperDelegate<float>(0.0f, 1.0f), AAX_CNumberDisplayDelegate<float, 2u, 0u>(),
        automatable));
}

void CQELAudioPlugInAAX::CreateParameters(int bypassField, int paramsField, AAX_IPacketHandler* handler)
{
    // -1 means the product has no such field.
    if (bypassField != -1)
        AddMasterBypassParameter(bypassField);
    IQELParamInfoInterface* const info = plugIn ? plugIn->paramInfo : nullptr;
    // Without a parameter field, a handler or parameter info, only the bypass (if any) is
    // declared.
    if (paramsField == -1 || handler == nullptr || info == nullptr)
        return;
    const long first = info->GetFirstParameterIndex();
    // Indices run from the info's first index over its parameter count, and indices without an
    // audio parameter are skipped. If the first index is 0, its identifier is the empty text.
    for (long index = first; index < first + info->GetNumParameters(); ++index)
    {
        const CQELAudioParameter* const parameter = info->GetAudioParameter(index);
        if (parameter == nullptr)
            continue;
        const char* const id = converter->GetIDFromInt(static_cast<int>(index));
        // A list parameter with labels becomes a discrete integer parameter over states
        // 0..labels-1, displayed with the labels. Example: three labels give states 0, 1 and 2,
        // three steps, and a default equal to defaultPhysValue rounded to the nearest integer.
        if (parameter->taperType == kTaperList && !parameter->physUnits.empty())
        {
            const auto labels = static_cast<int32_t>(parameter->physUnits.size());
            std::vector<const char*> texts;
            for (const std::string& label : parameter->physUnits)
                texts.push_back(label.c_str());
            auto* list = new AAX_CParameter<int32_t>(
                id, AAX_CString(parameter->name),
                static_cast<int32_t>(std::lround(parameter->defaultPhysValue)),
                AAX_CStateTaperDelegate<int32_t>(0, labels - 1),
                AAX_CStateDisplayDelegate<int32_t>(labels, texts.data()), !parameter->notAutomatable);
            list->SetType(AAX_eParameterType_Discrete);
            list->SetNumberOfSteps(static_cast<uint32_t>(labels));
            mParameterManager.AddParameter(list);
        }
        else
            AddFloatParameter(id, *parameter, !parameter->notAutomatable);
        // Every declared parameter, list or float, feeds paramsField through the product's
        // handler.
        mPacketDispatcher.RegisterPacket(id, paramsField, handler);
    }
}

AAX_Result CQELAudioPlugInAAX::GetParameterNormalizedValue(AAX_CParamID id, double* value) const
{
    // The base answers for host parameters. Only an unknown identifier falls through to the
    // plug-in object's own value, and only with a plug-in object and a target; an unmatched
    // identifier becomes index -1.
    const AAX_Result known = AAX_CEffectParameters::GetParameterNormalizedValue(id, value);
    if (known != AAX_ERROR_INVALID_PARAMETER_ID || !plugIn || value == nullptr)
        return known;
    *value = static_cast<double>(plugIn->GetPlugInParameter(converter->GetIntFromID(id)));
    return AAX_SUCCESS;
}

AAX_Result CQELAudioPlugInAAX::SetParameterNormalizedValue(AAX_CParamID id, double value)
{
    const AAX_Result requested = AAX_CEffectParameters::SetParameterNormalizedValue(id, value);
    // A host parameter is the host's to set; only identifiers the host does
    // not know go to the plug-in object, and never a value that is no number.
    if (requested != AAX_ERROR_INVALID_PARAMETER_ID)
        return requested;
    if (!std::isfinite(value))
        return AAX_ERROR_INVALID_ARGUMENT;
    if (!plugIn)
        return AAX_SUCCESS;
    // An identifier the converter does not hold maps to -1.
    const int index = converter->GetIntFromID(id);
    const auto normalized = static_cast<float>(value);
    // The plug-in object writes the indices this set also changed into setChangedList and counts
    // them in setChangedCount, which restarts at zero for every set.
    setChangedCount = 0;
    plugIn->SetPlugInParameter(index, normalized, setChangedList.data(), setChangedCount);
    // The base knows nothing of this identifier, so the editor is told here directly.
    if (editorMessage)
        editorMessage->SendParameter(index, normalized);
    // This may re-enter SetParameterNormalizedValue for each dependent index, which is why
    // PushDependentChanges copies the shared list first.
    PushDependentChanges();
    return AAX_SUCCESS;
}

AAX_Result CQELAudioPlugInAAX::UpdateParameterNormalizedValue(AAX_CParamID id, double value,
                                                              AAX_EUpdateSource source)
{
    // The base stores the host's value first. The plug-in object then gets the parameter's stored
    // normalized value rather than the argument, so it sees what the parameter actually holds.
    const AAX_Result result = AAX_CEffectParameters::UpdateParameterNormalizedValue(id, value, source);
    const AAX_IParameter* const parameter = mParameterManager.GetParameterByID(id);
    if (!plugIn || parameter == nullptr)
        return result;
    const auto current = static_cast<float>(parameter->GetNormalizedValue());
    setChangedCount = 0;
    // Dependent indices listed by this set are then pushed through SetParameterNormalizedValue.
    plugIn->SetRTASParameter(converter->GetIntFromID(id), current, setChangedList.data(), setChangedCount);
    PushDependentChanges();
    return result;
}

void CQELAudioPlugInAAX::PushDependentChanges()
{
    // The count is capped to the list length; a count of zero or less pushes nothing.
    const long listed = ListedCount(setChangedCount, setChangedList.size());
    if (listed < 1)
        return;
    // The list is shared with the nested sets that the push makes.
    const std::vector<long> changed(setChangedList.begin(), setChangedList.begin() + listed);
    // Dependent pushes use GetRTASParameter values.
    PushChangedParameters(changed.data(), listed, ChangeSource::Dependent);
}

void CQELAudioPlugInAAX::PushChangedParameters(const long* indices, long count, ChangeSource source)
{
    for (long i = 0; i < count; ++i)
    {
        const char* const id = converter->GetIDFromInt(static_cast<int>(indices[i]));
        // Reported changes skip indices whose identifier is empty and use GetPlugInParameter.
        // Dependent changes pass every index on, identifier or not, with GetRTASParameter's value.
        // Callers reach this only while a plug-in object exists.
        if (source == ChangeSource::Reported)
        {
            // Only what the host can know of.
            if (*id != '\0')
                SetParameterNormalizedValue(id, plugIn->GetPlugInParameter(indices[i]));
        }
        else
            SetParameterNormalizedValue(id, plugIn->GetRTASParameter(indices[i]));
    }
}

AAX_Result CQELAudioPlugInAAX::GetParameterStringFromValue(AAX_CParamID id, double value, AAX_IString* text,
                                                           int32_t maxLength) const
{
    IQELParamInfoInterface* const info = plugIn ? plugIn->paramInfo : nullptr;
    const int index = converter->GetIntFromID(id);
    // A custom text is used only when the info has one for a known index; anything else, including
    // an unmatched identifier (-1), is left to the base.
    if (info == nullptr || index < 0 || text == nullptr ||
        !info->ParamHasCustomValueToString(static_cast<unsigned>(index)))
        return AAX_CEffectParameters::GetParameterStringFromValue(id, value, text, maxLength);
    std::string custom =
        info->GetCustomValueToString(static_cast<unsigned>(index), static_cast<float>(value));
    // A negative maxLength means no cut. Example: maxLength 4 cuts "12.5 dB" to "12.5".
    if (maxLength >= 0 && custom.size() > static_cast<size_t>(maxLength))
        custom.resize(static_cast<size_t>(maxLength));
    text->Set(custom.c_str());
    return AAX_SUCCESS;
}

AAX_Result CQELAudioPlugInAAX::GetParameterValueFromString(AAX_CParamID id, double* value,
                                                           const AAX_IString& text) const
{
    IQELParamInfoInterface* const info = plugIn ? plugIn->paramInfo : nullptr;
    const int index = converter->GetIntFromID(id);
    if (info == nullptr || index < 0 || value == nullptr ||
        !info->ParamHasCustomValueToString(static_cast<unsigned>(index)))
        return AAX_CEffectParameters::GetParameterValueFromString(id, value, text);
    float converted = 0.0f;
    // A text the info cannot parse is an error, and *value is left untouched.
    if (!info->GetCustomStringToValue(static_cast<unsigned>(index), text.Get(), converted))
        return AAX_ERROR_INVALID_STRING_CONVERSION;
    *value = static_cast<double>(converted);
    return AAX_SUCCESS;
}

// --- programs, messages, the editor ---

void CQELAudioPlugInAAX::SetPlugInProgram(long program)
{
    if (!plugIn)
        return;
    // The plug-in object is told before the program changes. Then every parameter is set through
    // SetParameterNormalizedValue so the host follows the new program's values.
    plugIn->SetPlugInProgramWillBeChanged();
    plugIn->SetPlugInProgram(program);
    const long first = plugIn->GetFirstParameterIndex();
    for (long i = first; i < first + plugIn->GetNumParameters(); ++i)
        SetParameterNormalizedValue(converter->GetIDFromInt(static_cast<int>(i)),
                                    plugIn->GetPlugInParameter(i));
}

void CQELAudioPlugInAAX::checkChangesInDSP()
{
    if (!plugIn)
        return;
    int kind = 0;
    const std::vector<long> listed = plugIn->getChanges(kind);
    std::vector<long> chosen;
    // kind selects what to push: 2 means every parameter, 1 or 3 the listed indices, and any other
    // value nothing.
    if (kind == 2)
    {
        const long first = plugIn->GetFirstParameterIndex();
        for (long i = first; i < first + plugIn->GetNumParameters(); ++i)
            chosen.push_back(i);
    }
    else if (kind == 1 || kind == 3)
        chosen = listed;
    PushChangedParameters(chosen.data(), static_cast<long>(chosen.size()), ChangeSource::Reported);
}

void CQELAudioPlugInAAX::ProcessMessage(std::string& message)
{
    // Only the UpdateParameterValues message has an effect; every other message is ignored.
    if (!plugIn || !Qelvaro::MessageHasKey(message, Qelvaro::kUpdateParameterValuesMessage))
        return;
    const long first = plugIn->GetFirstParameterIndex();
    for (long i = first; i < first + plugIn->GetNumParameters(); ++i)
    {
        const float value = plugIn->GetPlugInParameter(i);
        // The base version is called, bypassing the override, so the plug-in object is not set
        // again and no dependent changes are pushed. The editor is told of each value explicitly
        // below.
        AAX_CEffectParameters::SetParameterNormalizedValue(converter->GetIDFromInt(static_cast<int>(i)),
                                                           value);
        if (editorMessage)
            editorMessage->SendParameter(i, value);
    }
}

// Trees sent to the effect are accepted and ignored.
void CQELAudioPlugInAAX::ProcessPropertyTree(boost::property_tree::ptree& /*tree*/, bool /*fromEffect*/) {}

void CQELAudioPlugInAAX::setPtrToEditor(CQELGuiEditor* editor)
{
    // Has no effect until a bridge exists.
    if (editorMessage)
        editorMessage->setPtrToEditor(editor);
}

// --- processing ---

void CQELAudioPlugInAAX::ProcessReplacing(float** inputs, float** outputs, long frames)
{
    if (!plugIn)
        return;
    // Tempo and play state go to the plug-in object before the block, each only when the transport
    // answers with success; without a transport neither is passed.
    if (AAX_ITransport* const transport = Transport())
    {
        double tempo = 0.0;
        if (transport->GetCurrentTempo(&tempo) == AAX_SUCCESS)
            plugIn->CheckTempo(tempo);
        bool playing = false;
        if (transport->IsTransportPlaying(&playing) == AAX_SUCCESS)
            plugIn->setIsPlaying(playing);
    }
    // The count restarts each block. Indices the plug-in object lists while processing, and that
    // have a host identifier, are set afterwards on this same thread.
    processChangedCount = 0;
    plugIn->ProcessReplacing(inputs, outputs, frames, processChangedList.data(), processChangedCount);
    const long listed = ListedCount(processChangedCount, processChangedList.size());
    if (listed > 0)
        PushChangedParameters(processChangedList.data(), listed, ChangeSource::Reported);
}

void CQELAudioPlugInAAX::CheckChannelsSettings(long inputs, long outputs)
{
    // exchange returns the old 0 only once, even across threads, so only the first caller's counts
    // reach the plug-in object; later counts are ignored even when they differ.
    if (channelsSet.exchange(1) != 0)
        return;
    if (plugIn)
        plugIn->setInOutsNumber(inputs, outputs);
}

void CQELAudioPlugInAAX::CheckFrameSizeSettings(long frames)
{
    // The same once-only rule applies here. The flag is set even when no plug-in object exists.
    if (frameSizeSet.exchange(1) != 0)
        return;
    if (plugIn)
        plugIn->SetBlockSize(frames);
}

// --- notifications ---

AAX_Result CQELAudioPlugInAAX::NotificationReceived(AAX_CTypeID type, const void* data, uint32_t size)
{
    if (type == AAX_eNotificationEvent_TrackNameChanged && data != nullptr && plugIn)
    {
        // For this event, data is read as an AAX_IString.
        const char* const name = static_cast<const AAX_IString*>(data)->Get();
        QELTrackInfo info{};
        // The record starts zeroed and at most its size minus one bytes are copied, cut on a
        // character boundary, so the name stays terminated.
        if (name != nullptr)
            std::memcpy(info.trackName, name, FittingLength(name, sizeof info.trackName - 1));
        // The name is marked valid even when the host gave no text, leaving it empty.
        info.flags |= QELTrackInfo::kNameValid;
        plugIn->setTrackInfo(info);
    }
    // The base still receives every notification.
    return AAX_CEffectParameters::NotificationReceived(type, data, size);
}

// --- chunks ---

AAX_Result CQELAudioPlugInAAX::WriteStateText(std::string& text) const
{
    if (!plugIn)
        return AAX_ERROR_NOT_INITIALIZED;
    ptree tree;
    plugIn->getStateTree(tree);
    // Protection is resolved with mode 0 on save and mode 1 on load and compare.
    plugIn->SolveTreeProtection(tree, 0);
    return Qelvaro::WritePropertyTreeXML(tree, text, 0) ? AAX_SUCCESS : AAX_ERROR_INVALID_INTERNAL_DATA;
}

AAX_Result CQELAudioPlugInAAX::GetNumberOfChunks(int32_t* count) const
{
    if (count == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    *count = 1;
    return AAX_SUCCESS;
}

AAX_Result CQELAudioPlugInAAX::GetChunkIDFromIndex(int32_t /*index*/, AAX_CTypeID* id) const
{
    if (id == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    *id = kStateChunkID;
    return AAX_SUCCESS;
}

AAX_Result CQELAudioPlugInAAX::GetChunkSize(AAX_CTypeID /*id*/, uint32_t* size) const
{
    if (size == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    *size = 0;
    std::string text;
    if (const AAX_Result written = WriteStateText(text); written != AAX_SUCCESS)
        return written;
    *size = static_cast<uint32_t>(text.size());
    // Remembered so GetChunk can refuse a text that has grown since the host sized its record.
    reportedChunkSize.store(*size);
    return AAX_SUCCESS;
}

AAX_Result CQELAudioPlugInAAX::GetChunk(AAX_CTypeID id, AAX_SPlugInChunk* chunk) const
{
    // Any other identifier returns success without touching the chunk.
    if (id != kStateChunkID)
        return AAX_SUCCESS;
    if (chunk == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    std::string text;
    if (const AAX_Result written = WriteStateText(text); written != AAX_SUCCESS)
        return written;
    // The state is written again here and may differ from what GetChunkSize measured; shorter text
    // is allowed, longer text is refused.
    if (text.size() > reportedChunkSize.load())
        return AAX_ERROR_INCORRECT_CHUNK_SIZE;
    // fSize is the text's own length, which may be less than the reported size; no zero byte is
    // appended.
    chunk->fSize = static_cast<int32_t>(text.size());
    std::memset(chunk->fName, 0, sizeof chunk->fName);
    // The name is zero-filled, then copied with room left for a terminator.
    std::memcpy(chunk->fName, kStateChunkName,
                std::min(std::strlen(kStateChunkName), sizeof chunk->fName - 1));
    std::memcpy(chunk->fData, text.data(), text.size());
    return AAX_SUCCESS;
}

AAX_Result CQELAudioPlugInAAX::SetChunk(AAX_CTypeID id, const AAX_SPlugInChunk* chunk)
{
    // The raw data chunk always returns success. It is applied only when its size equals the
    // plug-in object's data size; for example, 100 bytes against a reported 96 are ignored.
    if (id == kDataChunkID)
    {
        if (chunk == nullptr || !plugIn)
            return AAX_SUCCESS;
        long size = 0;
        plugIn->GetDataChunk(size);
        if (size > 0 && size == chunk->fSize)
            plugIn->SetDataChunk(const_cast<char*>(chunk->fData), size);
        return AAX_SUCCESS;
    }
    if (id != kStateChunkID)
        return AAX_CEffectParameters::SetChunk(id, chunk);
    if (chunk == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    if (!plugIn)
        return AAX_ERROR_NOT_INITIALIZED;
    try
    {
        ptree tree;
        // A negative size is refused before reading, and the XML is read only up to the first zero
        // byte.
        if (chunk->fSize < 0 || !Qelvaro::ReadPropertyTreeXML(ChunkText(*chunk), tree))
            return AAX_ERROR_MALFORMED_CHUNK;
        plugIn->SolveTreeProtection(tree, 1);
        plugIn->setStateTree(tree);
    }
    catch (...)
    {
        // Any exception from reading, protection or setStateTree becomes a malformed-chunk result,
        // and host parameters are not refreshed.
        return AAX_ERROR_MALFORMED_CHUNK;
    }
    // Runs only after a successful load.
    SyncHostParameters();
    return AAX_SUCCESS;
}

void CQELAudioPlugInAAX::SyncHostParameters()
{
    const long first = plugIn->GetFirstParameterIndex();
    for (long i = first; i < first + plugIn->GetNumParameters(); ++i)
    {
        const char* const id = converter->GetIDFromInt(static_cast<int>(i));
        const AAX_IParameter* const parameter = mParameterManager.GetParameterByID(id);
        const float value = plugIn->GetPlugInParameter(i);
        // Only differing values are pushed, compared exactly as floats, and host parameters not
        // found are skipped. The base is called directly, so the plug-in object is not set again.
        if (parameter != nullptr && static_cast<float>(parameter->GetNormalizedValue()) != value)
            AAX_CEffectParameters::SetParameterNormalizedValue(id, value);
    }
}

AAX_Result CQELAudioPlugInAAX::CompareActiveChunk(const AAX_SPlugInChunk* chunk, AAX_CBoolean* isEqual) const
{
    if (chunk == nullptr || isEqual == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    *isEqual = 0;
    if (!plugIn)
        return AAX_CEffectParameters::CompareActiveChunk(chunk, isEqual);
    try
    {
        ptree tree;
        if (!Qelvaro::ReadPropertyTreeXML(ChunkText(*chunk), tree))
            return AAX_CEffectParameters::CompareActiveChunk(chunk, isEqual);
        plugIn->SolveTreeProtection(tree, 1);
        // get_child throws when the path is absent; the catch then defers to the base comparison.
        for (const auto& child : tree.get_child(kParametersPath))
        {
            const auto index = child.second.get_optional<int>("Index");
            const auto value = child.second.get_optional<float>("Value");
            if (!index || !value)
                return AAX_CEffectParameters::CompareActiveChunk(chunk, isEqual);
            // One parameter off by more than kCompareTolerance means not equal. Example: 0.5000
            // stored against 0.5001 current differ by 1e-4, which exceeds 5e-5.
            if (std::fabs(*value - plugIn->GetPlugInParameter(*index)) > kCompareTolerance)
                return AAX_SUCCESS;
        }
    }
    catch (...)
    {
        return AAX_CEffectParameters::CompareActiveChunk(chunk, isEqual);
    }
    *isEqual = 1;
    return AAX_SUCCESS;
}
