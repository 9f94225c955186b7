#pragma once

#include "vstgui/lib/cviewcontainer.h"
#include "vstgui/lib/platform/iplatformframe.h"
#include "vstgui/lib/vstguieditorinterface.h"

#include <memory>
#include <vector>

namespace VSTGUI
{

using ModalViewSessionID = uint32_t;

// The root container of a view tree. Once opened it has a platform frame that
// shows it and feeds it mouse events. Its size is in pixels; its children are
// laid out in points and drawn scaled by the zoom factor.
class CFrame : public CViewContainer
{
public:
    CFrame(const CRect& size, VSTGUIEditorInterface* editor);
    ~CFrame() override;

    // Opens the frame in a native parent. With an OffscreenFrameConfig or
    // X11FrameConfig the configuration picks the platform frame; without one,
    // kNSView opens a frame view inside parent (an NSView*), kX11EmbedWindowID
    // opens an X11 window inside the window whose id is parent (a top-level
    // window when parent is null), and every other type, or kNSView without a
    // parent, renders offscreen. False when already open or when the platform
    // frame fails (a parent that is no NSView, an X display out of reach).
    bool open(void* parent, PlatformType platformType = PlatformType::kDefaultNative,
              IPlatformFrameConfig* config = nullptr);
    // Ends every modal session, removes and forgets every view, closes the
    // platform frame and drops one reference of the frame itself.
    void close();
    bool isOpen() const { return platformFrame != nullptr; }
    IPlatformFrame* getPlatformFrame() const { return platformFrame.get(); }
    void* getSystemWindow() const { return systemWindow; }

    VSTGUIEditorInterface* getEditor() const { return editor; }
    CFrame* getFrame() const override { return const_cast<CFrame*>(this); }

    // Resizes the frame (pixels) when the editor agrees.
    bool setSize(CCoord width, CCoord height);
    bool getSize(CRect& rect) const;
    bool getSize(CRect* rect) const { return rect && getSize(*rect); }

    // Scales the drawing and the mouse positions; refused for zero or less.
    bool setZoom(double zoomFactor);
    double getZoom() const { return zoom; }

    void enableTooltips(bool state, uint32_t delayTimeInMs = 1000);
    bool tooltipsEnabled() const { return tooltips; }
    uint32_t getTooltipDelay() const { return tooltipDelay; }

    // Milliseconds: the platform frame's clock, or a monotonic clock while closed.
    uint32_t getTicks() const;

    // Shows view above everything, taking all mouse events until the session
    // ends. Refused (nothing returned) for a null view, a view that already has
    // a parent, or a frame that is not open. The frame holds a reference to the
    // view while the session lasts.
    Optional<ModalViewSessionID> beginModalViewSession(CView* view);
    bool endModalViewSession(ModalViewSessionID sessionID);
    CView* getModalView() const;

    bool beginEdit(int32_t index) { return editor && editor->beginEdit(index); }
    bool endEdit(int32_t index) { return editor && editor->endEdit(index); }

    void invalid() override { invalidRect(getViewSize()); }
    void invalidRect(const CRect& rect) override;
    bool removeView(CView* view, bool withForget = true) override;
    bool removeAll(bool withForget = true) override;

    // Entry points of the platform frame; positions and rectangles in pixels.
    CMouseEventResult platformOnMouseDown(CPoint& where, const CButtonState& buttons);
    CMouseEventResult platformOnMouseUp(CPoint& where, const CButtonState& buttons);
    CMouseEventResult platformOnMouseMoved(CPoint& where, const CButtonState& buttons);
    bool platformOnMouseWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                              const CButtonState& buttons);
    void platformDrawRect(CDrawContext* context, const CRect& rect);

    // Mouse dispatch in points; a modal view takes every event while shown.
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    bool onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                 const CButtonState& buttons) override;
    void drawRect(CDrawContext* context, const CRect& updateRect) override;

private:
    struct ModalSession
    {
        ModalViewSessionID id;
        CView* view;
    };

    CPoint pixelsToPoints(const CPoint& where) const;
    void endAllModalSessions();

    VSTGUIEditorInterface* editor;
    std::unique_ptr<IPlatformFrame> platformFrame;
    void* systemWindow = nullptr;
    double zoom = 1.0;
    bool tooltips = true;
    uint32_t tooltipDelay = 1000;
    std::vector<ModalSession> modalSessions;
    ModalViewSessionID lastSessionID = 0;
};

} // namespace VSTGUI
