#pragma once

// Status codes of the keychain calls: 0 for success, negative for errors.

#include <CoreFoundation/CFBase.h>

enum
{
    errSecSuccess = 0,
    errSecUnimplemented = -4,
    errSecParam = -50,
    errSecNotAvailable = -25291,
    errSecDuplicateItem = -25299,
    errSecItemNotFound = -25300
};
