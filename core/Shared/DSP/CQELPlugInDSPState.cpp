// The plug-in state tree (writer, reader, host and editor entry points) and
// the framework's editor messages.
#include "CQELPlugInDSP.h"

#include "CQELBase64.h"
#include "QELPluginMessages.h"
#include "QELTickCount.h"

#include <boost/optional.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace
{

using ptree = boost::property_tree::ptree;

const char kInfoPath[] = "PluginState.PluginInfo";
const char kParametersPath[] = "PluginState.Parameters";
const char kChunkPath[] = "PluginState.DSPChunk";
const char kActionPath[] = "PluginState.PluginInfo.Action";

// A leading number, trailing text ignored; out-of-range numbers become the
// nearest representable value (the caller clamps). NaN and text without a
// leading number give false.
bool LeadingFloat(const std::string& text, float& value)
{
    const char* begin = text.c_str();
    char* end = nullptr;
    const float parsed = std::strtof(begin, &end);
    if (end == begin || std::isnan(parsed))
    {
        return false;
    }
    value = parsed;
    return true;
}

// The argument that follows a key opening the message: the text from the
// position equal to the key's length.
template <typename T> bool ArgumentAfterKey(const std::string& message, std::size_t keyLength, T& value)
{
    if (message.size() < keyLength)
    {
        return false;
    }
    std::istringstream stream(message.substr(keyLength));
    T parsed{};
    if (!(stream >> parsed))
    {
        return false;
    }
    value = parsed;
    return true;
}

bool Contains(const std::string& text, const char* key)
{
    return text.find(key) != std::string::npos;
}

} // namespace

void CQELPlugInDSP::SendStateTreeToEditor(const std::string& action, bool rebuild)
{
    if (!editorMessage)
    {
        return;
    }
    if (rebuild)
    {
        updateStateTree();
    }
    stateTree.put(kActionPath, action);
    editorMessage->SendPropertyTree(stateTree, false);
}

void CQELPlugInDSP::updateStateTree()
{
    stateTree.clear();

    ptree info;
    info.put("Version", effectVersion);
    info.put("Name", GetEffectName(false));
    info.put("Zoom", zoomFactor);
    info.put("Action", Qelvaro::kActionPluginState);
    info.put("CurrentPreset", currentPresetName);
    info.put("PresetModified", presetModified);

    ptree parameters;
    if (paramInfo)
    {
        const long first = paramInfo->GetFirstParameterIndex();
        const long count = paramInfo->GetNumParameters();
        for (long index = first; index < first + count; ++index)
        {
            const CQELAudioParameter* parameter = paramInfo->GetAudioParameter(index);
            if (!parameter)
            {
                continue;
            }
            ptree child;
            child.put("Name", parameter->name);
            child.put("Value", GetPlugInParameter(index));
            child.put("Index", index);
            parameters.push_back(ptree::value_type("Par" + std::to_string(index), child));
        }
    }

    ptree chunk;
    long size = 0;
    const void* data = GetDataChunk(size);
    if (data && size > 0)
    {
        chunk.put("Data",
                  base64_encode(static_cast<const unsigned char*>(data), static_cast<unsigned int>(size)));
    }

    stateTree.add_child(kInfoPath, info);
    stateTree.add_child(kParametersPath, parameters);
    stateTree.add_child(kChunkPath, chunk);
}

void CQELPlugInDSP::getStateTree(ptree& out)
{
    updateStateTree();
    out = stateTree;
}

void CQELPlugInDSP::forcePluginStateFromTree()
{
    // Applying parameters may rebuild stateTree (the preset-modified rule), so
    // the sections are read from a snapshot of the tree being loaded.
    const ptree source = stateTree;

    // Chunk: only data of exactly the object's chunk size is taken.
    if (const auto data = source.get_optional<std::string>(std::string(kChunkPath) + ".Data"))
    {
        const std::string decoded = base64_decode(*data);
        long size = 0;
        void* buffer = GetDataChunk(size);
        if (buffer && size > 0 && decoded.size() == static_cast<std::size_t>(size))
        {
            std::memcpy(buffer, decoded.data(), decoded.size());
            SetDataChunk(buffer, size);
        }
    }

    // Preset name, then its modified flag.
    if (const auto name = source.get_optional<std::string>(std::string(kInfoPath) + ".CurrentPreset"))
    {
        currentPresetName = *name;
        if (const auto modified = source.get_optional<bool>(std::string(kInfoPath) + ".PresetModified"))
        {
            presetModified = *modified;
        }
    }

    if (const auto zoom = source.get_optional<float>(std::string(kInfoPath) + ".Zoom"))
    {
        zoomFactor = *zoom;
    }

    // Parameters: the first entry without a usable value or index ends the
    // list, and then the binding is not asked to push all values.
    if (const auto parameters = source.get_child_optional(kParametersPath))
    {
        bool complete = true;
        for (const auto& entry : *parameters)
        {
            const auto text = entry.second.get_optional<std::string>("Value");
            const auto index = entry.second.get_optional<int>("Index");
            float value = 0.0f;
            if (!text || !LeadingFloat(*text, value) || !index)
            {
                complete = false;
                break;
            }
            const float clamped = std::min(1.0f, std::max(0.0f, value));
            SetPlugInParameter(*index, clamped);
            if (editorMessage)
            {
                editorMessage->SendParameter(*index, clamped);
            }
        }
        if (complete && editorMessage)
        {
            editorMessage->SendMessageString(Qelvaro::kUpdateParameterValuesMessage);
        }
    }

    // The tree is sent as it now stands, without rebuilding it. A tree
    // without "PluginInfo" gets one holding just the action.
    SendStateTreeToEditor(Qelvaro::kActionGUIWantsUpdate, false);
    programLoaded = true;
    programLoadTime = GetTickCountMiliSeconds();
}

void CQELPlugInDSP::setStateTree(ptree tree)
{
    if (const auto info = tree.get_child_optional(kInfoPath))
    {
        const auto name = info->get_optional<std::string>("Name");
        if (!name || *name != GetEffectName(false))
        {
            return;
        }
    }
    stateTree.swap(tree);
    forcePluginStateFromTree();
}

CQELPlugInDSP::ptree CQELPlugInDSP::ProcessPropertyTree(const ptree& tree)
{
    if (tree.get_child_optional(kParametersPath))
    {
        stateTree = tree;
        forcePluginStateFromTree();
    }
    return ptree();
}

std::string CQELPlugInDSP::ProcessMessage(const std::string& message)
{
    using namespace Qelvaro;

    if (Contains(message, kPluginStateToGUIMessage))
    {
        const char* action = "";
        if (Contains(message, kActionClipboard))
        {
            action = kActionClipboard;
        }
        else if (Contains(message, kActionGUIWantsUpdate))
        {
            action = kActionGUIWantsUpdate;
        }
        SendStateTreeToEditor(action, true);
    }
    if (Contains(message, kSetZoomFactorMessage))
    {
        ArgumentAfterKey(message, KeyLength(kSetZoomFactorMessage), zoomFactor);
    }
    if (Contains(message, kSetSelectedPresetNumberMessage))
    {
        long number = 0;
        if (ArgumentAfterKey(message, KeyLength(kSetSelectedPresetNumberMessage), number))
        {
            if (const CQELAudioPreset* preset =
                    currentAlgorithm ? currentAlgorithm->GetAudioPreset(number) : nullptr)
            {
                currentPresetName = preset->name;
            }
            presetModified = false;
        }
    }
    if (Contains(message, kSetPresetSaveMessage))
    {
        presetModified = false;
    }
    if (Contains(message, kSetPresetAsSaveAsMessage))
    {
        if (currentAlgorithm && currentAlgorithm->currentPreset)
        {
            currentPresetName = currentAlgorithm->currentPreset->name;
        }
        presetModified = false;
    }
    return std::string();
}
