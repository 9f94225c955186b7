// Shared by the fuzz targets: an editor that only counts, a failure that
// stops the fuzzer with a message, and the state round trip. The private
// preferences folder is the tests' (TempConfigFolder.h).
#pragma once

#include "CQELPlugInDSP.h"
#include "IQELPlugEditorMessage.h"
#include "QELPropertyTreeXML.h"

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
