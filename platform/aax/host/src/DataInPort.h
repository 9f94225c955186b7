#pragma once

// A data-in port: the bytes the algorithm reads, and the packets posted for
// it on the way there, delivered as the port's type says:
// - unbuffered: the newest packet posted;
// - buffered: the newest packet posted whose time stamp is not after the
//   block's first sample;
// - incremental: one packet a process call, oldest first, a packet stamped
//   after the block waiting for a later one (before the first call only the
//   newest is kept).
// A packet is stamped with the automation time it was made for, or else
// with the position of the next block at the time it was posted.
//
// One writer at a time (the caller serialises writers), one reader (the
// audio thread), neither waiting for the other: the newest packet due at
// once passes through three buffers swapped by one atomic index, queued
// packets through a ring of fixed size. Delivery allocates nothing and
// takes no lock.

#include "AAX.h"
#include "AAX_Enums.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace tonmira::aaxhost
{

class DataInPort
{
public:
    // Packets a buffered or incremental port holds waiting; one more is
    // refused.
    static constexpr uint32_t kQueueLength = 64;

    DataInPort(AAX_CFieldIndex field, uint32_t size, AAX_EDataInPortType type);

    AAX_CFieldIndex field() const { return field_; }
    uint32_t size() const { return size_; }
    AAX_EDataInPortType type() const { return type_; }
    // What the context slot points at.
    void* data() { return data_.get(); }
    const void* data() const { return data_.get(); }

    // Writer: size() bytes, stamped `stamp`, posted when the next block
    // starts at `nextBlock`. False when the port's queue is full (the packet
    // is dropped).
    bool post(const void* packet, AAX_CTimestamp stamp, AAX_CTimestamp nextBlock);

    // Reader, before the process call of the block that starts at
    // `blockStart`: the packet due then, if any, into data().
    void deliver(AAX_CTimestamp blockStart);

private:
    struct Header
    {
        uint64_t sequence;
        AAX_CTimestamp stamp;
    };

    unsigned char* entry(unsigned char* base, uint32_t index) const
    {
        return base + static_cast<size_t>(index) * (sizeof(Header) + size_);
    }
    void publishNewest(const void* packet, uint64_t sequence);
    bool enqueue(const void* packet, uint64_t sequence, AAX_CTimestamp stamp);
    // The newest packet due at once, when one arrived since the last take.
    const unsigned char* takeNewest();
    void deliverBuffered(AAX_CTimestamp blockStart);
    void deliverIncremental(AAX_CTimestamp blockStart);
    void use(const unsigned char* stamped);

    const AAX_CFieldIndex field_;
    const uint32_t size_;
    const AAX_EDataInPortType type_;
    std::unique_ptr<std::max_align_t[]> data_;
    uint64_t nextSequence_ = 1; // the writer's
    uint64_t delivered_ = 0;    // the reader's: the sequence data() holds
    bool started_ = false;      // the reader's: a process call was served

    // The newest packet due at once: back (writer's), front (reader's) and
    // the one between them with the fresh flag.
    static constexpr uint8_t kIndex = 0x3;
    static constexpr uint8_t kFresh = 0x4;
    std::unique_ptr<unsigned char[]> newest_;
    uint8_t back_ = 0;
    uint8_t front_ = 1;
    std::atomic<uint8_t> middle_{2};

    // Queued packets: [head, tail) in post order; done marks the entries the
    // reader has dealt with ahead of the head.
    std::unique_ptr<unsigned char[]> queue_;
    std::unique_ptr<bool[]> done_;
    std::atomic<uint32_t> head_{0};
    std::atomic<uint32_t> tail_{0};
};

} // namespace tonmira::aaxhost
