#pragma once

#include "vstgui/lib/ccolor.h"
#include "vstgui/lib/cdrawdefs.h"
#include "vstgui/lib/cfont.h"
#include "vstgui/lib/controls/ccontrol.h"

#include <functional>

namespace VSTGUI
{

// Shows a value as text over a background colour or bitmap, with a frame.
class CParamDisplay : public CControl
{
public:
    enum Style : int32_t
    {
        kShadowText = 1 << 2,
        k3DIn = 1 << 3,
        k3DOut = 1 << 4,
        kNoTextStyle = 1 << 11,
        kNoDrawStyle = 1 << 12,
        kRoundRectStyle = 1 << 13,
        kNoFrame = 1 << 14,
    };

    // Fills text (at most 256 bytes with the terminating zero); false falls
    // back to the value printed with the display's precision.
    using ValueToStringFunction =
        std::function<bool(float value, char utf8String[256], CParamDisplay* display)>;

    explicit CParamDisplay(const CRect& size, CBitmap* background = nullptr, int32_t style = 0);
    CParamDisplay(const CParamDisplay& other) = default;

    CView* newCopy() const override { return new CParamDisplay(*this); }
    void draw(CDrawContext* context) override;

    void setFont(CFontRef newFont);
    CFontRef getFont() const { return font; }
    void setFontColor(const CColor& color) { fontColor = color; }
    CColor getFontColor() const { return fontColor; }
    void setBackColor(const CColor& color) { backColor = color; }
    CColor getBackColor() const { return backColor; }
    void setFrameColor(const CColor& color) { frameColor = color; }
    CColor getFrameColor() const { return frameColor; }
    void setShadowColor(const CColor& color) { shadowColor = color; }
    CColor getShadowColor() const { return shadowColor; }
    void setHoriAlign(CHoriTxtAlign align) { horiAlign = align; }
    CHoriTxtAlign getHoriAlign() const { return horiAlign; }
    void setTextInset(const CPoint& inset) { textInset = inset; }
    const CPoint& getTextInset() const { return textInset; }
    void setAntialias(bool state) { antialias = state; }
    bool getAntialias() const { return antialias; }
    void setPrecision(uint8_t digits) { precision = digits; }
    uint8_t getPrecision() const { return precision; }
    void setStyle(int32_t newStyle) { style = newStyle; }
    int32_t getStyle() const { return style; }
    void setValueToStringFunction(ValueToStringFunction function) { valueToString = std::move(function); }

protected:
    void drawBack(CDrawContext* context);
    void drawPlatformText(CDrawContext* context, UTF8StringPtr text);

private:
    SharedPointer<CFontDesc> font;
    CColor fontColor = kWhiteCColor;
    CColor backColor = kBlackCColor;
    CColor frameColor = kBlackCColor;
    CColor shadowColor = kRedCColor;
    CHoriTxtAlign horiAlign = kCenterText;
    CPoint textInset;
    int32_t style;
    uint8_t precision = 2;
    bool antialias = true;
    ValueToStringFunction valueToString;
};

} // namespace VSTGUI
