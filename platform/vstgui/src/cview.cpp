#include "vstgui/lib/cview.h"

#include "vstgui/lib/cdrawcontext.h"
#include "vstgui/lib/cframe.h"

#include <cstring>

namespace VSTGUI
{

CView::CView(const CRect& size) : size(size) {}

CView::CView(const CView& other)
    : CBaseObject(other), size(other.size), background(other.background), attributes(other.attributes),
      alphaValue(other.alphaValue), visible(other.visible), mouseEnabled(other.mouseEnabled),
      transparent(other.transparent)
{
}

CView::~CView() = default;

void CView::draw(CDrawContext* context)
{
    if (background)
        background->draw(context, size);
}

void CView::drawRect(CDrawContext* context, const CRect& updateRect)
{
    (void)updateRect;
    draw(context);
    setDirty(false);
}

CMouseEventResult CView::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    (void)where;
    (void)buttons;
    return kMouseEventNotImplemented;
}

CMouseEventResult CView::onMouseUp(CPoint& where, const CButtonState& buttons)
{
    (void)where;
    (void)buttons;
    return kMouseEventNotImplemented;
}

CMouseEventResult CView::onMouseMoved(CPoint& where, const CButtonState& buttons)
{
    (void)where;
    (void)buttons;
    return kMouseEventNotImplemented;
}

CMouseEventResult CView::onMouseCancel()
{
    return kMouseEventNotImplemented;
}

bool CView::onWheel(const CPoint&, const CMouseWheelAxis&, const float&, const CButtonState&)
{
    return false;
}

bool CView::hitTest(const CPoint& where, const CButtonState& buttons)
{
    (void)buttons;
    return size.pointInside(where);
}

void CView::setViewSize(const CRect& rect, bool invalidate)
{
    if (rect == size)
        return;
    if (invalidate)
        invalid();
    size = rect;
    if (invalidate)
        invalid();
}

CRect CView::getVisibleViewSize() const
{
    CRect visibleSize(size);
    if (parentView)
        visibleSize.bound(CRect(parentView->getViewSize()).originize());
    return visibleSize;
}

void CView::setVisible(bool state)
{
    if (visible == state)
        return;
    // Repaint while visible so that both showing and hiding reach the screen.
    if (!state)
        invalid();
    visible = state;
    if (state)
        invalid();
}

void CView::setTransparency(bool state)
{
    if (transparent == state)
        return;
    transparent = state;
    invalid();
}

void CView::setAlphaValue(float alpha)
{
    if (!(alpha >= 0.f))
        alpha = 0.f;
    if (alpha > 1.f)
        alpha = 1.f;
    if (alphaValue == alpha)
        return;
    alphaValue = alpha;
    invalid();
}

void CView::setDirty(bool state)
{
    dirty = state;
    if (state)
        invalid();
}

void CView::invalidRect(const CRect& rect)
{
    if (!parentView || !visible)
        return;
    CRect inParent(rect);
    inParent.offset(parentView->getViewSize().getTopLeft());
    parentView->invalidRect(inParent);
}

void CView::setBackground(CBitmap* newBackground)
{
    background = newBackground;
}

bool CView::setAttribute(CViewAttributeID id, uint32_t inSize, const void* inData)
{
    if (inSize > 0 && !inData)
        return false;
    const auto* bytes = static_cast<const uint8_t*>(inData);
    attributes[id].assign(bytes, bytes + inSize);
    return true;
}

bool CView::getAttributeSize(CViewAttributeID id, uint32_t& outSize) const
{
    const auto it = attributes.find(id);
    if (it == attributes.end())
        return false;
    outSize = static_cast<uint32_t>(it->second.size());
    return true;
}

bool CView::getAttribute(CViewAttributeID id, uint32_t inSize, void* outData, uint32_t& outSize) const
{
    const auto it = attributes.find(id);
    if (it == attributes.end() || inSize < it->second.size() || (!outData && !it->second.empty()))
        return false;
    if (!it->second.empty())
        std::memcpy(outData, it->second.data(), it->second.size());
    outSize = static_cast<uint32_t>(it->second.size());
    return true;
}

bool CView::removeAttribute(CViewAttributeID id)
{
    return attributes.erase(id) > 0;
}

void CView::setTooltipText(UTF8StringPtr text)
{
    if (text && *text)
        setAttribute(kCViewTooltipAttribute, static_cast<uint32_t>(std::strlen(text) + 1), text);
    else
        removeAttribute(kCViewTooltipAttribute);
}

CFrame* CView::getFrame() const
{
    return parentView ? parentView->getFrame() : nullptr;
}

CPoint& CView::localToFrame(CPoint& point) const
{
    for (const CView* p = parentView; p; p = p->parentView)
        point.offset(p->size.getTopLeft());
    return point;
}

CPoint& CView::frameToLocal(CPoint& point) const
{
    for (const CView* p = parentView; p; p = p->parentView)
        point.offsetInverse(p->size.getTopLeft());
    return point;
}

bool CView::attached(CView* parent)
{
    (void)parent;
    return true;
}

bool CView::removed(CView* parent)
{
    (void)parent;
    return true;
}

} // namespace VSTGUI
