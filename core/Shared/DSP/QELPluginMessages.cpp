/*
 * Builds and reads the text messages of the editor protocol. A preset list is the reply key
 * followed by one entry per preset; each entry is the entry tag, an info block holding the
 * algorithm name or info text, and then the preset name. ParsePresetListPayload reverses this by
 * splitting at the entry tags and peeling off each entry's info block. The reply builders put
 * fixed keys in front, and requests are read by finding a key anywhere and taking the text after
 * it.
 */
#include "QELPluginMessages.h"

#include <sstream>

namespace Qelvaro
{

std::string MakePresetListPayload(const std::string& replyKey, const std::vector<std::string>& algorithmNames,
                                  const std::vector<std::string>& presetNames)
{
    std::string payload = replyKey;
    for (std::size_t i = 0; i < presetNames.size(); ++i)
    {
        payload += kPresetEntryTag;
        payload += kPresetInfoOpenTag;
        // Example: presets {A, B} with names {X} give the key, then the entry tag, an info block X
        // and A, then the entry tag, an empty info block and B.
        if (i < algorithmNames.size())
        {
            payload += algorithmNames[i];
        }
        payload += kPresetInfoCloseTag;
        payload += presetNames[i];
    }
    return payload;
}

namespace
{

QELPresetListEntry ParseEntry(const std::string& entry)
{
    const std::string openTag = kPresetInfoOpenTag;
    const std::string closeTag = kPresetInfoCloseTag;
    if (entry.compare(0, openTag.size(), openTag) == 0)
    {
        // The close tag is searched for only after the open tag, so the algorithm name is exactly
        // the text between the two.
        const std::size_t close = entry.find(closeTag, openTag.size());
        if (close != std::string::npos)
        {
            return {entry.substr(openTag.size(), close - openTag.size()),
                    entry.substr(close + closeTag.size())};
        }
    }
    // When the open tag is not at the start, or the close tag is missing, the whole entry becomes
    // the preset name.
    return {std::string(), entry};
}

} // namespace

std::vector<QELPresetListEntry> ParsePresetListPayload(const std::string& payload)
{
    const std::string entryTag = kPresetEntryTag;
    std::vector<QELPresetListEntry> entries;
    std::size_t start = payload.find(entryTag);
    while (start != std::string::npos)
    {
        start += entryTag.size();
        const std::size_t next = payload.find(entryTag, start);
        const std::size_t end = next == std::string::npos ? payload.size() : next;
        entries.push_back(ParseEntry(payload.substr(start, end - start)));
        // Each entry ends at the next entry tag, so a preset name that itself contains that tag
        // parses as two entries.
        start = next;
    }
    return entries;
}

std::string MakeFactoryPresetsReply(const std::vector<std::string>& infoTexts,
                                    const std::vector<std::string>& presetNames)
{
    return MakePresetListPayload(kSetFactoryPresetsMessage, infoTexts, presetNames);
}

std::string MakeUserPresetsReply(const std::vector<std::string>& infoTexts,
                                 const std::vector<std::string>& presetNames)
{
    return MakePresetListPayload(kSetUserPresetsMessage, infoTexts, presetNames);
}

std::string MakeSelectedPresetNumberReply(long number)
{
    // std::to_string gives plain decimal, with a leading minus sign for negative numbers.
    return kSetSelectedPresetNumberMessage + std::to_string(number);
}

std::string MakeParameterTextReply(const std::string& text)
{
    return kSetParameterTextMessage + text;
}

bool MessageHasKey(const std::string& message, const char* key)
{
    return message.find(key) != std::string::npos;
}

std::string MessageArgument(const std::string& message, const char* key)
{
    const std::string keyText = key;
    const std::size_t found = message.find(keyText);
    return found == std::string::npos ? std::string() : message.substr(found + keyText.size());
}

long MessageNumberArgument(const std::string& message, const char* key)
{
    std::istringstream argument(MessageArgument(message, key));
    long number = 0;
    // On failure the number is set back to 0. For example, an argument " 7x" reads 7, because the
    // space is skipped and reading stops at x, while "x7" reads 0.
    if (!(argument >> number))
        number = 0;
    return number;
}

} // namespace Qelvaro
