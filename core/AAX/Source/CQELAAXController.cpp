#include "CQELAAXController.h"

#include "AAX_Errors.h"
#include "CQELAudioPlugInAAX.h"
#include "CQELGuiEditor.h"
#include "IQEL_AAXParamsIDsConverter.h"
#include "QELPluginMessages.h"

#include <algorithm>
#include <climits>

namespace Qelvaro
{

CQELAAXController::CQELAAXController(void* effect, void* editor, IQEL_AAXParamsIDsConverter* converter)
    : effect(static_cast<CQELAudioPlugInAAX*>(effect)), editor(static_cast<CQELGuiEditor*>(editor)),
      converter(converter)
{
}

const char* CQELAAXController::IdentifierOf(long index) const
{
    if (!converter || index < INT_MIN || index > INT_MAX)
        return "";
    return converter->GetIDFromInt(static_cast<int>(index));
}

void CQELAAXController::Reply(std::string reply)
{
    if (editor)
        editor->ProcessMessage(reply);
}

double CQELAAXController::GetParamNormalized(long index)
{
    double value = 0.0;
    if (effect)
        effect->GetParameterNormalizedValue(IdentifierOf(index), &value);
    return value;
}

int CQELAAXController::setParamNormalized(long index, double value)
{
    return effect ? effect->SetParameterNormalizedValue(IdentifierOf(index), value) : AAX_ERROR_NULL_OBJECT;
}

long CQELAAXController::GetParameterCount()
{
    CQELPlugInDSP* const plugIn = effect ? effect->GetPlugIn() : nullptr;
    return plugIn ? plugIn->GetNumParameters() : 0;
}

long CQELAAXController::GetFirstParameterIndex()
{
    CQELPlugInDSP* const plugIn = effect ? effect->GetPlugIn() : nullptr;
    return plugIn ? plugIn->GetFirstParameterIndex() : 0;
}

bool CQELAAXController::GetState(std::string& /*state*/)
{
    return true;
}

void CQELAAXController::SendMessage(const std::string& message)
{
    CQELPlugInDSP* const plugIn = effect ? effect->GetPlugIn() : nullptr;
    if (!plugIn)
        return;
    // Only these two requests are matched whole; every other key counts
    // wherever it stands.
    if (message == kGetFactoryPresetsMessage)
    {
        Reply(MakeFactoryPresetsReply(plugIn->factoryPresetAlgNames, plugIn->factoryPresetNames));
        return;
    }
    if (message == kGetUserPresetsMessage)
    {
        Reply(MakeUserPresetsReply(plugIn->userPresetAlgNames, plugIn->userPresetNames));
        return;
    }

    if (MessageHasKey(message, kSetPresetAsSaveAsMessage))
    {
        const std::string name = MessageArgument(message, kSetPresetAsSaveAsMessage);
        plugIn->SavePresetToXML(name, false);
        if (plugIn->currentAlgorithm)
            plugIn->currentAlgorithm->LoadAudioPreset(name);
        plugIn->UpdatePresets();
    }
    if (MessageHasKey(message, kSetPresetSaveMessage))
    {
        plugIn->SavePresetToXML(MessageArgument(message, kSetPresetSaveMessage), true);
        plugIn->UpdatePresets();
    }
    if (MessageHasKey(message, kSetPresetDeleteMessage))
    {
        plugIn->DeletePresetFromXML(MessageArgument(message, kSetPresetDeleteMessage));
        plugIn->UpdatePresets();
    }
    if (MessageHasKey(message, kSetSelectedPresetNumberMessage))
        effect->SetPlugInProgram(MessageNumberArgument(message, kSetSelectedPresetNumberMessage));

    if (MessageHasKey(message, kGetSelectedPresetNumberMessage))
        Reply(MakeSelectedPresetNumberReply(plugIn->GetPlugInProgram()));
    else if (MessageHasKey(message, kGetParameterTextMessage))
        Reply(MakeParameterTextReply(plugIn->GetParameterString(
            MessageNumberArgument(message, kGetParameterTextMessage), true, true)));
    else
    {
        std::string reply = plugIn->ProcessMessage(message);
        // The message may have changed parameters the host must hear of.
        effect->checkChangesInDSP();
        Reply(std::move(reply));
    }
}

void CQELAAXController::SendMessage(const IQELMessage& /*message*/) {}

void CQELAAXController::SendMessage(boost::shared_ptr<IQELMessage> /*message*/) {}

void CQELAAXController::SendPropertyTree(boost::property_tree::ptree& tree)
{
    CQELPlugInDSP* const plugIn = effect ? effect->GetPlugIn() : nullptr;
    if (!plugIn)
        return;
    boost::property_tree::ptree reply = plugIn->ProcessPropertyTree(tree);
    if (!reply.empty() && editor)
        editor->ProcessPropertyTree(reply);
}

long CQELAAXController::GetCustomFloatData(long channel, float** buffer, long& capacity, long count)
{
    CQELPlugInDSP* const plugIn = effect ? effect->GetPlugIn() : nullptr;
    if (!plugIn || !buffer)
        return 0;
    long delivered = count;
    const float* const data = plugIn->GetCustomFloatDataFromDSP(channel, delivered);
    if (!data || delivered < 1)
        return 0;
    if (delivered > capacity || !*buffer)
    {
        delete[] * buffer;
        *buffer = new float[static_cast<size_t>(delivered)]();
        capacity = delivered;
    }
    std::copy(data, data + delivered, *buffer);
    return delivered;
}

long CQELAAXController::SetCustomFloatData(long channel, float* data, long count)
{
    CQELPlugInDSP* const plugIn = effect ? effect->GetPlugIn() : nullptr;
    return plugIn ? plugIn->SetCustomFloatDataToDSP(channel, data, count) : 0;
}

int CQELAAXController::ParameterBeginEdit(long index)
{
    return effect ? effect->TouchParameter(IdentifierOf(index)) : AAX_ERROR_NULL_OBJECT;
}

int CQELAAXController::ParameterEndEdit(long index)
{
    return effect ? effect->ReleaseParameter(IdentifierOf(index)) : AAX_ERROR_NULL_OBJECT;
}

} // namespace Qelvaro
