/*
 * Keeps items in a plain vector, searched linearly in insertion order. store identifies an item by
 * an equal attribute map, while search and clear use includes, a subset test, so an empty match
 * selects every item.
 */
#include "SecItemTesting.h"

#include <algorithm>

namespace tonmira::security
{
namespace
{
bool includes(const StoredItem& item, const Attributes& match)
{
    // Every attribute in match must exist in the item with the same text. An empty match is
    // included by any item.
    return std::all_of(match.begin(), match.end(),
                       [&](const auto& entry)
                       {
                           const auto found = item.attributes.find(entry.first);
                           return found != item.attributes.end() && found->second == entry.second;
                       });
}
} // namespace

OSStatus MemorySecretStore::store(const Attributes& attributes, const std::vector<UInt8>& secret)
{
    for (StoredItem& item : items)
    {
        // This uses exact equality, not the subset test, so {service:s} and {service:s, account:a}
        // are kept as two items.
        if (item.attributes == attributes)
        {
            item.secret = secret;
            return errSecSuccess;
        }
    }
    items.push_back({attributes, secret});
    return errSecSuccess;
}

OSStatus MemorySecretStore::search(const Attributes& match, bool loadSecrets, std::vector<StoredItem>& found)
{
    for (const StoredItem& item : items)
    {
        if (includes(item, match))
            found.push_back({item.attributes, loadSecrets ? item.secret : std::vector<UInt8>()});
    }
    return errSecSuccess;
}

OSStatus MemorySecretStore::clear(const Attributes& match)
{
    const size_t before = items.size();
    items.erase(std::remove_if(items.begin(), items.end(),
                               [&](const StoredItem& item) { return includes(item, match); }),
                items.end());
    // The result is errSecItemNotFound when nothing was removed, which SecItemDelete passes on
    // unchanged.
    return items.size() < before ? errSecSuccess : errSecItemNotFound;
}
} // namespace tonmira::security
