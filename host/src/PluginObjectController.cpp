/*
 * Connects the tuner's editor to a plug-in object in the same process. Parameter reads and writes
 * go straight to the plug-in. After each write, the editor gets the new value of that parameter
 * and of any others the plug-in reports as changed. Messages and property trees are answered and
 * the reply handed to the editor; float data for channel 0 can come from a supplied callback
 * instead of the plug-in.
 */
#include "PluginObjectController.h"

#include "QELPluginMessages.h"

#include <algorithm>

namespace tonmira::host
{
namespace
{
// Room for the parameters that one set may change as a side effect; any reported beyond this are
// not refreshed in the editor.
constexpr long kMaxChangedParams = 16;
} // namespace

PluginObjectController::PluginObjectController(CQELPlugInDSP& plugin, CQELGuiEditor& editor,
                                               ResultChannel resultChannel)
    : plugin(plugin), editor(editor), resultChannel(std::move(resultChannel))
{
}

double PluginObjectController::GetParamNormalized(long index)
{
    return plugin.GetPlugInParameter(index);
}

int PluginObjectController::setParamNormalized(long index, double value)
{
    long changes[kMaxChangedParams];
    long count = 0;
    plugin.SetPlugInParameter(index, static_cast<float>(value), changes, count);
    // The way back: the editor refreshes the control from the effect.
    editor.UpdateView(static_cast<int>(index), value);
    for (long i = 0; i < std::min(count, kMaxChangedParams); ++i)
        editor.UpdateView(static_cast<int>(changes[i]), plugin.GetPlugInParameter(changes[i]));
    return 0;
}

long PluginObjectController::GetParameterCount()
{
    return plugin.GetNumParameters();
}

long PluginObjectController::GetFirstParameterIndex()
{
    return plugin.GetFirstParameterIndex();
}

bool PluginObjectController::GetState(std::string& /*state*/)
{
    // No state is written, yet the call reports success.
    return true;
}

void PluginObjectController::SendMessage(const std::string& message)
{
    using namespace Qelvaro;
    std::string reply;
    if (message == kGetFactoryPresetsMessage)
        reply = MakeFactoryPresetsReply(plugin.factoryPresetAlgNames, plugin.factoryPresetNames);
    else if (message == kGetUserPresetsMessage)
        reply = MakeUserPresetsReply(plugin.userPresetAlgNames, plugin.userPresetNames);
    else
    {
        // The set is applied before the reply is chosen, so a message that carries both set and
        // get keys reports the new preset number.
        if (MessageHasKey(message, kSetSelectedPresetNumberMessage))
            plugin.SetPlugInProgram(MessageNumberArgument(message, kSetSelectedPresetNumberMessage));
        if (MessageHasKey(message, kGetSelectedPresetNumberMessage))
            reply = MakeSelectedPresetNumberReply(plugin.GetPlugInProgram());
        else if (MessageHasKey(message, kGetParameterTextMessage))
            reply = MakeParameterTextReply(plugin.GetParameterString(
                MessageNumberArgument(message, kGetParameterTextMessage), true, true));
        else
            reply = plugin.ProcessMessage(message);
    }
    editor.ProcessMessage(reply);
}

// Message objects are accepted and dropped, as is the shared-pointer form below.
void PluginObjectController::SendMessage(const Qelvaro::IQELMessage& /*message*/) {}

void PluginObjectController::SendMessage(boost::shared_ptr<Qelvaro::IQELMessage> /*message*/) {}

void PluginObjectController::SendPropertyTree(boost::property_tree::ptree& tree)
{
    boost::property_tree::ptree reply = plugin.ProcessPropertyTree(tree);
    if (!reply.empty())
        editor.ProcessPropertyTree(reply);
}

// Returns how many floats were copied into *buffer, or 0 when there is no buffer pointer, count is
// below 1, or no data came. When the data outgrows capacity or *buffer is null, the buffer is
// replaced by a zeroed new[] array. For example, capacity 1 and a 19-float record give a fresh
// array of 19 and capacity 19.
long PluginObjectController::GetCustomFloatData(long channel, float** buffer, long& capacity, long count)
{
    if (!buffer || count < 1)
        return 0;
    long delivered = count;
    const float* data = channel == 0 && resultChannel ? resultChannel(delivered)
                                                      : plugin.GetCustomFloatDataFromDSP(channel, delivered);
    if (!data || delivered < 1)
        return 0;
    // The source may deliver more than was asked for; only count floats are copied.
    delivered = std::min(delivered, count);
    if (delivered > capacity || !*buffer)
    {
        delete[] * buffer;
        *buffer = new float[delivered]();
        capacity = delivered;
    }
    std::copy(data, data + delivered, *buffer);
    return delivered;
}

long PluginObjectController::SetCustomFloatData(long channel, float* data, long count)
{
    return plugin.SetCustomFloatDataToDSP(channel, data, count);
}

int PluginObjectController::ParameterBeginEdit(long /*index*/)
{
    return 0;
}

int PluginObjectController::ParameterEndEdit(long /*index*/)
{
    return 0;
}

} // namespace tonmira::host
