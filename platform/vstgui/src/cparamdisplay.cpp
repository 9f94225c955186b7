#include "vstgui/lib/controls/cparamdisplay.h"

#include "vstgui/lib/cdrawcontext.h"

#include <cstdio>

namespace VSTGUI
{

CParamDisplay::CParamDisplay(const CRect& size, CBitmap* background, int32_t style)
    : CControl(size, nullptr, -1, background), font(makeOwned<CFontDesc>("Arial", 12)), style(style)
{
}

void CParamDisplay::setFont(CFontRef newFont)
{
    if (newFont)
        font = newFont;
}

void CParamDisplay::draw(CDrawContext* context)
{
    drawBack(context);
    if (!(style & kNoTextStyle))
    {
        char text[256] = {};
        if (!valueToString || !valueToString(getValue(), text, this))
            std::snprintf(text, sizeof text, "%.*f", static_cast<int>(precision),
                          static_cast<double>(getValue()));
        text[sizeof text - 1] = 0;
        drawPlatformText(context, text);
    }
    setDirty(false);
}

void CParamDisplay::drawBack(CDrawContext* context)
{
    if (CBitmap* bitmap = getBackground())
    {
        bitmap->draw(context, getViewSize());
        return;
    }
    if (getTransparency())
        return;
    context->setDrawMode(kAntiAliasing);
    if (style & kRoundRectStyle)
    {
        CGraphicsPath* path = context->createRoundRectGraphicsPath(getViewSize(), 5);
        context->setFillColor(backColor);
        context->drawGraphicsPath(path, CDrawContext::kPathFilled);
        if (!(style & kNoFrame))
        {
            context->setFrameColor(frameColor);
            context->drawGraphicsPath(path, CDrawContext::kPathStroked);
        }
        path->forget();
        return;
    }
    context->setDrawMode(kAliasing);
    context->setFillColor(backColor);
    context->drawRect(getViewSize(), kDrawFilled);
    if (!(style & kNoFrame))
    {
        context->setFrameColor(frameColor);
        context->setLineWidth(1);
        context->setLineStyle(kLineSolid);
        context->drawRect(getViewSize(), kDrawStroked);
    }
}

void CParamDisplay::drawPlatformText(CDrawContext* context, UTF8StringPtr text)
{
    if ((style & kNoDrawStyle) || !text || !*text)
        return;
    CRect rect(getViewSize());
    rect.inset(textInset.x, textInset.y);
    context->setFont(font);
    if (style & kShadowText)
    {
        context->setFontColor(shadowColor);
        context->drawString(text, CRect(rect).offset(1, 1), horiAlign, antialias);
    }
    context->setFontColor(fontColor);
    context->drawString(text, rect, horiAlign, antialias);
}

} // namespace VSTGUI
