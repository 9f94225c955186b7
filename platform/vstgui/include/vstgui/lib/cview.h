#pragma once

#include "vstgui/lib/cbitmap.h"
#include "vstgui/lib/cbuttonstate.h"
#include "vstgui/lib/crect.h"

#include <map>
#include <vector>

namespace VSTGUI
{

class CDrawContext;
class CFrame;
class CViewContainer;

using CViewAttributeID = uint32_t;

constexpr CViewAttributeID makeViewAttributeID(char a, char b, char c, char d)
{
    return (static_cast<uint32_t>(static_cast<uint8_t>(a)) << 24) |
           (static_cast<uint32_t>(static_cast<uint8_t>(b)) << 16) |
           (static_cast<uint32_t>(static_cast<uint8_t>(c)) << 8) |
           static_cast<uint32_t>(static_cast<uint8_t>(d));
}

// Tooltip text of a view: zero-terminated UTF-8.
constexpr CViewAttributeID kCViewTooltipAttribute = makeViewAttributeID('c', 'v', 't', 't');

// A rectangle of the user interface. Its size is given in its parent
// container's coordinates; mouse positions arrive in the same coordinates.
class CView : public CBaseObject
{
public:
    explicit CView(const CRect& size);
    // The copy has the same size, flags, background and attributes, but no parent.
    CView(const CView& other);
    ~CView() override;

    virtual CView* newCopy() const { return nullptr; }

    // Drawing. draw paints the view; drawRect is called by the parent with the
    // part that needs repainting and marks the view clean.
    virtual void draw(CDrawContext* context);
    virtual void drawRect(CDrawContext* context, const CRect& updateRect);

    // Mouse events; where is in the parent's coordinates.
    virtual CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons);
    virtual CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons);
    virtual CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons);
    // The mouse capture of this view ended without an up event.
    virtual CMouseEventResult onMouseCancel();
    // A wheel turned by distance (positive: up or right) over the view; true
    // when the view used it.
    virtual bool onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                         const CButtonState& buttons);
    virtual bool hitTest(const CPoint& where, const CButtonState& buttons = -1);

    virtual void setViewSize(const CRect& rect, bool invalidate = true);
    const CRect& getViewSize() const { return size; }
    CCoord getWidth() const { return size.getWidth(); }
    CCoord getHeight() const { return size.getHeight(); }
    virtual CRect getVisibleViewSize() const;

    virtual void setVisible(bool state);
    bool isVisible() const { return visible; }
    virtual void setMouseEnabled(bool state) { mouseEnabled = state; }
    bool getMouseEnabled() const { return mouseEnabled; }
    // A transparent view lets a click it does not handle go on to the views beneath.
    virtual void setTransparency(bool state);
    bool getTransparency() const { return transparent; }
    virtual void setAlphaValue(float alpha);
    float getAlphaValue() const { return alphaValue; }

    virtual void setDirty(bool state = true);
    virtual bool isDirty() const { return dirty; }
    // Asks the frame to repaint the whole view or a part of it (view coordinates).
    virtual void invalid() { invalidRect(size); }
    virtual void invalidRect(const CRect& rect);

    virtual void setBackground(CBitmap* background);
    CBitmap* getBackground() const { return background; }

    bool setAttribute(CViewAttributeID id, uint32_t inSize, const void* inData);
    bool getAttributeSize(CViewAttributeID id, uint32_t& outSize) const;
    bool getAttribute(CViewAttributeID id, uint32_t inSize, void* outData, uint32_t& outSize) const;
    bool removeAttribute(CViewAttributeID id);
    void setTooltipText(UTF8StringPtr text);

    // The frame this view is part of; null while no frame holds it.
    virtual CFrame* getFrame() const;
    CView* getParentView() const { return parentView; }
    bool isAttached() const { return parentView != nullptr; }

    // Points between this view's parent's coordinates and the frame's.
    CPoint& localToFrame(CPoint& point) const;
    CPoint& frameToLocal(CPoint& point) const;

    // Called by a container when it takes the view in or lets it go.
    virtual bool attached(CView* parent);
    virtual bool removed(CView* parent);

private:
    friend class CViewContainer;

    CRect size;
    CView* parentView = nullptr;
    SharedPointer<CBitmap> background;
    std::map<CViewAttributeID, std::vector<uint8_t>> attributes;
    float alphaValue = 1.f;
    bool visible = true;
    bool mouseEnabled = true;
    bool transparent = false;
    bool dirty = false;
};

} // namespace VSTGUI
