// A progress bar on a terminal, for files long enough to wait for.
#pragma once

#include <cstdio>

namespace tonmira::host
{

class ProgressBar
{
public:
    // `lines` is where the run's readings go: when it shares the terminal,
    // what was written there is out before the bar is drawn again.
    ProgressBar(std::FILE* stream, std::FILE* lines, long long totalFrames, int sampleRate);
    void update(long long framesDone);
    // Takes the bar off the terminal's line, so that a reading can start
    // there; the next update draws it again.
    void clear();
    void finish() { clear(); }

private:
    std::FILE* stream;
    std::FILE* lines;
    long long total;
    bool enabled;
    int shownPercent = -1; // -1: not on the line
};

} // namespace tonmira::host
