/*
 * Top-level view container that binds a view tree to a platform window. open creates the platform
 * frame, which then calls the platform methods to draw and to deliver mouse and wheel events.
 * Drag, key, activation and scale-change callbacks are ignored. An optional modal view is held as
 * a child with the frame's own reference, and while it is set, mouse-down, move and wheel events
 * go only to it. Control edit gestures are passed on to the editor, which must also accept size
 * changes first.
 */
#include "vstgui/lib/cframe.h"

#include "vstgui-standin/platformframe.h"
#include "vstgui/lib/cdrawcontext.h"

#include <algorithm>

namespace VSTGUI
{

// Used by getKnobMode when there is no editor or the editor reports -1.
int32_t CFrame::kDefaultKnobMode = kCircularMode;

CFrame::CFrame(const CRect& size, VSTGUIEditorInterface* pEditor)
    : CViewContainer(CRect(size).originize()), pEditor(pEditor)
{
}

CFrame::~CFrame()
{
    // Cleared before the children go, so the modal pointer never refers to a removed view.
    setModalView(nullptr);
    CViewContainer::removeAll(true);
    if (platformFrame)
        platformFrame->forget();
}

bool CFrame::open(void* pSystemWindow, PlatformType systemWindowType)
{
    // A frame that is open already, or sits in a container, is refused: it
    // shows in one place only.
    if (platformFrame || isAttached())
        return false;
    platformFrame = IPlatformFrame::createPlatformFrame(this, getViewSize(), pSystemWindow, systemWindowType);
    if (!platformFrame)
        return false;
    // Marks the whole frame for drawing once the platform window exists.
    invalid();
    return true;
}

void CFrame::close()
{
    setModalView(nullptr);
    removeAll(true);
    if (platformFrame)
    {
        platformFrame->forget();
        platformFrame = nullptr;
    }
    // Drops the frame's own reference; the frame may be destroyed here, so nothing may touch it
    // afterwards.
    forget();
}

bool CFrame::setPosition(CCoord x, CCoord y)
{
    // The frame is fixed at the origin, so only (0,0) succeeds.
    return x == 0 && y == 0;
}

bool CFrame::getPosition(CCoord& x, CCoord& y) const
{
    x = 0;
    y = 0;
    return true;
}

bool CFrame::setSize(CCoord width, CCoord height)
{
    const CRect newSize(0, 0, width, height);
    const CRect oldSize = getViewSize();
    // An unchanged size succeeds without asking the editor.
    if (newSize == oldSize)
        return true;
    // Written as a negation so NaN sizes are refused too.
    if (!(width >= 0 && height >= 0))
        return false;
    // The editor may veto the change, in which case nothing is altered.
    if (pEditor && !pEditor->beforeSizeChange(newSize, oldSize))
        return false;
    CViewContainer::setViewSize(newSize, false);
    if (platformFrame)
        platformFrame->setSize(newSize);
    invalid();
    return true;
}

bool CFrame::getSize(CRect& pSize) const
{
    pSize = getViewSize();
    return true;
}

bool CFrame::getSize(CRect* pSize) const
{
    // A null pointer returns false.
    return pSize && getSize(*pSize);
}

bool CFrame::setZoom(double zoomFactor)
{
    // Also refuses zero, negative and NaN factors.
    if (!(zoomFactor > 0))
        return false;
    setTransform(CGraphicsTransform().scale(zoomFactor, zoomFactor));
    return true;
}

void CFrame::enableTooltips(bool state)
{
    tooltips = state;
}

uint32_t CFrame::getTicks() const
{
    if (const auto* own = dynamic_cast<const StandInPlatformFrame*>(platformFrame))
        return own->getFrameTicks();
    // Falls back to the platform-wide tick count when the platform frame is absent or of another
    // type.
    return IPlatformFrame::getTicks();
}

int32_t CFrame::getKnobMode() const
{
    const int32_t mode = pEditor ? pEditor->getKnobMode() : -1;
    // -1 from the editor means it has no preference.
    return mode == -1 ? kDefaultKnobMode : mode;
}

bool CFrame::setModalView(CView* pView)
{
    // Clearing when no modal view is set is a successful no-op.
    if (!pView && !pModalView)
        return true;
    // Refused: replacing a modal view without clearing it first, a view that already sits in a
    // container, or the frame itself.
    if ((pView && pModalView) || (pView && pView->isAttached()) || pView == this)
        return false;
    // Nothing shows a modal view before the frame is open.
    if (pView && !platformFrame)
        return false;
    if (!pView)
    {
        // The frame's own reference goes with the view.
        CView* const modal = pModalView;
        // Cleared before removal so the pointer does not outlive the view that removal with forget
        // releases.
        pModalView = nullptr;
        CViewContainer::removeView(modal, true);
        return true;
    }
    // A view tracking a press loses it, so the following events start fresh at the modal view.
    clearMouseDownView();
    // The extra reference taken here is the frame's own; it is dropped right away on failure, and
    // later when the view is removed with forget.
    pView->remember();
    if (!CViewContainer::addView(pView))
    {
        pView->forget();
        return false;
    }
    pModalView = pView;
    return true;
}

void CFrame::beginEdit(int32_t index)
{
    if (pEditor)
        pEditor->beginEdit(index);
}

void CFrame::endEdit(int32_t index)
{
    if (pEditor)
        pEditor->endEdit(index);
}

void CFrame::invalidRect(const CRect& rect)
{
    if (!platformFrame || !isVisible())
        return;
    CRect pixels(rect);
    // Converted to pixels through the frame's transform and normalized, since a transform may swap
    // edges.
    getTransform().transform(pixels);
    pixels.normalize();
    // Antialiased edges may reach into the next pixel.
    pixels.extend(1, 1);
    // Bounded by the frame, so no area outside the window is invalidated.
    platformFrame->invalidRect(pixels.bound(getViewSize()));
}

bool CFrame::removeView(CView* pView, bool withForget)
{
    // Keeps pModalView from pointing at a view that is leaving the frame.
    if (pView && pView == pModalView)
        pModalView = nullptr;
    return CViewContainer::removeView(pView, withForget);
}

bool CFrame::removeAll(bool withForget)
{
    // The frame's reference to a modal view goes with the view.
    pModalView = nullptr;
    return CViewContainer::removeAll(withForget);
}

void CFrame::draw(CDrawContext* pContext)
{
    // The qualified call always runs this class's drawRect over the whole frame.
    CFrame::drawRect(pContext, getViewSize());
}

void CFrame::drawRect(CDrawContext* pContext, const CRect& updateRect)
{
    CRect area(updateRect);
    // The update area is clipped to the frame; a null context, an empty area or a hidden frame
    // draws nothing.
    area.bound(getViewSize());
    if (!pContext || area.isEmpty() || !isVisible())
        return;
    CViewContainer::drawRect(pContext, area);
}

CMouseEventResult CFrame::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    if (!pModalView)
        return CViewContainer::onMouseDown(where, buttons);
    clearMouseDownView();
    // Clicks that miss the modal view are reported as not handled, so views behind it never
    // receive them.
    CPoint local = toLocal(where);
    if (!pModalView->isVisible() || !pModalView->getMouseEnabled() || !pModalView->hitTest(local, buttons))
        return kMouseEventNotHandled;
    return dispatchMouseDown(pModalView, local, buttons);
}

CMouseEventResult CFrame::onMouseUp(CPoint& where, const CButtonState& buttons)
{
    return CViewContainer::onMouseUp(where, buttons);
}

CMouseEventResult CFrame::onMouseMoved(CPoint& where, const CButtonState& buttons)
{
    // During a press the container routes moves, so the pressed view keeps receiving them.
    if (!pModalView || mouseDownView)
        return CViewContainer::onMouseMoved(where, buttons);
    CPoint local = toLocal(where);
    if (!pModalView->isVisible() || !pModalView->getMouseEnabled() || !pModalView->hitTest(local, buttons))
        return kMouseEventNotHandled;
    // Keeps the modal view alive for the call even if its handler removes it from the frame.
    SharedPointer<CView> guard(pModalView);
    return pModalView->onMouseMoved(local, buttons);
}

CMouseEventResult CFrame::onMouseExited(CPoint& where, const CButtonState& buttons)
{
    (void)where;
    (void)buttons;
    // Exits are always reported as handled and reach no child.
    return kMouseEventHandled;
}

bool CFrame::onWheel(const CPoint& where, const float& distance, const CButtonState& buttons)
{
    // A wheel event with a single distance is taken as vertical.
    return onWheel(where, kMouseWheelAxisY, distance, buttons);
}

bool CFrame::onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                     const CButtonState& buttons)
{
    if (!pModalView)
        return CViewContainer::onWheel(where, axis, distance, buttons);
    const CPoint local = toLocal(where);
    if (!pModalView->isVisible() || !pModalView->getMouseEnabled() || !pModalView->hitTest(local, buttons))
        return false;
    SharedPointer<CView> guard(pModalView);
    return pModalView->onWheel(local, axis, distance, buttons);
}

bool CFrame::platformDrawRect(CDrawContext* context, const CRect& rect)
{
    // Saving and restoring around the draw keeps the clip set for this rect from leaking into
    // later drawing.
    context->saveGlobalState();
    context->setClipRect(rect);
    drawRect(context, rect);
    context->restoreGlobalState();
    return true;
}

CMouseEventResult CFrame::platformOnMouseDown(CPoint& where, const CButtonState& buttons)
{
    return onMouseDown(where, buttons);
}

CMouseEventResult CFrame::platformOnMouseMoved(CPoint& where, const CButtonState& buttons)
{
    return onMouseMoved(where, buttons);
}

CMouseEventResult CFrame::platformOnMouseUp(CPoint& where, const CButtonState& buttons)
{
    return onMouseUp(where, buttons);
}

CMouseEventResult CFrame::platformOnMouseExited(CPoint& where, const CButtonState& buttons)
{
    return onMouseExited(where, buttons);
}

bool CFrame::platformOnMouseWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                                  const CButtonState& buttons)
{
    return onWheel(where, axis, distance, buttons);
}

// Neither dragging nor keys reach the stand-in's frames.
bool CFrame::platformOnDrop(IDataPackage*, const CPoint&)
{
    return false;
}

void CFrame::platformOnDragEnter(IDataPackage*, const CPoint&) {}

void CFrame::platformOnDragLeave(IDataPackage*, const CPoint&) {}

void CFrame::platformOnDragMove(IDataPackage*, const CPoint&) {}

bool CFrame::platformOnKeyDown(VstKeyCode&)
{
    return false;
}

bool CFrame::platformOnKeyUp(VstKeyCode&)
{
    return false;
}

void CFrame::platformOnActivate(bool) {}

void CFrame::platformScaleFactorChanged() {}

} // namespace VSTGUI
