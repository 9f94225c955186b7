#pragma once

// The store behind the SecItem calls, replaceable so that tests run without a
// secret service.

#include <Security/SecBase.h>

#include <map>
#include <string>
#include <vector>

namespace tonmira::security
{
// Attribute name ("service", "account", "generic", "access-group") to text.
using Attributes = std::map<std::string, std::string>;

struct StoredItem
{
    Attributes attributes;
    std::vector<UInt8> secret;
};

class SecretStore
{
public:
    virtual ~SecretStore() = default;
    // Adds the item, or replaces the one with exactly these attributes.
    virtual OSStatus store(const Attributes& attributes, const std::vector<UInt8>& secret) = 0;
    // Every item whose attributes include `match`; secrets only when asked.
    virtual OSStatus search(const Attributes& match, bool loadSecrets, std::vector<StoredItem>& found) = 0;
    // Deletes every item whose attributes include `match`; errSecItemNotFound
    // when there was none.
    virtual OSStatus clear(const Attributes& match) = 0;
};

// Items kept in memory, for tests: store replaces an item with the same
// attributes; search and clear match every item whose attributes include
// the given ones.
class MemorySecretStore final : public SecretStore
{
public:
    OSStatus store(const Attributes& attributes, const std::vector<UInt8>& secret) override;
    OSStatus search(const Attributes& match, bool loadSecrets, std::vector<StoredItem>& found) override;
    OSStatus clear(const Attributes& match) override;

    std::vector<StoredItem> items;
};

// Makes the SecItem calls use `store` (not owned); nullptr restores the
// secret service.
void setSecretStoreForTesting(SecretStore* store);
} // namespace tonmira::security
