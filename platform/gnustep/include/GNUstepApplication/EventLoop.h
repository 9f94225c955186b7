// Serving a GNUstep application's windows from a program's own loop.
#pragma once

#include <chrono>
#include <functional>

namespace tonmira::gnustep
{

// Serves the application's events, the drawing its windows wait for and
// this thread's Core Foundation run loop (timers, sources) until done()
// holds or the deadline passes, in rounds that wait for an event no longer
// than until the next timer falls due, and never longer than 20 ms. Serves
// one round even when the deadline has passed, so that a caller that is
// behind still draws and fires what is due. Returns whether done() held at
// the end. Needs the application (startApplication).
bool serveUntil(std::chrono::steady_clock::time_point deadline, const std::function<bool()>& done);

// The same for `seconds` from now.
inline bool serveFor(double seconds, const std::function<bool()>& done)
{
    return serveUntil(std::chrono::steady_clock::now() +
                          std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                              std::chrono::duration<double>(seconds)),
                      done);
}

} // namespace tonmira::gnustep
