/*
 * Implements the SecItem C calls over a SecretStore. Each call reads its dictionaries with
 * readQuery into an ItemQuery, then picks the store from activeStore. That is the store set for
 * tests, otherwise the secret service when a session bus is reachable. Each call then runs search,
 * store or clear, and deliver turns the found item into the CF result the query asked for. The
 * kSec constants are the CFString keys and values of the query dictionaries, and kAttributeKeys
 * maps the four attribute keys to the store's attribute names.
 */
#include <Security/SecItem.h>

#include "SecItemQuery.h"
#include "SecretServiceStore.h"

#include <atomic>
#include <string>

const CFStringRef kSecClass = CFSTR("class");
const CFStringRef kSecClassGenericPassword = CFSTR("generic-password");
const CFStringRef kSecAttrService = CFSTR("service");
const CFStringRef kSecAttrAccount = CFSTR("account");
const CFStringRef kSecAttrGeneric = CFSTR("generic");
const CFStringRef kSecAttrAccessGroup = CFSTR("access-group");
const CFStringRef kSecAttrAccessible = CFSTR("accessible");
const CFStringRef kSecAttrAccessibleAlwaysThisDeviceOnly = CFSTR("always-this-device-only");
const CFStringRef kSecValueData = CFSTR("value-data");
const CFStringRef kSecReturnData = CFSTR("return-data");
const CFStringRef kSecReturnAttributes = CFSTR("return-attributes");
const CFStringRef kSecMatchLimit = CFSTR("match-limit");
const CFStringRef kSecMatchLimitOne = CFSTR("match-limit-one");
const CFStringRef kSecMatchLimitAll = CFSTR("match-limit-all");

namespace tonmira::security
{
namespace
{
// An atomic pointer, so that a store set on one thread through setSecretStoreForTesting is seen by
// calls on another; nullptr means no test store.
std::atomic<SecretStore*> testStore{nullptr};

struct AttributeKey
{
    // The key is held as a reference, so it is read when the table is used rather than copied when
    // the table is built.
    const CFStringRef& key;
    const char* name;
};
// Both readQuery and makeAttributeDictionary walk this table, so attribute names round-trip
// between CF keys and the store. Other keys, such as kSecAttrAccessible, are never read.
const AttributeKey kAttributeKeys[] = {{kSecAttrService, "service"},
                                       {kSecAttrAccount, "account"},
                                       {kSecAttrGeneric, "generic"},
                                       {kSecAttrAccessGroup, "access-group"}};

// The text of a CFString, or of a CFData holding UTF-8 without zero bytes.
std::optional<std::string> textOf(CFTypeRef value)
{
    if (CFGetTypeID(value) == CFStringGetTypeID())
        return std::string(CFStringGetCStringPtr(static_cast<CFStringRef>(value), kCFStringEncodingUTF8));
    if (CFGetTypeID(value) != CFDataGetTypeID())
        return std::nullopt;
    const auto data = static_cast<CFDataRef>(value);
    const UInt8* bytes = CFDataGetBytePtr(data);
    // A null byte pointer is treated as empty data.
    const std::string text(reinterpret_cast<const char*>(bytes),
                           bytes ? static_cast<size_t>(CFDataGetLength(data)) : 0);
    // A zero byte is rejected because the text is later passed on as a C string, which would cut
    // it short.
    if (text.find('\0') != std::string::npos)
        return std::nullopt;
    // Building a CFString from the bytes serves as the UTF-8 check; the string is released at
    // once.
    const CFStringRef check =
        CFStringCreateWithCString(kCFAllocatorDefault, text.c_str(), kCFStringEncodingUTF8);
    if (check == nullptr)
        return std::nullopt;
    CFRelease(check);
    return text;
}

bool flag(CFDictionaryRef dictionary, CFStringRef key)
{
    const void* value = CFDictionaryGetValue(dictionary, key);
    // Only a CFBoolean that is true counts as set.
    return CFGetTypeID(value) == CFBooleanGetTypeID() && CFBooleanGetValue(static_cast<CFBooleanRef>(value));
}

SecretStore* activeStore()
{
    // A test store takes precedence over the secret service.
    if (SecretStore* store = testStore.load(std::memory_order_acquire))
        return store;
    // nullptr when no session bus can be reached; every caller turns that into errSecNotAvailable.
    return sessionBusAvailable() ? &secretServiceStore() : nullptr;
}

// Fills `result` as the query asks; nothing when it asks for nothing.
void deliver(const ItemQuery& query, const StoredItem& item, CFTypeRef* result)
{
    if (result == nullptr)
        return;
    // kSecReturnAttributes takes precedence and yields a dictionary that holds the data too when
    // that was asked for. kSecReturnData alone yields a CFData. Either result is owned by the
    // caller.
    if (query.returnAttributes)
        *result = makeAttributeDictionary(item, query.returnData);
    else if (query.returnData)
        *result =
            CFDataCreate(kCFAllocatorDefault, item.secret.data(), static_cast<CFIndex>(item.secret.size()));
}
} // namespace

OSStatus readQuery(CFDictionaryRef dictionary, bool classRequired, ItemQuery& query)
{
    if (dictionary == nullptr || CFGetTypeID(dictionary) != CFDictionaryGetTypeID())
        return errSecParam;
    const void* itemClass = CFDictionaryGetValue(dictionary, kSecClass);
    // The class may be absent only when classRequired is false, as for the changes of
    // SecItemUpdate; when present it must be the generic password class.
    if ((itemClass != nullptr || classRequired) && !CFEqual(itemClass, kSecClassGenericPassword))
        return errSecParam;
    for (const AttributeKey& attribute : kAttributeKeys)
    {
        const void* value = CFDictionaryGetValue(dictionary, attribute.key);
        if (value == nullptr)
            continue;
        // An attribute of the wrong type rejects the whole query rather than being skipped.
        const std::optional<std::string> text = textOf(value);
        if (!text)
            return errSecParam;
        query.attributes[attribute.name] = *text;
    }
    if (const void* value = CFDictionaryGetValue(dictionary, kSecValueData))
    {
        if (CFGetTypeID(value) != CFDataGetTypeID())
            return errSecParam;
        const auto data = static_cast<CFDataRef>(value);
        const UInt8* bytes = CFDataGetBytePtr(data);
        // The value stays optional so that an absent value differs from empty data, which
        // SecItemUpdate relies on to keep an item's secret.
        query.value = std::vector<UInt8>(bytes, bytes + (bytes ? CFDataGetLength(data) : 0));
    }
    query.returnData = flag(dictionary, kSecReturnData);
    query.returnAttributes = flag(dictionary, kSecReturnAttributes);
    // Any other limit, including kSecMatchLimitOne or none at all, means the first match.
    query.matchAll = CFEqual(CFDictionaryGetValue(dictionary, kSecMatchLimit), kSecMatchLimitAll);
    return errSecSuccess;
}

CFDictionaryRef makeAttributeDictionary(const StoredItem& item, bool withData)
{
    // The CFType callbacks make the dictionary retain its keys and values, so each local string
    // and data object is released once set.
    CFMutableDictionaryRef dictionary = CFDictionaryCreateMutable(
        kCFAllocatorDefault, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
    CFDictionarySetValue(dictionary, kSecClass, kSecClassGenericPassword);
    for (const AttributeKey& attribute : kAttributeKeys)
    {
        const auto found = item.attributes.find(attribute.name);
        if (found == item.attributes.end())
            continue;
        const CFStringRef text =
            CFStringCreateWithCString(kCFAllocatorDefault, found->second.c_str(), kCFStringEncodingUTF8);
        // Text that cannot be turned into a CFString is left out of the dictionary.
        if (text != nullptr)
        {
            CFDictionarySetValue(dictionary, attribute.key, text);
            CFRelease(text);
        }
    }
    if (withData)
    {
        const CFDataRef data =
            CFDataCreate(kCFAllocatorDefault, item.secret.data(), static_cast<CFIndex>(item.secret.size()));
        CFDictionarySetValue(dictionary, kSecValueData, data);
        CFRelease(data);
    }
    return dictionary;
}

void setSecretStoreForTesting(SecretStore* store)
{
    // The release store pairs with the acquire load in activeStore.
    testStore.store(store, std::memory_order_release);
}
} // namespace tonmira::security

using namespace tonmira::security;

OSStatus SecItemAdd(CFDictionaryRef attributes, CFTypeRef* result)
{
    // The result is cleared first, so it stays null on every error return.
    if (result != nullptr)
        *result = nullptr;
    ItemQuery query;
    if (const OSStatus status = readQuery(attributes, true, query); status != errSecSuccess)
        return status;
    SecretStore* store = activeStore();
    if (store == nullptr)
        return errSecNotAvailable;
    std::vector<StoredItem> existing;
    // The subset search finds candidates, and only an exact attribute match counts as a duplicate.
    // Example: with {service:s, account:a} stored, adding {service:s} finds that item but still
    // succeeds.
    if (const OSStatus status = store->search(query.attributes, false, existing); status != errSecSuccess)
        return status;
    for (const StoredItem& item : existing)
    {
        if (item.attributes == query.attributes)
            return errSecDuplicateItem;
    }
    // An add without kSecValueData stores an empty secret.
    const StoredItem item{query.attributes, query.value.value_or(std::vector<UInt8>())};
    if (const OSStatus status = store->store(item.attributes, item.secret); status != errSecSuccess)
        return status;
    deliver(query, item, result);
    return errSecSuccess;
}

OSStatus SecItemCopyMatching(CFDictionaryRef queryDictionary, CFTypeRef* result)
{
    if (result != nullptr)
        *result = nullptr;
    ItemQuery query;
    if (const OSStatus status = readQuery(queryDictionary, true, query); status != errSecSuccess)
        return status;
    // This is checked before the store is looked up, so kSecMatchLimitAll gives
    // errSecUnimplemented even without a session bus.
    if (query.matchAll)
        return errSecUnimplemented;
    SecretStore* store = activeStore();
    if (store == nullptr)
        return errSecNotAvailable;
    std::vector<StoredItem> found;
    if (const OSStatus status = store->search(query.attributes, query.returnData, found);
        status != errSecSuccess)
        return status;
    if (found.empty())
        return errSecItemNotFound;
    // The first item in the order the store returns them.
    deliver(query, found.front(), result);
    return errSecSuccess;
}

OSStatus SecItemUpdate(CFDictionaryRef queryDictionary, CFDictionaryRef attributesToUpdate)
{
    ItemQuery query;
    ItemQuery changes;
    if (const OSStatus status = readQuery(queryDictionary, true, query); status != errSecSuccess)
        return status;
    // The changes dictionary needs no class, and its return flags are ignored.
    if (const OSStatus status = readQuery(attributesToUpdate, false, changes); status != errSecSuccess)
        return status;
    SecretStore* store = activeStore();
    if (store == nullptr)
        return errSecNotAvailable;
    std::vector<StoredItem> found;
    // Secrets are loaded so that an item keeps its own secret when the changes carry no value.
    if (const OSStatus status = store->search(query.attributes, true, found); status != errSecSuccess)
        return status;
    if (found.empty())
        return errSecItemNotFound;
    for (const StoredItem& item : found)
    {
        Attributes attributes = item.attributes;
        for (const auto& [name, text] : changes.attributes)
            attributes[name] = text;
        // When attributes change, the old item is cleared first, because store replaces only an
        // item with exactly the new attributes and would otherwise leave the old one in place.
        if (attributes != item.attributes)
        {
            if (const OSStatus status = store->clear(item.attributes); status != errSecSuccess)
                return status;
        }
        if (const OSStatus status = store->store(attributes, changes.value.value_or(item.secret));
            status != errSecSuccess)
            return status;
    }
    return errSecSuccess;
}

OSStatus SecItemDelete(CFDictionaryRef queryDictionary)
{
    ItemQuery query;
    if (const OSStatus status = readQuery(queryDictionary, true, query); status != errSecSuccess)
        return status;
    SecretStore* store = activeStore();
    if (store == nullptr)
        return errSecNotAvailable;
    // A query with only a class has no attributes and so matches every item; clear yields
    // errSecItemNotFound when nothing matched.
    return store->clear(query.attributes);
}
