// "Default.xml" as any text: the store must come up with a usable default
// preset (the file's, or the built-in one after a rewrite), and a second
// store must read the same preset from what the first left on disk.
#include "AAXMCPresetsParser.h"
#include "FuzzSupport.h"
#include "TempConfigFolder.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static preset_test::TempConfigFolder folder;
    folder.Write(std::string(reinterpret_cast<const char*>(data), size));

    AAXMCPresetsParser first;
    const CQELAudioPreset* preset = first.GetDefaultPreset();
    if (!preset)
    {
        fuzz_support::Fail("no default preset although the folder is writable");
    }
    if (preset->values.size() != 5 || preset->name.empty() || !preset->builtIn)
    {
        fuzz_support::Fail("the default preset is malformed");
    }
    for (const float value : preset->values)
    {
        if (!std::isfinite(value))
        {
            fuzz_support::Fail("a default value is not a finite number");
        }
    }

    AAXMCPresetsParser second;
    const CQELAudioPreset* again = second.GetDefaultPreset();
    if (!again || again->name != preset->name || again->values != preset->values)
    {
        fuzz_support::Fail("the file left on disk reads differently");
    }
    return 0;
}
