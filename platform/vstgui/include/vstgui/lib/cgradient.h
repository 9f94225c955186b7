/*
 * Keeps a gradient's colour stops as a multimap from position to colour. Iteration therefore runs
 * by ascending position, and several stops may share a position. Both create overloads end in the
 * one that takes a map.
 */
#pragma once

#include "ccolor.h"
#include "vstguifwd.h"

#include <algorithm>
#include <map>

namespace VSTGUI
{

// Colour stops by position 0..1 for linear and radial fills. Made by
// create(); release it with forget().
class CGradient : public CBaseObject
{
public:
    typedef std::multimap<double, CColor> ColorStopMap;

    static CGradient* create(const ColorStopMap& colorStopMap);
    // Builds a map of the two stops first. When both starts are equal, both stops are kept.
    static CGradient* create(double color1Start, double color2Start, const CColor& color1,
                             const CColor& color2)
    {
        ColorStopMap map;
        map.insert(std::make_pair(color1Start, color1));
        map.insert(std::make_pair(color2Start, color2));
        return create(map);
    }

    void addColorStop(double start, const CColor& color) { addColorStop(std::make_pair(start, color)); }
    // A multimap insert never replaces anything, so a stop at an existing position is added next
    // to the old one.
    virtual void addColorStop(const std::pair<double, CColor>& colorStop) { colorStops.insert(colorStop); }
    virtual void addColorStop(std::pair<double, CColor>&& colorStop)
    {
        colorStops.insert(std::move(colorStop));
    }

    const ColorStopMap& getColorStops() const { return colorStops; }

    CLASS_METHODS_NOCOPY(CGradient, CBaseObject)

protected:
    // Goes through the virtual addColorStop, but a call made in the constructor reaches this
    // class's own version.
    CGradient(double color1Start, double color2Start, const CColor& color1, const CColor& color2)
    {
        addColorStop(color1Start, color1);
        addColorStop(color2Start, color2);
    }
    CGradient(const ColorStopMap& colorStopMap) : colorStops(colorStopMap) {}

    ColorStopMap colorStops;
};

} // namespace VSTGUI
