#include "QELPluginMessages.h"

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
        const std::size_t close = entry.find(closeTag, openTag.size());
        if (close != std::string::npos)
        {
            return {entry.substr(openTag.size(), close - openTag.size()),
                    entry.substr(close + closeTag.size())};
        }
    }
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
        start = next;
    }
    return entries;
}

} // namespace Qelvaro
