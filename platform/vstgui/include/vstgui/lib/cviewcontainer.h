#pragma once

#include "ccolor.h"
#include "cdrawdefs.h"
#include "cview.h"
#include "vstguifwd.h"

#include <vector>

namespace VSTGUI
{

// What CViewContainer::getViewAt looks for.
struct GetViewOptions
{
    enum
    {
        kNone = 0,
        kDeep = 1 << 0,
        kMouseEnabled = 1 << 1,
        kIncludeViewContainer = 1 << 2,
        kIncludeInvisible = 1 << 3
    };

    explicit GetViewOptions(uint32_t options = kNone) : flags(options) {}

    bool deep() const { return (flags & kDeep) != 0; }
    bool mouseEnabled() const { return (flags & kMouseEnabled) != 0; }
    bool includeViewContainer() const { return (flags & kIncludeViewContainer) != 0; }
    bool includeInvisible() const { return (flags & kIncludeInvisible) != 0; }

private:
    uint32_t flags;
};

// A view holding child views in drawing order (the last is on top). Child
// sizes are relative to the container's top-left corner and go through the
// container's transform. addView takes over the caller's reference; removing
// with forget drops it.
class CViewContainer : public CView
{
public:
    CViewContainer(const CRect& size);
    // The copy holds copies of the children (those that can be copied).
    CViewContainer(const CViewContainer& viewContainer);

    // Adds the view on top (or just below pBefore); refused for a null view,
    // one that already has a parent, or a pBefore that is no child.
    virtual bool addView(CView* pView);
    virtual bool addView(CView* pView, const CRect& mouseableArea, bool mouseEnabled = true);
    virtual bool addView(CView* pView, CView* pBefore);
    virtual bool removeView(CView* pView, bool withForget = true);
    virtual bool removeAll(bool withForget = true);
    virtual bool isChild(CView* pView) const;
    virtual bool isChild(CView* pView, bool deep) const;
    virtual bool hasChildren() const;
    virtual uint32_t getNbViews() const;
    virtual CView* getView(uint32_t index) const;
    // The topmost child under where (the container's parent's coordinates)
    // that the options accept; null when none.
    virtual CView* getViewAt(const CPoint& where,
                             const GetViewOptions& options = GetViewOptions(GetViewOptions::kNone)) const;
    virtual bool changeViewZOrder(CView* view, uint32_t newIndex);

    virtual void setBackgroundColor(const CColor& color);
    virtual CColor getBackgroundColor() const { return backgroundColor; }
    virtual void setBackgroundOffset(const CPoint& p) { backgroundOffset = p; }
    virtual const CPoint& getBackgroundOffset() const { return backgroundOffset; }
    // Paints the background (bitmap, else colour unless transparent) into
    // the part of the container given in its own coordinates.
    virtual void drawBackgroundRect(CDrawContext* pContext, const CRect& _updateRect);

    // Applies to the children: their sizes, drawing and mouse positions.
    void setTransform(const CGraphicsTransform& t);
    const CGraphicsTransform& getTransform() const { return transform; }

    void draw(CDrawContext* pContext) override;
    void drawRect(CDrawContext* pContext, const CRect& updateRect) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseCancel() override;
    // Offered to the topmost child under where, and on through transparent ones.
    bool onWheel(const CPoint& where, const float& distance, const CButtonState& buttons) override;
    bool onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                 const CButtonState& buttons) override;
    // The whole container, in its parent's coordinates.
    void invalid() override;
    // The rectangle is in the children's coordinates.
    void invalidRect(const CRect& rect) override;
    CPoint& frameToLocal(CPoint& point) const override;
    CPoint& localToFrame(CPoint& point) const override;

    CLASS_METHODS(CViewContainer, CView)

protected:
    ~CViewContainer() override;

    CColor backgroundColor;
    CPoint backgroundOffset;

private:
    friend class CFrame;

    // Draws the visible children that meet area (children's coordinates).
    void drawChildren(CDrawContext* context, const CRect& area);
    // A point of the container's parent in the children's coordinates.
    CPoint toLocal(const CPoint& where) const;
    CMouseEventResult dispatchMouseDown(CView* child, CPoint& local, const CButtonState& buttons);
    void clearMouseDownView();

    std::vector<CView*> children;
    SharedPointer<CView> mouseDownView;
    CGraphicsTransform transform;
};

} // namespace VSTGUI
