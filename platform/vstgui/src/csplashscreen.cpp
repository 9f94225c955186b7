/*
 * Implements a control that, on a left click, shows another view as the frame's modal view, and
 * hides it again when that view reports a change. The value marks the state: max while the splash
 * is up, min after unSplash. The splash screen becomes the listener of a control splash view that
 * has none. Its destructor gives that role up and releases the view.
 */
#include "vstgui/lib/controls/csplashscreen.h"

#include "vstgui/lib/cframe.h"

namespace VSTGUI
{

CSplashScreen::CSplashScreen(const CRect& size, IControlListener* listener, int32_t tag, CView* splashView)
    : CControl(size, listener, tag), modalView(splashView)
{
    if (auto* control = dynamic_cast<CControl*>(splashView); control && !control->getListener())
        control->setListener(this);
}

CSplashScreen::CSplashScreen(const CSplashScreen& splashScreen)
    : CControl(splashScreen),
      modalView(splashScreen.modalView ? dynamic_cast<CView*>(splashScreen.modalView->newCopy()) : nullptr)
{
}

CSplashScreen::~CSplashScreen()
{
    unSplash();
    if (auto* control = dynamic_cast<CControl*>(modalView); control && control->getListener() == this)
        control->setListener(nullptr);
    if (modalView)
        modalView->forget();
}

void CSplashScreen::draw(CDrawContext* context)
{
    CView::draw(context);
}

CMouseEventResult CSplashScreen::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    (void)where;
    if (!(buttons & kLButton))
        return kMouseEventNotHandled;
    // A click while the value is already at max changes nothing but is still reported as handled.
    if (getValue() != getMax())
    {
        setValue(getMax());
        CFrame* frame = getFrame();
        if (modalView && frame && !frame->getModalView())
            frame->setModalView(modalView);
        invalid();
        CControl::valueChanged();
    }
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

void CSplashScreen::valueChanged(CControl* pControl)
{
    // Only changes reported by the splash view itself close the splash.
    if (!pControl || static_cast<CView*>(pControl) != modalView)
        return;
    unSplash();
    invalid();
    CControl::valueChanged();
}

void CSplashScreen::unSplash()
{
    setValue(getMin());
    CFrame* frame = getFrame();
    // The modal view is cleared only while it is still this splash view, so another modal view is
    // left in place.
    if (frame && modalView && frame->getModalView() == modalView)
    {
        modalView->invalid();
        frame->setModalView(nullptr);
    }
}

} // namespace VSTGUI
