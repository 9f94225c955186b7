/*
 * Ties the X connection to the thread's Core Foundation run loop: a descriptor source for
 * onReadable and a before-waiting observer, both removed on destruction, the observer first.
 */
#include "x11eventsource.h"

#include <CoreFoundation/CFRunLoopSources.h>

namespace VSTGUI
{

X11EventSource::X11EventSource(int fd, std::function<void()> onReadable, std::function<void()> beforeWaiting)
    : readableSource(tonmira::cf::addFileDescriptorSource(fd, std::move(onReadable))),
      waitingObserver(tonmira::cf::addBeforeWaitingObserver(std::move(beforeWaiting)))
{
}

X11EventSource::~X11EventSource()
{
    tonmira::cf::removeBeforeWaitingObserver(waitingObserver);
    tonmira::cf::removeFileDescriptorSource(readableSource);
}

} // namespace VSTGUI
