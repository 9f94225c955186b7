/*
 * Plain value types for view geometry, with exact member-wise equality.
 */
#pragma once

// The view's geometry (vertical first) and the kinds of native view a host
// hands a GUI.

#include "AAX.h"

// The constructors take the vertical coordinate first, in field order; the default constructor
// gives (0, 0).
struct AAX_Point
{
    AAX_Point(float v, float h) : vert(v), horz(h) {}
    AAX_Point() : vert(0.0f), horz(0.0f) {}

    float vert;
    float horz;
};

// Floats are compared exactly, so a point with a NaN member is unequal even to itself.
inline bool operator==(const AAX_Point& p1, const AAX_Point& p2)
{
    return p1.vert == p2.vert && p1.horz == p2.horz;
}

inline bool operator!=(const AAX_Point& p1, const AAX_Point& p2)
{
    return !(p1 == p2);
}

struct AAX_Rect
{
    AAX_Rect(float t, float l, float w, float h) : top(t), left(l), width(w), height(h) {}
    AAX_Rect() : top(0.0f), left(0.0f), width(0.0f), height(0.0f) {}

    float top;
    float left;
    float width;
    float height;
};

// All four members are compared exactly, with no tolerance and no normalising of negative sizes.
inline bool operator==(const AAX_Rect& r1, const AAX_Rect& r2)
{
    return r1.top == r2.top && r1.left == r2.left && r1.width == r2.width && r1.height == r2.height;
}

inline bool operator!=(const AAX_Rect& r1, const AAX_Rect& r2)
{
    return !(r1 == r2);
}

enum AAX_EViewContainer_Type : int32_t
{
    AAX_eViewContainer_Type_NULL = 0,
    AAX_eViewContainer_Type_NSView = 1,
    AAX_eViewContainer_Type_UIView = 2,
    AAX_eViewContainer_Type_HWND = 3
};
