/*
 * Two bitmap buttons built on CControl. The on/off button flips between its minimum and maximum
 * when a left-button press is released inside its bounds, and draws the lower half of its
 * background bitmap while at maximum. The kick button sits at maximum only while the left button
 * is held over it, and falls back to minimum on release or cancel. Both open an edit gesture with
 * beginEdit on mouse down and close it with endEdit on mouse up or cancel. They use isEditing to
 * ignore moves and releases that their own press did not start.
 */
#include "vstgui/lib/controls/cbuttons.h"

namespace VSTGUI
{

COnOffButton::COnOffButton(const CRect& size, IControlListener* listener, int32_t tag, CBitmap* background,
                           int32_t style)
    : CControl(size, listener, tag, background), style(style)
{
}

COnOffButton::COnOffButton(const COnOffButton& onOffButton) = default;

COnOffButton::~COnOffButton() = default;

void COnOffButton::draw(CDrawContext* context)
{
    if (CBitmap* bitmap = getBackground())
    {
        // The bitmap stacks the off and on images vertically, so at maximum the source origin
        // moves down half its height; a 40-pixel-high bitmap shows rows 20 to 39 when on.
        const CCoord off = getValue() == getMax() ? bitmap->getHeight() / 2 : 0;
        bitmap->draw(context, getViewSize(), CPoint(0, off));
    }
    // Cleared after painting so the view counts as clean until it is invalidated again.
    setDirty(false);
}

CMouseEventResult COnOffButton::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    (void)where;
    if (!(buttons & kLButton))
        return kMouseEventNotHandled;
    // Opens the gesture that onMouseUp or onMouseCancel closes; the value only changes on release.
    beginEdit();
    return kMouseEventHandled;
}

CMouseEventResult COnOffButton::onMouseMoved(CPoint& where, const CButtonState& buttons)
{
    (void)where;
    (void)buttons;
    return isEditing() ? kMouseEventHandled : kMouseEventNotHandled;
}

CMouseEventResult COnOffButton::onMouseUp(CPoint& where, const CButtonState& buttons)
{
    (void)buttons;
    if (!isEditing())
        return kMouseEventNotHandled;
    // A release outside the bounds ends the gesture without toggling.
    if (getViewSize().pointInside(where))
    {
        // Any value other than the maximum becomes the maximum, so an in-between value switches
        // the button on.
        setValue(getValue() == getMax() ? getMin() : getMax());
        // The repaint is requested before the listener hears of the new value.
        invalid();
        valueChanged();
    }
    endEdit();
    return kMouseEventHandled;
}

CMouseEventResult COnOffButton::onMouseCancel()
{
    if (isEditing())
        endEdit();
    return kMouseEventHandled;
}

// Delegates with the whole view height as the height of one image.
CKickButton::CKickButton(const CRect& size, IControlListener* listener, int32_t tag, CBitmap* background,
                         const CPoint& offset)
    : CKickButton(size, listener, tag, size.getHeight(), background, offset)
{
}

CKickButton::CKickButton(const CRect& size, IControlListener* listener, int32_t tag, CCoord heightOfOneImage,
                         CBitmap* background, const CPoint& offset)
    : CControl(size, listener, tag, background), offset(offset)
{
    this->heightOfOneImage = heightOfOneImage;
}

CKickButton::CKickButton(const CKickButton& kickButton) = default;

CKickButton::~CKickButton() = default;

void CKickButton::draw(CDrawContext* context)
{
    if (CBitmap* bitmap = getBackground())
    {
        CPoint where(offset);
        // When pressed, the source moves down exactly one image height from the configured offset.
        if (getValue() == getMax())
            where.y += heightOfOneImage;
        bitmap->draw(context, getViewSize(), where);
    }
    setDirty(false);
}

void CKickButton::setPressed(bool pressed)
{
    setValue(pressed ? getMax() : getMin());
    invalid();
    valueChanged();
}

CMouseEventResult CKickButton::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    (void)where;
    if (!(buttons & kLButton))
        return kMouseEventNotHandled;
    beginEdit();
    setPressed(true);
    return kMouseEventHandled;
}

CMouseEventResult CKickButton::onMouseMoved(CPoint& where, const CButtonState& buttons)
{
    if (!isEditing())
        return kMouseEventNotHandled;
    // The pressed state follows the pointer: sliding out releases the button, sliding back in
    // presses it again, and only while the left button is still down.
    const bool pressed = (buttons & kLButton) && getViewSize().pointInside(where);
    // setPressed runs only on a real change, so the listener is not notified on every move.
    if (pressed != (getValue() == getMax()))
        setPressed(pressed);
    return kMouseEventHandled;
}

CMouseEventResult CKickButton::onMouseUp(CPoint& where, const CButtonState& buttons)
{
    (void)where;
    (void)buttons;
    if (!isEditing())
        return kMouseEventNotHandled;
    // The listener gets a final value change back to minimum before the gesture ends, so every
    // press is paired with a release.
    if (getValue() == getMax())
        setPressed(false);
    endEdit();
    return kMouseEventHandled;
}

CMouseEventResult CKickButton::onMouseCancel()
{
    // Unlike the on/off button, a cancel with no gesture in progress is reported as not handled.
    if (!isEditing())
        return kMouseEventNotHandled;
    if (getValue() == getMax())
        setPressed(false);
    endEdit();
    return kMouseEventHandled;
}

} // namespace VSTGUI
