#include "vstgui/lib/cviewcontainer.h"

#include "vstgui/lib/cdrawcontext.h"
#include "vstgui/lib/controls/ccontrol.h"

#include <algorithm>

namespace VSTGUI
{

CViewContainer::CViewContainer(const CRect& size) : CView(size) {}

CViewContainer::~CViewContainer()
{
    CViewContainer::removeAll(true);
}

bool CViewContainer::addView(CView* view, CView* before)
{
    if (!view || view->parentView || view == this)
        return false;
    auto position = children.end();
    if (before)
    {
        position = std::find(children.begin(), children.end(), before);
        if (position == children.end())
            return false;
    }
    children.insert(position, view);
    view->parentView = this;
    view->attached(this);
    view->invalid();
    return true;
}

bool CViewContainer::removeView(CView* view, bool withForget)
{
    const auto position = std::find(children.begin(), children.end(), view);
    if (position == children.end())
        return false;
    if (mouseDownView == view)
        clearMouseDownView();
    view->invalid();
    children.erase(position);
    view->removed(this);
    view->parentView = nullptr;
    if (withForget)
        view->forget();
    return true;
}

bool CViewContainer::removeAll(bool withForget)
{
    clearMouseDownView();
    invalid();
    std::vector<CView*> removedViews;
    removedViews.swap(children);
    for (CView* view : removedViews)
    {
        view->removed(this);
        view->parentView = nullptr;
        if (withForget)
            view->forget();
    }
    return true;
}

bool CViewContainer::isChild(CView* view) const
{
    return std::find(children.begin(), children.end(), view) != children.end();
}

CView* CViewContainer::getView(uint32_t index) const
{
    return index < children.size() ? children[index] : nullptr;
}

bool CViewContainer::changeViewZOrder(CView* view, uint32_t newIndex)
{
    const auto position = std::find(children.begin(), children.end(), view);
    if (position == children.end() || newIndex >= children.size())
        return false;
    children.erase(position);
    children.insert(children.begin() + newIndex, view);
    view->invalid();
    return true;
}

void CViewContainer::setBackgroundColor(const CColor& color)
{
    if (backgroundColor == color)
        return;
    backgroundColor = color;
    invalid();
}

CView* CViewContainer::getViewAt(const CPoint& where, bool deep) const
{
    const CPoint local = toLocal(where);
    for (auto it = children.rbegin(); it != children.rend(); ++it)
    {
        CView* child = *it;
        if (!child->isVisible() || !child->getMouseEnabled() || !child->hitTest(local))
            continue;
        if (deep)
        {
            if (auto* container = dynamic_cast<CViewContainer*>(child))
            {
                if (CView* inner = container->getViewAt(local, true))
                    return inner;
            }
        }
        return child;
    }
    return nullptr;
}

void CViewContainer::draw(CDrawContext* context)
{
    drawRect(context, getViewSize());
}

void CViewContainer::drawRect(CDrawContext* context, const CRect& updateRect)
{
    CRect area(updateRect);
    area.bound(getViewSize());
    if (area.isEmpty())
        return;
    drawBackgroundRect(context, area);
    const CPoint origin = getViewSize().getTopLeft();
    CDrawContext::Transform toLocal(*context, CGraphicsTransform().translate(origin.x, origin.y));
    drawChildren(context, CRect(area).offsetInverse(origin));
    setDirty(false);
}

void CViewContainer::drawBackgroundRect(CDrawContext* context, const CRect& rect)
{
    context->saveGlobalState();
    CRect clip;
    context->getClipRect(clip);
    context->setClipRect(clip.bound(rect));
    if (CBitmap* bitmap = getBackground())
        bitmap->draw(context, getViewSize(), backgroundOffset);
    else if (!getTransparency())
    {
        context->setFillColor(backgroundColor);
        context->drawRect(rect, kDrawFilled);
    }
    context->restoreGlobalState();
}

void CViewContainer::drawChildren(CDrawContext* context, const CRect& area)
{
    // The list may change while a child draws; hold each child while it does.
    const std::vector<CView*> snapshot = children;
    for (CView* child : snapshot)
    {
        if (!child->isVisible() || !isChild(child))
            continue;
        CRect childArea(child->getViewSize());
        childArea.bound(area);
        if (childArea.isEmpty())
            continue;
        SharedPointer<CView> guard(child);
        context->saveGlobalState();
        CRect clip;
        context->getClipRect(clip);
        context->setClipRect(clip.bound(childArea));
        context->setGlobalAlpha(context->getGlobalAlpha() * child->getAlphaValue());
        child->drawRect(context, childArea);
        context->restoreGlobalState();
    }
}

CPoint CViewContainer::toLocal(const CPoint& where) const
{
    return CPoint(where).offsetInverse(getViewSize().getTopLeft());
}

void CViewContainer::clearMouseDownView()
{
    if (auto view = std::move(mouseDownView))
        view->onMouseCancel();
}

CMouseEventResult CViewContainer::dispatchMouseDown(CView* child, CPoint& local, const CButtonState& buttons)
{
    SharedPointer<CView> guard(child);
    if (auto* control = dynamic_cast<CControl*>(child); control && control->offerModifierClick(buttons))
        return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    CPoint where(local);
    const CMouseEventResult result = child->onMouseDown(where, buttons);
    // Only a plain "handled" asks for the moves and the up event of this click.
    if (result == kMouseEventHandled && isChild(child))
        mouseDownView = child;
    return result;
}

CMouseEventResult CViewContainer::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    clearMouseDownView();
    CPoint local = toLocal(where);
    const std::vector<CView*> snapshot = children;
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it)
    {
        CView* child = *it;
        if (!isChild(child) || !child->isVisible() || !child->getMouseEnabled() ||
            !child->hitTest(local, buttons))
            continue;
        const CMouseEventResult result = dispatchMouseDown(child, local, buttons);
        if (result != kMouseEventNotHandled && result != kMouseEventNotImplemented)
            return result;
        // A click a view leaves alone reaches the views beneath only through a
        // transparent view.
        if (!child->getTransparency())
            return kMouseEventNotHandled;
    }
    return kMouseEventNotHandled;
}

CMouseEventResult CViewContainer::onMouseUp(CPoint& where, const CButtonState& buttons)
{
    auto view = std::move(mouseDownView);
    if (!view)
        return kMouseEventNotHandled;
    CPoint local = toLocal(where);
    return view->onMouseUp(local, buttons);
}

CMouseEventResult CViewContainer::onMouseMoved(CPoint& where, const CButtonState& buttons)
{
    CPoint local = toLocal(where);
    if (auto view = mouseDownView)
        return view->onMouseMoved(local, buttons);
    for (auto it = children.rbegin(); it != children.rend(); ++it)
    {
        CView* child = *it;
        if (!child->isVisible() || !child->getMouseEnabled() || !child->hitTest(local, buttons))
            continue;
        SharedPointer<CView> guard(child);
        return child->onMouseMoved(local, buttons);
    }
    return kMouseEventNotHandled;
}

bool CViewContainer::onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                             const CButtonState& buttons)
{
    const CPoint local = toLocal(where);
    const std::vector<CView*> snapshot = children;
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it)
    {
        CView* child = *it;
        if (!isChild(child) || !child->isVisible() || !child->getMouseEnabled() ||
            !child->hitTest(local, buttons))
            continue;
        SharedPointer<CView> guard(child);
        if (child->onWheel(local, axis, distance, buttons))
            return true;
        if (!child->getTransparency())
            return false;
    }
    return false;
}

CMouseEventResult CViewContainer::onMouseCancel()
{
    clearMouseDownView();
    return kMouseEventHandled;
}

} // namespace VSTGUI
