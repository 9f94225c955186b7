/*
 * Adapts the editor's controller interface to a loaded plug-in instance. Parameter reads and
 * writes reach the instance by "par<index>" identifiers, and each accepted write is echoed to the
 * editor through UpdateView. Text messages from the editor go through answer(), which builds
 * preset lists and parameter texts from the parameter table, applies a preset selection or stores
 * default choices; SendMessage hands each reply straight back to the editor. GetCustomFloatData
 * copies what resultChannel yields into a caller-held buffer that it may regrow, and edit begin
 * and end become touch and release on the host's parameters.
 */
#include "ModuleEditorController.h"

#include "AAXMCPresetsParser.h"
#include "AAX_Errors.h"
#include "QELPluginMessages.h"
#include "QELPropertyTreeXML.h"
#include "TonmiraParameterFacts.h"

#include <algorithm>
#include <vector>

namespace tonmira::host
{

// instance and editor are held by reference, not owned, so both must outlive the controller.
ModuleEditorController::ModuleEditorController(TonmiraInstance& instance, CQELGuiEditor& editor,
                                               ResultChannel resultChannel)
    : instance(instance), editor(editor), resultChannel(std::move(resultChannel)),
      table(Qelvaro::kTonmiraAlgorithmID)
{
}

std::string ModuleEditorController::identifier(long index)
{
    // Example: index 3 gives "par3"; an index of 0 or below gives no identifier text.
    return index >= 1 ? "par" + std::to_string(index) : std::string();
}

double ModuleEditorController::GetParamNormalized(long index)
{
    return instance.value(identifier(index));
}

int ModuleEditorController::setParamNormalized(long index, double value)
{
    // request uses the data model's setter, so indices without a host parameter are reached too;
    // its AAX result goes back to the editor unchanged.
    const AAX_Result result = instance.request(identifier(index), value);
    // As the host reports a change to its editor: the control refreshes from
    // the effect on the next tick.
    if (result == AAX_SUCCESS)
        editor.UpdateView(static_cast<int>(index), value);
    return result;
}

long ModuleEditorController::GetParameterCount()
{
    return Qelvaro::kTonmiraNumParameters;
}

long ModuleEditorController::GetFirstParameterIndex()
{
    return Qelvaro::kTonmiraFirstParameterKey;
}

bool ModuleEditorController::GetState(std::string& /*state*/)
{
    return true;
}

void ModuleEditorController::SendMessage(const std::string& message)
{
    // A message that answer() only acts on, or does not know, still produces a reply: an empty
    // string passed to ProcessMessage.
    std::string reply = answer(message);
    editor.ProcessMessage(reply);
}

std::string ModuleEditorController::answer(const std::string& message)
{
    using namespace Qelvaro;
    std::vector<std::string> names;
    for (const auto& entry : table.GetBuiltInPresets())
        names.push_back(entry.second->name);
    const std::vector<std::string>& effectNames = instance.host().effect().names;
    // There is one info entry per built-in preset, each the effect's first name, or empty when the
    // effect lists no names.
    const std::vector<std::string> infos(names.size(),
                                         effectNames.empty() ? std::string() : effectNames.front());
    if (message == kGetFactoryPresetsMessage)
        return MakeFactoryPresetsReply(infos, names);
    if (message == kGetUserPresetsMessage)
        return MakeUserPresetsReply({}, {});
    // There is no return here: after selecting, the later checks still run, so the reply is empty
    // unless another key also matches.
    if (MessageHasKey(message, kSetSelectedPresetNumberMessage))
        selectProgram(MessageNumberArgument(message, kSetSelectedPresetNumberMessage));
    if (MessageHasKey(message, kGetSelectedPresetNumberMessage))
        return MakeSelectedPresetNumberReply(selectedProgram);
    if (MessageHasKey(message, kGetParameterTextMessage))
    {
        const long index = MessageNumberArgument(message, kGetParameterTextMessage);
        const CQELAudioParameter* const parameter = table.GetAudioParameter(index);
        // A missing parameter gives an empty text; otherwise the normalised value is converted to
        // physical units before the table formats it.
        const double physical =
            parameter ? parameter->FromControlToPhys(instance.value(identifier(index))) : 0.0;
        return MakeParameterTextReply(parameter ? parameter->GetParameterString(true, true, physical)
                                                : std::string());
    }
    if (message == kSaveTonmiraDefaultPresetMessage)
        storeDefaultPreset();
    return std::string();
}

void ModuleEditorController::selectProgram(long program)
{
    // An unknown program number leaves the selection and every parameter unchanged.
    const std::map<long, CQELAudioPreset*> presets = table.GetBuiltInPresets();
    const auto preset = presets.find(program);
    if (preset == presets.end())
        return;
    selectedProgram = program;
    const std::vector<float>& values = preset->second->values;
    for (size_t i = 0; i < values.size(); ++i)
    {
        // Value i belongs to table index first + i and is physical, so it is converted to the
        // control range; indices without a table parameter are skipped.
        const long index = table.GetFirstParameterIndex() + static_cast<long>(i);
        const CQELAudioParameter* const parameter = table.GetAudioParameter(index);
        if (parameter == nullptr)
            continue;
        const double value = parameter->FromPhysToControl(values[i]);
        if (instance.request(identifier(index), value) == AAX_SUCCESS)
            editor.UpdateView(static_cast<int>(index), value);
    }
}

void ModuleEditorController::storeDefaultPreset()
{
    std::vector<float> choices;
    // Collects one choice per index from kSelectInstrument through kColorSet, in index order, from
    // the current control values.
    for (long index = Qelvaro::kSelectInstrument; index <= Qelvaro::kColorSet; ++index)
    {
        const auto control = static_cast<float>(instance.value(identifier(index)));
        choices.push_back(static_cast<float>(Qelvaro::TonmiraParameterChoice(index, control)));
    }
    AAXMCPresetsParser().UpdateDefaultPresetValues(choices);
}

void ModuleEditorController::SendMessage(const Qelvaro::IQELMessage& /*message*/) {}

void ModuleEditorController::SendMessage(boost::shared_ptr<Qelvaro::IQELMessage> /*message*/) {}

void ModuleEditorController::SendPropertyTree(boost::property_tree::ptree& tree)
{
    std::string text;
    if (!Qelvaro::WritePropertyTreeXML(tree, text, 0))
        return;
    try
    {
        instance.loadState(text);
    }
    catch (const EffectError&)
    {
        // Refused, as the plug-in object refuses a tree it cannot apply.
    }
}

long ModuleEditorController::GetCustomFloatData(long channel, float** buffer, long& capacity, long count)
{
    if (buffer == nullptr || count < 1 || channel != 0 || !resultChannel)
        return 0;
    // delivered goes in as the requested count and comes back as what the channel holds. Example:
    // a count of 10 and a new record of 19 give 10 floats.
    long delivered = count;
    const float* const data = resultChannel(delivered);
    if (data == nullptr || delivered < 1)
        return 0;
    delivered = std::min(delivered, count);
    // The buffer is replaced with a zero-filled one only when it is absent or too small, and
    // capacity records the new size.
    if (delivered > capacity || *buffer == nullptr)
    {
        delete[] * buffer;
        *buffer = new float[delivered]();
        capacity = delivered;
    }
    std::copy(data, data + delivered, *buffer);
    return delivered;
}

long ModuleEditorController::SetCustomFloatData(long /*channel*/, float* /*data*/, long /*count*/)
{
    return 0;
}

int ModuleEditorController::ParameterBeginEdit(long index)
{
    return instance.host().parameters().TouchParameter(identifier(index).c_str());
}

int ModuleEditorController::ParameterEndEdit(long index)
{
    return instance.host().parameters().ReleaseParameter(identifier(index).c_str());
}

} // namespace tonmira::host
