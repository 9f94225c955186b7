/*
 * Exports a read of the tuner's newest result record as an array of floats, and checks at compile
 * time that the framework's state chunk matches the host contract.
 */
#include "TonmiraResultReadout.h"

#include "AAX_Errors.h"
#include "CQELTonmiraPlugInAAX.h"

#include <cstring>
#include <string_view>

// The framework's state chunk is the one the host contract promises.
static_assert(CQELAudioPlugInAAX::kStateChunkID == tonmira::contract::kStateChunkID);
static_assert(std::string_view(CQELAudioPlugInAAX::kStateChunkName) == tonmira::contract::kStateChunkName);

TONMIRA_EXPORT int32_t TonmiraCopyNewestResult(AAX_IEffectParameters* effect, float* words, int32_t capacity)
{
    // Returns an AAX error for bad arguments or a foreign effect, 0 when no new record arrived, or
    // the word count when one was copied.
    if (effect == nullptr || words == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    if (capacity < SaltrunLib::kResultWords)
        return AAX_ERROR_ARGUMENT_BUFFER_OVERFLOW;
    auto* const tuner = dynamic_cast<CQELTonmiraPlugInAAX*>(effect);
    if (tuner == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    SaltrunLib::tResults record{};
    if (!tuner->CopyNewestResult(record))
        return 0;
    static_assert(sizeof record == SaltrunLib::kResultWords * sizeof(float), "19 words of 32 bits");
    std::memcpy(words, &record, sizeof record);
    return SaltrunLib::kResultWords;
}
