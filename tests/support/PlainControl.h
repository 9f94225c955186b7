// A control with nothing of its own: VSTGUI's CControl draws nothing itself.
#pragma once

#include "vstgui/lib/controls/ccontrol.h"

namespace tonmira_test
{

class PlainControl : public VSTGUI::CControl
{
public:
    using CControl::CControl;

    // Only the background, as a view draws it.
    void draw(VSTGUI::CDrawContext* context) override { CView::draw(context); }

    CLASS_METHODS(PlainControl, CControl)
};

} // namespace tonmira_test
