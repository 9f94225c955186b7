#include "ProgressBar.h"

#include <unistd.h>

namespace tonmira::host
{
namespace
{
constexpr double kMinimumSeconds = 5.0;
constexpr int kWidth = 40;
} // namespace

ProgressBar::ProgressBar(std::FILE* stream, long long totalFrames, int sampleRate)
    : stream(stream), total(totalFrames),
      enabled(totalFrames > kMinimumSeconds * sampleRate && ::isatty(::fileno(stream)))
{
}

void ProgressBar::update(long long framesDone)
{
    if (!enabled)
        return;
    const int percent = static_cast<int>(100 * framesDone / total);
    if (percent == shownPercent)
        return;
    shownPercent = percent;
    const int filled = percent * kWidth / 100;
    std::fprintf(stream, "\r[%.*s%*s] %3d%%", filled, "########################################",
                 kWidth - filled, "", percent);
    std::fflush(stream);
}

void ProgressBar::finish()
{
    if (enabled && shownPercent >= 0)
        std::fprintf(stream, "\r%*s\r", kWidth + 8, "");
}

} // namespace tonmira::host
