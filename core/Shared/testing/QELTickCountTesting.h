#pragma once

// Lets tests set the time that GetTickCountMiliSeconds() reads, so timing
// rules can be tested without sleeping.

#include <mach/mach_time.h>

#include <atomic>
#include <cstdint>

namespace tonmira::testing
{
// Absolute time in ticks of its own timebase, read in place of the platform's.
class TickTimeSource
{
public:
    virtual ~TickTimeSource() = default;
    virtual std::uint64_t absoluteTime() const = 0;
    virtual mach_timebase_info_data_t timebase() const = 0;
};

// Makes the clock read `source` (not owned); nullptr restores the platform
// clock. The timebase is read again at the next call.
void installTickTimeSource(const TickTimeSource* source);

// A settable clock in nanosecond ticks that the clock reads while this object
// lives. Setting and advancing may happen on another thread than the reads.
class ManualTickClock final : public TickTimeSource
{
public:
    explicit ManualTickClock(std::uint64_t startMs = 0);
    ~ManualTickClock() override;
    ManualTickClock(const ManualTickClock&) = delete;
    ManualTickClock& operator=(const ManualTickClock&) = delete;

    void setMilliseconds(std::uint64_t ms);
    void advanceMilliseconds(std::uint64_t ms);

    std::uint64_t absoluteTime() const override;
    mach_timebase_info_data_t timebase() const override { return {1, 1}; }

private:
    std::atomic<std::uint64_t> nanoseconds;
};
} // namespace tonmira::testing
