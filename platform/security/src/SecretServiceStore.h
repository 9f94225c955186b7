#pragma once

#include "SecItemTesting.h"

namespace tonmira::security
{
// True when a D-Bus session bus looks reachable: the socket named by
// DBUS_SESSION_BUS_ADDRESS, or $XDG_RUNTIME_DIR/bus. Checked before any
// secret-service call so that a machine without a bus never waits on one.
bool sessionBusAvailable();

// The desktop secret service through libsecret.
SecretStore& secretServiceStore();
} // namespace tonmira::security
