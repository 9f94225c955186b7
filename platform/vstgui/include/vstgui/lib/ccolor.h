/*
 * Holds one colour as four bytes of red, green, blue and alpha, with equality tests, a setter for
 * all four channels and a luma estimate.
 */
#pragma once

#include "vstguibase.h"

namespace VSTGUI
{

// An 8-bit RGBA colour, not premultiplied.
struct CColor
{
    // Every channel defaults to 255, so a default colour is opaque white.
    CColor(uint8_t red = 255, uint8_t green = 255, uint8_t blue = 255, uint8_t alpha = 255)
        : red(red), green(green), blue(blue), alpha(alpha)
    {
    }
    CColor(const CColor& other) = default;
    CColor& operator=(const CColor& other) = default;

    // Sets all four channels at once and returns the colour, so the call can be chained or
    // assigned.
    CColor& operator()(uint8_t newRed, uint8_t newGreen, uint8_t newBlue, uint8_t newAlpha)
    {
        red = newRed;
        green = newGreen;
        blue = newBlue;
        alpha = newAlpha;
        return *this;
    }

    bool operator!=(const CColor& other) const { return !(*this == other); }
    bool operator==(const CColor& other) const
    {
        return red == other.red && green == other.green && blue == other.blue && alpha == other.alpha;
    }

    // Weights green most and ignores alpha; the float is truncated. Pure red gives 255 × 0.3 =
    // 76.5, which becomes 76.
    uint8_t getLuma() const
    {
        return static_cast<uint8_t>(static_cast<float>(red) * 0.3f + static_cast<float>(green) * 0.59f +
                                    static_cast<float>(blue) * 0.11f);
    }

    uint8_t red;
    uint8_t green;
    uint8_t blue;
    uint8_t alpha;
};

// Unlike the constructor, the colour channels default to 0 here, so MakeCColor() is opaque black.
inline CColor MakeCColor(uint8_t red = 0, uint8_t green = 0, uint8_t blue = 0, uint8_t alpha = 255)
{
    return CColor(red, green, blue, alpha);
}

extern const CColor kTransparentCColor;
extern const CColor kBlackCColor;
extern const CColor kWhiteCColor;
extern const CColor kGreyCColor;
extern const CColor kRedCColor;
extern const CColor kGreenCColor;
extern const CColor kBlueCColor;
extern const CColor kYellowCColor;
extern const CColor kCyanCColor;
extern const CColor kMagentaCColor;

} // namespace VSTGUI
