// An audio thread renders while a control thread automates parameters,
// saves, compares and loads chunks and sends notifications, and a display
// thread reads the meters: what a host does to an instance at once. And a
// data-in port of each type delivers while packets are posted.

#include "DataInPort.h"
#include "ToyHost.h"

#include <atomic>
#include <random>
#include <thread>

namespace
{

using namespace toyhost;

// Three threads share one instance: audio renders 64-frame blocks, display polls the meters, and
// this thread performs 600 control operations. Errors from every thread are added to failures.
TEST(Threads, ControlAndDisplayCallsMeetRenderingSafely)
{
    const auto module = openToy();
    auto instance = makeInstance(*module, AAX_eStemFormat_Stereo);
    Chunk saved;
    // This chunk is saved before any change, and every compare and load in the loop goes back to
    // it.
    ASSERT_EQ(instance->saveChunk('elck', saved), AAX_SUCCESS);
    std::atomic<bool> controlling{true};
    std::atomic<bool> rendering{true};
    std::atomic<int> failures{0};

    // Renders for as long as the control thread works, and some blocks more.
    std::thread audio(
        [&]
        {
            Buffers in(2, 64, 0.5f);
            Buffers out(2, 64);
            // Renders while control runs and for at least 1000 blocks in total, so the display
            // always overlaps rendering even if control finishes first.
            for (int block = 0; controlling || block < 1000; ++block)
            {
                // With input 0.5 and gain at most 1, the last sample must stay at or below 1. The
                // negated comparison also counts a NaN as a failure.
                if (instance->render(in.in(), out.out(), 64) != AAX_SUCCESS || !(out[0][63] <= 1.0f))
                    failures.fetch_add(1);
            }
            // Tells the display loop to stop; it is cleared only after the last block.
            rendering = false;
        });
    std::thread display(
        [&]
        {
            float highest = 0.0f;
            while (rendering)
            {
                for (size_t i = 0; i < instance->meterCount(); ++i)
                    highest = std::max(highest, instance->meter(i).peak);
                // Clearing after each read makes highest the largest peak of any interval. The
                // output factor is at most 1 × 1 and the input is 0.5, so no tap should pass 0.5.
                instance->clearMeterPeaks();
            }
            EXPECT_LE(highest, 0.5f);
        });

    // A fixed seed makes the control values the same on every run.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int operation = 0; operation < 600; ++operation)
    {
        // Six operations cycle, so each runs 100 times.
        switch (operation % 6)
        {
        case 0:
            instance->setParameter("gain", unit(random) * 0.5); // real gain up to 1
            break;
        case 1:
            // level is set through the data model directly, not through the instance's
            // setParameter.
            instance->parameters().SetParameterNormalizedValue("level", unit(random));
            break;
        case 2:
            // Picks off or on at random; with bypass on, the output equals the input.
            instance->setParameter("MasterBypassID", unit(random) < 0.5 ? 0.0 : 1.0);
            break;
        case 3:
        {
            bool equal = false;
            // Only the call is exercised; neither its result nor equal is checked.
            instance->compareChunk(saved, equal);
            if (instance->loadChunk(saved) != AAX_SUCCESS)
                failures.fetch_add(1);
            break;
        }
        case 4:
            instance->setTrackName("Take " + std::to_string(operation));
            instance->setTempo(60.0 + operation % 100);
            break;
        default:
        {
            Chunk current;
            if (instance->saveChunk('elck', current) != AAX_SUCCESS)
                failures.fetch_add(1);
            break;
        }
        }
    }
    // Lets the audio loop end once it has rendered 1000 blocks. Audio is joined first because it
    // is the thread that clears rendering, which display waits on.
    controlling = false;
    audio.join();
    display.join();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(instance->packetsRefused(), 0u);
}

// For each data-in port type, a control thread posts 20000 increasing int64 values while this
// thread delivers 64-frame blocks. Values must never go backwards, and the last one must arrive.
TEST(Threads, PortsDeliverWhilePacketsArePosted)
{
    using tonmira::aaxhost::DataInPort;
    for (const AAX_EDataInPortType type :
         {AAX_eDataInPortType_Unbuffered, AAX_eDataInPortType_Buffered, AAX_eDataInPortType_Incremental})
    {
        DataInPort port(0, sizeof(int64_t), type);
        // The start of the next block to deliver, which the poster uses as the current time.
        std::atomic<AAX_CTimestamp> nextBlock{0};
        std::atomic<bool> posting{true};
        std::thread control(
            [&]
            {
                // Packets count up; every fourth is stamped a block ahead.
                for (int64_t value = 1; value <= 20000; ++value)
                {
                    const AAX_CTimestamp now = nextBlock.load();
                    // post returns false when it can't take the packet, so the poster yields and
                    // retries. A value with value % 4 == 0 (4, 8, ...) is due one block later.
                    while (!port.post(&value, value % 4 == 0 ? now + 64 : now, now))
                        std::this_thread::yield();
                }
                posting = false;
            });
        int64_t last = 0;
        int regressions = 0;
        AAX_CTimestamp start = 0;
        const auto block = [&]
        {
            port.deliver(start);
            // The port's value after delivering up to start; a value lower than the previous one
            // counts as a regression.
            const int64_t value = *static_cast<const int64_t*>(port.data());
            regressions += value < last ? 1 : 0;
            last = value;
            start += 64;
            // Published only after the block, so later packets are never stamped earlier than a
            // block already delivered.
            nextBlock.store(start);
        };
        while (posting)
            block();
        // After the join no more posts arrive, so the blocks below only drain the queue.
        control.join();
        // Enough blocks for whatever is still queued.
        for (uint32_t i = 0; i <= DataInPort::kQueueLength; ++i)
            block();
        EXPECT_EQ(regressions, 0) << "type " << type << ": a newer packet was followed by an older one";
        EXPECT_EQ(last, 20000) << "type " << type << ": the last packet arrived";
    }
}

} // namespace
