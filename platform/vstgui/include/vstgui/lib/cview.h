#pragma once

#include "cbuttonstate.h"
#include "cgraphicstransform.h"
#include "cpoint.h"
#include "crect.h"
#include "vstguifwd.h"
#include "vstkeycode.h"

#include <map>
#include <vector>

namespace VSTGUI
{

typedef size_t CViewAttributeID;

// Tooltip text of a view: zero-terminated UTF-8.
extern const CViewAttributeID kCViewTooltipAttribute;

// A rectangle of the user interface. Its size is given in its parent
// container's coordinates; mouse positions arrive in the same coordinates.
class CView : public CBaseObject
{
public:
    CView(const CRect& size);
    // The copy has the same size, flags, background and attributes, but no parent.
    CView(const CView& view);

    // Drawing. draw paints the view; drawRect is called by the parent with the
    // part that needs repainting and marks the view clean.
    virtual void draw(CDrawContext* pContext);
    virtual void drawRect(CDrawContext* pContext, const CRect& updateRect);
    virtual bool checkUpdate(const CRect& updateRect) const { return updateRect.rectOverlap(size); }
    virtual bool isDirty() const { return dirty; }
    virtual void setDirty(bool val = true);
    // Asks the frame to repaint a part of the view (parent coordinates) or all of it.
    virtual void invalidRect(const CRect& rect);
    virtual void invalid() { invalidRect(size); }
    virtual void setVisible(bool state);
    bool isVisible() const { return visible; }

    // Mouse events; where is in the parent's coordinates.
    virtual CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons);
    virtual CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons);
    virtual CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons);
    // The mouse capture of this view ended without an up event.
    virtual CMouseEventResult onMouseCancel();
    virtual CMouseEventResult onMouseEntered(CPoint& where, const CButtonState& buttons);
    virtual CMouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons);
    virtual bool hitTest(const CPoint& where, const CButtonState& buttons = -1);
    // A wheel turned by distance (positive: up or right) over the view; true
    // when the view used it. The first form is the vertical wheel.
    virtual bool onWheel(const CPoint& where, const float& distance, const CButtonState& buttons);
    virtual bool onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                         const CButtonState& buttons);
    virtual void setMouseEnabled(bool bEnable = true);
    virtual bool getMouseEnabled() const { return mouseEnabled; }

    // Dragging does not reach the stand-in's views: nothing is dropped.
    virtual bool onDrop(IDataPackage* drag, const CPoint& where)
    {
        (void)drag;
        (void)where;
        return false;
    }
    virtual void onDragEnter(IDataPackage* drag, const CPoint& where)
    {
        (void)drag;
        (void)where;
    }
    virtual void onDragLeave(IDataPackage* drag, const CPoint& where)
    {
        (void)drag;
        (void)where;
    }
    virtual void onDragMove(IDataPackage* drag, const CPoint& where)
    {
        (void)drag;
        (void)where;
    }

    // Keys; -1 when the view did not use the key.
    virtual int32_t onKeyDown(VstKeyCode& keyCode);
    virtual int32_t onKeyUp(VstKeyCode& keyCode);

    CCoord getHeight() const { return size.getHeight(); }
    CCoord getWidth() const { return size.getWidth(); }
    virtual void setViewSize(const CRect& rect, bool invalid = true);
    const CRect& getViewSize() const { return size; }
    virtual CRect getVisibleViewSize() const;

    // Points between this view's parent's coordinates and the frame's.
    virtual CPoint& frameToLocal(CPoint& point) const;
    virtual CPoint& localToFrame(CPoint& point) const;

    bool getAttributeSize(const CViewAttributeID id, uint32_t& outSize) const;
    bool getAttribute(const CViewAttributeID id, const uint32_t inSize, void* outData,
                      uint32_t& outSize) const;
    bool setAttribute(const CViewAttributeID id, const uint32_t inSize, const void* inData);
    bool removeAttribute(const CViewAttributeID id);

    virtual void setBackground(CBitmap* background);
    CBitmap* getBackground() const { return pBackground; }
    // A transparent view lets a click it does not handle go on to the views beneath.
    virtual void setTransparency(bool val);
    virtual bool getTransparency() const { return transparent; }
    virtual void setAlphaValue(float alpha);
    float getAlphaValue() const { return alphaValue; }

    // Called by a container when it takes the view in or lets it go.
    virtual bool removed(CView* parent);
    virtual bool attached(CView* parent);
    bool isAttached() const { return pParentView != nullptr; }
    CView* getParentView() const { return pParentView; }
    // The frame at the root of the view's tree; null while no frame holds it.
    CFrame* getFrame() const;
    virtual VSTGUIEditorInterface* getEditor() const;

    CLASS_METHODS(CView, CBaseObject)

protected:
    ~CView() override;

    CRect size;
    CView* pParentView = nullptr;
    float alphaValue = 1.f;

private:
    friend class CViewContainer;

    SharedPointer<CBitmap> pBackground;
    std::map<CViewAttributeID, std::vector<uint8_t>> attributes;
    bool visible = true;
    bool mouseEnabled = true;
    bool transparent = false;
    bool dirty = false;
};

} // namespace VSTGUI
