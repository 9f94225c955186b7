/*
 * Implements a parameter display that paints a stored string instead of its value, using the same
 * back and text drawing as CParamDisplay.
 */
#include "vstgui/lib/controls/ctextlabel.h"

#include "paramdisplaytext.h"

namespace VSTGUI
{

CTextLabel::CTextLabel(const CRect& size, UTF8StringPtr txt, CBitmap* background, const int32_t style)
    : CParamDisplay(size, background, style), text(txt)
{
}

CTextLabel::CTextLabel(const CTextLabel& textLabel) = default;

CTextLabel::~CTextLabel() = default;

void CTextLabel::draw(CDrawContext* pContext)
{
    drawBack(pContext);
    if (!(getStyle() & kNoTextStyle))
        drawDisplayText(*this, pContext, text.get());
    setDirty(false);
}

void CTextLabel::setText(UTF8StringPtr txt)
{
    // Setting text equal to the current text skips both the store and the repaint.
    if (text == txt)
        return;
    text = txt;
    invalid();
}

const UTF8String& CTextLabel::getText() const
{
    return text;
}

} // namespace VSTGUI
