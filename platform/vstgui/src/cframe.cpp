#include "vstgui/lib/cframe.h"

#include "monotonicclock.h"
#include "platformframes.h"
#include "vstgui/lib/cdrawcontext.h"
#include "vstgui/lib/platform/offscreenframe.h"

#include <algorithm>

namespace VSTGUI
{

CFrame::CFrame(const CRect& size, VSTGUIEditorInterface* editor)
    : CViewContainer(CRect(size).originize()), editor(editor)
{
}

CFrame::~CFrame()
{
    modalSessions.clear();
    platformFrame.reset();
    CViewContainer::removeAll(true);
}

bool CFrame::open(void* parent, PlatformType platformType, IPlatformFrameConfig* config)
{
    // A frame that is open already, or sits in a container, is refused: it
    // shows in one place only.
    if (platformFrame || isAttached())
        return false;
    const CRect pixels = getViewSize();
    if (auto* x11 = dynamic_cast<X11FrameConfig*>(config))
        platformFrame = createX11PlatformFrame(*this, parent, pixels, *x11);
    else if (auto* offscreen = dynamic_cast<OffscreenFrameConfig*>(config))
        platformFrame = std::make_unique<OffscreenPlatformFrame>(*this, pixels, offscreen->tickSource);
    else if (platformType == PlatformType::kX11EmbedWindowID)
        platformFrame = createX11PlatformFrame(*this, parent, pixels, X11FrameConfig());
    else if (platformType == PlatformType::kNSView && parent)
        platformFrame = createNSViewPlatformFrame(*this, parent, pixels);
    else
        platformFrame = std::make_unique<OffscreenPlatformFrame>(*this, pixels);
    if (!platformFrame)
        return false;
    systemWindow = parent;
    invalid();
    return true;
}

void CFrame::close()
{
    endAllModalSessions();
    removeAll(true);
    platformFrame.reset();
    systemWindow = nullptr;
    forget();
}

bool CFrame::setSize(CCoord width, CCoord height)
{
    const CRect newSize(0, 0, width, height);
    const CRect oldSize = getViewSize();
    if (newSize == oldSize)
        return true;
    if (!(width >= 0 && height >= 0))
        return false;
    if (editor && !editor->beforeSizeChange(newSize, oldSize))
        return false;
    CViewContainer::setViewSize(newSize, false);
    if (platformFrame)
        platformFrame->setSize(newSize);
    invalid();
    return true;
}

bool CFrame::getSize(CRect& rect) const
{
    rect = getViewSize();
    return true;
}

bool CFrame::setZoom(double zoomFactor)
{
    if (!(zoomFactor > 0))
        return false;
    if (zoomFactor == zoom)
        return true;
    zoom = zoomFactor;
    invalid();
    return true;
}

void CFrame::enableTooltips(bool state, uint32_t delayTimeInMs)
{
    tooltips = state;
    tooltipDelay = delayTimeInMs;
}

uint32_t CFrame::getTicks() const
{
    return platformFrame ? platformFrame->getTicks() : monotonicMilliseconds();
}

Optional<ModalViewSessionID> CFrame::beginModalViewSession(CView* view)
{
    if (!view || view->getParentView() || view == this || !platformFrame)
        return {};
    clearMouseDownView();
    view->remember();
    if (!CViewContainer::addView(view))
    {
        view->forget();
        return {};
    }
    if (++lastSessionID == 0)
        ++lastSessionID;
    modalSessions.push_back({lastSessionID, view});
    return lastSessionID;
}

bool CFrame::endModalViewSession(ModalViewSessionID sessionID)
{
    const auto it = std::find_if(modalSessions.begin(), modalSessions.end(),
                                 [sessionID](const ModalSession& s) { return s.id == sessionID; });
    if (it == modalSessions.end())
        return false;
    CView* view = it->view;
    modalSessions.erase(it);
    CViewContainer::removeView(view, true);
    return true;
}

CView* CFrame::getModalView() const
{
    return modalSessions.empty() ? nullptr : modalSessions.back().view;
}

void CFrame::endAllModalSessions()
{
    while (!modalSessions.empty())
        endModalViewSession(modalSessions.back().id);
}

void CFrame::invalidRect(const CRect& rect)
{
    if (!platformFrame || !isVisible())
        return;
    CRect pixels(rect.left * zoom, rect.top * zoom, rect.right * zoom, rect.bottom * zoom);
    pixels.normalize();
    // Antialiased edges may reach into the next pixel.
    pixels.extend(1, 1);
    platformFrame->invalidRect(pixels.bound(getViewSize()));
}

bool CFrame::removeView(CView* view, bool withForget)
{
    modalSessions.erase(std::remove_if(modalSessions.begin(), modalSessions.end(),
                                       [view](const ModalSession& s) { return s.view == view; }),
                        modalSessions.end());
    return CViewContainer::removeView(view, withForget);
}

bool CFrame::removeAll(bool withForget)
{
    // The frame's references to modal views go with the views.
    modalSessions.clear();
    return CViewContainer::removeAll(withForget);
}

CPoint CFrame::pixelsToPoints(const CPoint& where) const
{
    return CPoint(where.x / zoom, where.y / zoom);
}

CMouseEventResult CFrame::platformOnMouseDown(CPoint& where, const CButtonState& buttons)
{
    CPoint points = pixelsToPoints(where);
    return onMouseDown(points, buttons);
}

CMouseEventResult CFrame::platformOnMouseUp(CPoint& where, const CButtonState& buttons)
{
    CPoint points = pixelsToPoints(where);
    return onMouseUp(points, buttons);
}

CMouseEventResult CFrame::platformOnMouseMoved(CPoint& where, const CButtonState& buttons)
{
    CPoint points = pixelsToPoints(where);
    return onMouseMoved(points, buttons);
}

CMouseEventResult CFrame::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    CView* modal = getModalView();
    if (!modal)
        return CViewContainer::onMouseDown(where, buttons);
    clearMouseDownView();
    if (!modal->isVisible() || !modal->getMouseEnabled() || !modal->hitTest(where, buttons))
        return kMouseEventNotHandled;
    return dispatchMouseDown(modal, where, buttons);
}

CMouseEventResult CFrame::onMouseUp(CPoint& where, const CButtonState& buttons)
{
    return CViewContainer::onMouseUp(where, buttons);
}

CMouseEventResult CFrame::onMouseMoved(CPoint& where, const CButtonState& buttons)
{
    CView* modal = getModalView();
    if (!modal || getMouseDownView())
        return CViewContainer::onMouseMoved(where, buttons);
    if (!modal->isVisible() || !modal->getMouseEnabled() || !modal->hitTest(where, buttons))
        return kMouseEventNotHandled;
    SharedPointer<CView> guard(modal);
    return modal->onMouseMoved(where, buttons);
}

bool CFrame::platformOnMouseWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                                  const CButtonState& buttons)
{
    return onWheel(pixelsToPoints(where), axis, distance, buttons);
}

bool CFrame::onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                     const CButtonState& buttons)
{
    CView* modal = getModalView();
    if (!modal)
        return CViewContainer::onWheel(where, axis, distance, buttons);
    if (!modal->isVisible() || !modal->getMouseEnabled() || !modal->hitTest(where, buttons))
        return false;
    SharedPointer<CView> guard(modal);
    return modal->onWheel(where, axis, distance, buttons);
}

void CFrame::platformDrawRect(CDrawContext* context, const CRect& rect)
{
    context->saveGlobalState();
    context->setClipRect(rect);
    drawRect(context, rect);
    context->restoreGlobalState();
}

void CFrame::drawRect(CDrawContext* context, const CRect& updateRect)
{
    CRect area(updateRect);
    area.bound(getViewSize());
    if (area.isEmpty() || !isVisible())
        return;
    CDrawContext::Transform zoomed(*context, CGraphicsTransform().scale(zoom, zoom));
    const CRect points(area.left / zoom, area.top / zoom, area.right / zoom, area.bottom / zoom);
    drawBackgroundRect(context, points);
    drawChildren(context, points);
    setDirty(false);
}

} // namespace VSTGUI
