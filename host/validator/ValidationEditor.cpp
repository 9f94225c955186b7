/*
 * Provides the pieces the editor checks use. EditorUnderTest makes an instance's GUI and a
 * detached parent view sized from it, then opens, wakes and pictures that GUI. Comparisons turn
 * pictures, holdings and ParameterUpdated records into counts or problem strings. While an
 * EditorClock lives, wake() moves Core Foundation's virtual clock by one timer period after each
 * TimerWakeup, so the editor's timers fire on the calling thread. Holdings taken before and after
 * a GUI's life are compared by holdingsProblem.
 */
#include "ValidationEditor.h"

#include "BundleBitmaps.h"
#include "ParentViewContents.h"

#include <CoreFoundation/CFRunLoopSources.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

namespace tonmira::host::validate
{
namespace
{

// The editor's timer runs every 20 ms.
constexpr double kTimerPeriod = 0.02;
// The widest and highest parent view made for a GUI.
constexpr float kLargestSide = 16384.0f;

// "2 more references", "1 fewer live object".
std::string change(int32_t delta, const std::string& one, const std::string& many)
{
    // The sign picks the word and the magnitude picks the number: -1 gives "1 fewer" with the
    // singular, and 2 gives "2 more" with the plural.
    const int32_t count = delta < 0 ? -delta : delta;
    return std::to_string(count) + (delta < 0 ? " fewer " : " more ") + (count == 1 ? one : many);
}

} // namespace

EditorClock::EditorClock()
{
    cf::setVirtualTime(true, 1.0);
}

EditorClock::~EditorClock()
{
    cf::setVirtualTime(false);
}

size_t differingPixels(const Picture& a, const Picture& b)
{
    // Sizes that differ count as every pixel of the larger picture: 100x100 against 100x50 gives
    // 10000.
    if (a.width != b.width || a.height != b.height)
        return std::max(a.pixels.size(), b.pixels.size());
    size_t count = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i)
        count += a.pixels[i] != b.pixels[i] ? 1 : 0;
    return count;
}

Holdings holdings(TonmiraInstance& instance)
{
    Holdings held;
    held.hostReferences = instance.host().hostReferences();
    const auto canUnloadNow =
        reinterpret_cast<ACFCanUnloadNowProc>(instance.host().module().lookUp("ACFCanUnloadNow"));
    // Asked between the host's own calls: the count needs no host object.
    held.moduleObjects = canUnloadNow != nullptr ? static_cast<int32_t>(canUnloadNow(nullptr)) : 0;
    return held;
}

std::string holdingsProblem(const Holdings& before, const Holdings& now)
{
    std::string problem;
    if (const int32_t delta = now.hostReferences - before.hostReferences; delta != 0)
        problem = change(delta, "reference", "references") + " to the host's services";
    // A host change and a module change are joined with " and ".
    if (const int32_t delta = now.moduleObjects - before.moduleObjects; delta != 0)
        problem += (problem.empty() ? "" : " and ") + change(delta, "live object", "live objects") +
                   " in the module";
    return problem;
}

void requireEditorBitmaps(const TonmiraModule& module)
{
    requireBundleBitmaps(module.bundlePath(), "the plug-in bundle");
}

EditorUnderTest::EditorUnderTest(TonmiraInstance& instance) : gui_(instance.host().createGUI())
{
    // A size that is no number of pixels leaves the parent empty; the
    // checks report the size itself.
    const auto pixels = [](float side)
    {
        // Non-finite or non-positive sides give 0; others are capped at 16384, then rounded, so
        // 300.6 becomes 301 and 20000 becomes 16384.
        return std::isfinite(side) && side > 0.0f
                   ? static_cast<int>(std::lround(std::min(side, kLargestSide)))
                   : 0;
    };
    const AAX_Point size = gui_->viewSize();
    parent_ = std::make_unique<DetachedParentView>(pixels(size.horz), pixels(size.vert));
}

EditorUnderTest::~EditorUnderTest()
{
    // The GUI ends while the parent view still exists, so it can close its frame in it.
    gui_.reset();
    parent_.reset();
}

AAX_Result EditorUnderTest::wake(int times)
{
    AAX_Result failed = AAX_SUCCESS;
    for (int i = 0; i < times; ++i)
    {
        // Every wake-up still runs after a failure, and the clock advances each time.
        if (const AAX_Result result = gui_->timerWakeup(); result != AAX_SUCCESS && failed == AAX_SUCCESS)
            failed = result;
        cf::advanceVirtualTime(kTimerPeriod);
    }
    return failed;
}

size_t EditorUnderTest::framesInParent() const
{
    return subviewCount(parent_->view());
}

std::optional<Picture> EditorUnderTest::picture() const
{
    return VSTGUI::framePictureFromParentView(parent_->view());
}

std::optional<Picture> EditorUnderTest::reopenedPicture()
{
    close();
    open();
    wake(kWakeUps);
    return picture();
}

std::vector<aaxhost::GUIParameterUpdate> EditorUnderTest::takeUpdates()
{
    // Clearing the records means the next call returns only later updates.
    std::vector<aaxhost::GUIParameterUpdate> updates = gui_->parameterUpdates();
    gui_->clearRecords();
    return updates;
}

std::string updatesProblem(const std::vector<aaxhost::GUIParameterUpdate>& updates,
                           const std::vector<std::string>& ids)
{
    std::map<std::string, int> told;
    for (const aaxhost::GUIParameterUpdate& update : updates)
    {
        if (update.result != AAX_SUCCESS)
            return "ParameterUpdated(\"" + update.parameterID + "\") gave " + describeResult(update.result);
        ++told[update.parameterID];
    }
    for (const std::string& id : ids)
    {
        // erase removes an id whatever its count, so a parameter told of twice still passes.
        if (told.erase(id) == 0)
            return "no ParameterUpdated for " + id;
    }
    if (!told.empty())
        return "a ParameterUpdated for " + told.begin()->first + " besides";
    return {};
}

} // namespace tonmira::host::validate
