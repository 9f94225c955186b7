#pragma once

#include "vstgui/lib/ccolor.h"
#include "vstgui/lib/cview.h"

#include <vector>

namespace VSTGUI
{

// A view holding child views in drawing order (the last is on top). Child
// sizes are relative to the container's top-left corner. addView takes over
// the caller's reference; removing with forget drops it.
class CViewContainer : public CView
{
public:
    explicit CViewContainer(const CRect& size);
    ~CViewContainer() override;
    CViewContainer(const CViewContainer&) = delete;
    CViewContainer& operator=(const CViewContainer&) = delete;

    // Adds view on top (or just below `before`); refused for a null view, one
    // that already has a parent, or a `before` that is no child.
    virtual bool addView(CView* view, CView* before = nullptr);
    virtual bool removeView(CView* view, bool withForget = true);
    virtual bool removeAll(bool withForget = true);
    bool isChild(CView* view) const;
    uint32_t getNbViews() const { return static_cast<uint32_t>(children.size()); }
    CView* getView(uint32_t index) const;
    bool changeViewZOrder(CView* view, uint32_t newIndex);

    void setBackgroundColor(const CColor& color);
    CColor getBackgroundColor() const { return backgroundColor; }
    void setBackgroundOffset(const CPoint& offset) { backgroundOffset = offset; }
    const CPoint& getBackgroundOffset() const { return backgroundOffset; }

    // The topmost visible, mouse-enabled child under where (container's parent
    // coordinates), looking inside child containers; null when none.
    CView* getViewAt(const CPoint& where, bool deep = true) const;

    void draw(CDrawContext* context) override;
    void drawRect(CDrawContext* context, const CRect& updateRect) override;
    // Paints the background (bitmap, else colour unless transparent).
    virtual void drawBackgroundRect(CDrawContext* context, const CRect& rect);

    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseCancel() override;
    // Offered to the topmost child under where, and on through transparent ones.
    bool onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                 const CButtonState& buttons) override;

    // The child that took the current click and gets its moves and up event.
    CView* getMouseDownView() const { return mouseDownView; }

protected:
    // Draws the visible children that meet area (container coordinates).
    void drawChildren(CDrawContext* context, const CRect& area);
    CPoint toLocal(const CPoint& where) const;
    CMouseEventResult dispatchMouseDown(CView* child, CPoint& local, const CButtonState& buttons);
    const std::vector<CView*>& getChildren() const { return children; }
    void clearMouseDownView();

private:
    std::vector<CView*> children;
    SharedPointer<CView> mouseDownView;
    CColor backgroundColor = kBlackCColor;
    CPoint backgroundOffset;
};

} // namespace VSTGUI
