/*
 * Defines drawing options. The draw-mode word keeps the antialiasing choice in its low bits and
 * the non-integral flag in its top four bits. Text alignment and shape fill styles are defined
 * here too.
 */
#pragma once

#include "vstguifwd.h"

namespace VSTGUI
{

enum CDrawModeFlags
{
    kAliasing = 0,
    kAntiAliasing = 1,
    // Coordinates are used as given instead of being snapped to whole pixels.
    kNonIntegralMode = 0xF0000000
};

struct CDrawMode
{
public:
    CDrawMode(uint32_t mode = kAliasing) : mode(mode) {}
    CDrawMode(const CDrawMode& m) = default;

    // For kAntiAliasing|kNonIntegralMode this gives 1, so it can be compared with kAntiAliasing
    // directly.
    uint32_t modeIgnoringIntegralMode() const { return mode & ~kNonIntegralMode; }
    // True only when none of the top four bits is set, which is the default.
    bool integralMode() const { return (mode & kNonIntegralMode) == 0; }

    CDrawMode& operator=(uint32_t m)
    {
        mode = m;
        return *this;
    }
    CDrawMode& operator=(const CDrawMode& m) = default;
    uint32_t operator()() const { return mode; }
    bool operator==(const CDrawMode& m) const { return mode == m.mode; }
    bool operator!=(const CDrawMode& m) const { return mode != m.mode; }

private:
    uint32_t mode;
};

enum CHoriTxtAlign
{
    kLeftText = 0,
    kCenterText,
    kRightText
};

enum CDrawStyle
{
    kDrawStroked = 0,
    kDrawFilled,
    kDrawFilledAndStroked
};

} // namespace VSTGUI
