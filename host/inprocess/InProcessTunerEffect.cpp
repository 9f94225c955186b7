/*
 * Implements TunerEffect by forwarding each call to a plug-in object held by value. Rate, block
 * size and channel settings pass straight through. Parameter sets and processing hand the object a
 * local change list that is dropped after the call. Results come back as the object's custom float
 * data and are copied into a tResults.
 */
#include "InProcessTunerEffect.h"

#include "CQELTonmiraPlugInDSP.h"
#include "VestrelTonmiraDSP.h"

#include <cstring>

namespace tonmira::host
{
namespace
{
// Capacity of the change lists the plug-in object fills (it reports none).
constexpr long kChangeListSize = 16;

class InProcessTunerEffect final : public TunerEffect
{
public:
    RateRange analysedSampleRates() const override
    {
        return {VestrelTonmiraDSP::kMinAnalysedRate, VestrelTonmiraDSP::kMaxAnalysedRate};
    }
    void setSampleRate(double rate) override { plugin.SetSampleRate(rate); }
    void setBlockSize(long frames) override { plugin.SetBlockSize(frames); }
    void setChannels(long inputs, long outputs) override { plugin.setInOutsNumber(inputs, outputs); }

    void setParameter(long index, float normalised) override
    {
        // The list and its count are local, so whatever the object writes into them is dropped.
        long changes[kChangeListSize];
        long count = 0;
        plugin.SetPlugInParameter(index, normalised, changes, count);
    }

    float getParameter(long index) override { return plugin.GetPlugInParameter(index); }

    void process(float** in, float** out, long frames) override
    {
        long changes[kChangeListSize];
        long count = 0;
        plugin.ProcessReplacing(in, out, frames, changes, count);
    }

    bool readNewResult(SaltrunLib::tResults& result) override
    {
        long count = 0;
        const float* words = plugin.GetCustomFloatDataFromDSP(0, count);
        // A result is taken only when the block has exactly kResultWords floats and a non-null
        // pointer. Otherwise result is left untouched and false is returned.
        if (count != SaltrunLib::kResultWords || !words)
            return false;
        std::memcpy(&result, words, sizeof result);
        return true;
    }

private:
    CQELTonmiraPlugInDSP plugin;
};
} // namespace

std::unique_ptr<TunerEffect> makeInProcessTunerEffect()
{
    // Each call builds a new plug-in object with no settings carried over.
    return std::make_unique<InProcessTunerEffect>();
}

} // namespace tonmira::host
