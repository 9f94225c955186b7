#pragma once

// Generic-password keychain items, kept in the desktop's secret service.
// Items carry the text attributes service, account, generic and access
// group, and the value data as their secret. Where no session bus (and so no
// secret service) can be reached, every call returns errSecNotAvailable at
// once. The accessibility attribute is accepted and not stored: the secret
// service has no such notion.

#include <CoreFoundation/CFData.h>
#include <CoreFoundation/CFDictionary.h>
#include <CoreFoundation/CFNumber.h>
#include <CoreFoundation/CFString.h>
#include <Security/SecBase.h>

#ifdef __cplusplus
extern "C"
{
#endif

    // Keys and values of queries. Attribute values are CFString or CFData
    // holding UTF-8 text.
    extern const CFStringRef kSecClass;
    extern const CFStringRef kSecClassGenericPassword;
    extern const CFStringRef kSecAttrService;
    extern const CFStringRef kSecAttrAccount;
    extern const CFStringRef kSecAttrGeneric;
    extern const CFStringRef kSecAttrAccessGroup;
    extern const CFStringRef kSecAttrAccessible;
    extern const CFStringRef kSecAttrAccessibleAlwaysThisDeviceOnly;
    extern const CFStringRef kSecValueData;
    extern const CFStringRef kSecReturnData;
    extern const CFStringRef kSecReturnAttributes;
    extern const CFStringRef kSecMatchLimit;
    extern const CFStringRef kSecMatchLimitOne;
    extern const CFStringRef kSecMatchLimitAll;

    // Adds an item; errSecDuplicateItem when one with these attributes exists.
    // `result` (may be null) receives what kSecReturnData / kSecReturnAttributes
    // ask for, owned by the caller.
    OSStatus SecItemAdd(CFDictionaryRef attributes, CFTypeRef* result);
    // Finds the first matching item. With kSecReturnData alone the result is a
    // CFData; with kSecReturnAttributes a CFDictionary of the attributes (plus
    // kSecValueData when the data was asked for too). kSecMatchLimitAll is not
    // supported (errSecUnimplemented).
    OSStatus SecItemCopyMatching(CFDictionaryRef query, CFTypeRef* result);
    // Changes the value data or attributes of every matching item.
    OSStatus SecItemUpdate(CFDictionaryRef query, CFDictionaryRef attributesToUpdate);
    OSStatus SecItemDelete(CFDictionaryRef query);

#ifdef __cplusplus
}
#endif
