#pragma once

#include <functional>

namespace VSTGUI
{

// Ties an X connection to the thread's run loop for its lifetime: onReadable
// runs when the connection has data, beforeWaiting each time the loop is about
// to wait.
class X11EventSource
{
public:
    X11EventSource(int fd, std::function<void()> onReadable, std::function<void()> beforeWaiting);
    ~X11EventSource();
    X11EventSource(const X11EventSource&) = delete;
    X11EventSource& operator=(const X11EventSource&) = delete;

private:
    int readableSource;
    int waitingObserver;
};

} // namespace VSTGUI
