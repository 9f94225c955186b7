// A control position: four signed 64-bit coordinates.
#pragma once

#include <cstdint>
#include <map>

struct QELRect
{
    std::int64_t left = 0;
    std::int64_t top = 0;
    std::int64_t right = 0;
    std::int64_t bottom = 0;

    bool operator==(const QELRect& other) const
    {
        return left == other.left && top == other.top && right == other.right && bottom == other.bottom;
    }
    bool operator!=(const QELRect& other) const { return !(*this == other); }
};

// The positions table a product container fills: positions by number, and
// the all-zero rectangle answered for any other number.
class CQELCtrlPositions
{
public:
    virtual ~CQELCtrlPositions() = default;

    QELRect defaultPosition;
    std::map<long, QELRect> positions;
};
