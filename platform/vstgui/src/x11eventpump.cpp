/*
 * Keeps a process-wide list of file descriptors, each with a read handler and a before-waiting
 * handler, and runs a poll loop over them for a given time. Each X11EventSource adds one entry
 * with a fresh id when built and removes it when destroyed. Each pass of runX11EventLoop calls
 * every beforeWaiting, polls all descriptors for what is left of the time, then calls onReadable
 * for each ready one. Handlers may add or remove sources, so entries are looked up by id before
 * each call.
 */
#include "vstgui/lib/platform/x11frame.h"
#include "x11eventsource.h"

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace VSTGUI
{

namespace
{

struct Source
{
    int id;
    int fd;
    std::function<void()> onReadable;
    std::function<void()> beforeWaiting;
};

// The X connections of the open X11 frames; the event pump serves them all.
std::vector<Source>& sources()
{
    static std::vector<Source> list;
    return list;
}

Source* findSource(int id)
{
    auto& list = sources();
    const auto it = std::find_if(list.begin(), list.end(), [id](const Source& s) { return s.id == id; });
    return it == list.end() ? nullptr : &*it;
}

std::vector<int> sourceIds()
{
    std::vector<int> ids;
    for (const auto& s : sources())
        ids.push_back(s.id);
    return ids;
}

} // namespace

X11EventSource::X11EventSource(int fd, std::function<void()> onReadable, std::function<void()> beforeWaiting)
    : readableSource(0), waitingObserver(0)
{
    // Ids start at 1 and only grow, so a removed source's id is not handed out again.
    static int lastId = 0;
    readableSource = ++lastId;
    // Only readableSource carries the id here; waitingObserver stays 0.
    sources().push_back({readableSource, fd, std::move(onReadable), std::move(beforeWaiting)});
}

X11EventSource::~X11EventSource()
{
    auto& list = sources();
    list.erase(
        std::remove_if(list.begin(), list.end(), [this](const Source& s) { return s.id == readableSource; }),
        list.end());
}

void runX11EventLoop(double seconds)
{
    using Clock = std::chrono::steady_clock;
    const auto end =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    do
    {
        // Handlers may close frames and so remove sources: look each one up again.
        for (int id : sourceIds())
        {
            if (Source* s = findSource(id))
            {
                // The handler is copied out first: it may destroy its source or open a new one,
                // which erases or reallocates the vector element s points into.
                auto beforeWaiting = s->beforeWaiting;
                beforeWaiting();
            }
        }
        std::vector<pollfd> fds;
        std::vector<int> ids;
        for (const auto& s : sources())
        {
            fds.push_back({s.fd, POLLIN, 0});
            ids.push_back(s.id);
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        // The timeout is the remaining time in milliseconds, never below 0, so a zero or past
        // deadline polls without waiting. On a timeout or poll error nothing is dispatched and the
        // deadline is checked.
        if (poll(fds.data(), fds.size(), static_cast<int>(std::max<long long>(0, left))) <= 0)
            continue;
        for (size_t i = 0; i < fds.size(); ++i)
        {
            // A hung-up or failed descriptor is dispatched as well as a readable one.
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            // The id list was taken before polling, so a source removed by an earlier handler in
            // this pass is skipped.
            if (Source* s = findSource(ids[i]))
            {
                auto onReadable = s->onReadable;
                onReadable();
            }
        }
    } while (Clock::now() < end);
}

} // namespace VSTGUI
