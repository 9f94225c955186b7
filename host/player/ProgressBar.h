// A progress bar on a terminal, for files long enough to wait for.
#pragma once

#include <cstdio>

namespace tonmira::host
{

class ProgressBar
{
public:
    ProgressBar(std::FILE* stream, long long totalFrames, int sampleRate);
    void update(long long framesDone);
    void finish();

private:
    std::FILE* stream;
    long long total;
    bool enabled;
    int shownPercent = -1;
};

} // namespace tonmira::host
