// Fixtures for the tuner editor's tests: the plug-in bundle with the product
// bitmaps, an editor opened on an offscreen frame with a clock the test moves
// and a fake controller that reports the instance active, and reading
// colours at LED positions of the rendered picture.
#pragma once

#include "CQELTonmiraGUIEditor.h"
#include "DisplayTestSupport.h"
#include "EditorFakes.h"
#include "QELCFHolder.h"
#include "TonmiraEditorNumbering.h"

#include "vstgui-standin/offscreenframe.h"
#include "vstgui/lib/platform/mac/macglobals.h"

#include <CoreFoundation/CFBundle.h>
#include <CoreFoundation/CFBundleRegistry.h>
#include <CoreFoundation/CFString.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

namespace editor_test
{

using namespace VSTGUI;

// Makes the plug-in bundle with the product bitmaps the one the editor glue
// records, as a host does before it opens the editor.
inline void useBundle(const char* folder)
{
    tonmira::cf::registerBundle(folder);
    const Qelvaro::CFHolder<CFURLRef> url(CFURLCreateFromFileSystemRepresentation(
        nullptr, reinterpret_cast<const UInt8*>(folder), static_cast<CFIndex>(std::strlen(folder)), true));
    VSTGUI::gBundleRef = CFBundleCreate(nullptr, url.get()); // kept for the process
}

// An editor on an offscreen frame whose clock the test moves.
struct OpenEditor
{
    explicit OpenEditor(bool openFrame = true)
        : controller(new FakeController), editor(std::make_unique<CQELTonmiraGUIEditor>(nullptr))
    {
        controller->values[Qelvaro::kInstanceActive] = 1.0;
        editor->controller = controller;
        editor->InitControlSet(0);
        ERect* r = nullptr;
        editor->getRect(&r);
        frame = new CFrame(CRect(0, 0, r->right, r->bottom), editor.get());
        config.tickSource = [this] { return ticks; };
        if (openFrame)
            VSTGUI::openFrame(*frame, config);
        editor->open(frame);
    }
    ~OpenEditor()
    {
        if (editor)
            editor->close();
    }

    CQELTonmiraCtrlSet& set() const { return *editor->GetTunerCtrlSet(); }
    CControl* control(long tag) const { return set().GetControl(tag); }

    // One timer tick ms after the last.
    void tick(uint32_t ms = 20)
    {
        ticks += ms;
        editor->idle();
    }

    OffscreenPlatformFrame& offscreen() const
    {
        return static_cast<OffscreenPlatformFrame&>(*frame->getPlatformFrame());
    }
    void render() const { offscreen().renderNow(); }

    // Clicks at a point of the editor (a press and a release).
    void click(const CPoint& where)
    {
        IPlatformFrameCallback& platform = *frame;
        CPoint down(where);
        platform.platformOnMouseDown(down, CButtonState(kLButton));
        CPoint up(where);
        platform.platformOnMouseUp(up, CButtonState(kLButton));
    }
    void clickControl(long tag)
    {
        const CRect r = control(tag)->getViewSize();
        CPoint where = r.getCenter();
        control(tag)->getParentView()->localToFrame(where);
        click(where);
    }

    FakeController* controller; // owned by the editor
    std::unique_ptr<CQELTonmiraGUIEditor> editor;
    CFrame* frame;
    OffscreenFrameConfig config;
    uint32_t ticks = 1000;
};

// The product's display sits at (2, 16) of the main view.
inline CColor ledPixel(const OpenEditor& e, int row, int column)
{
    const CPoint p = display_test::ledTopLeft(row, column);
    // Just off the whitish centre of the lamp, where its colour is.
    return e.offscreen().getPixel(static_cast<int>(p.x + display_test::kLedSize / 2 + 3),
                                  static_cast<int>(p.y + display_test::kLedSize / 2));
}
inline CColor dotPixel(const OpenEditor& e, int dx, int dy)
{
    const CPoint p = display_test::dotTopLeft(dx, dy);
    return e.offscreen().getPixel(static_cast<int>(p.x + display_test::kLedSize / 2 + 3),
                                  static_cast<int>(p.y + display_test::kLedSize / 2));
}

// The colour a person would name; "dark" for the unlit screen.
inline std::string colourName(const CColor& c)
{
    const int r = c.red, g = c.green, b = c.blue;
    if (std::max({r, g, b}) < 80)
        return "dark";
    if (r > 150 && g > 150 && b < 120)
        return "yellow";
    if (r > g + 60 && r > b + 60)
        return "red";
    if (g > r + 60 && g > b + 30)
        return "green";
    if (b > r + 60 && b > g)
        return "blue";
    return "other";
}

} // namespace editor_test
