#pragma once

#include "cviewcontainer.h"
#include "platform/iplatformframe.h"
#include "vstguifwd.h"

namespace VSTGUI
{

enum CKnobMode
{
    kCircularMode = 0,
    kRelativCircularMode,
    kLinearMode
};

// The root container of a view tree. Once opened it has a platform frame that
// shows it and feeds it events. Its size is in pixels; its transform (the
// zoom) scales its children's points to pixels.
class CFrame : public CViewContainer, public IPlatformFrameCallback
{
public:
    CFrame(const CRect& size, VSTGUIEditorInterface* pEditor);

    // Opens the frame in a native parent: kNSView puts a frame view inside
    // pSystemWindow (an NSView*), kX11EmbedWindowID an X11 window inside the
    // window whose id pSystemWindow is (a top-level window when it is null);
    // kNSView without a parent and every other type render offscreen. False
    // when already open or when the parent cannot hold a frame.
    virtual bool open(void* pSystemWindow, PlatformType systemWindowType = kDefaultNative);
    // Takes the modal view away, removes and forgets every view, closes the
    // platform frame and drops one reference of the frame itself.
    virtual void close();

    // Scales the children; refused for zero or less.
    bool setZoom(double zoomFactor);

    // Milliseconds: the platform frame's clock, or a monotonic clock while closed.
    virtual uint32_t getTicks() const;

    static int32_t kDefaultKnobMode;
    // The editor's knob mode, else kDefaultKnobMode.
    virtual int32_t getKnobMode() const;

    // Where the frame sits in its parent: always the origin here.
    virtual bool setPosition(CCoord x, CCoord y);
    virtual bool getPosition(CCoord& x, CCoord& y) const;
    // Resizes the frame (pixels) when the editor agrees.
    virtual bool setSize(CCoord width, CCoord height);
    virtual bool getSize(CRect* pSize) const;
    virtual bool getSize(CRect& pSize) const;

    // Shows pView above everything, taking all mouse events until it is set
    // back to null. Refused while another modal view is shown, for a view that
    // already has a parent, and while the frame is not open. The frame holds a
    // reference to the view while it is shown.
    virtual bool setModalView(CView* pView);
    virtual CView* getModalView() const { return pModalView; }

    virtual void beginEdit(int32_t index);
    virtual void endEdit(int32_t index);

    void enableTooltips(bool state);

    void invalid() override { invalidRect(getViewSize()); }
    // The rectangle is in the children's coordinates (points).
    void invalidRect(const CRect& rect) override;

    IPlatformFrame* getPlatformFrame() const { return platformFrame; }

    bool removeView(CView* pView, bool withForget = true) override;
    bool removeAll(bool withForget = true) override;

    void draw(CDrawContext* pContext) override;
    void drawRect(CDrawContext* pContext, const CRect& updateRect) override;
    // Mouse dispatch; a modal view takes every event while shown.
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons) override;
    bool onWheel(const CPoint& where, const float& distance, const CButtonState& buttons) override;
    bool onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                 const CButtonState& buttons) override;

    VSTGUIEditorInterface* getEditor() const override { return pEditor; }

    CLASS_METHODS(CFrame, CViewContainer)

protected:
    ~CFrame() override;

    VSTGUIEditorInterface* pEditor;
    CView* pModalView = nullptr;
    IPlatformFrame* platformFrame = nullptr;

    bool platformDrawRect(CDrawContext* context, const CRect& rect) override;
    CMouseEventResult platformOnMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult platformOnMouseMoved(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult platformOnMouseUp(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult platformOnMouseExited(CPoint& where, const CButtonState& buttons) override;
    bool platformOnMouseWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                              const CButtonState& buttons) override;
    bool platformOnDrop(IDataPackage* drag, const CPoint& where) override;
    void platformOnDragEnter(IDataPackage* drag, const CPoint& where) override;
    void platformOnDragLeave(IDataPackage* drag, const CPoint& where) override;
    void platformOnDragMove(IDataPackage* drag, const CPoint& where) override;
    bool platformOnKeyDown(VstKeyCode& keyCode) override;
    bool platformOnKeyUp(VstKeyCode& keyCode) override;
    void platformOnActivate(bool state) override;
    void platformScaleFactorChanged() override;

private:
    friend class StandInFrameAccess;

    bool tooltips = true;
};

// What a frame asks of the editor that owns it.
class VSTGUIEditorInterface
{
public:
    virtual void doIdleStuff() {}
    virtual int32_t getKnobMode() const { return -1; }
    virtual void beginEdit(int32_t index) { (void)index; }
    virtual void endEdit(int32_t index) { (void)index; }
    // Asked before the frame changes size; false refuses the change.
    virtual bool beforeSizeChange(const CRect& newSize, const CRect& oldSize)
    {
        (void)newSize;
        (void)oldSize;
        return true;
    }
    virtual CFrame* getFrame() const { return frame; }

protected:
    VSTGUIEditorInterface() : frame(nullptr) {}
    virtual ~VSTGUIEditorInterface() {}

    CFrame* frame;
};

} // namespace VSTGUI
