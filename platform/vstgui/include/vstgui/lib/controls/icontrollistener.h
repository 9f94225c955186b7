#pragma once

#include "../cbuttonstate.h"
#include "../vstguifwd.h"

namespace VSTGUI
{

// Receives what the user does with a control.
class IControlListener
{
public:
    virtual ~IControlListener() {}
    virtual void valueChanged(CControl* pControl) = 0;
    // A click with a modifier key or the right button; non-zero when handled.
    virtual int32_t controlModifierClicked(CControl* pControl, CButtonState button)
    {
        (void)pControl;
        (void)button;
        return 0;
    }
    virtual void controlBeginEdit(CControl* pControl) { (void)pControl; }
    virtual void controlEndEdit(CControl* pControl) { (void)pControl; }
    virtual void controlTagWillChange(CControl* pControl) { (void)pControl; }
    virtual void controlTagDidChange(CControl* pControl) { (void)pControl; }
};

} // namespace VSTGUI
