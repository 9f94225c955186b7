// Loading, describing and unloading the toy module as a host does.

#include "TempFolder.h"
#include "ToyHost.h"
#include "aaxhost/Description.h"
#include "aaxhost/FourChar.h"

#include <CoreFoundation/CFRunLoop.h>

#include <gmock/gmock.h>

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>

namespace
{

using namespace toyhost;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
namespace fs = std::filesystem;

// Returns the meter ids of the component's meters field, or an empty list when the component has
// none.
std::vector<AAX_CTypeID> meterList(const ComponentDescription& component)
{
    const ContextField* meters = component.field(FieldKind::Meters);
    return meters != nullptr ? meters->meterIDs : std::vector<AAX_CTypeID>{};
}

// Collects the native procedure's properties in the order the entries hold them.
std::vector<AAX_EProperty> propertyOrder(const ComponentDescription& component)
{
    std::vector<AAX_EProperty> order;
    for (const PropertyMap::Entry& entry : component.nativeProcedure()->properties.entries())
        order.push_back(entry.property);
    return order;
}

TEST(Module, RegistrationCopiesTheWholeDescriptionAndItPasses)
{
    const auto module = openToy();
    const PluginDescription& description = module->description();
    // checkDescription returns a list of problems, and an empty list means the description passes.
    EXPECT_THAT(checkDescription(description), ::testing::IsEmpty());
    EXPECT_EQ(description.manufacturerName, "Tonmira Tests");
    EXPECT_THAT(description.packageNames, ElementsAre("ToyGain Package", "ToyGain"));
    EXPECT_EQ(description.packageVersion, 3u);
    ASSERT_EQ(description.effects.size(), 1u);

    const EffectDescription& effect = description.effects[0];
    EXPECT_EQ(effect.effectID, toygain::kEffectID);
    EXPECT_THAT(effect.names, ElementsAre("ToyGain", "ToyG"));
    // The effect registers an effect parameters factory and a host processor factory but no GUI
    // factory, which is the case InstanceTest relies on.
    EXPECT_NE(effect.procPointer(kAAX_ProcPtrID_Create_EffectParameters), nullptr);
    EXPECT_NE(effect.procPointer(kAAX_ProcPtrID_Create_HostProcessor), nullptr);
    EXPECT_EQ(effect.procPointer(kAAX_ProcPtrID_Create_EffectGUI), nullptr);
    // The effect declares six meters, and each component lists a subset of them: two for mono,
    // four for stereo.
    ASSERT_EQ(effect.meters.size(), 6u);
    EXPECT_EQ(effect.meter('MoR ')->name, "Right Output");
    EXPECT_EQ(effect.meter('MoR ')->properties.value(AAX_eProperty_Meter_Type), AAX_eMeterType_Output);

    // One component descriptor was cleared and filled twice; each copy stands.
    ASSERT_EQ(effect.components.size(), 2u);
    const ComponentDescription& mono = effect.components[0];
    const ComponentDescription& stereo = effect.components[1];
    EXPECT_EQ(mono.inputStemFormat(), AAX_eStemFormat_Mono);
    EXPECT_EQ(stereo.outputStemFormat(), AAX_eStemFormat_Stereo);
    EXPECT_THAT(meterList(mono), ElementsAre('Min ', 'Mo  '));
    EXPECT_THAT(meterList(stereo), ElementsAre('MinL', 'MinR', 'MoL ', 'MoR '));
    // Compared in order, so a change in the order of property settings fails this check.
    EXPECT_THAT(propertyOrder(stereo),
                ElementsAre(AAX_eProperty_ManufacturerID, AAX_eProperty_ProductID, AAX_eProperty_CanBypass,
                            AAX_eProperty_InputStemFormat, AAX_eProperty_OutputStemFormat,
                            AAX_eProperty_PlugInID_Native, AAX_eProperty_PlugInID_AudioSuite));
    EXPECT_EQ(stereo.property(AAX_eProperty_PlugInID_Native), 'TGst');
    // Seven context slots: field 1 is an 8-byte data input port and field 6 the sample rate.
    EXPECT_EQ(stereo.contextSlots(), 7);
    ASSERT_NE(stereo.fieldAt(1), nullptr);
    EXPECT_EQ(stereo.fieldAt(1)->kind, FieldKind::DataInPort);
    EXPECT_EQ(stereo.fieldAt(1)->packetSize, 8u);
    EXPECT_EQ(stereo.fieldAt(6)->kind, FieldKind::SampleRate);
    // Mono has no instance init, and the two components have distinct process functions.
    EXPECT_EQ(mono.nativeProcedure()->instanceInit, nullptr);
    EXPECT_NE(mono.nativeProcedure()->process, stereo.nativeProcedure()->process);

    // The plug-in raised no assertions while it registered.
    EXPECT_THAT(module->assertions(), ::testing::IsEmpty());
}

TEST(Module, FollowsTheEntryPointOrderAndUnloadsCleanly)
{
    auto module = openToy();
    const RegistrationReport& registration = module->registration();
    EXPECT_EQ(registration.sdkVersionResult, ACF_OK);
    // The exact value returned by the SDK version entry point is compared.
    EXPECT_EQ(registration.sdkVersion, 0x20901345D68ull);
    EXPECT_EQ(registration.registerPluginResult, ACF_OK);
    EXPECT_THAT(registration.registerComponentResults, ElementsAre(ACF_OK));
    EXPECT_TRUE(registration.componentDefinitionsNull);
    // The module reports that it cannot be unloaded right after registration.
    EXPECT_EQ(registration.canUnloadAfterRegistration, 0);

    // Each iteration's instance is destroyed at the end of its body, so exactly one is live inside
    // the loop and none after it.
    for (int cycle = 0; cycle < 100; ++cycle)
    {
        auto instance = makeInstance(*module, cycle % 2 == 0 ? AAX_eStemFormat_Mono : AAX_eStemFormat_Stereo);
        EXPECT_EQ(module->liveInstances(), 1);
        EXPECT_GT(instance->hostReferences(), 0);
    }
    EXPECT_EQ(module->liveInstances(), 0);

    auto kept = makeInstance(*module, AAX_eStemFormat_Mono);
    // The unload is refused while an instance lives, and the reason gives the instance count.
    const UnloadReport refused = module->unload();
    EXPECT_FALSE(refused.done);
    EXPECT_THAT(refused.refusal, HasSubstr("1 instances"));
    kept.reset();

    // While this module is still loaded, opening it a second time throws.
    EXPECT_THROW(openToy(), HostError) << "a module is opened once";
    // With the instance gone, the unload runs shutdown, leaves no references behind and closes the
    // library.
    const UnloadReport report = module->unload();
    EXPECT_TRUE(report.done) << report.refusal;
    EXPECT_EQ(report.canUnloadBefore, 0);
    EXPECT_TRUE(report.shutdownCalled);
    EXPECT_EQ(report.shutdownResult, ACF_OK);
    EXPECT_EQ(report.canUnloadAfter, 0);
    EXPECT_EQ(report.hostReferencesLeft, 0);
    EXPECT_EQ(report.instanceReferencesLeft, 0);
    EXPECT_TRUE(report.closed) << report.closeError;
    EXPECT_FALSE(report.resident) << "no Objective-C classes to keep it";
    // RTLD_NOLOAD only finds a library that is already mapped, so null shows the module's code was
    // unmapped.
    EXPECT_EQ(dlopen(TOY_MODULE, RTLD_NOW | RTLD_NOLOAD), nullptr) << "the module's code is gone";
    // The temporary module opened here is released at the end of the statement; the old Module
    // object stays unloaded.
    EXPECT_EQ(openToy()->description().effects.size(), 1u) << "and it loads again";
    EXPECT_FALSE(module->loaded());
    EXPECT_THROW(makeInstance(*module, AAX_eStemFormat_Mono), HostError);
    EXPECT_FALSE(module->unload().done);
}

TEST(Module, ExportsOnlyTheEntryPoints)
{
    // nm -D --defined-only lists the module's defined dynamic symbols, one per line, with the name
    // as the last field.
    FILE* pipe = popen("nm -D --defined-only " TOY_MODULE, "r");
    ASSERT_NE(pipe, nullptr);
    std::set<std::string> exported;
    char line[512];
    while (std::fgets(line, sizeof line, pipe) != nullptr)
    {
        std::string text(line);
        // Trims the trailing newline; a line holding only newline characters becomes empty,
        // because npos + 1 wraps to 0.
        text.erase(text.find_last_not_of("\r\n") + 1);
        // With no space in the line, npos + 1 is 0 and the whole line is taken as the name.
        exported.insert(text.substr(text.rfind(' ') + 1));
    }
    // A nonzero status means nm itself failed, so the list cannot be trusted.
    ASSERT_EQ(pclose(pipe), 0);
    // Exactly these seven entry points and nothing else.
    EXPECT_EQ(exported, (std::set<std::string>{"ACFCanUnloadNow", "ACFGetClassFactory", "ACFGetSDKVersion",
                                               "ACFRegisterComponent", "ACFRegisterPlugin", "ACFShutdown",
                                               "ACFStartup"}));

    const auto module = openToy();
    EXPECT_NE(module->lookUp("ACFStartup"), nullptr);
    // Internal C++ symbols of the plug-in side must not be found through the module's lookup.
    EXPECT_EQ(module->lookUp("_Z21GetEffectDescriptionsP15AAX_ICollection"), nullptr);
    EXPECT_EQ(module->lookUp("_ZN21AAX_CEffectParametersD2Ev"), nullptr) << "the plug-in side stays inside";
}

TEST(Module, SharesTheHostsRunLoop)
{
    const auto module = openToy();
    auto instance = makeInstance(*module, AAX_eStemFormat_Mono);
    // The run loop the plug-in was given must be the host's main run loop.
    EXPECT_EQ(customValue<CFRunLoopRef>(*instance, toygain::kMainRunLoopData), CFRunLoopGetMain());
    EXPECT_EQ(customValue<int32_t>(*instance, toygain::kTimerTicksData), 0);
    // Running the default mode for 0.05 s lets the plug-in's timer fire at least once.
    CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0.05, false);
    EXPECT_GT(customValue<int32_t>(*instance, toygain::kTimerTicksData), 0);
    instance.reset();
    // The module took its timer with it: the loop has nothing left to call.
    EXPECT_EQ(CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0.02, false), kCFRunLoopRunFinished);
}

class BrokenBundles : public ::testing::Test
{
protected:
    // Builds name.aaxplugin/Contents/MacOS under the temporary folder. A null executableKey omits
    // Info.plist, and a null moduleSource omits the symlink named Plug, so each broken case can be
    // built from the same steps.
    std::string bundle(const std::string& name, const char* executableKey, const char* moduleSource)
    {
        const fs::path folder = root_ / (name + ".aaxplugin");
        fs::create_directories(folder / "Contents" / "MacOS");
        if (executableKey != nullptr)
            std::ofstream(folder / "Contents" / "Info.plist")
                << "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>CFBundleExecutable</key><string>"
                << executableKey << "</string></dict></plist>";
        if (moduleSource != nullptr)
            fs::create_symlink(moduleSource, folder / "Contents" / "MacOS" / "Plug");
        return folder.string();
    }

    // Declared before root_ and so initialised first, which lets root_ copy its path.
    const tonmira_test::TempFolder folder_{"tonmira-aax-bundles"};
    const fs::path root_ = folder_.path;
};

TEST_F(BrokenBundles, AreRefusedWithTheReason)
{
    // A plain text file, linked in as the bundle's executable for the case that cannot load.
    const std::string notElf = (root_ / "text").string();
    std::ofstream(notElf) << "not a module";
    // The caller names the bundle, so a reason does not; the module file,
    // which lies in it, is named once.
    const struct
    {
        std::string path;
        const char* reason;
        size_t pathNamed; // times the bundle's path appears in the reason
    } cases[] = {
        {(root_ / "Missing.aaxplugin").string(), "no plug-in bundle folder", 0},
        {bundle("NoPlist", nullptr, TOY_MODULE), "CFBundleExecutable", 0},
        {bundle("NoModule", "Plug", nullptr), "CFBundleExecutable", 0},
        {bundle("NotElf", "Plug", notElf.c_str()), "cannot load", 1},
        {bundle("NoEntries", "Plug", NOT_A_MODULE), "does not export ACFRegisterPlugin", 1},
    };
    // Every case must throw HostError; its reason must contain the expected text and name the
    // bundle path the expected number of times.
    for (const auto& c : cases)
    {
        try
        {
            Module::open(c.path);
            ADD_FAILURE() << c.path << " opened";
        }
        catch (const HostError& error)
        {
            const std::string reason = error.what();
            EXPECT_THAT(reason, HasSubstr(c.reason)) << c.path;
            size_t named = 0;
            // The search restarts one past each hit, so overlapping occurrences are counted too.
            for (size_t at = reason.find(c.path); at != std::string::npos; at = reason.find(c.path, at + 1))
                ++named;
            EXPECT_EQ(named, c.pathNamed) << reason;
        }
    }
}

TEST(Module, FindsComponentsByStemFormat)
{
    const auto module = openToy();
    // The stereo component is found at index 1, and no component has the 5.1 format.
    EXPECT_EQ(module->findComponent(AAX_eStemFormat_Stereo)->component, 1u);
    EXPECT_FALSE(module->findComponent(AAX_eStemFormat_5_1));
    EXPECT_FALSE(module->findComponent(AAX_eStemFormat_Mono, 1));
    InstanceSettings badRate;
    badRate.sampleRate = std::nan("");
    // A NaN sample rate and the pair {0, 2} are both refused, and neither failed creation leaves
    // an instance alive.
    EXPECT_THROW(module->createInstance({0, 0}, badRate), HostError);
    EXPECT_THROW(module->createInstance({0, 2}), HostError);
    EXPECT_EQ(module->liveInstances(), 0);
}

} // namespace
