// Shared by the fuzz targets: a private preferences folder for the run, an
// editor that only counts, and a failure that stops the fuzzer with a
// message.
#pragma once

#include "CQELPlugInDSP.h"
#include "IQELPlugEditorMessage.h"
#include "QELPropertyTreeXML.h"

#include <boost/filesystem.hpp>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace fuzz_support
{

[[noreturn]] inline void Fail(const char* what)
{
    std::fprintf(stderr, "fuzz invariant broken: %s\n", what);
    std::abort();
}

// Points XDG_CONFIG_HOME at a fresh folder, removed when the run ends.
class PrivateConfigFolder
{
public:
    PrivateConfigFolder()
    {
        root = boost::filesystem::temp_directory_path() /
               boost::filesystem::unique_path("tonmira-fuzz-%%%%-%%%%-%%%%");
        boost::filesystem::create_directories(root);
        ::setenv("XDG_CONFIG_HOME", root.c_str(), 1);
    }
    ~PrivateConfigFolder()
    {
        boost::system::error_code ignored;
        boost::filesystem::remove_all(root, ignored);
    }

    boost::filesystem::path File() const
    {
        return root / "Preferences" / "Vestrel" / "Tonmira" / "Default.xml";
    }

    boost::filesystem::path root;
};

class CountingEditor : public IQELPlugEditorMessage
{
public:
    void SendMessageString(std::string) override { ++messages; }
    void SendParameter(long, float) override { ++parameters; }
    void SendCustomData(void*, int) override {}
    void SendPropertyTree(boost::property_tree::ptree&, bool) override { ++trees; }

    long messages = 0;
    long parameters = 0;
    long trees = 0;
};

// The state the object writes must come back whole through its XML form.
inline void CheckStateRoundTrip(CQELPlugInDSP& plugIn)
{
    boost::property_tree::ptree saved;
    plugIn.getStateTree(saved);
    std::string text;
    if (!Qelvaro::WritePropertyTreeXML(saved, text, 0))
    {
        Fail("the state tree cannot be written");
    }
    boost::property_tree::ptree read;
    if (!Qelvaro::ReadPropertyTreeXML(text, read))
    {
        Fail("the written state does not read back");
    }
    if (read != saved)
    {
        Fail("the written state reads back different");
    }
}

} // namespace fuzz_support
