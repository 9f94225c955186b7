#pragma once

#include "vstgui/lib/ccolor.h"

#include <map>

namespace VSTGUI
{

// Colour stops by position 0..1 for linear and radial fills.
class CGradient : public CBaseObject
{
public:
    using ColorStopMap = std::multimap<double, CColor>;

    static CGradient* create(const ColorStopMap& stops) { return new CGradient(stops); }
    static CGradient* create(double color1Start, double color2Start, const CColor& color1,
                             const CColor& color2)
    {
        auto* gradient = new CGradient();
        gradient->addColorStop(color1Start, color1);
        gradient->addColorStop(color2Start, color2);
        return gradient;
    }

    CGradient() = default;
    explicit CGradient(ColorStopMap stops) : stops(std::move(stops)) {}

    void addColorStop(double start, const CColor& color) { stops.emplace(start, color); }
    void addColorStop(const std::pair<double, CColor>& stop) { stops.insert(stop); }
    const ColorStopMap& getColorStops() const { return stops; }

private:
    ColorStopMap stops;
};

} // namespace VSTGUI
