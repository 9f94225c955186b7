/*
 * Implements the base view: a rectangle in its parent's coordinates, with visibility, mouse
 * enabling, transparency, an alpha value, a background bitmap and a map of byte-array attributes.
 * Mouse handlers here report kMouseEventNotImplemented and key handlers return -1, so a container
 * can pass the event on. Repaint requests climb the parent chain through invalidRect and stop at a
 * hidden view or at a view without a parent. Setters for transparency, visibility and alpha
 * repaint only when the value really changes.
 */
#include "vstgui/lib/cview.h"

#include "vstgui/lib/cbitmap.h"
#include "vstgui/lib/cdrawcontext.h"
#include "vstgui/lib/cframe.h"

#include <cstring>

namespace VSTGUI
{

// 'cvtt'
const CViewAttributeID kCViewTooltipAttribute = 0x63767474;

CView::CView(const CRect& size) : size(size) {}

// The copy takes geometry, look and attributes, but not pParentView or dirty, which keep their
// member defaults.
CView::CView(const CView& view)
    : CBaseObject(view), size(view.size), alphaValue(view.alphaValue), pBackground(view.pBackground),
      attributes(view.attributes), visible(view.visible), mouseEnabled(view.mouseEnabled),
      transparent(view.transparent)
{
}

CView::~CView() = default;

void CView::draw(CDrawContext* pContext)
{
    if (pBackground)
        pBackground->draw(pContext, size);
}

// The update rectangle is ignored: the whole view is drawn and then marked clean.
void CView::drawRect(CDrawContext* pContext, const CRect& updateRect)
{
    (void)updateRect;
    draw(pContext);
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

CMouseEventResult CView::onMouseEntered(CPoint& where, const CButtonState& buttons)
{
    (void)where;
    (void)buttons;
    return kMouseEventNotImplemented;
}

CMouseEventResult CView::onMouseExited(CPoint& where, const CButtonState& buttons)
{
    (void)where;
    (void)buttons;
    return kMouseEventNotImplemented;
}

bool CView::onWheel(const CPoint& where, const float& distance, const CButtonState& buttons)
{
    // A wheel event without an axis is treated as vertical.
    return onWheel(where, kMouseWheelAxisY, distance, buttons);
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

void CView::setMouseEnabled(bool bEnable)
{
    mouseEnabled = bEnable;
}

int32_t CView::onKeyDown(VstKeyCode& keyCode)
{
    (void)keyCode;
    return -1;
}

int32_t CView::onKeyUp(VstKeyCode& keyCode)
{
    (void)keyCode;
    return -1;
}

void CView::setViewSize(const CRect& rect, bool invalidate)
{
    // Invalidating before and after the change repaints both the area the view leaves and the area
    // it takes; an equal rectangle does nothing.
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
    // Clipped to the parent's bounds moved to the origin; for example, a view at (90,0,120,20)
    // inside a 100-wide parent at least 20 high keeps (90,0,100,20).
    if (pParentView)
        visibleSize.bound(CRect(pParentView->getViewSize()).originize());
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

void CView::setTransparency(bool val)
{
    if (transparent == val)
        return;
    transparent = val;
    invalid();
}

void CView::setAlphaValue(float alpha)
{
    // The negated comparison also catches NaN, which becomes 0, and values above 1 become 1, so
    // alpha stays within 0 to 1.
    if (!(alpha >= 0.f))
        alpha = 0.f;
    if (alpha > 1.f)
        alpha = 1.f;
    if (alphaValue == alpha)
        return;
    alphaValue = alpha;
    invalid();
}

void CView::setDirty(bool val)
{
    // Clearing the flag does not repaint; setting it requests one.
    dirty = val;
    if (val)
        invalid();
}

void CView::invalidRect(const CRect& rect)
{
    // Hidden views and views without a parent drop the request.
    if (pParentView && visible)
        pParentView->invalidRect(rect);
}

void CView::setBackground(CBitmap* background)
{
    pBackground = background;
}

bool CView::setAttribute(const CViewAttributeID id, const uint32_t inSize, const void* inData)
{
    // Zero bytes with null data is accepted and stores an empty entry; an existing id is
    // overwritten.
    if (inSize > 0 && !inData)
        return false;
    const auto* bytes = static_cast<const uint8_t*>(inData);
    attributes[id].assign(bytes, bytes + inSize);
    return true;
}

bool CView::getAttributeSize(const CViewAttributeID id, uint32_t& outSize) const
{
    const auto it = attributes.find(id);
    if (it == attributes.end())
        return false;
    outSize = static_cast<uint32_t>(it->second.size());
    return true;
}

bool CView::getAttribute(const CViewAttributeID id, const uint32_t inSize, void* outData,
                         uint32_t& outSize) const
{
    const auto it = attributes.find(id);
    // Fails when the id is missing, when inSize is smaller than the stored bytes, or when outData
    // is null for non-empty data; an empty entry succeeds with outSize 0 and copies nothing.
    if (it == attributes.end() || inSize < it->second.size() || (!outData && !it->second.empty()))
        return false;
    if (!it->second.empty())
        std::memcpy(outData, it->second.data(), it->second.size());
    outSize = static_cast<uint32_t>(it->second.size());
    return true;
}

bool CView::removeAttribute(const CViewAttributeID id)
{
    return attributes.erase(id) > 0;
}

CFrame* CView::getFrame() const
{
    // Walks up to the topmost ancestor; the result is null when that root is not a CFrame, as for
    // a view with no parent.
    const CView* root = this;
    while (root->pParentView)
        root = root->pParentView;
    return dynamic_cast<CFrame*>(const_cast<CView*>(root));
}

VSTGUIEditorInterface* CView::getEditor() const
{
    const CFrame* frame = getFrame();
    return frame ? frame->getEditor() : nullptr;
}

CPoint& CView::localToFrame(CPoint& point) const
{
    // A plain view adds no offset of its own; only its ancestors' offsets apply.
    return pParentView ? pParentView->localToFrame(point) : point;
}

CPoint& CView::frameToLocal(CPoint& point) const
{
    return pParentView ? pParentView->frameToLocal(point) : point;
}

// attached and removed do nothing here and report success; the container calls them after linking
// and after unlinking a child.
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
