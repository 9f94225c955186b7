// The content of the editor's about splash: a picture with one line of text
// on it. A left click is reported to the listener (the splash then closes).
#pragma once

#include "vstgui/lib/cbitmap.h"
#include "vstgui/lib/ccolor.h"
#include "vstgui/lib/cfont.h"
#include "vstgui/lib/controls/ccontrol.h"

#include <string>

class CAboutView : public VSTGUI::CControl
{
public:
    CAboutView(const VSTGUI::CRect& size, VSTGUI::IControlListener* listener, VSTGUI::CBitmap* bitmap,
               VSTGUI::CBitmap* secondBitmap, std::string text, int number);
    // Shares the fonts and bitmaps of other.
    CAboutView(const CAboutView& other);
    ~CAboutView() override = default;

    VSTGUI::CView* newCopy() const override { return new CAboutView(*this); }

    // The picture over the whole view, then the text centred in the band
    // 75..95 (fixed coordinates) between 100 in from either side.
    void draw(VSTGUI::CDrawContext* context) override;
    // Only a click of the left button alone (modifier keys allowed) counts.
    VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& where,
                                          const VSTGUI::CButtonState& buttons) override;

    const std::string& getText() const { return text; }
    int getNumber() const { return number; }

private:
    int number;
    std::string text;
    VSTGUI::SharedPointer<VSTGUI::CFontDesc> textFont;
    VSTGUI::CColor textColor{160, 160, 160, 255};
    VSTGUI::SharedPointer<VSTGUI::CFontDesc> secondFont;
    VSTGUI::SharedPointer<VSTGUI::CBitmap> secondBitmap;
    VSTGUI::SharedPointer<VSTGUI::CBitmap> bitmap;
};
