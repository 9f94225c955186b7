#pragma once

#include "vstgui/lib/controls/ccontrol.h"

namespace VSTGUI
{

// A two-state switch. Its bitmap holds the off image above the on image, each
// half the bitmap's height. A left click toggles between min and max.
class COnOffButton : public CControl
{
public:
    enum Style : int32_t
    {
        // The new state is drawn (invalidated) before the listener hears of it.
        kPreListenerUpdate = 0,
        // The listener hears of the change first; then the button is invalidated.
        kPostListenerUpdate = 1,
    };

    COnOffButton(const CRect& size, IControlListener* listener = nullptr, int32_t tag = -1,
                 CBitmap* background = nullptr, int32_t style = kPreListenerUpdate);
    COnOffButton(const COnOffButton& other) = default;

    CView* newCopy() const override { return new COnOffButton(*this); }
    void draw(CDrawContext* context) override;

    // Left button down begins an edit; the button toggles when the button goes
    // up over it, and the edit ends either way.
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseCancel() override;

    int32_t getStyle() const { return style; }
    void setStyle(int32_t newStyle) { style = newStyle; }

private:
    int32_t style;
};

// A momentary button: max while pressed (and the mouse over it), min when
// released; the listener hears of both. Its bitmap holds the released image
// above the pressed one.
class CKickButton : public CControl
{
public:
    CKickButton(const CRect& size, IControlListener* listener, int32_t tag, CBitmap* background,
                const CPoint& offset = CPoint(0, 0));
    CKickButton(const CRect& size, IControlListener* listener, int32_t tag, CCoord heightOfOneImage,
                CBitmap* background, const CPoint& offset = CPoint(0, 0));
    CKickButton(const CKickButton& other) = default;

    CView* newCopy() const override { return new CKickButton(*this); }
    void draw(CDrawContext* context) override;

    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseCancel() override;

    void setHeightOfOneImage(CCoord height) { heightOfOneImage = height; }
    CCoord getHeightOfOneImage() const { return heightOfOneImage; }

private:
    void setPressed(bool pressed);

    CPoint offset;
    CCoord heightOfOneImage;
};

} // namespace VSTGUI
