// Hands the newest tuner result record from the audio thread to one reader
// thread without locks and without waiting on either side: a triple buffer.
// The writer fills its own slot and swaps it into the middle; the reader
// swaps the middle with its own slot when the middle holds a fresh record.
// Neither side ever touches the slot the other owns, so the reader's record
// stays whole while the writer goes on publishing.
#pragma once

#include "SaltrunLib.h"

#include <array>
#include <atomic>

class TunerResultHandoff
{
public:
    // Writer side (one thread): fill WriteSlot(), then Publish() it.
    SaltrunLib::tResults& WriteSlot() { return slots[writeIndex]; }
    void Publish()
    {
        const unsigned previous = middle.exchange(writeIndex | kFresh, std::memory_order_acq_rel);
        writeIndex = previous & kIndexMask;
    }

    // Reader side (one thread at a time): takes the newest record when one was
    // published since the last Take and says whether it did. ReadSlot() then
    // holds that record, unchanged until the reader's next Take.
    bool Take()
    {
        if ((middle.load(std::memory_order_relaxed) & kFresh) == 0)
            return false;
        const unsigned previous = middle.exchange(readIndex, std::memory_order_acq_rel);
        readIndex = previous & kIndexMask;
        return true;
    }
    SaltrunLib::tResults& ReadSlot() { return slots[readIndex]; }

private:
    static constexpr unsigned kIndexMask = 3;
    static constexpr unsigned kFresh = 4;

    std::array<SaltrunLib::tResults, 3> slots{};
    unsigned writeIndex = 0; // writer only
    unsigned readIndex = 2;  // reader only
    std::atomic<unsigned> middle{1};
};
