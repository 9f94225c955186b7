/*
 * Implements a view that holds child views in a vector whose order is the z-order: later children
 * draw over earlier ones and are hit first. Children live in the container's own coordinates,
 * shifted by its top-left corner and mapped through transform. toLocal takes a parent point into
 * that space, and invalidRect takes a child area back out. A child that answers a mouse down with
 * kMouseEventHandled becomes mouseDownView and receives moves and the up event until removal, a
 * new press or a cancel clears it. Event and draw loops work on a copy of the list.
 */
#include "vstgui/lib/cviewcontainer.h"

#include "transformedbounds.h"
#include "vstgui/lib/cbitmap.h"
#include "vstgui/lib/cdrawcontext.h"
#include "vstgui/lib/controls/ccontrol.h"

#include <algorithm>

namespace VSTGUI
{

namespace
{

// A click with modifiers or the right button goes to the listener of the
// control under it first; true when the listener took it.
bool listenerTookModifierClick(CView* view, const CButtonState& buttons)
{
    auto* control = dynamic_cast<CControl*>(view);
    IControlListener* listener = control ? control->getListener() : nullptr;
    if (!listener || !(buttons & (kShift | kControl | kAlt | kApple | kRButton)))
        return false;
    return listener->controlModifierClicked(control, buttons) != 0;
}

} // namespace

CViewContainer::CViewContainer(const CRect& size) : CView(size), backgroundColor(kBlackCColor) {}

// Each child is duplicated through newCopy and added again; a copy that is not a CView is skipped.
CViewContainer::CViewContainer(const CViewContainer& viewContainer)
    : CView(viewContainer), backgroundColor(viewContainer.backgroundColor),
      backgroundOffset(viewContainer.backgroundOffset), transform(viewContainer.transform)
{
    for (CView* child : viewContainer.children)
    {
        if (auto* copy = dynamic_cast<CView*>(child->newCopy()))
            addView(copy);
    }
}

CViewContainer::~CViewContainer()
{
    // Releases every child with forget through the container's own removeAll.
    CViewContainer::removeAll(true);
}

bool CViewContainer::addView(CView* pView)
{
    return addView(pView, nullptr);
}

bool CViewContainer::addView(CView* pView, const CRect& mouseableArea, bool mouseEnabled)
{
    (void)mouseableArea;
    // The mouse-enabled flag is applied only after the add succeeds.
    if (!addView(pView, nullptr))
        return false;
    pView->setMouseEnabled(mouseEnabled);
    return true;
}

bool CViewContainer::addView(CView* pView, CView* pBefore)
{
    // Refuses null, the container itself and any view that already has a parent, which also
    // rejects adding the same child twice.
    if (!pView || pView->pParentView || pView == this)
        return false;
    auto position = children.end();
    // With pBefore, the view is inserted just below it in z-order; a pBefore that is not a child
    // makes the add fail.
    if (pBefore)
    {
        position = std::find(children.begin(), children.end(), pBefore);
        if (position == children.end())
            return false;
    }
    children.insert(position, pView);
    // The parent link is set before attached, so the child can already reach its frame through
    // getFrame there.
    pView->pParentView = this;
    pView->attached(this);
    pView->invalid();
    return true;
}

bool CViewContainer::removeView(CView* pView, bool withForget)
{
    const auto position = std::find(children.begin(), children.end(), pView);
    if (position == children.end())
        return false;
    // A removed press target is cancelled first, so it receives no later moves or up event from
    // this container.
    if (mouseDownView == pView)
        clearMouseDownView();
    // Invalidated while still linked, so the repaint request can still travel up through this
    // container.
    pView->invalid();
    children.erase(position);
    pView->removed(this);
    pView->pParentView = nullptr;
    if (withForget)
        pView->forget();
    return true;
}

bool CViewContainer::removeAll(bool withForget)
{
    clearMouseDownView();
    invalid();
    std::vector<CView*> removedViews;
    // Swapping the list out first means that every child has already left children while removed
    // and forget run.
    removedViews.swap(children);
    for (CView* view : removedViews)
    {
        view->removed(this);
        view->pParentView = nullptr;
        if (withForget)
            view->forget();
    }
    return true;
}

bool CViewContainer::isChild(CView* pView) const
{
    return std::find(children.begin(), children.end(), pView) != children.end();
}

bool CViewContainer::isChild(CView* pView, bool deep) const
{
    if (isChild(pView))
        return true;
    if (!deep)
        return false;
    // A deep search recurses into each child container in list order.
    for (CView* child : children)
    {
        if (auto* container = dynamic_cast<CViewContainer*>(child);
            container && container->isChild(pView, true))
            return true;
    }
    return false;
}

bool CViewContainer::hasChildren() const
{
    return !children.empty();
}

uint32_t CViewContainer::getNbViews() const
{
    return static_cast<uint32_t>(children.size());
}

CView* CViewContainer::getView(uint32_t index) const
{
    // An out-of-range index gives null.
    return index < children.size() ? children[index] : nullptr;
}

bool CViewContainer::changeViewZOrder(CView* view, uint32_t newIndex)
{
    const auto position = std::find(children.begin(), children.end(), view);
    // newIndex counts positions in the current list; for example, with three children, index 2
    // moves the view to the top, and any index of 3 or more fails.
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

void CViewContainer::setTransform(const CGraphicsTransform& t)
{
    if (transform == t)
        return;
    transform = t;
    invalid();
}

CView* CViewContainer::getViewAt(const CPoint& where, const GetViewOptions& options) const
{
    const CPoint local = toLocal(where);
    // Searched from the top of the z-order down, in the container's local coordinates.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
    {
        CView* child = *it;
        if (!child->hitTest(local))
            continue;
        if (!options.includeInvisible() && !child->isVisible())
            continue;
        if (options.mouseEnabled() && !child->getMouseEnabled())
            continue;
        auto* container = dynamic_cast<CViewContainer*>(child);
        // In a deep search, the first container hit ends the search: its inner hit is returned, or
        // the container itself when containers are allowed and nothing inside it is hit; views
        // below it are not tried.
        if (container && options.deep())
        {
            CView* inner = container->getViewAt(local, options);
            return options.includeViewContainer() ? (inner ? inner : container) : inner;
        }
        if (container && !options.includeViewContainer())
            continue;
        return child;
    }
    return nullptr;
}

void CViewContainer::draw(CDrawContext* pContext)
{
    CViewContainer::drawRect(pContext, getViewSize());
}

void CViewContainer::drawRect(CDrawContext* pContext, const CRect& updateRect)
{
    // For example, update (10,10,50,50) on a container at (20,20,100,100) with no transform is
    // clipped to (20,20,50,50) and becomes (0,0,30,30) in own coordinates.
    CRect area(updateRect);
    area.bound(getViewSize());
    if (area.isEmpty())
        return;
    const CPoint origin = getViewSize().getTopLeft();
    CDrawContext::Transform toOwn(*pContext, CGraphicsTransform().translate(origin.x, origin.y));
    const CRect own = CRect(area).offsetInverse(origin);
    drawBackgroundRect(pContext, own);
    {
        // Scoped so that the child transform covers only drawChildren, not the background.
        CDrawContext::Transform toChildren(*pContext, transform);
        drawChildren(pContext, transformedBounds(transform.inverse(), own));
    }
    setDirty(false);
}

void CViewContainer::drawBackgroundRect(CDrawContext* pContext, const CRect& _updateRect)
{
    // The clip is narrowed to the update area inside a saved state, so the background cannot paint
    // beyond it and the old clip returns afterwards.
    pContext->saveGlobalState();
    CRect clip;
    pContext->getClipRect(clip);
    pContext->setClipRect(clip.bound(_updateRect));
    if (CBitmap* bitmap = getBackground())
        bitmap->draw(pContext, CRect(0, 0, getWidth(), getHeight()), backgroundOffset);
    else if (!getTransparency())
    {
        pContext->setFillColor(backgroundColor);
        pContext->drawRect(_updateRect, kDrawFilled);
    }
    pContext->restoreGlobalState();
}

void CViewContainer::drawChildren(CDrawContext* context, const CRect& area)
{
    // The list may change while a child draws; hold each child while it does.
    const std::vector<CView*> snapshot = children;
    for (CView* child : snapshot)
    {
        // Skips children that an earlier child's drawing removed, since the snapshot still lists
        // them.
        if (!child->isVisible() || !isChild(child))
            continue;
        CRect childArea(child->getViewSize());
        childArea.bound(area);
        if (childArea.isEmpty())
            continue;
        // Holds the child so it outlives its own drawRect even if that removes it.
        SharedPointer<CView> guard(child);
        context->saveGlobalState();
        CRect clip;
        context->getClipRect(clip);
        context->setClipRect(clip.bound(childArea));
        // Alpha multiplies down the tree: a child at 0.5 in a context at 0.5 draws at 0.25.
        context->setGlobalAlpha(context->getGlobalAlpha() * child->getAlphaValue());
        child->drawRect(context, childArea);
        context->restoreGlobalState();
    }
}

void CViewContainer::invalid()
{
    // Asks the parent to repaint this whole view; a hidden container, or one without a parent,
    // asks nothing.
    if (isVisible() && pParentView)
        pParentView->invalidRect(getViewSize());
}

void CViewContainer::invalidRect(const CRect& rect)
{
    if (!isVisible())
        return;
    // A child area is mapped through transform, shifted by the container's origin and clipped to
    // the container; for example, (5,5,15,15) in a container at (100,100,150,150) with no
    // transform becomes (105,105,115,115).
    CRect inParent = transformedBounds(transform, rect);
    inParent.offset(getViewSize().getTopLeft());
    inParent.bound(getViewSize());
    if (inParent.isEmpty())
        return;
    if (pParentView)
        pParentView->invalidRect(inParent);
}

CPoint& CViewContainer::frameToLocal(CPoint& point) const
{
    // Subtracts this container's origin and then its ancestors'; unlike toLocal, the transform is
    // not applied.
    point.offset(-getViewSize().left, -getViewSize().top);
    return pParentView ? pParentView->frameToLocal(point) : point;
}

CPoint& CViewContainer::localToFrame(CPoint& point) const
{
    point.offset(getViewSize().left, getViewSize().top);
    return pParentView ? pParentView->localToFrame(point) : point;
}

CPoint CViewContainer::toLocal(const CPoint& where) const
{
    CPoint local(where);
    local.offsetInverse(getViewSize().getTopLeft());
    transform.inverse().transform(local);
    return local;
}

void CViewContainer::clearMouseDownView()
{
    // The pointer is moved out before the cancel runs, so a handler that re-enters finds no
    // target.
    if (auto view = std::move(mouseDownView))
        view->onMouseCancel();
}

CMouseEventResult CViewContainer::dispatchMouseDown(CView* child, CPoint& local, const CButtonState& buttons)
{
    // Held so the child survives its handler even if the handler removes it.
    SharedPointer<CView> guard(child);
    if (listenerTookModifierClick(child, buttons))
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
    // Any press still in progress is cancelled before a new one starts.
    clearMouseDownView();
    CPoint local = toLocal(where);
    const std::vector<CView*> snapshot = children;
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it)
    {
        CView* child = *it;
        // isChild skips children that an earlier handler removed while the loop passes through
        // transparent views.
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
    // The target is taken out before delivery, so each press yields one up event, and an up
    // without a press is not handled.
    auto view = std::move(mouseDownView);
    if (!view)
        return kMouseEventNotHandled;
    CPoint local = toLocal(where);
    return view->onMouseUp(local, buttons);
}

CMouseEventResult CViewContainer::onMouseMoved(CPoint& where, const CButtonState& buttons)
{
    CPoint local = toLocal(where);
    // A pressed child receives every move, even outside its bounds; otherwise the topmost child
    // under the point receives it.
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

bool CViewContainer::onWheel(const CPoint& where, const float& distance, const CButtonState& buttons)
{
    return onWheel(where, kMouseWheelAxisY, distance, buttons);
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
        // As with mouse down, a non-transparent child that declines the wheel keeps it from the
        // views beneath.
        if (!child->getTransparency())
            return false;
    }
    return false;
}

CMouseEventResult CViewContainer::onMouseCancel()
{
    // Cancels any pressed child and reports handled even when there was none.
    clearMouseDownView();
    return kMouseEventHandled;
}

} // namespace VSTGUI
