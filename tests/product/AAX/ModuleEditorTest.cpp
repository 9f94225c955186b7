// The built module's editor as a host loads it: the effect registers its GUI
// factory, and the module, which holds Objective-C classes, stays mapped when
// unloaded and registers again when opened again.
#include "TunerHost.h"

#include "aaxhost/EffectGUI.h"

#include <dlfcn.h>

namespace
{

using namespace tuner_host;

TEST(ModuleEditor, TheModuleStaysMappedAndOpensAgainWithItsEditor)
{
    preset_test::TempConfigFolder config;
    for (int opening = 0; opening < 2; ++opening)
    {
        SCOPED_TRACE(opening);
        const auto module = Module::open(TONMIRA_AAX_BUNDLE_DIR);
        EXPECT_THROW(Module::open(TONMIRA_AAX_BUNDLE_DIR), HostError) << "a module is opened once";
        {
            const auto instance = makeInstance(*module, AAX_eStemFormat_Stereo);
            const std::unique_ptr<EffectGUI> gui = instance->createGUI();
            EXPECT_EQ(gui->viewSize().horz, 470.0f);
            gui->open(nullptr);
            ASSERT_EQ(instance->setParameter("par1", 1.0), AAX_SUCCESS);
            ASSERT_EQ(gui->parameterUpdates().size(), 1u);
            EXPECT_EQ(gui->parameterUpdates()[0].result, AAX_SUCCESS);
        }
        const UnloadReport report = module->unload();
        EXPECT_TRUE(report.done) << report.refusal;
        EXPECT_TRUE(report.closed) << report.closeError;
        EXPECT_TRUE(report.resident);
        EXPECT_EQ(report.hostReferencesLeft, 0);
        EXPECT_EQ(report.instanceReferencesLeft, 0);
    }
    std::string module = TONMIRA_AAX_BUNDLE_DIR;
    module += "/Contents/MacOS/Tonmira";
    void* const still = dlopen(module.c_str(), RTLD_NOW | RTLD_NOLOAD);
    EXPECT_NE(still, nullptr) << "the code stays for the classes the runtime keeps";
    if (still != nullptr)
        dlclose(still);
}

} // namespace
