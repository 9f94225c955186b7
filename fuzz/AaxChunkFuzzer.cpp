// Chunk records as an AAX host hands them to the tuner's effect-parameters
// object from a project file: loaded or compared, as the state chunk, the
// raw data chunk or another identifier, through the AAX layer's host side.
// Whatever the bytes: only the documented results come back, a refused state
// changes nothing, the parameters stay within 0..1, and the state saved
// afterwards has the size the plug-in reports and loads again.
//
// The first byte chooses the identifier (bits 0-1) and the call (bit 2);
// the rest is the chunk's data.
#include "AAX_Errors.h"
#include "FuzzSupport.h"
#include "TempConfigFolder.h"
#include "TonmiraHostContract.h"
#include "aaxhost/Chunk.h"
#include "aaxhost/Instance.h"
#include "aaxhost/LinkedEntryPoints.h"

#include <cstddef>
#include <cstdint>

namespace
{

using namespace tonmira::aaxhost;

struct Target
{
    static Target& Instance()
    {
        static Target target;
        return target;
    }

    preset_test::TempConfigFolder folder;
    std::shared_ptr<Module> module = Module::fromEntryPoints(linkedEntryPoints(), "Tonmira");
    std::unique_ptr<tonmira::aaxhost::Instance> instance =
        module->createInstance(*module->findComponent(AAX_eStemFormat_Stereo));
};

std::vector<double> values(tonmira::aaxhost::Instance& instance)
{
    std::vector<double> result;
    for (const ParameterInfo& info : instance.parameterList())
        result.push_back(info.normalized);
    return result;
}

} // namespace

// The binding's bridge to the editor brings the editor framework and with it
// GNUstep, whose Objective-C runtime keeps its tables for the life of the
// process (as tests/support/lsan.supp says for the tests).
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libobjc.so\nleak:libgnustep-base.so\nleak:libgnustep-gui.so\n";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    tonmira::aaxhost::Instance& instance = *Target::Instance().instance;
    constexpr AAX_CTypeID kIDs[] = {tonmira::contract::kStateChunkID, tonmira::contract::kStateChunkID,
                                    'zebc', 'abcd'};
    const AAX_CTypeID id = kIDs[data[0] & 3];
    const Chunk chunk = Chunk::make(id, data + 1, size - 1);
    const std::vector<double> before = values(instance);
    if (data[0] & 4)
    {
        bool equal = false;
        const AAX_Result compared = instance.compareChunk(chunk, equal);
        if (compared != AAX_SUCCESS && compared != AAX_ERROR_MALFORMED_CHUNK)
            fuzz_support::Fail("an unexpected comparison result");
    }
    else
    {
        const AAX_Result loaded = instance.loadChunk(chunk);
        if (loaded != AAX_SUCCESS && loaded != AAX_ERROR_MALFORMED_CHUNK &&
            loaded != AAX_ERROR_INVALID_CHUNK_ID)
            fuzz_support::Fail("an unexpected load result");
        if (loaded != AAX_SUCCESS && values(instance) != before)
            fuzz_support::Fail("a refused chunk changed the parameters");
    }
    for (const double value : values(instance))
        if (!(value >= 0.0 && value <= 1.0))
            fuzz_support::Fail("a parameter left 0..1");
    Chunk saved;
    if (instance.saveChunk(tonmira::contract::kStateChunkID, saved) != AAX_SUCCESS)
        fuzz_support::Fail("the state could not be saved, or not at its reported size");
    const std::vector<double> now = values(instance);
    if (instance.loadChunk(saved) != AAX_SUCCESS || values(instance) != now)
        fuzz_support::Fail("the saved state does not load back to the same values");
    return 0;
}
