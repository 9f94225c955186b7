#pragma once

#include "../ccolor.h"
#include "../cdrawdefs.h"
#include "../cfont.h"
#include "ccontrol.h"

#include <functional>

namespace VSTGUI
{

// Shows a value as text over a background colour or bitmap, with a frame.
// Styles are the CControlEnum bits kShadowText, kNoTextStyle, kNoDrawStyle,
// kRoundRectStyle and kNoFrame.
class CParamDisplay : public CControl
{
public:
    CParamDisplay(const CRect& size, CBitmap* background = nullptr, const int32_t style = 0);
    CParamDisplay(const CParamDisplay& paramDisplay);

    virtual void setFont(CFontRef fontID);
    CFontRef getFont() const { return font; }
    virtual void setFontColor(CColor color);
    CColor getFontColor() const { return fontColor; }
    virtual void setBackColor(CColor color);
    CColor getBackColor() const { return backColor; }
    virtual void setFrameColor(CColor color);
    CColor getFrameColor() const { return frameColor; }
    virtual void setShadowColor(CColor color);
    CColor getShadowColor() const { return shadowColor; }
    virtual void setAntialias(bool state) { bAntialias = state; }
    bool getAntialias() const { return bAntialias; }
    virtual void setHoriAlign(CHoriTxtAlign hAlign);
    CHoriTxtAlign getHoriAlign() const { return horiTxtAlign; }
    virtual void setTextInset(const CPoint& p);
    CPoint getTextInset() const { return textInset; }

    // Fills utf8String (at most 256 bytes with the terminating zero); false
    // falls back to the value printed with the display's precision.
    typedef std::function<bool(float value, char utf8String[256], CParamDisplay* display)>
        ValueToStringFunction;
    void setValueToStringFunction(const ValueToStringFunction& valueToStringFunc);
    void setValueToStringFunction(ValueToStringFunction&& valueToStringFunc);

    virtual void setStyle(int32_t val);
    int32_t getStyle() const { return style; }
    virtual void setPrecision(uint8_t precision);
    uint8_t getPrecision() const { return valuePrecision; }

    void draw(CDrawContext* pContext) override;

    CLASS_METHODS(CParamDisplay, CControl)

protected:
    ~CParamDisplay() override;

    // The background bitmap, else the back colour and frame.
    virtual void drawBack(CDrawContext* pContext, CBitmap* newBack = nullptr);

    ValueToStringFunction valueToStringFunction;
    CHoriTxtAlign horiTxtAlign = kCenterText;
    int32_t style;
    uint8_t valuePrecision = 2;
    CColor fontColor;
    CColor backColor;
    CColor frameColor;
    CColor shadowColor;
    CPoint textInset;
    bool bAntialias = true;

private:
    SharedPointer<CFontDesc> font;
};

} // namespace VSTGUI
