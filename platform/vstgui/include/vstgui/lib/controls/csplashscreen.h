#pragma once

#include "ccontrol.h"
#include "icontrollistener.h"

namespace VSTGUI
{

// A control that shows a splash view as its frame's modal view when clicked,
// and takes it away when the splash view reports a change. The splash screen
// takes over the caller's reference to the splash view, and listens to it
// when it is a control without a listener of its own.
class CSplashScreen : public CControl, public IControlListener
{
public:
    CSplashScreen(const CRect& size, IControlListener* listener, int32_t tag, CView* splashView);
    CSplashScreen(const CSplashScreen& splashScreen);

    void draw(CDrawContext*) override;
    virtual void unSplash();

    // A left click sets the value to max, shows the splash (as the modal view
    // of the splash screen's frame, when it has one) and tells the listener.
    // It wants no move or up events.
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;

    CLASS_METHODS(CSplashScreen, CControl)

protected:
    ~CSplashScreen() override;

    using CControl::valueChanged;
    // From the splash view: value back to min, splash hidden, listener told.
    void valueChanged(CControl* pControl) override;

    CView* modalView;
};

} // namespace VSTGUI
