/*
 * Describes how a stroke looks: line cap, line join, dash phase and a vector of dash lengths. The
 * dash count is not stored; it is always the vector's size, so the count and the lengths cannot
 * disagree. The constructors take the pattern either as a count plus a C array, or as a vector
 * that is copied or moved. kLineSolid and kLineOnOffDash are shared predefined styles.
 */
#pragma once

#include "vstguifwd.h"

#include <vector>

namespace VSTGUI
{

class CLineStyle
{
public:
    // Dash lengths are multiples of the line width.
    typedef std::vector<CCoord> CoordVector;

    enum LineCap
    {
        kLineCapButt = 0,
        kLineCapRound,
        kLineCapSquare
    };
    enum LineJoin
    {
        kLineJoinMiter = 0,
        kLineJoinRound,
        kLineJoinBevel
    };

    // dashCount and dashLengths describe a C array of that many lengths; the defaults give a style
    // with no dashes.
    CLineStyle(LineCap cap = kLineCapButt, LineJoin join = kLineJoinMiter, CCoord dashPhase = 0.,
               uint32_t dashCount = 0, const CCoord* dashLengths = nullptr);
    CLineStyle(LineCap cap, LineJoin join, CCoord dashPhase, const CoordVector& dashLengths);
    CLineStyle(LineCap cap, LineJoin join, CCoord dashPhase, CoordVector&& dashLengths) noexcept;
    CLineStyle(const CLineStyle& lineStyle);
    CLineStyle(CLineStyle&& lineStyle) noexcept;
    ~CLineStyle();

    LineCap getLineCap() const { return cap; }
    LineJoin getLineJoin() const { return join; }
    CCoord getDashPhase() const { return dashPhase; }
    // Narrows the vector's size to 32 bits.
    uint32_t getDashCount() const { return static_cast<uint32_t>(dashLengths.size()); }
    // Non-const reference, so a caller can change the pattern in place, and with it the count.
    CoordVector& getDashLengths() { return dashLengths; }
    const CoordVector& getDashLengths() const { return dashLengths; }

    void setLineCap(LineCap newCap) { cap = newCap; }
    void setLineJoin(LineJoin newJoin) { join = newJoin; }
    void setDashPhase(CCoord phase) { dashPhase = phase; }

    bool operator==(const CLineStyle& other) const;
    bool operator!=(const CLineStyle& other) const { return !(*this == other); }
    CLineStyle& operator=(const CLineStyle& other);
    CLineStyle& operator=(CLineStyle&& other) noexcept;

protected:
    LineCap cap;
    LineJoin join;
    CCoord dashPhase;
    CoordVector dashLengths;
};

extern const CLineStyle kLineSolid;
extern const CLineStyle kLineOnOffDash;

} // namespace VSTGUI
