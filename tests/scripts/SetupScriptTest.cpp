// scripts/setup prepares what scripts/run runs: whatever its tools say goes
// to standard error, so that `scripts/run --csv rec.wav > out.csv` holds the
// program's output alone. The tools are stand-ins that talk on standard
// output as the real ones do (apt-get's progress, "ninja: no work to do."),
// one package reported missing.
#include "HostCliFixture.h"

using namespace host_test;

namespace
{

TEST_F(HostCli, SetupSaysNothingOnStandardOutput)
{
    const fs::path tools = dir / "tools";
    const std::pair<const char*, const char*> stubs[] = {
        {"dpkg-query", "[ \"$3\" = cmake ] || echo 'install ok installed'"},
        {"apt-get", "echo 'Reading package lists... Done'"},
        {"sudo", "exec \"$@\""},
        {"cmake", "echo 'ninja: no work to do.'"},
    };
    for (const auto& [name, body] : stubs)
    {
        const fs::path stub = folder.write(tools / name, std::string("#!/bin/sh\n") + body + "\n");
        fs::permissions(stub, fs::perms::owner_all);
    }
    const RunResult r = run({}, "PATH=" + quote(tools.string()) + ":\"$PATH\" ", TONMIRA_SETUP_SCRIPT);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "");
    for (const char* said : {"Installing: cmake", "Reading package lists", "ninja: no work to do."})
        EXPECT_NE(r.err.find(said), std::string::npos) << said << "\n" << r.err;
}

} // namespace
