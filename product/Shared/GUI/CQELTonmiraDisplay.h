// The tuner's display: an arc of 5 x 17 LEDs and a dot-matrix note symbol,
// drawn from the engine's last result record. Three pictures share the arc:
// the single-note needle (with in-tune arrows), the scrolling single-note
// stream, and the chord view with one pair of columns per string.
//
// The display owns none of its bitmaps; the editor's resource container does.
#pragma once

#include "SaltrunResults.h"

#include "vstgui/lib/cbitmap.h"
#include "vstgui/lib/cdrawcontext.h"
#include "vstgui/lib/cview.h"

#include <cstdint>

class CQELTonmiraDisplay : public VSTGUI::CView
{
public:
    static constexpr int kRows = 5;
    static constexpr int kColumns = 17;
    static constexpr int kSymbolDots = 24;
    static constexpr int kNotes = 12;
    static constexpr float kStreamPhasePeriod = 10.0f;

    // The LED bitmaps come in pairs per colour set: base then highlight.
    // The first one's size is the size of every LED and dot.
    CQELTonmiraDisplay(const VSTGUI::CRect& size, VSTGUI::CBitmap* background, VSTGUI::CBitmap* ledSet0Base,
                       VSTGUI::CBitmap* ledSet0Highlight, VSTGUI::CBitmap* ledSet1Base,
                       VSTGUI::CBitmap* ledSet1Highlight);
    ~CQELTonmiraDisplay() override;

    // Keeps the record (the needle word negated) and asks for a redraw.
    void SetMeasuredResults(SaltrunLib::tResults& results);
    // 1 selects the stream view; anything else the needle.
    void SetTunerMode(int mode);
    // 0 selects colour set 0; anything else colour set 1.
    void SetColorMode(int mode);
    void SetGlobalDrawOffset(const VSTGUI::CPoint& offset);

    void draw(VSTGUI::CDrawContext* context) override;

    void DrawMonoNeedleAtPoint(const VSTGUI::CPoint& point, int row, int column,
                               VSTGUI::CDrawContext* context);
    void DrawMonoNeedleArrowAtPoint(const VSTGUI::CPoint& point, int row, int column,
                                    VSTGUI::CDrawContext* context);
    void DrawStreamAtPoint(const VSTGUI::CPoint& point, int row, int column, VSTGUI::CDrawContext* context);
    void DrawPolyAtPoint(const VSTGUI::CPoint& point, int row, int column, VSTGUI::CDrawContext* context);
    void DrawRightArrowAtPoint(const VSTGUI::CPoint& point, int column, VSTGUI::CDrawContext* context);
    void DrawLeftArrowAtPoint(const VSTGUI::CPoint& point, int column, VSTGUI::CDrawContext* context);
    void DrawRedOrGreyDotAtPoint(const VSTGUI::CPoint& point, float alpha, int row,
                                 VSTGUI::CDrawContext* context);

    // Brightness of an LED at x LED-widths from the needle: full within 0.15,
    // fading to 0 at 0.85; 0 for anything else, not-a-number included.
    static float LedIntensity(float x);

private:
    bool ShowsSingleNote() const;
    void AdvanceStreamPhase();
    void DrawLed(VSTGUI::CBitmap* bitmap, const VSTGUI::CPoint& point, float alpha,
                 VSTGUI::CDrawContext* context) const;
    void DrawNoteSymbol(const VSTGUI::CPoint& origin, VSTGUI::CDrawContext* context);

    VSTGUI::CBitmap* background;
    VSTGUI::CBitmap* ledBitmaps[4];
    VSTGUI::CBitmap* highlightLed;
    VSTGUI::CBitmap* baseLed;
    VSTGUI::CRect cell;
    VSTGUI::CPoint drawOffset;
    SaltrunLib::tResults results{};
    float streamPhase = 0.0f;
    int viewMode = 0;
};
