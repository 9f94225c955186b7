/*
 * Implements a control that paints its value as text over a background: a bitmap, or a filled
 * rectangle or rounded rectangle with an optional frame. draw paints the back first. It then turns
 * the value into text through valueToStringFunction, or through fixed-point formatting with
 * valuePrecision digits when that function is absent or returns false, and passes the text to
 * drawDisplayText. drawDisplayText is shared with the text label and reads the font, colours,
 * inset and alignment back through the display's getters. The setters here only store values and
 * do not request a repaint.
 */
#include "vstgui/lib/controls/cparamdisplay.h"

#include "paramdisplaytext.h"
#include "vstgui/lib/cbitmap.h"
#include "vstgui/lib/cdrawcontext.h"
#include "vstgui/lib/cgraphicspath.h"

#include <cstdio>

namespace VSTGUI
{

// Default look is white text on a black back with a black frame and a red shadow, in a 12-point
// Arial font that this display owns; there is no listener and the tag is -1.
CParamDisplay::CParamDisplay(const CRect& size, CBitmap* background, const int32_t style)
    : CControl(size, nullptr, -1, background), style(style), fontColor(kWhiteCColor), backColor(kBlackCColor),
      frameColor(kBlackCColor), shadowColor(kRedCColor), font(owned(new CFontDesc("Arial", 12)))
{
}

CParamDisplay::CParamDisplay(const CParamDisplay& paramDisplay) = default;

CParamDisplay::~CParamDisplay() = default;

void CParamDisplay::setFont(CFontRef fontID)
{
    // A null font is ignored, so this setter never replaces the font with null.
    if (fontID)
        font = fontID;
}

void CParamDisplay::setFontColor(CColor color)
{
    fontColor = color;
}

void CParamDisplay::setBackColor(CColor color)
{
    backColor = color;
}

void CParamDisplay::setFrameColor(CColor color)
{
    frameColor = color;
}

void CParamDisplay::setShadowColor(CColor color)
{
    shadowColor = color;
}

void CParamDisplay::setHoriAlign(CHoriTxtAlign hAlign)
{
    horiTxtAlign = hAlign;
}

void CParamDisplay::setTextInset(const CPoint& p)
{
    textInset = p;
}

void CParamDisplay::setValueToStringFunction(const ValueToStringFunction& valueToStringFunc)
{
    valueToStringFunction = valueToStringFunc;
}

void CParamDisplay::setValueToStringFunction(ValueToStringFunction&& valueToStringFunc)
{
    valueToStringFunction = std::move(valueToStringFunc);
}

void CParamDisplay::setStyle(int32_t val)
{
    style = val;
}

void CParamDisplay::setPrecision(uint8_t precision)
{
    valuePrecision = precision;
}

void CParamDisplay::draw(CDrawContext* pContext)
{
    drawBack(pContext);
    if (!(style & kNoTextStyle))
    {
        char text[256] = {};
        // A formatter that returns false falls back to printf formatting; for example, value 0.5
        // with precision 2 gives "0.50".
        if (!valueToStringFunction || !valueToStringFunction(getValue(), text, this))
            std::snprintf(text, sizeof text, "%.*f", static_cast<int>(valuePrecision),
                          static_cast<double>(getValue()));
        // Terminates the buffer even when a custom formatter filled all 256 bytes.
        text[sizeof text - 1] = 0;
        drawDisplayText(*this, pContext, text);
    }
    setDirty(false);
}

void CParamDisplay::drawBack(CDrawContext* pContext, CBitmap* newBack)
{
    // A bitmap, the passed one taking priority over the view's own, is drawn over the whole view
    // and ends the back; transparency is checked only when there is no bitmap.
    if (CBitmap* bitmap = newBack ? newBack : getBackground())
    {
        bitmap->draw(pContext, getViewSize());
        return;
    }
    if (getTransparency())
        return;
    pContext->setDrawMode(kAntiAliasing);
    // The rounded style fills and strokes a single path with corner radius 5 while antialiased,
    // then releases the path it created.
    if (style & kRoundRectStyle)
    {
        CGraphicsPath* path = pContext->createRoundRectGraphicsPath(getViewSize(), 5);
        pContext->setFillColor(backColor);
        pContext->drawGraphicsPath(path, CDrawContext::kPathFilled);
        if (!(style & kNoFrame))
        {
            pContext->setFrameColor(frameColor);
            pContext->drawGraphicsPath(path, CDrawContext::kPathStroked);
        }
        path->forget();
        return;
    }
    // Plain rectangles are drawn without antialiasing, with a 1-pixel solid frame unless kNoFrame
    // is set.
    pContext->setDrawMode(kAliasing);
    pContext->setFillColor(backColor);
    pContext->drawRect(getViewSize(), kDrawFilled);
    if (!(style & kNoFrame))
    {
        pContext->setFrameColor(frameColor);
        pContext->setLineWidth(1);
        pContext->setLineStyle(kLineSolid);
        pContext->drawRect(getViewSize(), kDrawStroked);
    }
}

void drawDisplayText(const CParamDisplay& display, CDrawContext* context, UTF8StringPtr text)
{
    // Null or empty text draws nothing, and so does kNoDrawStyle.
    if ((display.getStyle() & kNoDrawStyle) || !text || !*text)
        return;
    CRect rect(display.getViewSize());
    rect.inset(display.getTextInset());
    context->setFont(display.getFont());
    // The shadow is the same string offset one pixel right and down in the shadow colour; it is
    // drawn first so the main text lies over it.
    if (display.getStyle() & kShadowText)
    {
        context->setFontColor(display.getShadowColor());
        context->drawString(text, CRect(rect).offset(1, 1), display.getHoriAlign(), display.getAntialias());
    }
    context->setFontColor(display.getFontColor());
    context->drawString(text, rect, display.getHoriAlign(), display.getAntialias());
}

} // namespace VSTGUI
