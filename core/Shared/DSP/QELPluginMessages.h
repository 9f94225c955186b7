// The text messages between editor, host-side controllers and plug-in object,
// the preset-list payload the controllers send to the editor, and the
// controllers' answers to the editor's requests.
//
// A key with an argument opens the message and the argument follows it
// directly. Some receivers read the argument from the position equal to the
// key's length, so every key keeps its exact length.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace Qelvaro
{

// Editor -> controller: preset lists, selection, save and delete, texts.
inline constexpr char kGetFactoryPresetsMessage[] = "CQELGetFactoryPresetsMessage";
inline constexpr char kGetUserPresetsMessage[] = "CQELGetUserPresetsMessage";
inline constexpr char kSetPresetAsSaveAsMessage[] = "CQELSetPresetAsSaveAs";
inline constexpr char kSetPresetSaveMessage[] = "CQELSetPresetSave";
inline constexpr char kSetPresetDeleteMessage[] = "CQELSetPresetDelete";
inline constexpr char kSetSelectedPresetNumberMessage[] = "CQELSetSelectedPresetNumber";
inline constexpr char kGetSelectedPresetNumberMessage[] = "CQELGetSelectedPresetNumber";
inline constexpr char kGetParameterTextMessage[] = "CQELGetParameterTextMessage";

// Controller -> editor replies.
inline constexpr char kSetFactoryPresetsMessage[] = "CQELSetFactoryPresetsMessage";
inline constexpr char kSetUserPresetsMessage[] = "CQELSetUserPresetsMessage";
inline constexpr char kSetParameterTextMessage[] = "CQELSetParameterTextMessage";

// Editor -> plug-in object.
inline constexpr char kPluginStateToGUIMessage[] = "GtPlginState2GUI";
inline constexpr char kSetZoomFactorMessage[] = "setZoomFactrMSg";
inline constexpr char kSaveTonmiraDefaultPresetMessage[] = "SaveTMDefPreset";

// Plug-in object -> binding, and the editor's ignore marker.
inline constexpr char kUpdateParameterValuesMessage[] = "UpdateParameterValues";
inline constexpr char kDSPToGUIStringMessage[] = "DSP2GUIString";

// Values of "Action" in the state tree sent to the editor.
inline constexpr char kActionPluginState[] = "PluginState";
inline constexpr char kActionGUIWantsUpdate[] = "GUIWantsUpdate";
inline constexpr char kActionClipboard[] = "Clipboard";

// Length of a key without its terminating zero.
template <std::size_t N> constexpr std::size_t KeyLength(const char (&)[N])
{
    return N - 1;
}

inline constexpr char kPresetEntryTag[] = "<CQELPRESET>";
inline constexpr char kPresetInfoOpenTag[] = "<CQELPRESETINFO>";
inline constexpr char kPresetInfoCloseTag[] = "</CQELPRESETINFO>";

struct QELPresetListEntry
{
    std::string algorithmName;
    std::string presetName;

    bool operator==(const QELPresetListEntry& other) const
    {
        return algorithmName == other.algorithmName && presetName == other.presetName;
    }
};

// The reply key followed by one entry per preset, no separators and no
// closing tag per entry. Names and algorithm names pair up by position; a
// preset without an algorithm name gets an empty one.
std::string MakePresetListPayload(const std::string& replyKey, const std::vector<std::string>& algorithmNames,
                                  const std::vector<std::string>& presetNames);

// The entries of a payload, in order: everything after the first entry tag
// is split at every further entry tag. An entry that opens with a complete
// info block carries that block's text as its algorithm name and the rest
// as its preset name; any other entry is all preset name. Text before the
// first entry tag (the reply key) is not part of the list.
std::vector<QELPresetListEntry> ParsePresetListPayload(const std::string& payload);

// The answers to the editor's requests. Every controller that stands between
// an editor and its effect builds them here (the host program's controller
// over the plug-in object, the AAX controller over the effect-parameters
// object, the Audio Unit controller over the effect's properties), so the
// editor reads one form whichever binding it runs in. Each result is the
// whole message for the editor's ProcessMessage.

// To "CQELGetFactoryPresetsMessage": "CQELSetFactoryPresetsMessage" and one
// payload entry per preset name, with the info text of the same position
// (the AAX controller passes the algorithm names, the Audio Unit controller
// the info texts of its property; empty where the list is shorter).
std::string MakeFactoryPresetsReply(const std::vector<std::string>& infoTexts,
                                    const std::vector<std::string>& presetNames);
// To "CQELGetUserPresetsMessage": the same under "CQELSetUserPresetsMessage".
std::string MakeUserPresetsReply(const std::vector<std::string>& infoTexts,
                                 const std::vector<std::string>& presetNames);
// To "CQELGetSelectedPresetNumber": "CQELSetSelectedPresetNumber" followed
// directly by the number in decimal.
std::string MakeSelectedPresetNumberReply(long number);
// To "CQELGetParameterTextMessage": "CQELSetParameterTextMessage" followed
// directly by the parameter's text.
std::string MakeParameterTextReply(const std::string& text);

// How the controllers read a request: a key counts wherever it stands, and
// its argument is the text after its first occurrence up to the end (empty
// when the key is absent).
bool MessageHasKey(const std::string& message, const char* key);
std::string MessageArgument(const std::string& message, const char* key);
// The argument read as a decimal number by a string stream: leading white
// space skipped, 0 when the text does not start with a number.
long MessageNumberArgument(const std::string& message, const char* key);

} // namespace Qelvaro
