/*
 * Implements the keychain utility declared in QELFXKeychain.h. Each operation builds a fresh query
 * from _prepareDict, adds its own entries, runs one Security framework call, releases what it
 * created and passes the status through logged, which prints only failures. The bundle seed
 * identifier is looked up once per process through std::call_once and kept in file-scope state for
 * the rest of the process.
 */
#include "QELFXKeychain.h"

#include "QELFXCommonFunctions.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>

namespace
{
// The key as UTF-8 text for the log lines.
std::string keyText(CFStringRef key)
{
    // Null text from a null or unconvertible key prints as "(null)"; the copy is freed before
    // returning.
    char* text = QELCFStringCopyUTF8String(key);
    const std::string copy = text != nullptr ? text : "(null)";
    std::free(text);
    return copy;
}

OSStatus logged(OSStatus status, const char* operation, CFStringRef key)
{
    // The status is returned unchanged so each operation can end with return logged(...).
    if (status != errSecSuccess)
        std::printf("ZebrithAUKit|ZEBCKeychainWrapper: Unable to %s item with key = %s | error = %d\n",
                    operation, keyText(key).c_str(), static_cast<int>(status));
    return status;
}

CFDataRef utf8Data(CFStringRef key)
{
    // A key that yields no text becomes empty data rather than null, so the query always carries
    // both key attributes.
    char* text = QELCFStringCopyUTF8String(key);
    const std::string copy = text != nullptr ? text : "";
    std::free(text);
    return CFDataCreate(kCFAllocatorDefault, reinterpret_cast<const UInt8*>(copy.data()),
                        static_cast<CFIndex>(copy.size()));
}

// The dictionary retains the value through its callbacks, so the creating reference is released
// here; callers pass only newly created objects.
void setOwned(CFMutableDictionaryRef dictionary, CFStringRef key, CFTypeRef value)
{
    CFDictionarySetValue(dictionary, key, value);
    CFRelease(value);
}

CFStringRef cachedSeedID = nullptr;
std::once_flag seedIDOnce;

void determineSeedID()
{
    CFMutableDictionaryRef query = CFDictionaryCreateMutable(
        kCFAllocatorDefault, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
    CFDictionarySetValue(query, kSecClass, kSecClassGenericPassword);
    CFDictionarySetValue(query, kSecAttrAccount, CFSTR("bundleSeedID"));
    CFDictionarySetValue(query, kSecAttrService, CFSTR(""));
    // Asking for attributes makes both the lookup and the add hand back the item's attribute
    // dictionary in result.
    CFDictionarySetValue(query, kSecReturnAttributes, kCFBooleanTrue);
    CFTypeRef result = nullptr;
    OSStatus status = SecItemCopyMatching(query, &result);
    // When no item exists yet, it is created with the same query so its attributes come back all
    // the same.
    if (status == errSecItemNotFound)
        status = SecItemAdd(query, &result);
    CFRelease(query);
    if (status != errSecSuccess || CFGetTypeID(result) != CFDictionaryGetTypeID())
    {
        CFRelease(result);
        return;
    }
    // An item without an access group has no seed to give.
    const void* group = CFDictionaryGetValue(static_cast<CFDictionaryRef>(result), kSecAttrAccessGroup);
    char* text = CFGetTypeID(group) == CFStringGetTypeID()
                     ? QELCFStringCopyUTF8String(static_cast<CFStringRef>(group))
                     : nullptr;
    CFRelease(result);
    if (text == nullptr)
        return;
    std::string seed = text;
    std::free(text);
    // The seed is the access group up to its first dot, e.g. "X1Y2.group.name" gives "X1Y2"; a
    // group without a dot is kept whole.
    seed = seed.substr(0, seed.find('.'));
    cachedSeedID = CFStringCreateWithCString(kCFAllocatorDefault, seed.c_str(), kCFStringEncodingUTF8);
    std::printf("ZebrithAUKit|ZEBCKeychainWrapper: bundleSeedID = %s\n", seed.c_str());
}
} // namespace

// Both strings are copied, so the caller keeps and releases its own; ZEBCKeychainWrapperDealloc
// releases the copies.
ZEBCKeychainWrapper ZEBCKeychainWrapperCreateWithServiceAndGroup(CFStringRef service, CFStringRef accessGroup)
{
    return {CFStringCreateCopy(kCFAllocatorDefault, service),
            CFStringCreateCopy(kCFAllocatorDefault, accessGroup)};
}

void ZEBCKeychainWrapperDealloc(ZEBCKeychainWrapper wrapper)
{
    if (wrapper.service != nullptr)
        CFRelease(wrapper.service);
    if (wrapper.accessGroup != nullptr)
        CFRelease(wrapper.accessGroup);
}

CFMutableDictionaryRef _prepareDict(ZEBCKeychainWrapper wrapper, CFStringRef key)
{
    CFMutableDictionaryRef query = CFDictionaryCreateMutable(
        kCFAllocatorDefault, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
    CFDictionarySetValue(query, kSecClass, kSecClassGenericPassword);
    // Each call to utf8Data makes its own data object, one for each attribute.
    setOwned(query, kSecAttrGeneric, utf8Data(key));
    setOwned(query, kSecAttrAccount, utf8Data(key));
    if (wrapper.service != nullptr)
        CFDictionarySetValue(query, kSecAttrService, wrapper.service);
    CFDictionarySetValue(query, kSecAttrAccessible, kSecAttrAccessibleAlwaysThisDeviceOnly);
    if (wrapper.accessGroup != nullptr)
        CFDictionarySetValue(query, kSecAttrAccessGroup, wrapper.accessGroup);
    return query;
}

OSStatus ZEBCKeychainWrapperInsert(ZEBCKeychainWrapper wrapper, CFStringRef key, CFDataRef data)
{
    CFMutableDictionaryRef query = _prepareDict(wrapper, key);
    if (data != nullptr)
        CFDictionarySetValue(query, kSecValueData, data);
    const OSStatus status = SecItemAdd(query, nullptr);
    CFRelease(query);
    return logged(status, "add", key);
}

// Null data leaves the changes dictionary empty.
OSStatus ZEBCKeychainWrapperUpdate(ZEBCKeychainWrapper wrapper, CFStringRef key, CFDataRef data)
{
    CFMutableDictionaryRef query = _prepareDict(wrapper, key);
    CFMutableDictionaryRef changes = CFDictionaryCreateMutable(
        kCFAllocatorDefault, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
    if (data != nullptr)
        CFDictionarySetValue(changes, kSecValueData, data);
    const OSStatus status = SecItemUpdate(query, changes);
    CFRelease(changes);
    CFRelease(query);
    return logged(status, "update", key);
}

OSStatus ZEBCKeychainWrapperRemove(ZEBCKeychainWrapper wrapper, CFStringRef key)
{
    CFMutableDictionaryRef query = _prepareDict(wrapper, key);
    const OSStatus status = SecItemDelete(query);
    CFRelease(query);
    return logged(status, "remove", key);
}

OSStatus ZEBCKeychainWrapperFind(ZEBCKeychainWrapper wrapper, CFStringRef key, CFDataRef* data)
{
    if (data != nullptr)
        *data = nullptr;
    CFMutableDictionaryRef query = _prepareDict(wrapper, key);
    // Return the data of at most one matching item.
    CFDictionarySetValue(query, kSecReturnData, kCFBooleanTrue);
    CFDictionarySetValue(query, kSecMatchLimit, kSecMatchLimitOne);
    CFTypeRef result = nullptr;
    const OSStatus status = SecItemCopyMatching(query, &result);
    CFRelease(query);
    // On success with a destination the reference passes to the caller; otherwise it is released
    // here.
    if (status == errSecSuccess && data != nullptr)
        *data = static_cast<CFDataRef>(result);
    else
        CFRelease(result);
    return logged(status, "find", key);
}

CFStringRef _bundleSeedID()
{
    // call_once runs the lookup once even with concurrent callers; a failed lookup is not retried,
    // so the result then stays null for the process.
    std::call_once(seedIDOnce, determineSeedID);
    return cachedSeedID;
}
