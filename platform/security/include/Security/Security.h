#pragma once

// Umbrella header of the keychain layer.
#include <Security/SecBase.h>
#include <Security/SecItem.h>
