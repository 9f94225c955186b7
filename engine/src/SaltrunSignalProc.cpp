// Per-block analysis: the string path over two half blocks, the display
// update, then the single-note tuner on the same block.
#include "SaltrunDisplay.h"
#include "SaltrunMono.h"
#include "SaltrunPoly.h"
#include "SaltrunTables.h"

namespace SaltrunLib
{

std::int32_t AGCbufOut[kStoreBlocks * kBlockLength] = {};
std::int32_t ProcessBufferNmb = 0;

std::int32_t outputBufferLowRateDownFir[kLowRateBlock] = {};
std::int32_t soundbufferOutBpFilt[kNumStrings][kLowRateBlock] = {};
std::int32_t nOddCount = 0;
std::int32_t nIx = 0;
std::int32_t nOldIx = kStringHalf;

void TonmiraSignalProc()
{
    // The down-FIR decimates by 4, so the 1024-sample stored block becomes the 256 samples
    // (kLowRateBlock) of one block at 6000 Hz, which both the string path and MonoTuner then read.
    DownFirLowRate(storeBlock(ProcessBufferNmb), outputBufferLowRateDownFir, kBlockLength, 4, m_dataLowRate);

    // Rows run from low E to high E, so row n feeds string slot n in every loop below.
    const std::int16_t* const rows[kNumStrings] = {pBpFiltCoeff_Elow, pBpFiltCoeff_A, pBpFiltCoeff_D,
                                                   pBpFiltCoeff_G,    pBpFiltCoeff_B, pBpFiltCoeff_EHi};
    for (int pass = 0; pass < 2; ++pass)
    {
        // nOddCount flips on every pass; with two passes a block, it ends each block where it
        // started.
        nOddCount ^= 1;
        // Pass 0 writes the first 128-sample half (nIx 0) and pairs it with the second half
        // (nOldIx 128), which still holds the previous block's end; pass 1 swaps the roles.
        nIx = pass * kStringHalf;
        nOldIx = kStringHalf - nIx;

        // The three lower strings get the band-pass twice (twelfth order).
        std::int32_t* const halves[kNumStrings] = {
            soundbufferOutBpFilt[0] + nIx, soundbufferOutBpFilt[1] + nIx, soundbufferOutBpFilt[2] + nIx,
            soundbufferOutBpFilt[3] + nIx, soundbufferOutBpFilt[4] + nIx, soundbufferOutBpFilt[5] + nIx};
        bpfiltStrings(outputBufferLowRateDownFir + nIx, rows, halves, kStringHalf);

        for (int slot = 0; slot < kNumStrings; ++slot)
            Poly_ASDF(soundbufferOutBpFilt[slot] + nOldIx, soundbufferOutBpFilt[slot] + nIx,
                      *ASDFOutputs[slot], ASDFLagStrct[slot]);
        // Every string's ASDF runs before any minimum search, and each search reads the output its
        // own slot just wrote.
        for (int slot = 0; slot < kNumStrings; ++slot)
            polyMinSearch(*ASDFOutputs[slot], &OutDectFreq[slot], ASDFLagAndSearchStrt[slot],
                          MedfiltPolyFilterStates[slot]);
    }

    // Runs once, after both passes, so the display sees the frequencies from the second half
    // block.
    updateDisplay();
}

void SignalProc()
{
    TonmiraSignalProc();
    // Runs after the string path because it reads the low-rate block that TonmiraSignalProc filled
    // for this same block.
    MonoTuner(storeBlock(ProcessBufferNmb), outputBufferLowRateDownFir);
}

} // namespace SaltrunLib
