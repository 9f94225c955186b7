#include "vstgui/lib/controls/csplashscreen.h"

namespace VSTGUI
{

CSplashScreen::CSplashScreen(const CRect& size, IControlListener* listener, int32_t tag, CView* splashView)
    : CControl(size, listener, tag), splashView(owned(splashView))
{
    if (auto* control = dynamic_cast<CControl*>(splashView); control && !control->getListener())
        control->setListener(this);
}

CSplashScreen::~CSplashScreen()
{
    unSplash();
    if (auto* control = dynamic_cast<CControl*>(splashView.get()); control && control->getListener() == this)
        control->setListener(nullptr);
}

CMouseEventResult CSplashScreen::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    (void)where;
    if (!(buttons & kLButton))
        return kMouseEventNotHandled;
    if (getValue() != getMax())
    {
        setValue(getMax());
        splash();
        invalid();
        CControl::valueChanged();
    }
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

void CSplashScreen::valueChanged(CControl* control)
{
    if (!control || static_cast<CView*>(control) != splashView.get())
        return;
    setValue(getMin());
    unSplash();
    invalid();
    CControl::valueChanged();
}

void CSplashScreen::splash()
{
    CFrame* frame = getFrame();
    if (!frame || !splashView || session)
        return;
    session = frame->beginModalViewSession(splashView);
    if (session)
        sessionFrame = frame;
}

void CSplashScreen::unSplash()
{
    if (session && sessionFrame)
        sessionFrame->endModalViewSession(*session);
    session.reset();
    sessionFrame = nullptr;
}

} // namespace VSTGUI
