/*
 * Loads a plug-in bundle's module with dlopen and resolves its seven ACF entry points into a
 * State. Registration runs at once, so the description and registration report exist before any
 * instance does. Both open and fromEntryPoints end in registerPlugin. createInstance checks the
 * chosen component and settings, then starts the module once through ensureStarted. unload refuses
 * while instances live or the module reports it cannot unload; otherwise it calls ACFShutdown if
 * started and closes the library. A process-wide set of loader handles stops one module file being
 * opened twice, and lifecycleLock serialises startup, unload, loaded() and lookUp.
 */
#include "aaxhost/Module.h"

#include "DescriptionBuilder.h"
#include "ModuleState.h"
#include "aaxhost/HostError.h"
#include "aaxhost/Instance.h"

#include <CoreFoundation/CFBundle.h>
#include <CoreFoundation/CFURL.h>

#include <climits>
#include <cmath>
#include <mutex>
#include <set>
#include <vector>

#include <dlfcn.h>

namespace tonmira::aaxhost
{

namespace
{

// A CF object released when the holder goes.
template <typename Ref> class CFHolder
{
public:
    // Takes ownership of a reference from a Create or Copy call. A null reference is allowed and
    // skipped on destruction, so a failed creation can pass along without its own check.
    explicit CFHolder(Ref ref) : ref_(ref) {}
    ~CFHolder()
    {
        if (ref_ != nullptr)
            CFRelease(ref_);
    }
    // Copying is deleted so each held reference is released exactly once.
    CFHolder(const CFHolder&) = delete;
    CFHolder& operator=(const CFHolder&) = delete;
    Ref get() const { return ref_; }

private:
    Ref ref_;
};

// The module file of a bundle, through its Info.plist. The errors leave the
// bundle's path out: whoever asked for it names it.
std::string modulePathOf(const std::string& bundlePath)
{
    // The final true marks the URL as a directory. A null URL yields a null bundle on the next
    // line rather than a call with null.
    const CFHolder<CFURLRef> url(
        CFURLCreateFromFileSystemRepresentation(nullptr, reinterpret_cast<const UInt8*>(bundlePath.data()),
                                                static_cast<CFIndex>(bundlePath.size()), true));
    // CFBundleCreate gives null when the path is not a bundle folder, which is reported below.
    const CFHolder<CFBundleRef> bundle(url.get() != nullptr ? CFBundleCreate(nullptr, url.get()) : nullptr);
    if (bundle.get() == nullptr)
        throw HostError("no plug-in bundle folder there");
    const CFHolder<CFURLRef> executable(CFBundleCopyExecutableURL(bundle.get()));
    // Has room for PATH_MAX characters plus the terminating zero. A path that does not fit makes
    // CFURLGetFileSystemRepresentation return false, which lands in the same error as a missing
    // executable.
    std::vector<UInt8> path(PATH_MAX + 1, 0);
    if (executable.get() == nullptr || !CFURLGetFileSystemRepresentation(executable.get(), true, path.data(),
                                                                         static_cast<CFIndex>(path.size())))
        throw HostError(
            "no module; Contents/Info.plist must name one in Contents/MacOS (CFBundleExecutable)");
    // The string is built up to the terminating zero the conversion wrote.
    return reinterpret_cast<const char*>(path.data());
}

// The module files open in a Module now, by their loader handles: a second
// Module over the same code would share its process-wide state (host
// services, live-object count) and shut it down under the first.
class OpenModules
{
public:
    // A function-local static, built once on first use; C++11 makes that first construction
    // thread-safe.
    static OpenModules& instance()
    {
        static OpenModules modules;
        return modules;
    }
    // True only when the handle was not present. dlopen returns the same handle for a file already
    // loaded in the process, so a second open of one module shows up here as a duplicate.
    bool add(void* library)
    {
        const std::lock_guard<std::mutex> lock(lock_);
        return libraries_.insert(library).second;
    }
    void remove(void* library)
    {
        const std::lock_guard<std::mutex> lock(lock_);
        libraries_.erase(library);
    }

private:
    std::mutex lock_;
    std::set<void*> libraries_;
};

// Whether the module brings the Objective-C runtime with it: its classes are
// registered with the runtime as it loads, and the runtime never forgets a
// class, so unmapping the module would leave the runtime pointing at freed
// code.
bool bringsObjectiveCRuntime(void* library)
{
    // The presence of this symbol in the module is what decides that it brings the runtime.
    return dlsym(library, "__objc_exec_class") != nullptr;
}

// "PATH: why", naming the module file once: the loader's message mostly
// starts with it.
std::string loadFailure(const std::string& modulePath, const std::string& why)
{
    // rfind from position 0 is a prefix test. For module "/a/M", the message "/a/M: image not
    // found" is kept as is, while "no such file" becomes "/a/M: no such file".
    return why.rfind(modulePath + ": ", 0) == 0 ? why : modulePath + ": " + why;
}

// Throws a HostError naming both module and symbol when the symbol is absent.
template <typename Proc> Proc entryPoint(void* library, const char* symbol, const std::string& modulePath)
{
    void* const address = dlsym(library, symbol);
    if (address == nullptr)
        throw HostError(modulePath + " does not export " + symbol);
    return reinterpret_cast<Proc>(address);
}

} // namespace

// The lock is held across ACFStartup so two threads creating first instances cannot both start the
// module. started is set only on success, so a failed startup is tried again by the next
// createInstance.
void Module::State::ensureStarted()
{
    const std::lock_guard<std::mutex> lock(lifecycleLock);
    if (started)
        return;
    const ACFRESULT result = entry.startup(&host);
    if (result != ACF_OK)
        throw HostError(name + ": ACFStartup returned " + std::to_string(result), result);
    started = true;
}

Module::Module(std::unique_ptr<State> state) : state_(std::move(state)) {}

Module::~Module()
{
    // A refused unload (live instances, or ACFCanUnloadNow not OK) leaves the library open, and
    // its report is dropped here.
    unload();
}

std::shared_ptr<Module> Module::open(const std::string& bundlePath)
{
    const std::string modulePath = modulePathOf(bundlePath);
    // RTLD_NOW binds every symbol at load, so unresolved ones fail here with the loader's message.
    // RTLD_LOCAL keeps the module's symbols out of the global namespace.
    void* const library = dlopen(modulePath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr)
    {
        const char* why = dlerror();
        throw HostError("cannot load " + loadFailure(modulePath, why != nullptr ? why : "unknown error"));
    }
    if (!OpenModules::instance().add(library))
    {
        // Drops only the reference this dlopen added, so the Module that already holds the handle
        // keeps it open.
        dlclose(library);
        throw HostError(modulePath + " is loaded already; a host opens a module once");
    }
    auto state = std::make_unique<State>();
    state->name = modulePath;
    state->library = library;
    try
    {
        if (bringsObjectiveCRuntime(library))
        {
            // Kept mapped for the rest of the process; unloading it still
            // shuts it down and lets a later open register it again.
            void* const pinned = dlopen(modulePath.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            // RTLD_NOLOAD only finds an image that is already loaded; RTLD_NODELETE marks it never
            // to be unmapped.
            if (pinned == nullptr)
                throw HostError("cannot keep " + modulePath + " loaded: it holds Objective-C classes");
            // Drops the extra reference. The NODELETE mark stays, so the dlclose in unload no
            // longer unmaps the code.
            dlclose(pinned);
            state->resident = true;
        }
        // Resolved after the pinning. Any missing symbol throws to the catch below.
        state->entry.registerPlugin =
            entryPoint<ACFRegisterPluginProc>(library, "ACFRegisterPlugin", modulePath);
        state->entry.registerComponent =
            entryPoint<ACFRegisterComponentProc>(library, "ACFRegisterComponent", modulePath);
        state->entry.getClassFactory =
            entryPoint<ACFGetClassFactoryProc>(library, "ACFGetClassFactory", modulePath);
        state->entry.canUnloadNow = entryPoint<ACFCanUnloadNowProc>(library, "ACFCanUnloadNow", modulePath);
        state->entry.startup = entryPoint<ACFStartupProc>(library, "ACFStartup", modulePath);
        state->entry.shutdown = entryPoint<ACFShutdownProc>(library, "ACFShutdown", modulePath);
        state->entry.getSDKVersion =
            entryPoint<ACFGetSDKVersionProc>(library, "ACFGetSDKVersion", modulePath);
    }
    catch (...)
    {
        // Undoes the set entry and the load before rethrowing, so a failed open leaves no trace.
        OpenModules::instance().remove(library);
        dlclose(library);
        throw;
    }
    // Ownership passes to a shared_ptr because createInstance hands shared_from_this to each
    // instance.
    std::shared_ptr<Module> module(new Module(std::move(state)));
    module->registerPlugin();
    return module;
}

std::shared_ptr<Module> Module::fromEntryPoints(const EntryPoints& entryPoints, const std::string& name)
{
    // For code linked into the process: library stays null, so unload has nothing to close. All
    // seven entry points are required, just as open requires all seven symbols.
    if (entryPoints.registerPlugin == nullptr || entryPoints.registerComponent == nullptr ||
        entryPoints.getClassFactory == nullptr || entryPoints.canUnloadNow == nullptr ||
        entryPoints.startup == nullptr || entryPoints.shutdown == nullptr ||
        entryPoints.getSDKVersion == nullptr)
        throw HostError(name + ": an entry point is missing");
    auto state = std::make_unique<State>();
    state->name = name;
    state->entry = entryPoints;
    std::shared_ptr<Module> module(new Module(std::move(state)));
    module->registerPlugin();
    return module;
}

// Order: SDK version, plug-in registration with the collection available, one component
// registration per described effect, then the can-unload answer.
void Module::registerPlugin()
{
    State& s = *state_;
    s.registration.sdkVersionResult = s.entry.getSDKVersion(&s.registration.sdkVersion);
    {
        // The builder fills s.description from the plug-in's descriptor calls. The host answers
        // the collection only between beginRegistration and endRegistration.
        DescriptionBuilder builder(s.description);
        s.host.beginRegistration(&builder);
        IACFPluginDefinition* definition = nullptr;
        s.registration.registerPluginResult = s.entry.registerPlugin(&s.host, &definition);
        s.host.endRegistration();
        // Keeps references() counting only what the module still holds; unload reports that count
        // as hostReferencesLeft.
        if (definition != nullptr)
            s.host.Release(); // the reference the definition holds
        s.description.registrationResult = s.registration.registerPluginResult;
    } // the plug-in's descriptor objects end here
    // Effects are indexed from 0 in the order the builder recorded them, and results are pushed in
    // that order. componentDefinitionsNull stays true only while every call leaves component null.
    for (size_t i = 0; i < s.description.effects.size(); ++i)
    {
        IACFComponentDefinition* component = nullptr;
        s.registration.registerComponentResults.push_back(
            s.entry.registerComponent(&s.host, static_cast<acfUInt32>(i), &component));
        s.registration.componentDefinitionsNull =
            s.registration.componentDefinitionsNull && component == nullptr;
    }
    s.registration.canUnloadAfterRegistration = s.entry.canUnloadNow(&s.host);
}

const std::string& Module::name() const
{
    return state_->name;
}

const PluginDescription& Module::description() const
{
    return state_->description;
}

const RegistrationReport& Module::registration() const
{
    return state_->registration;
}

std::vector<AssertionReport> Module::assertions() const
{
    return state_->host.assertions();
}

std::vector<std::string> Module::traces() const
{
    return state_->host.traces();
}

// Returns the first component whose input and output stem formats both equal stem. An out-of-range
// effect or no match gives nullopt.
std::optional<ComponentRef> Module::findComponent(AAX_EStemFormat stem, size_t effect) const
{
    const auto& effects = state_->description.effects;
    if (effect >= effects.size())
        return std::nullopt;
    const auto& components = effects[effect].components;
    for (size_t i = 0; i < components.size(); ++i)
    {
        if (components[i].inputStemFormat() == stem && components[i].outputStemFormat() == stem)
            return ComponentRef{effect, i};
    }
    return std::nullopt;
}

// Every check runs before ensureStarted, so a bad request never starts the module. A NaN or
// infinite sample rate fails isfinite; zero or a negative rate fails the second test.
std::unique_ptr<Instance> Module::createInstance(ComponentRef ref, const InstanceSettings& settings)
{
    State& s = *state_;
    if (!loaded())
        throw HostError(s.name + " is unloaded");
    if (s.description.registrationResult != 0)
        throw HostError(s.name + ": registration failed with " +
                            std::to_string(s.description.registrationResult),
                        s.description.registrationResult);
    if (ref.effect >= s.description.effects.size() ||
        ref.component >= s.description.effects[ref.effect].components.size())
        throw HostError(s.name + ": no component " + std::to_string(ref.component) + " of effect " +
                        std::to_string(ref.effect));
    const EffectDescription& effect = s.description.effects[ref.effect];
    const ComponentDescription& component = effect.components[ref.component];
    if (component.nativeProcedure() == nullptr)
        throw HostError(s.name + ": the component has no native process procedure");
    if (AAX_GetStemFormatChannelCount(component.inputStemFormat()) == 0 ||
        AAX_GetStemFormatChannelCount(component.outputStemFormat()) == 0)
        throw HostError(s.name + ": the component's stem formats name no channels");
    if (!std::isfinite(settings.sampleRate) || settings.sampleRate <= 0.0)
        throw HostError("sample rate " + std::to_string(settings.sampleRate) + " is not a rate");
    s.ensureStarted();
    // shared_from_this needs this Module to be owned by a shared_ptr, as open and fromEntryPoints
    // arrange.
    std::unique_ptr<Instance> instance(new Instance(shared_from_this(), effect, component, settings));
    return instance;
}

void* Module::lookUp(const char* symbol) const
{
    // Locked so a lookup cannot race unload clearing library. The result is null after unload and
    // for linked entry points.
    const std::lock_guard<std::mutex> lock(state_->lifecycleLock);
    if (state_->library == nullptr || symbol == nullptr)
        return nullptr;
    return dlsym(state_->library, symbol);
}

int32_t Module::liveInstances() const
{
    return state_->instances.load();
}

bool Module::loaded() const
{
    const std::lock_guard<std::mutex> lock(state_->lifecycleLock);
    return !state_->unloaded;
}

UnloadReport Module::unload()
{
    State& s = *state_;
    const std::lock_guard<std::mutex> lock(s.lifecycleLock);
    UnloadReport report;
    // A repeated call gets a refusal with done left false.
    if (s.unloaded)
    {
        report.refusal = "already unloaded";
        return report;
    }
    if (s.instances.load() > 0)
    {
        report.refusal = std::to_string(s.instances.load()) + " instances are alive";
        return report;
    }
    report.canUnloadBefore = s.entry.canUnloadNow(&s.host);
    if (report.canUnloadBefore != ACF_OK)
    {
        // Unloading would leave the module's live objects without their code.
        report.refusal = "ACFCanUnloadNow returned " + std::to_string(report.canUnloadBefore);
        return report;
    }
    // ACFShutdown is called only after a successful ACFStartup. A module that never had an
    // instance unloads without it.
    if (s.started)
    {
        report.shutdownCalled = true;
        report.shutdownResult = s.entry.shutdown(&s.host);
        s.started = false;
    }
    // Read after shutdown, so these record what the module and its instances still hold once it is
    // shut down.
    report.canUnloadAfter = s.entry.canUnloadNow(&s.host);
    report.hostReferencesLeft = s.host.references();
    report.instanceReferencesLeft = s.instanceReferencesLeft.load();
    if (s.library != nullptr)
    {
        // Removed before dlclose so the same file can be opened again afterwards.
        OpenModules::instance().remove(s.library);
        report.closed = dlclose(s.library) == 0;
        if (!report.closed)
        {
            const char* why = dlerror();
            report.closeError = why != nullptr ? why : "unknown error";
        }
        report.resident = s.resident;
        s.library = nullptr;
    }
    else
    {
        report.closed = true;
    }
    s.unloaded = true;
    report.done = true;
    return report;
}

} // namespace tonmira::aaxhost
