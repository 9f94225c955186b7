/*
 * Builds, copies, draws and clicks the about view. The constructor creates its own bold Arial
 * fonts at 12 and 10 points, and the copy constructor shares them and the bitmaps. Drawing paints
 * the bitmap, then the text, and a left click goes straight to the listener.
 */
#include "CAboutView.h"

#include "vstgui/lib/cdrawcontext.h"

using namespace VSTGUI;

// owned() adopts the reference that new creates, so each font goes away with its last holder.
CAboutView::CAboutView(const CRect& size, IControlListener* listener, CBitmap* bitmap, CBitmap* secondBitmap,
                       std::string text, int number)
    : CControl(size, listener, 0, nullptr), number(number), text(std::move(text)),
      textFont(owned(new CFontDesc("Arial", 12, kBoldFace))),
      secondFont(owned(new CFontDesc("Arial", 10, kBoldFace))), secondBitmap(secondBitmap), bitmap(bitmap)
{
}

CAboutView::CAboutView(const CAboutView& other)
    : CControl(other), number(other.number), text(other.text), textFont(other.textFont),
      textColor(other.textColor), secondFont(other.secondFont), secondBitmap(other.secondBitmap),
      bitmap(other.bitmap)
{
}

void CAboutView::draw(CDrawContext* context)
{
    if (!context)
        return;
    const CRect& size = getViewSize();
    if (bitmap)
        bitmap->draw(context, size, CPoint(0, 0), 1.f);
    if (!text.empty())
    {
        // The sides follow the view and the top and bottom are fixed: a view from 0 to 400 wide
        // puts the text in 100..300 by 75..95.
        const CRect textRect(size.left + 100, 75, size.right - 100, 95);
        context->setFont(textFont);
        context->setFontColor(textColor);
        context->drawString(text.c_str(), textRect, kCenterText, true);
    }
    // Marks the view as drawn, so it is not drawn again until something invalidates it.
    setDirty(false);
}

CMouseEventResult CAboutView::onMouseDown(CPoint& /*where*/, const CButtonState& buttons)
{
    if (buttons.getButtonState() != kLButton)
        return kMouseEventNotHandled;
    if (listener)
        listener->valueChanged(this);
    // The click acts at once, so no move or up events are asked for.
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}
