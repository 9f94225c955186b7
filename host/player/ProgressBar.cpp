/*
 * Draws a 40-column bar of '#' on `stream`, redrawn with a carriage return only when the whole
 * percent changes. `shownPercent` records whether the bar is on the line, so `clear` blanks it
 * only once and the next `update` draws it again.
 */
#include "ProgressBar.h"

#include <unistd.h>

namespace tonmira::host
{
namespace
{
constexpr double kMinimumSeconds = 5.0;
constexpr int kWidth = 40;
} // namespace

// Only runs longer than five seconds get a bar, and only on a terminal: at 44100 Hz that takes
// more than 220500 frames.
ProgressBar::ProgressBar(std::FILE* stream, std::FILE* lines, long long totalFrames, int sampleRate)
    : stream(stream), lines(lines), total(totalFrames),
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
    std::fflush(lines);
    shownPercent = percent;
    // 50 percent fills 20 of the 40 columns, and the rest is padded with spaces.
    const int filled = percent * kWidth / 100;
    std::fprintf(stream, "\r[%.*s%*s] %3d%%", filled, "########################################",
                 kWidth - filled, "", percent);
    std::fflush(stream);
}

void ProgressBar::clear()
{
    if (!enabled || shownPercent < 0)
        return;
    // The bar, its brackets and the percentage fit within 48 spaces.
    std::fprintf(stream, "\r%*s\r", kWidth + 8, "");
    std::fflush(stream);
    shownPercent = -1;
}

} // namespace tonmira::host
