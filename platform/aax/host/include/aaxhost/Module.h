#pragma once

// A plug-in module as an AAX host loads it: from a .aaxplugin bundle
// (Contents/Info.plist names the module under Contents/MacOS/) or from entry
// points linked into this program. Opening registers the module at once:
// ACFGetSDKVersion, ACFRegisterPlugin (one GetEffectDescriptions, copied as it
// is made), ACFRegisterComponent per effect, ACFCanUnloadNow. ACFStartup runs
// before the first instance; unload() runs ACFCanUnloadNow, ACFShutdown and
// dlclose once no instance is left.
//
// A module whose code brings the Objective-C runtime (a GUI with Cocoa view
// classes) stays mapped for the rest of the process (RTLD_NODELETE): the
// runtime never forgets a class it registered, and unmapping would leave it
// pointing at freed code. Unloading it still shuts it down, and opening it
// again registers it again over the same code.

#include "AAX_Enums.h"
#include "aaxhost/Description.h"
#include "acfbaseapi.h"
#include "acfresult.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The entry points' types as a host looks them up in a module.
typedef ACFREGISTERPLUGINTYPE ACFRegisterPluginProc;
typedef ACFREGISTERCOMPONENTTYPE ACFRegisterComponentProc;
typedef ACFGETCLASSFACTORYTYPE ACFGetClassFactoryProc;
typedef ACFCANUNLOADNOWTYPE ACFCanUnloadNowProc;
typedef ACFSTARTUPTYPE ACFStartupProc;
typedef ACFSHUTDOWNTYPE ACFShutdownProc;
typedef ACFRESULT (*ACFGetSDKVersionProc)(acfUInt64*);

namespace tonmira::aaxhost
{

class Instance;

struct EntryPoints
{
    ACFRegisterPluginProc registerPlugin = nullptr;
    ACFRegisterComponentProc registerComponent = nullptr;
    ACFGetClassFactoryProc getClassFactory = nullptr;
    ACFCanUnloadNowProc canUnloadNow = nullptr;
    ACFStartupProc startup = nullptr;
    ACFShutdownProc shutdown = nullptr;
    ACFGetSDKVersionProc getSDKVersion = nullptr;
};

// Reported by the plug-in through the host services.
struct AssertionReport
{
    std::string file;
    int32_t line = 0;
    std::string note;
    int32_t flags = 0;
};

struct RegistrationReport
{
    ACFRESULT sdkVersionResult = 0;
    acfUInt64 sdkVersion = 0;
    ACFRESULT registerPluginResult = 0;
    std::vector<ACFRESULT> registerComponentResults; // one per effect
    bool componentDefinitionsNull = true;            // as a module without ACF components gives
    ACFRESULT canUnloadAfterRegistration = 0;
};

struct UnloadReport
{
    bool done = false;
    std::string refusal; // why nothing was done
    ACFRESULT canUnloadBefore = 0;
    bool shutdownCalled = false; // only after ACFStartup
    ACFRESULT shutdownResult = 0;
    ACFRESULT canUnloadAfter = 0;
    bool closed = false; // dlclose succeeded (always true for linked entry points)
    std::string closeError;
    // The module's code stays mapped: it brought the Objective-C runtime,
    // which keeps every class it registered (see Module::open).
    bool resident = false;
    // References to the host's objects the module still holds (should be 0):
    // to the module's host object, and to instances' services when their
    // instances were destroyed.
    int32_t hostReferencesLeft = 0;
    int32_t instanceReferencesLeft = 0;
};

struct ComponentRef
{
    size_t effect = 0;
    size_t component = 0;
};

struct InstanceSettings
{
    double sampleRate = 48000.0; // finite and above 0
    std::string hostName = "tonmira-host";
    bool audioSuite = false;
};

class Module : public std::enable_shared_from_this<Module>
{
public:
    // Throws HostError: no bundle folder, no module named, a module that
    // another Module has open (until its unload()), does not load or lacks
    // an entry point. The message names the module file where it matters,
    // never the bundle path the caller gave.
    static std::shared_ptr<Module> open(const std::string& bundlePath);
    static std::shared_ptr<Module> fromEntryPoints(const EntryPoints& entryPoints, const std::string& name);
    ~Module();
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;

    // The module file, or the name given with the entry points.
    const std::string& name() const;
    const PluginDescription& description() const;
    const RegistrationReport& registration() const;
    std::vector<AssertionReport> assertions() const;
    std::vector<std::string> traces() const;

    // The component of the effect whose input and output stem formats are
    // both `stem`.
    std::optional<ComponentRef> findComponent(AAX_EStemFormat stem, size_t effect = 0) const;

    // Creates, initialises and sets up an instance (ACFStartup first, once).
    // Throws HostError when the module is unloaded, registration failed, the
    // component cannot run here, or the plug-in refuses.
    std::unique_ptr<Instance> createInstance(ComponentRef component, const InstanceSettings& settings = {});
    int32_t liveInstances() const;

    // Another symbol the module exports (a diagnostic entry for the host
    // program); null when it exports none of that name, for linked entry
    // points and after unloading.
    void* lookUp(const char* symbol) const;

    // Refused (done false) while instances live; later calls do nothing.
    UnloadReport unload();
    bool loaded() const;

    struct State; // the layer's own

private:
    explicit Module(std::unique_ptr<State> state);
    void registerPlugin();

    friend class Instance;
    std::unique_ptr<State> state_;
};

} // namespace tonmira::aaxhost
