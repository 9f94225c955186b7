#pragma once

#include "vstgui/lib/vstguibase.h"

#include <vector>

namespace VSTGUI
{

enum CDrawModeFlags : uint32_t
{
    kAliasing = 0,
    kAntiAliasing = 1,
    // Coordinates are used as given instead of being snapped to whole pixels.
    kNonIntegralMode = 0xF0000000,
};

class CDrawMode
{
public:
    constexpr CDrawMode(uint32_t mode = kAliasing) : mode(mode) {}

    constexpr uint32_t modeIgnoringIntegralMode() const { return mode & ~kNonIntegralMode; }
    constexpr bool integralMode() const { return (mode & kNonIntegralMode) == 0; }
    constexpr bool antiAliasing() const { return modeIgnoringIntegralMode() == kAntiAliasing; }
    constexpr uint32_t operator()() const { return mode; }

    constexpr bool operator==(const CDrawMode& other) const { return mode == other.mode; }
    constexpr bool operator!=(const CDrawMode& other) const { return mode != other.mode; }

private:
    uint32_t mode;
};

enum CDrawStyle : int32_t
{
    kDrawStroked = 0,
    kDrawFilled,
    kDrawFilledAndStroked,
};

enum CHoriTxtAlign : int32_t
{
    kLeftText = 0,
    kCenterText,
    kRightText,
};

class CLineStyle
{
public:
    enum LineCap : int32_t
    {
        kLineCapButt = 0,
        kLineCapRound,
        kLineCapSquare,
    };
    enum LineJoin : int32_t
    {
        kLineJoinMiter = 0,
        kLineJoinRound,
        kLineJoinBevel,
    };
    // Dash lengths are multiples of the line width.
    using CoordVector = std::vector<CCoord>;

    CLineStyle(LineCap cap = kLineCapButt, LineJoin join = kLineJoinMiter, CCoord dashPhase = 0,
               CoordVector dashLengths = {})
        : cap(cap), join(join), dashPhase(dashPhase), dashLengths(std::move(dashLengths))
    {
    }

    LineCap getLineCap() const { return cap; }
    LineJoin getLineJoin() const { return join; }
    CCoord getDashPhase() const { return dashPhase; }
    const CoordVector& getDashLengths() const { return dashLengths; }
    uint32_t getDashCount() const { return static_cast<uint32_t>(dashLengths.size()); }

    void setLineCap(LineCap newCap) { cap = newCap; }
    void setLineJoin(LineJoin newJoin) { join = newJoin; }
    void setDashPhase(CCoord phase) { dashPhase = phase; }
    CoordVector& getDashLengths() { return dashLengths; }

    bool operator==(const CLineStyle& o) const
    {
        return cap == o.cap && join == o.join && dashPhase == o.dashPhase && dashLengths == o.dashLengths;
    }
    bool operator!=(const CLineStyle& o) const { return !(*this == o); }

private:
    LineCap cap;
    LineJoin join;
    CCoord dashPhase;
    CoordVector dashLengths;
};

inline const CLineStyle kLineSolid{};
inline const CLineStyle kLineOnOffDash{CLineStyle::kLineCapButt, CLineStyle::kLineJoinMiter, 0, {1, 1}};

} // namespace VSTGUI
