#pragma once

#include "vstgui/lib/controls/cparamdisplay.h"

namespace VSTGUI
{

// Text as a parameter display shows it: in its font, colours, alignment and
// inset, with a shadow for kShadowText; nothing for kNoDrawStyle.
void drawDisplayText(const CParamDisplay& display, CDrawContext* context, UTF8StringPtr text);

} // namespace VSTGUI
