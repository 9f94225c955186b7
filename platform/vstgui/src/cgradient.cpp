/*
 * Factory that returns a newly allocated gradient built from the given colour-stop map.
 */
#include "vstgui/lib/cgradient.h"

namespace VSTGUI
{

CGradient* CGradient::create(const ColorStopMap& colorStopMap)
{
    return new CGradient(colorStopMap);
}

} // namespace VSTGUI
