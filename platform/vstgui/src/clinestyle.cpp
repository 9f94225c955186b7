/*
 * Line style value holding a cap, a join, a dash phase and a list of dash lengths, built from a C
 * array or a vector. It copies and moves by default and compares every field for equality. Also
 * defines the shared solid style and a one-on, one-off dash style.
 */
#include "vstgui/lib/clinestyle.h"

namespace VSTGUI
{

CLineStyle::CLineStyle(LineCap cap, LineJoin join, CCoord dashPhase, uint32_t dashCount,
                       const CCoord* dashLengths)
    : cap(cap), join(join), dashPhase(dashPhase)
{
    // A null array gives a solid line: dashCount is ignored and the list stays empty.
    if (dashLengths)
        this->dashLengths.assign(dashLengths, dashLengths + dashCount);
}

CLineStyle::CLineStyle(LineCap cap, LineJoin join, CCoord dashPhase, const CoordVector& dashLengths)
    : cap(cap), join(join), dashPhase(dashPhase), dashLengths(dashLengths)
{
}

CLineStyle::CLineStyle(LineCap cap, LineJoin join, CCoord dashPhase, CoordVector&& dashLengths) noexcept
    : cap(cap), join(join), dashPhase(dashPhase), dashLengths(std::move(dashLengths))
{
}

CLineStyle::CLineStyle(const CLineStyle& lineStyle) = default;
CLineStyle::CLineStyle(CLineStyle&& lineStyle) noexcept = default;
CLineStyle::~CLineStyle() = default;
CLineStyle& CLineStyle::operator=(const CLineStyle& other) = default;
CLineStyle& CLineStyle::operator=(CLineStyle&& other) noexcept = default;

bool CLineStyle::operator==(const CLineStyle& other) const
{
    return cap == other.cap && join == other.join && dashPhase == other.dashPhase &&
           dashLengths == other.dashLengths;
}

const CLineStyle kLineSolid;
namespace
{
// One unit drawn, then one unit skipped.
const CCoord kOnOffDashLengths[] = {1, 1};
}
const CLineStyle kLineOnOffDash(CLineStyle::kLineCapButt, CLineStyle::kLineJoinMiter, 0, 2,
                                kOnOffDashLengths);

} // namespace VSTGUI
