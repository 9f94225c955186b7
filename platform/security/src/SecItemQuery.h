#pragma once

// A keychain query dictionary read into plain values.

#include "SecItemTesting.h"
#include <Security/SecItem.h>

#include <optional>
#include <vector>

namespace tonmira::security
{
struct ItemQuery
{
    Attributes attributes;
    std::optional<std::vector<UInt8>> value;
    bool returnData = false;
    bool returnAttributes = false;
    bool matchAll = false;
};

// errSecParam for a null dictionary, a class other than generic password,
// an attribute that is neither text nor UTF-8 data, or a value that is not
// data.
OSStatus readQuery(CFDictionaryRef dictionary, bool classRequired, ItemQuery& query);

// The attributes (and the secret, when given) as a CF dictionary keyed by
// the kSec constants.
CFDictionaryRef makeAttributeDictionary(const StoredItem& item, bool withData);
} // namespace tonmira::security
