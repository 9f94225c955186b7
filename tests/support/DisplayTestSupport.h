// Fixtures for the tuner display's tests: LED bitmaps that record where and
// how brightly they were drawn, the arc's expected geometry computed
// independently in double precision, and result records.
#pragma once

#include "CQELTonmiraDisplay.h"
#include "SaltrunResults.h"

#include "VstguiPrinting.h"
#include "vstgui/vstgui.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <ostream>
#include <utility>
#include <vector>

namespace display_test
{

using namespace VSTGUI;

constexpr double kPi = 3.14159265358979323846;
constexpr int kLedSize = 14;

// Where the product places its display.
const CRect kDisplayRect(2, 16, 312, 197);
const CPoint kDrawOffset(13, 6);

struct LedDraw
{
    int led; // resource number of the bitmap drawn: 161-164
    CRect rect;
    float alpha;
};

class RecordingLed : public CBitmap
{
public:
    RecordingLed(int number, std::vector<LedDraw>& log)
        : CBitmap(kLedSize, kLedSize), number(number), log(log)
    {
    }
    void draw(CDrawContext*, const CRect& rect, const CPoint&, float alpha) override
    {
        log.push_back({number, rect, alpha});
    }

private:
    int number;
    std::vector<LedDraw>& log;
};

// Top-left corner of the LED at row 1..5 (outer first), column 1..17.
inline CPoint ledTopLeft(int row, int column, const CRect& view = kDisplayRect)
{
    const double radius = 338.0 - 14.5 * (row - 1);
    const double angle = (-24.0 + 3.0 * (column - 1)) * kPi / 180.0;
    return CPoint(view.left + kDrawOffset.x + 142.0 + radius * std::sin(angle) - kLedSize / 2,
                  view.top + kDrawOffset.y + 350.0 - radius * std::cos(angle) - kLedSize / 2);
}

// Top-left corner of a note-symbol dot given by its grid offsets.
inline CPoint dotTopLeft(int dx, int dy, const CRect& view = kDisplayRect)
{
    return CPoint(view.left + kDrawOffset.x + 105 + dx, view.top + kDrawOffset.y + 90 - dy);
}

inline SaltrunLib::tResults record(std::initializer_list<std::pair<int, float>> words)
{
    float w[SaltrunLib::kResultWords] = {};
    for (const auto& [index, value] : words)
        w[index] = value;
    SaltrunLib::tResults r;
    std::memcpy(&r, w, sizeof r);
    return r;
}

inline SaltrunLib::tResults withNote(SaltrunLib::tResults r, std::int32_t note)
{
    r.noteIndex = note;
    return r;
}

// A needle record: word 0 the needle as the engine sends it, full meter.
inline SaltrunLib::tResults needle(float word0, float meter = 1.0f, float inTune = 1.0f)
{
    return record({{0, word0}, {2, 0.0f}, {3, meter}, {5, inTune}});
}

// The display as the product builds it, with recording LEDs.
struct RecordingDisplay
{
    RecordingDisplay()
        : set0Base(owned(new RecordingLed(161, log))), set0High(owned(new RecordingLed(162, log))),
          set1Base(owned(new RecordingLed(163, log))), set1High(owned(new RecordingLed(164, log))),
          display(
              owned(new CQELTonmiraDisplay(kDisplayRect, nullptr, set0Base, set0High, set1Base, set1High)))
    {
        display->SetGlobalDrawOffset(kDrawOffset);
    }

    // Takes the record and draws once; returns what was drawn.
    const std::vector<LedDraw>& draw(SaltrunLib::tResults r)
    {
        display->SetMeasuredResults(r);
        return redraw();
    }
    const std::vector<LedDraw>& redraw()
    {
        log.clear();
        display->draw(nullptr);
        return log;
    }

    // Draws at the arc LED (row, column), in drawing order.
    std::vector<LedDraw> at(int row, int column) const { return near(ledTopLeft(row, column)); }
    std::vector<LedDraw> atDot(int dx, int dy) const { return near(dotTopLeft(dx, dy)); }

    std::vector<LedDraw> near(const CPoint& p) const
    {
        std::vector<LedDraw> found;
        for (const LedDraw& d : log)
            if (std::abs(d.rect.left - p.x) < 1e-3 && std::abs(d.rect.top - p.y) < 1e-3)
                found.push_back(d);
        return found;
    }

    // Every arc LED drawn with a visible alpha, as (row, column) -> draws.
    std::map<std::pair<int, int>, std::vector<LedDraw>> visibleArc() const
    {
        std::map<std::pair<int, int>, std::vector<LedDraw>> lit;
        for (int row = 1; row <= 5; ++row)
            for (int column = 1; column <= 17; ++column)
                for (const LedDraw& d : at(row, column))
                    if (d.alpha > 0)
                        lit[{row, column}].push_back(d);
        return lit;
    }

    std::vector<LedDraw> log;
    SharedPointer<CBitmap> set0Base, set0High, set1Base, set1High;
    SharedPointer<CQELTonmiraDisplay> display;
};

} // namespace display_test
