#pragma once

// The hand-over of one data-in port's packets from the control side to the
// audio thread: three buffers that writer and reader swap through one atomic
// index, so that the reader always gets the newest complete packet without
// a lock and the writer never waits. One writer at a time (the caller
// serialises writers), one reader.

#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>

namespace tonmira::aaxhost
{

class PacketHandOver
{
public:
    explicit PacketHandOver(uint32_t size) : size_(size), buffers_(new unsigned char[3 * size]()) {}

    uint32_t size() const { return size_; }

    // Writer: the packet's size() bytes.
    void publish(const void* packet)
    {
        std::memcpy(buffer(back_), packet, size_);
        back_ = middle_.exchange(back_ | kFresh, std::memory_order_acq_rel) & kIndex;
    }

    // Reader: copies the newest packet to `out` when one arrived since the
    // last take; false otherwise.
    bool takeNewest(void* out)
    {
        if ((middle_.load(std::memory_order_acquire) & kFresh) == 0)
            return false;
        front_ = middle_.exchange(front_, std::memory_order_acq_rel) & kIndex;
        std::memcpy(out, buffer(front_), size_);
        return true;
    }

private:
    static constexpr uint8_t kIndex = 0x3;
    static constexpr uint8_t kFresh = 0x4;

    unsigned char* buffer(uint8_t index) { return buffers_.get() + static_cast<size_t>(index) * size_; }

    const uint32_t size_;
    std::unique_ptr<unsigned char[]> buffers_;
    uint8_t back_ = 0;               // the writer's
    uint8_t front_ = 1;              // the reader's
    std::atomic<uint8_t> middle_{2}; // the one between them, with the fresh flag
};

} // namespace tonmira::aaxhost
