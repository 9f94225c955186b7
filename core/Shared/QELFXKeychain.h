#pragma once

// A small keychain utility over generic-password items: one item per key
// within a service (and optional access group). Every operation returns the
// keychain status, 0 for success, and a failure also writes one line to
// standard output.

#include <CoreFoundation/CoreFoundation.h>
#include <Security/Security.h>

struct ZEBCKeychainWrapper
{
    CFStringRef service;     // owned
    CFStringRef accessGroup; // owned, may be null
};

// Copies both strings (the group may be null).
ZEBCKeychainWrapper ZEBCKeychainWrapperCreateWithServiceAndGroup(CFStringRef service,
                                                                 CFStringRef accessGroup);
// Releases each string that is not null.
void ZEBCKeychainWrapperDealloc(ZEBCKeychainWrapper wrapper);

// A new query for the key's item (caller releases): generic password, the
// key as UTF-8 data for both the generic attribute and the account, the
// service, accessible always on this device only, and the group if any.
CFMutableDictionaryRef _prepareDict(ZEBCKeychainWrapper wrapper, CFStringRef key);

OSStatus ZEBCKeychainWrapperInsert(ZEBCKeychainWrapper wrapper, CFStringRef key, CFDataRef data);
OSStatus ZEBCKeychainWrapperUpdate(ZEBCKeychainWrapper wrapper, CFStringRef key, CFDataRef data);
OSStatus ZEBCKeychainWrapperRemove(ZEBCKeychainWrapper wrapper, CFStringRef key);
// Clears *data (when given), then stores the found data there; the caller
// releases it.
OSStatus ZEBCKeychainWrapperFind(ZEBCKeychainWrapper wrapper, CFStringRef key, CFDataRef* data);

// The bundle seed identifier (the first part of the access group of the
// "bundleSeedID" item), found or created once per process; null when none
// could be determined. Not to be released.
CFStringRef _bundleSeedID();
