#pragma once

// What a loaded module holds, shared by Module and its instances.

#include "ModuleHost.h"
#include "aaxhost/Module.h"

#include <atomic>
#include <mutex>
#include <string>

namespace tonmira::aaxhost
{

struct Module::State
{
    std::string name;
    void* library = nullptr; // dlopen handle; null for linked entry points
    bool resident = false;   // its code stays mapped after unloading
    EntryPoints entry;
    PluginDescription description;
    RegistrationReport registration;
    ModuleHost host;

    std::mutex lifecycleLock; // startup and unload
    bool started = false;
    bool unloaded = false;
    std::atomic<int32_t> instances{0};
    std::atomic<AAX_CInstanceID> nextInstanceID{1};
    // References to instances' services still held when they were destroyed.
    std::atomic<int32_t> instanceReferencesLeft{0};

    // ACFStartup, once, before the first instance; throws HostError when it fails.
    void ensureStarted();
};

} // namespace tonmira::aaxhost
