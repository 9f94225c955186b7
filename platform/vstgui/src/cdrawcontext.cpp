/*
 * Drawing state shared by every draw context. A stack of accumulated transforms always holds at
 * least the identity. A current state of clip, line style, colours, font and alpha is pushed and
 * popped by saveGlobalState and restoreGlobalState, and its clip is stored in surface pixels.
 * Transform is a scope guard that pushes in its constructor and pops in its destructor. Text
 * measuring and drawing go to the Cairo-based context when this object is one, and do nothing
 * otherwise.
 */
#include "vstgui/lib/cdrawcontext.h"

#include "transformedbounds.h"
#include "vstgui-standin/cairodrawcontext.h"
#include "vstgui/lib/cgraphicspath.h"

namespace VSTGUI
{

CDrawContext::CDrawContext(const CRect& surfaceRect) : surfaceRect(surfaceRect)
{
    // The identity at the bottom is never popped, so top() always has an entry to return.
    transformStack.push(CGraphicsTransform());
    currentState.clipRect = surfaceRect;
}

CDrawContext::~CDrawContext() = default;

void CDrawContext::init() {}

CDrawContext::Transform::Transform(CDrawContext& context, const CGraphicsTransform& transformation)
    : context(context), transformation(transformation)
{
    context.pushTransform(transformation);
}

CDrawContext::Transform::~Transform()
{
    context.popTransform();
}

void CDrawContext::pushTransform(const CGraphicsTransform& transformation)
{
    // Each push composes with the current top, so nested transforms accumulate: a translation
    // pushed and then a scale gives top = translation * scale.
    transformStack.push(transformStack.top() * transformation);
}

void CDrawContext::popTransform()
{
    // Extra pops beyond the base identity are ignored.
    if (transformStack.size() > 1)
        transformStack.pop();
}

const CGraphicsTransform& CDrawContext::getCurrentTransform() const
{
    return transformStack.top();
}

void CDrawContext::saveGlobalState()
{
    globalStatesStack.push(currentState);
}

void CDrawContext::restoreGlobalState()
{
    if (globalStatesStack.empty())
        return;
    currentState = globalStatesStack.top();
    globalStatesStack.pop();
}

// The clip is kept in the surface's pixels: the current transform and the
// scale factor applied.
void CDrawContext::setClipRect(const CRect& clip)
{
    const CGraphicsTransform toSurface =
        CGraphicsTransform().scale(getScaleFactor(), getScaleFactor()) * getCurrentTransform();
    // Bounded by the surface, so the stored clip never exceeds the drawable area.
    currentState.clipRect = transformedBounds(toSurface, clip).bound(surfaceRect);
}

CRect& CDrawContext::getClipRect(CRect& clip) const
{
    const CGraphicsTransform toSurface =
        CGraphicsTransform().scale(getScaleFactor(), getScaleFactor()) * getCurrentTransform();
    // Maps the stored pixel clip back into current coordinates; with scale factor 2 and no
    // transform, a stored clip of 0,0,200,100 reads back as 0,0,100,50.
    clip = transformedBounds(toSurface.inverse(), currentState.clipRect);
    return clip;
}

void CDrawContext::resetClipRect()
{
    currentState.clipRect = surfaceRect;
}

void CDrawContext::setLineStyle(const CLineStyle& style)
{
    currentState.lineStyle = style;
}

void CDrawContext::setLineWidth(CCoord width)
{
    currentState.frameWidth = width;
}

void CDrawContext::setDrawMode(CDrawMode mode)
{
    currentState.drawMode = mode;
}

void CDrawContext::setFillColor(const CColor& color)
{
    currentState.fillColor = color;
}

void CDrawContext::setFrameColor(const CColor& color)
{
    currentState.frameColor = color;
}

void CDrawContext::setFontColor(const CColor& color)
{
    currentState.fontColor = color;
}

void CDrawContext::setGlobalAlpha(float newAlpha)
{
    currentState.globalAlpha = newAlpha;
}

void CDrawContext::setFont(const CFontRef font, const CCoord& size, const int32_t& style)
{
    if (!font)
    {
        currentState.font = nullptr;
        return;
    }
    // A size of zero or less keeps the font's size and a negative style keeps its style; when the
    // result matches the font, that font is reused as is.
    if ((size <= 0 || size == font->getSize()) && (style < 0 || style == font->getStyle()))
    {
        currentState.font = font;
        return;
    }
    // Otherwise a new descriptor is built with the overrides, so size 0 and style 1 on a 12-point
    // font gives a 12-point font with style 1.
    currentState.font = owned(new CFontDesc(font->getName(), size > 0 ? size : font->getSize(),
                                            style >= 0 ? style : font->getStyle()));
}

// Text goes through the stand-in's one drawing context.
CCoord CDrawContext::getStringWidth(UTF8StringPtr pStr)
{
    auto* cairo = dynamic_cast<CairoDrawContext*>(this);
    // Any other kind of context measures every string as 0 wide.
    return cairo ? cairo->measureText(pStr) : 0;
}

void CDrawContext::drawString(UTF8StringPtr string, const CRect& _rect, const CHoriTxtAlign hAlign,
                              bool antialias)
{
    if (auto* cairo = dynamic_cast<CairoDrawContext*>(this))
        cairo->drawText(string, _rect, hAlign, antialias);
}

void CDrawContext::drawString(UTF8StringPtr string, const CPoint& _point, bool antialias)
{
    if (auto* cairo = dynamic_cast<CairoDrawContext*>(this))
        cairo->drawText(string, _point, antialias);
}

CGraphicsPath* CDrawContext::createRoundRectGraphicsPath(const CRect& size, CCoord radius)
{
    CGraphicsPath* path = createGraphicsPath();
    // If no path could be created, null is returned unchanged.
    if (path)
        path->addRoundRect(size, radius);
    return path;
}

} // namespace VSTGUI
