// State-chunk text as a host restores it from a project file: through the
// guarded XML reader into the tuner plug-in object, from the host and from
// the editor side. Whatever the text, parameters stay within 0..1 and the
// state the object then writes reads back unchanged.
#include "TunerPlugInTarget.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace
{

using Target = fuzz_support::TunerPlugInTarget;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Target& target = Target::Instance();
    const std::string text(reinterpret_cast<const char*>(data), size);
    boost::property_tree::ptree tree;
    if (Qelvaro::ReadPropertyTreeXML(text, tree))
    {
        target.plugIn.setStateTree(tree);
        target.plugIn.ProcessPropertyTree(tree);
    }
    for (long index = 1; index <= 9; ++index)
    {
        const float value = target.plugIn.GetPlugInParameter(index);
        if (index != Qelvaro::kInputCount && !(value >= 0.0f && value <= 1.0f))
        {
            fuzz_support::Fail("a parameter left 0..1");
        }
    }
    if (!std::isfinite(target.plugIn.zoomFactor))
    {
        fuzz_support::Fail("the zoom is not a finite number");
    }
    fuzz_support::CheckStateRoundTrip(target.plugIn);
    return 0;
}
