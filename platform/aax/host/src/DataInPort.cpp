/*
 * Carries packets from a writer thread to the audio thread for one data-in port. post gives each
 * packet a rising sequence number and, by port type, either publishes it to the three-entry newest
 * buffer or appends it to the ring. deliver, called by the reader before each block, picks the
 * packet that is due and copies it into data() through use, which also records its sequence. The
 * sequence numbers let the buffered path compare packets from both stores, and started_ marks that
 * the first deliver has run.
 */
#include "DataInPort.h"

#include "ZeroedBlock.h"

#include <cstring>

namespace tonmira::aaxhost
{

DataInPort::DataInPort(AAX_CFieldIndex field, uint32_t size, AAX_EDataInPortType type)
    : field_(field), size_(size), type_(type), data_(zeroedBlock(size)),
      newest_(new unsigned char[3 * (sizeof(Header) + size)]()),
      queue_(new unsigned char[kQueueLength * (sizeof(Header) + size)]()), done_(new bool[kQueueLength]())
{
}

bool DataInPort::post(const void* packet, AAX_CTimestamp stamp, AAX_CTimestamp nextBlock)
{
    // The number is taken before the switch, so every post uses one up, even a post that the full
    // queue refuses.
    const uint64_t sequence = nextSequence_++;
    switch (type_)
    {
    case AAX_eDataInPortType_Incremental:
        return enqueue(packet, sequence, stamp);
    case AAX_eDataInPortType_Buffered:
        // A packet stamped after the coming block must wait in the ring; anything earlier is due
        // at once.
        if (stamp > nextBlock)
            return enqueue(packet, sequence, stamp);
        publishNewest(packet, sequence);
        return true;
    default:
        publishNewest(packet, sequence);
        return true;
    }
}

void DataInPort::publishNewest(const void* packet, uint64_t sequence)
{
    unsigned char* const slot = entry(newest_.get(), back_);
    const Header header{sequence, 0};
    std::memcpy(slot, &header, sizeof header);
    std::memcpy(slot + sizeof header, packet, size_);
    // Hands the filled back entry to the middle with the fresh flag set, and takes the old middle
    // as the new back. Example: back 0 and middle 2 give middle 0|kFresh and back 2.
    back_ = middle_.exchange(back_ | kFresh, std::memory_order_acq_rel) & kIndex;
}

bool DataInPort::enqueue(const void* packet, uint64_t sequence, AAX_CTimestamp stamp)
{
    const uint32_t tail = tail_.load(std::memory_order_relaxed);
    // Unsigned subtraction keeps the count right after the 32-bit counters wrap.
    if (tail - head_.load(std::memory_order_acquire) >= kQueueLength)
        return false;
    unsigned char* const slot = entry(queue_.get(), tail % kQueueLength);
    const Header header{sequence, stamp};
    std::memcpy(slot, &header, sizeof header);
    std::memcpy(slot + sizeof header, packet, size_);
    tail_.store(tail + 1, std::memory_order_release);
    return true;
}

const unsigned char* DataInPort::takeNewest()
{
    if ((middle_.load(std::memory_order_acquire) & kFresh) == 0)
        return nullptr;
    // The old front goes into the middle without the fresh flag, so the next take returns null
    // until the writer publishes again.
    front_ = middle_.exchange(front_, std::memory_order_acq_rel) & kIndex;
    return entry(newest_.get(), front_);
}

void DataInPort::use(const unsigned char* stamped)
{
    Header header;
    std::memcpy(&header, stamped, sizeof header);
    std::memcpy(data_.get(), stamped + sizeof header, size_);
    delivered_ = header.sequence;
}

void DataInPort::deliver(AAX_CTimestamp blockStart)
{
    switch (type_)
    {
    case AAX_eDataInPortType_Incremental:
        deliverIncremental(blockStart);
        break;
    case AAX_eDataInPortType_Buffered:
        deliverBuffered(blockStart);
        break;
    default:
        if (const unsigned char* newest = takeNewest())
            use(newest);
        break;
    }
    started_ = true;
}

void DataInPort::deliverBuffered(AAX_CTimestamp blockStart)
{
    // The candidates: the newest packet due at once and every queued packet
    // due by now; the one posted last wins, unless data() holds a later one.
    const unsigned char* chosen = takeNewest();
    uint64_t chosenSequence = 0;
    if (chosen != nullptr)
        std::memcpy(&chosenSequence, chosen, sizeof chosenSequence);
    const uint32_t head = head_.load(std::memory_order_relaxed);
    const uint32_t tail = tail_.load(std::memory_order_acquire);
    for (uint32_t i = head; i != tail; ++i)
    {
        if (done_[i % kQueueLength])
            continue;
        const unsigned char* const slot = entry(queue_.get(), i % kQueueLength);
        Header header;
        std::memcpy(&header, slot, sizeof header);
        // A packet not yet due is left in place, and the scan goes on, since stamps need not rise
        // in post order.
        if (header.stamp > blockStart)
            continue;
        done_[i % kQueueLength] = true;
        if (header.sequence > chosenSequence)
        {
            chosen = slot;
            chosenSequence = header.sequence;
        }
    }
    // The sequence check keeps data() from going back to an older packet: if sequence 7 was
    // delivered earlier, a queued 5 that only falls due now is dropped.
    if (chosen != nullptr && chosenSequence > delivered_)
        use(chosen);
    // The entries dealt with at the head make room for the writer. The
    // chosen one is copied already.
    uint32_t newHead = head;
    // Advances only over a run of handled entries and clears their flags; a pending entry at the
    // head holds back the handled ones behind it.
    while (newHead != tail && done_[newHead % kQueueLength])
        done_[newHead++ % kQueueLength] = false;
    head_.store(newHead, std::memory_order_release);
}

void DataInPort::deliverIncremental(AAX_CTimestamp blockStart)
{
    uint32_t head = head_.load(std::memory_order_relaxed);
    const uint32_t tail = tail_.load(std::memory_order_acquire);
    if (!started_ && head != tail)
    {
        // Before the first process call only the newest packet counts.
        use(entry(queue_.get(), (tail - 1) % kQueueLength));
        head_.store(tail, std::memory_order_release);
        return;
    }
    if (head == tail)
        return;
    const unsigned char* const slot = entry(queue_.get(), head % kQueueLength);
    Header header;
    std::memcpy(&header, slot, sizeof header);
    // Packets leave strictly in order: a head packet that is not yet due holds back every later
    // one.
    if (header.stamp > blockStart)
        return;
    use(slot);
    head_.store(head + 1, std::memory_order_release);
}

} // namespace tonmira::aaxhost
