#pragma once

#include "vstgui/lib/vstguibase.h"

namespace VSTGUI
{

// Mouse buttons and modifier keys of a mouse event, as bits.
enum CButton : int32_t
{
    kLButton = 1 << 1,
    kMButton = 1 << 2,
    kRButton = 1 << 3,
    kShift = 1 << 4,
    kControl = 1 << 5,
    kAlt = 1 << 6,
    kApple = 1 << 7,
    kButton4 = 1 << 8,
    kButton5 = 1 << 9,
    kDoubleClick = 1 << 10,

    kButtonsMask = kLButton | kMButton | kRButton | kButton4 | kButton5,
    kModifierMask = kShift | kControl | kAlt | kApple,
};

class CButtonState
{
public:
    constexpr CButtonState(int32_t state = 0) : state(state) {}

    constexpr int32_t getButtonState() const { return state & kButtonsMask; }
    constexpr int32_t getModifierState() const { return state & kModifierMask; }
    // True when the left button is the only button pressed (modifiers allowed).
    constexpr bool isLeftButton() const { return getButtonState() == kLButton; }
    constexpr bool isRightButton() const { return getButtonState() == kRButton; }
    constexpr bool isDoubleClick() const { return (state & kDoubleClick) != 0; }

    constexpr int32_t operator()() const { return state; }
    constexpr int32_t operator&(int32_t mask) const { return state & mask; }
    CButtonState& operator|=(int32_t bits)
    {
        state |= bits;
        return *this;
    }
    constexpr bool operator==(const CButtonState& other) const { return state == other.state; }
    constexpr bool operator!=(const CButtonState& other) const { return state != other.state; }

private:
    int32_t state;
};

// What a view made of a mouse event.
enum CMouseEventResult : int32_t
{
    kMouseEventNotImplemented = 0,
    kMouseEventHandled = 1,
    kMouseEventNotHandled = 2,
    // The view took the mouse-down but wants no moved or up events of this click.
    kMouseDownEventHandledButDontNeedMovedOrUpEvents = 3,
    kMouseMoveEventHandledButDontNeedMoreEvents = 4,
};

// The direction of a mouse wheel or trackpad scroll.
enum CMouseWheelAxis : int32_t
{
    kMouseWheelAxisX = 0,
    kMouseWheelAxisY = 1,
};

} // namespace VSTGUI
