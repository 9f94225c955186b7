/*
 * Implements the setup of an editable text label: it reuses the label's drawing and adds a
 * listener, a tag, a string-to-value function and an immediate-text-change flag, all of which are
 * only stored here.
 */
#include "vstgui/lib/controls/ctextedit.h"

namespace VSTGUI
{

CTextEdit::CTextEdit(const CRect& size, IControlListener* listener, int32_t tag, UTF8StringPtr txt,
                     CBitmap* background, const int32_t style)
    : CTextLabel(size, txt, background, style)
{
    // The label base takes no listener or tag, so both are assigned after it is built.
    this->listener = listener;
    this->tag = tag;
}

CTextEdit::CTextEdit(const CTextEdit& textEdit) = default;

CTextEdit::~CTextEdit() = default;

void CTextEdit::setStringToValueFunction(const StringToValueFunction& stringToValueFunc)
{
    stringToValueFunction = stringToValueFunc;
}

void CTextEdit::setStringToValueFunction(StringToValueFunction&& stringToValueFunc)
{
    stringToValueFunction = std::move(stringToValueFunc);
}

void CTextEdit::setImmediateTextChange(bool state)
{
    immediateTextChange = state;
}

} // namespace VSTGUI
