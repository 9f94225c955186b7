#pragma once

#include "vstgui/lib/cframe.h"
#include "vstgui/lib/controls/ccontrol.h"

namespace VSTGUI
{

// A control that shows a splash view when clicked and hides it when the splash
// view reports a change. The splash screen takes over the caller's reference to
// the splash view; it listens to the view when that is a control without a
// listener of its own.
class CSplashScreen : public CControl, public IControlListener
{
public:
    CSplashScreen(const CRect& size, IControlListener* listener, int32_t tag, CView* splashView);
    ~CSplashScreen() override;
    CSplashScreen(const CSplashScreen&) = delete;
    CSplashScreen& operator=(const CSplashScreen&) = delete;

    // A left click sets the value to max, shows the splash (as a modal view of
    // the splash screen's frame, when it has one) and tells the listener. It
    // wants no move or up events.
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;

    // From the splash view: value back to min, splash hidden, listener told.
    void valueChanged(CControl* control) override;
    using CControl::valueChanged;

    virtual void splash();
    virtual void unSplash();
    CView* getSplashView() const { return splashView; }

private:
    SharedPointer<CView> splashView;
    // The frame showing the splash and its session, while shown.
    SharedPointer<CFrame> sessionFrame;
    Optional<ModalViewSessionID> session;
};

} // namespace VSTGUI
