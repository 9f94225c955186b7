#pragma once

#include "../cbitmap.h"
#include "../ccolor.h"
#include "../cfont.h"
#include "../cgradient.h"
#include "../cgraphicspath.h"
#include "../cstring.h"
#include "ccontrol.h"

namespace VSTGUI
{

// A two-state switch. Its bitmap holds the off image above the on image, each
// half the bitmap's height. A left click toggles between min and max when
// the button goes up over it; the button is redrawn before the listener
// hears of the change.
class COnOffButton : public CControl
{
public:
    COnOffButton(const CRect& size, IControlListener* listener = nullptr, int32_t tag = -1,
                 CBitmap* background = nullptr, int32_t style = 0);
    COnOffButton(const COnOffButton& onOffButton);

    virtual int32_t getStyle() const { return style; }
    virtual void setStyle(int32_t newStyle) { style = newStyle; }

    void draw(CDrawContext*) override;
    // Left button down begins an edit; the edit ends with the up event or a cancel.
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseCancel() override;

    CLASS_METHODS(COnOffButton, CControl)

protected:
    ~COnOffButton() override;

    int32_t style;
};

// A momentary button: max while pressed (and the mouse over it), min when
// released; the listener hears of both. Its bitmap holds the released image
// above the pressed one.
class CKickButton : public CControl, public IMultiBitmapControl
{
public:
    CKickButton(const CRect& size, IControlListener* listener, int32_t tag, CBitmap* background,
                const CPoint& offset = CPoint(0, 0));
    CKickButton(const CRect& size, IControlListener* listener, int32_t tag, CCoord heightOfOneImage,
                CBitmap* background, const CPoint& offset = CPoint(0, 0));
    CKickButton(const CKickButton& kickButton);

    void draw(CDrawContext*) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseCancel() override;

    void setNumSubPixmaps(int32_t numSubPixmaps) override
    {
        IMultiBitmapControl::setNumSubPixmaps(numSubPixmaps);
        invalid();
    }

    CLASS_METHODS(CKickButton, CControl)

protected:
    ~CKickButton() override;

    CPoint offset;

private:
    void setPressed(bool pressed);
};

} // namespace VSTGUI
