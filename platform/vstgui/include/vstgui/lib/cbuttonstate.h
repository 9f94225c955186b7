/*
 * Packs the buttons and modifier keys of one mouse event into a single int32_t. Getters split the
 * button bits from the modifier bits, and operators assign, mask and compare the raw word.
 */
#pragma once

#include "vstguibase.h"

namespace VSTGUI
{

// Mouse buttons and modifier keys of a mouse event, as bits.
enum CButton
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
    kMouseWheelInverted = 1 << 11
};

struct CButtonState
{
public:
    CButtonState(int32_t state = 0) : state(state) {}
    CButtonState(const CButtonState& other) = default;

    // For kLButton|kShift (2|16 = 18), this returns 2. kDoubleClick and kMouseWheelInverted belong
    // to neither this getter nor getModifierState.
    int32_t getButtonState() const { return state & (kLButton | kRButton | kMButton | kButton4 | kButton5); }
    int32_t getModifierState() const { return state & (kShift | kAlt | kControl | kApple); }
    // True when the left button is the only button pressed (modifiers allowed).
    bool isLeftButton() const { return getButtonState() == kLButton; }
    // False when the right button is held together with another button, such as left plus right.
    bool isRightButton() const { return getButtonState() == kRButton; }
    bool isDoubleClick() const { return (state & kDoubleClick) != 0; }

    // The raw word, including the double-click and wheel-inversion bits.
    int32_t operator()() const { return state; }
    CButtonState& operator=(int32_t s)
    {
        state = s;
        return *this;
    }
    CButtonState& operator=(const CButtonState& other) = default;
    CButtonState& operator&=(int32_t s)
    {
        state &= s;
        return *this;
    }
    CButtonState& operator|=(int32_t s)
    {
        state |= s;
        return *this;
    }
    // These return a plain int32_t, not a CButtonState, so the result has to be assigned back to
    // get an object.
    int32_t operator&(const CButtonState& s) const { return state & s.state; }
    int32_t operator|(const CButtonState& s) const { return state | s.state; }
    // Makes a clearing mask: state &= ~CButtonState(kShift) removes only the shift bit.
    int32_t operator~() const { return ~state; }
    bool operator==(const CButtonState& s) const { return state == s.state; }
    bool operator!=(const CButtonState& s) const { return state != s.state; }

protected:
    int32_t state;
};

} // namespace VSTGUI
