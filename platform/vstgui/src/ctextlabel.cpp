#include "vstgui/lib/controls/ctextlabel.h"
#include "vstgui/lib/controls/ctextedit.h"

namespace VSTGUI
{

CTextLabel::CTextLabel(const CRect& size, UTF8StringPtr text, CBitmap* background, int32_t style)
    : CParamDisplay(size, background, style), text(text)
{
}

void CTextLabel::draw(CDrawContext* context)
{
    drawBack(context);
    if (!(getStyle() & kNoTextStyle))
        drawPlatformText(context, text.data());
    setDirty(false);
}

void CTextLabel::setText(const UTF8String& newText)
{
    if (text == newText)
        return;
    text = newText;
    invalid();
}

CTextEdit::CTextEdit(const CRect& size, IControlListener* listener, int32_t tag, UTF8StringPtr text,
                     CBitmap* background, int32_t style)
    : CTextLabel(size, text, background, style)
{
    this->listener = listener;
    this->tag = tag;
}

} // namespace VSTGUI
