// Modules the user copied elsewhere: their own run paths lead to the
// platform's libraries only from where the build or an installation laid
// them out, so the programs that load them must supply those libraries, in
// the build tree and installed.
#include "HostCliFixture.h"

using namespace host_test;

namespace
{

class CopiedBundles : public HostCli
{
protected:
    // A copy of what the build laid out at `built`, in a folder of the test's.
    fs::path copyOf(const fs::path& built, const fs::path& into)
    {
        fs::create_directories(into);
        const fs::path copy = into / built.filename();
        fs::copy(built, copy, fs::copy_options::recursive);
        return copy;
    }

    // The build tree installed into a new prefix; its path.
    fs::path installedPrefix()
    {
        const fs::path prefix = dir / "prefix";
        const std::string command = quote(CMAKE_COMMAND) + " --install " + quote(TONMIRA_BUILD_DIR) +
                                    " --prefix " + quote(prefix.string()) + " >/dev/null";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return prefix;
    }

    // The demo played through whatever the options load, with its picture.
    void expectTheDemoRuns(const std::vector<std::string>& options, const std::string& program)
    {
        std::vector<std::string> args = options;
        const fs::path picture = dir / "demo.png";
        fs::remove(picture);
        args.insert(args.end(), {"--every", "10", "--snapshot", picture.string()});
        const RunResult r = run(args, "", program.c_str());
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.err, "");
        EXPECT_NEAR(summary(r.out)["E4"], 25.0, 1.0) << r.out;
        EXPECT_TRUE(fs::is_regular_file(picture));
    }
};

TEST_F(CopiedBundles, ThePlugInCopiedAnywhereRunsAndPassesItsChecks)
{
    const fs::path copy = copyOf(TONMIRA_AAX_BUNDLE_DIR, dir / "elsewhere");
    expectTheDemoRuns({"--plugin", copy.string()}, TONMIRA_HOST_PATH);

    const RunResult checked =
        run({"--plugin", copy.string(), "--check", "description", "--check", "lifecycle"}, "",
            TONMIRA_VALIDATE_PATH);
    EXPECT_EQ(checked.exitCode, 0) << checked.out << checked.err;
    EXPECT_NE(checked.out.find("2 checks: 2 passed, 0 failed"), std::string::npos) << checked.out;
}

// The build's modules copied into an installed prefix's plug-in folder (as a
// user updates an installation), where their run paths lead nowhere.
TEST_F(CopiedBundles, AnInstalledHostRunsModulesCopiedFromTheBuild)
{
    const fs::path prefix = installedPrefix();
    const fs::path plugins = prefix / TONMIRA_INSTALL_PLUGINDIR;
    for (const char* built : {TONMIRA_AU_VIEW_BUNDLE_DIR, TONMIRA_AU_EFFECT_MODULE})
    {
        ASSERT_TRUE(fs::exists(plugins / fs::path(built).filename())) << built;
        fs::remove_all(plugins / fs::path(built).filename());
        copyOf(built, plugins);
    }
    const std::string host = (prefix / TONMIRA_INSTALL_BINDIR / "tonmira-host").string();
    expectTheDemoRuns({"--format", "au"}, host);
    expectTheDemoRuns({"--plugin", copyOf(TONMIRA_AAX_BUNDLE_DIR, dir / "elsewhere").string()}, host);
}

} // namespace
