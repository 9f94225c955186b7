// The module's editor for the checks: an instance's GUI opened in an NSView
// without a window, woken as a host's timer wakes it, its picture taken from
// the frame it opened there, and what it leaves behind counted.
#pragma once

#include "AAX_Errors.h"
#include "ParentViews.h"
#include "TonmiraPlugin.h"
#include "aaxhost/EffectGUI.h"
#include "vstgui-standin/framepicture.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tonmira::host::validate
{

// Timer wake-ups the checks give an open editor before they look at it.
constexpr int kWakeUps = 3;

// Core Foundation's clock on virtual time while it lives: the editors' timers
// fire only when wake() moves the clock, on the thread that calls it.
class EditorClock
{
public:
    EditorClock();
    ~EditorClock();
    EditorClock(const EditorClock&) = delete;
    EditorClock& operator=(const EditorClock&) = delete;
};

// The frame's picture, pixels as 0xAARRGGBB, row by row.
using Picture = VSTGUI::PixelPicture;

// Pixels that differ; every pixel when the sizes differ.
size_t differingPixels(const Picture& a, const Picture& b);

// What an instance's GUIs hold of the host and of the module: the
// references to the instance's services, and the module's live objects
// (ACFCanUnloadNow).
struct Holdings
{
    int32_t hostReferences = 0;
    int32_t moduleObjects = 0;
};
Holdings holdings(TonmiraInstance& instance);
// "1 more reference to the host's services and 2 more live objects in the
// module"; empty when `now` holds what `before` held.
std::string holdingsProblem(const Holdings& before, const Holdings& now);

// EditorError, in tonmira-host's words, when the module's bundle holds no
// bitmaps: its editor would open and show nothing, failing the editor's
// checks for a reason they could not name.
void requireEditorBitmaps(const TonmiraModule& module);

class EditorUnderTest
{
public:
    // The instance's GUI from its factory, initialised; HostError when it
    // cannot be made. The parent view takes the size the GUI reports.
    explicit EditorUnderTest(TonmiraInstance& instance);
    // Ends the GUI, then the parent view.
    ~EditorUnderTest();
    EditorUnderTest(const EditorUnderTest&) = delete;
    EditorUnderTest& operator=(const EditorUnderTest&) = delete;

    // The view size the GUI reports (GetViewSize).
    AAX_Point size() const { return gui_->viewSize(); }
    // HostError when the GUI refuses the parent view.
    void open() { gui_->open(parent_->view()); }
    void close() { gui_->close(); }
    // The GUI's TimerWakeup and 20 ms of its own timer, `times` times: the
    // first failing wake-up's result, AAX_SUCCESS when none failed.
    AAX_Result wake(int times);
    // The views in the parent view: the GUI's frame while it is open, none
    // once it is closed.
    size_t framesInParent() const;
    // The picture the frame in the parent view shows now; none without a
    // frame or when it cannot be read.
    std::optional<Picture> picture() const;
    // Closes the GUI and opens it again in the same parent, wakes it, and
    // takes the picture: what the editor shows when it reads every value
    // afresh.
    std::optional<Picture> reopenedPicture();

    // The host's ParameterUpdated calls since the last call, with the GUI's
    // answers.
    std::vector<aaxhost::GUIParameterUpdate> takeUpdates();

private:
    // Made after the GUI, which tells its size, and ended after it.
    std::unique_ptr<DetachedParentView> parent_;
    std::unique_ptr<aaxhost::EffectGUI> gui_;
};

// "no ParameterUpdated for par3" and the like: the problem when `updates`
// does not tell of each of `ids` (a loaded state may tell of one twice), when
// the GUI answered one with anything but AAX_SUCCESS, or when it tells of
// another parameter; empty when it tells of just those.
std::string updatesProblem(const std::vector<aaxhost::GUIParameterUpdate>& updates,
                           const std::vector<std::string>& ids);

} // namespace tonmira::host::validate
