/*
 * Tests the editor's links between the effect's parameters, its controls, the clipboard and the
 * host window. UpdateView only flags an index, and a later idle() asks the controller for each
 * flagged value and records the refresh. Controls send values the other way: normalised parameter
 * sets, begin and end edit gestures, or copy and paste messages that move a property tree through
 * the pasteboard. A virtual CoreFoundation clock drives the editor's timer so the idle calls can
 * be counted exactly. An offscreen frame with a background bitmap lets zoom and resize be checked
 * against the host's answer.
 */
#include "CQELGuiEditor.h"

#include "EditorFakes.h"
#include "EditorTestSupport.h"
#include "PasteboardProbe.h"
#include "PlainControl.h"
#include "QELGetTicks.h"

#include <CoreFoundation/CFRunLoopSources.h>
#include <GNUstepApplication/AutoreleasePool.h>
#include <GNUstepApplication/InProcessPasteboards.h>
#include <mach/mach_time.h>

#include <boost/property_tree/xml_parser.hpp>

#include <gtest/gtest.h>

#include <sstream>
#include <utility>

using namespace VSTGUI;
using editor_test::FakeController;
using editor_test::TestEditor;
namespace pt = boost::property_tree;

namespace
{

using Refreshes = std::vector<std::pair<int, float>>;

// An editor whose controller is set, as the host binding leaves it.
struct EditorTest : ::testing::Test
{
    // The controller is made on the heap because the editor deletes its controller when it is
    // destroyed, as DestroysItsControllerAndParameterInfo shows; controllerDestroyed records when
    // that happens.
    EditorTest()
    {
        controller = new FakeController(&controllerDestroyed);
        editor.controller = controller;
    }

    // Copy and paste go through AppKit's pasteboards: served in this process
    // (GNUstep's server would outlive the test), in the pool a host has.
    void SetUp() override { ASSERT_TRUE(tonmira::gnustep::keepPasteboardsInProcess()); }

    // Declared before the editor, so the pool is built first and destroyed last, after the editor
    // has gone.
    const tonmira::gnustep::AutoreleasePool pool;
    TestEditor editor;
    // The editor owns this object. A test that swaps in a controller on its own stack sets this
    // one back before it ends, so the editor deletes the heap object and not a stack one.
    FakeController* controller;
    bool controllerDestroyed = false;
};

// --- refresh of controls from the effect ---------------------------------

TEST_F(EditorTest, UpdateViewFlagsAndIdleAppliesTheControllersValue)
{
    // Indices -1 and 10 lie outside the indices the editor tracks, so they flag nothing and the
    // first idle refreshes nothing.
    controller->values = {{3, 0.25}, {7, 1.0}};
    editor.UpdateView(-1, 0.5);
    editor.UpdateView(10, 0.5);
    editor.idle();
    EXPECT_TRUE(editor.refreshed.empty());

    // idle() reads each value from the controller and ignores the value passed here. The two
    // notifications for 7 collapse into one refresh, and the walk goes by index, so 3 comes before
    // 7 although 7 was flagged first.
    editor.UpdateView(7, 0.0); // the value passed does not matter
    editor.UpdateView(3, 0.9);
    editor.UpdateView(7, 0.0);
    editor.idle();
    EXPECT_EQ(editor.refreshed, (Refreshes{{3, 0.25f}, {7, 1.0f}}));

    // With no new flags a further tick neither refreshes nor asks the controller again, so both
    // counts stay at 2.
    editor.idle();
    EXPECT_EQ(editor.refreshed.size(), 2u);
    EXPECT_EQ(controller->asked.size(), 2u);
}

TEST_F(EditorTest, FlagsWaitForAController)
{
    // Without a controller no value can be read, so the flag stays set and the editor stays dirty
    // until a controller is back.
    editor.controller = nullptr;
    editor.UpdateView(2, 0.0);
    editor.idle();
    EXPECT_TRUE(editor.refreshed.empty());
    EXPECT_TRUE(editor.dirty());

    editor.controller = controller;
    controller->values[2] = 0.5;
    editor.idle();
    EXPECT_EQ(editor.refreshed, (Refreshes{{2, 0.5f}}));
}

// A notification that arrives while idle() is walking (from a host thread)
// for an index the walk has passed is applied by the next tick.
TEST_F(EditorTest, NotificationDuringTheWalkIsKeptForTheNextTick)
{
    // While the walk reads index 5, this controller notifies index 2, which the index-ordered walk
    // has already passed.
    struct NotifyingController : FakeController
    {
        double GetParamNormalized(long index) override
        {
            // std::exchange clears the pointer, so the extra notification happens only once.
            if (index == 5 && editor)
                std::exchange(editor, nullptr)->UpdateView(2, 0.0);
            return FakeController::GetParamNormalized(index);
        }
        CQELGuiEditor* editor = nullptr;
    } notifying;
    notifying.editor = &editor;
    editor.controller = &notifying;
    editor.UpdateView(5, 0.0);
    editor.idle();
    EXPECT_EQ(editor.refreshed, (Refreshes{{5, 0.0f}}));
    editor.idle();
    EXPECT_EQ(editor.refreshed, (Refreshes{{5, 0.0f}, {2, 0.0f}}));
    // The stack controller is replaced before it goes out of scope, so the editor never deletes
    // it.
    editor.controller = controller;
}

TEST(EditorConstruction, NegativeParameterCountTracksNothing)
{
    // A negative count is taken as zero tracked parameters, so even index 0 sets no flag.
    TestEditor editor(-3);
    FakeController controller;
    editor.controller = &controller;
    editor.UpdateView(0, 0.0);
    editor.idle();
    EXPECT_TRUE(editor.refreshed.empty());
    EXPECT_EQ(editor.numParams, 0);
    // The controller lives on this stack, so it is detached before the editor's destructor would
    // delete it.
    editor.controller = nullptr;
}

TEST(EditorConstruction, StartsClosedWithLinearKnobsAndA100MsTimer)
{
    TestEditor editor;
    EXPECT_FALSE(editor.isOpen);
    EXPECT_EQ(editor.getKnobMode(), kLinearMode);
    EXPECT_EQ(editor.maxZoom, 2.0f);
    // The timer exists from construction but only runs once the editor is opened.
    ASSERT_TRUE(editor.timer);
    EXPECT_EQ(editor.timer->getFireTime(), 100);
    EXPECT_FALSE(editor.timer->isRunning());
    ERect* rect = nullptr;
    EXPECT_TRUE(editor.getRect(&rect));
    EXPECT_EQ(rect->right, 0);
    EXPECT_EQ(rect->bottom, 0);
}

TEST(EditorConstruction, DestroysItsControllerAndParameterInfo)
{
    struct CountedParamInfo : IQELParamInfoInterface
    {
        explicit CountedParamInfo(bool* destroyed) : destroyed(destroyed) {}
        ~CountedParamInfo() override { *destroyed = true; }
        CQELAudioParameter* GetAudioParameter(long) override { return nullptr; }
        std::map<long, CQELAudioPreset*> GetBuiltInPresets() override { return {}; }
        long GetNumParameters() override { return 0; }
        long GetNumDSPParameters() override { return 0; }
        long GetFirstParameterIndex() override { return 0; }
        bool* destroyed;
    };
    bool controllerGone = false;
    bool infoGone = false;
    {
        TestEditor editor;
        // Both objects are handed to the editor, and the flags prove it deletes each of them when
        // it leaves the scope.
        editor.controller = new FakeController(&controllerGone);
        editor.paramInfo = new CountedParamInfo(&infoGone);
    }
    EXPECT_TRUE(controllerGone);
    EXPECT_TRUE(infoGone);
}

// --- controls to the effect ----------------------------------------------

TEST_F(EditorTest, ControlChangeSetsTheNormalisedParameter)
{
    // Tag 4 with a maximum of 10: the value 2.5 is normalised to 2.5 / 10 = 0.25 and sent as
    // parameter 4. No message is sent.
    auto control = owned(new tonmira_test::PlainControl(CRect(0, 0, 10, 10), &editor, 4));
    control->setMax(10.f);
    control->setValue(2.5f);
    control->valueChanged();
    ASSERT_EQ(controller->sets.size(), 1u);
    EXPECT_EQ(controller->sets[0].index, 4);
    EXPECT_DOUBLE_EQ(controller->sets[0].value, 0.25);
    EXPECT_TRUE(controller->messages.empty());

    // setValueToSKDController passes the controller's result through unchanged.
    controller->setResult = -7;
    EXPECT_EQ(editor.setValueToSKDController(5, 0.75f), -7);
}

TEST_F(EditorTest, EditGesturesReachTheControllerWithTheTag)
{
    auto control = owned(new tonmira_test::PlainControl(CRect(0, 0, 10, 10), &editor, 9));
    control->beginEdit();
    control->endEdit();
    EXPECT_EQ(controller->begins, std::vector<long>{9});
    EXPECT_EQ(controller->ends, std::vector<long>{9});
    EXPECT_EQ(editor.controlModifierClicked(control, CButtonState(kRButton)), 0);
}

TEST_F(EditorTest, CopyButtonAsksForTheStateAndNothingElse)
{
    // Tag 2000 acts as a copy button: it only asks the controller for the state, sets no parameter
    // and sends no tree.
    auto control = owned(new tonmira_test::PlainControl(CRect(0, 0, 10, 10), &editor, 2000));
    control->setValue(1.f);
    control->valueChanged();
    EXPECT_EQ(controller->messages, std::vector<std::string>{"GtPlginState2GUIClipboard"});
    EXPECT_TRUE(controller->sets.empty());
    EXPECT_TRUE(controller->trees.empty());
}

// Tag 2001 reads the pasteboard and parses it as XML. A tree reaches the controller only when
// parsing succeeds, while parameter 2001 is set to 1.0 in every case.
TEST_F(EditorTest, PasteButtonSendsAParsableStateAndAlwaysSetsItsParameter)
{
    struct Case
    {
        const char* what;
        const char* pasteboardText; // null: no text on the pasteboard
        bool treeSent;
    };
    // Each case covers one outcome of the paste: a parsable tree, an empty pasteboard and a
    // truncated document.
    const Case cases[] = {
        {"a state tree", "<PluginState><PluginInfo><Action>Paste</Action></PluginInfo></PluginState>", true},
        {"no text", nullptr, false},
        {"broken XML", "<PluginState><PluginInfo>", false},
    };
    for (const Case& c : cases)
    {
        // A fresh controller for each case keeps one case's records out of the next.
        FakeController fresh;
        editor.controller = &fresh;
        editor_test::putPasteboardText(c.pasteboardText ? std::optional<std::string>(c.pasteboardText)
                                                        : std::nullopt);

        auto control = owned(new tonmira_test::PlainControl(CRect(0, 0, 10, 10), &editor, 2001));
        control->setValue(1.f);
        control->valueChanged();

        ASSERT_EQ(fresh.trees.size(), c.treeSent ? 1u : 0u) << c.what;
        if (c.treeSent)
        {
            EXPECT_EQ(fresh.trees[0].get<std::string>("PluginState.PluginInfo.Action"), "Paste");
        }
        EXPECT_EQ(fresh.sets, (std::vector<FakeController::ParamSet>{{2001, 1.0}})) << c.what;
        EXPECT_TRUE(fresh.messages.empty()) << c.what;
    }
    // The loop's controllers are on the stack, so the fixture's heap controller goes back before
    // the test ends.
    editor.controller = controller;
}

// --- state tree from the effect to the clipboard -------------------------

TEST_F(EditorTest, ClipboardActionPutsTheTreeOnThePasteboardAsXml)
{
    // Only the Action value "Clipboard" makes the editor write the tree to the pasteboard as XML.
    pt::ptree tree;
    tree.put("PluginState.PluginInfo.Action", "Clipboard");
    tree.put("PluginState.Parameters.Param1", 0.5);
    editor.ProcessPropertyTree(tree);

    const auto text = editor_test::pasteboardText();
    ASSERT_TRUE(text);
    // rfind at position 0 checks that the text starts with the XML declaration, followed by the
    // tree indented by two spaces per level.
    EXPECT_EQ(
        text->rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<PluginState>\n  <PluginInfo>\n    <Action>",
                    0),
        0u)
        << *text;
    // Reading the text back shows that the whole tree survives, down to the parameter value
    // written as "0.5".
    std::istringstream stream(*text);
    pt::ptree back;
    pt::read_xml(stream, back, pt::xml_parser::trim_whitespace);
    EXPECT_EQ(back.get<std::string>("PluginState.Parameters.Param1"), "0.5");
}

TEST_F(EditorTest, OtherTreesLeaveThePasteboardAlone)
{
    // The action must match exactly: "clipboard" in lower case and other actions are ignored, as
    // are trees without an Action or without PluginInfo.
    const auto withAction = [](const char* action)
    {
        pt::ptree tree;
        tree.put("PluginState.PluginInfo.Action", action);
        return tree;
    };
    pt::ptree withoutAction;
    withoutAction.put("PluginState.PluginInfo.Version", 1);
    pt::ptree withoutInfo;
    withoutInfo.put("PluginState.Parameters.Param1", 1);
    pt::ptree trees[] = {withAction("clipboard"), withAction("PluginState"), withoutAction, withoutInfo};

    // The unchanged change count shows that nothing was even declared on the pasteboard, not just
    // that the text survived.
    editor_test::putPasteboardText("kept");
    const long count = editor_test::pasteboardChangeCount();
    for (pt::ptree& tree : trees)
        editor.ProcessPropertyTree(tree);
    EXPECT_EQ(editor_test::pasteboardChangeCount(), count);
    EXPECT_EQ(editor_test::pasteboardText(), std::optional<std::string>("kept"));
}

// --- value conversions ---------------------------------------------------

TEST_F(EditorTest, ConversionsGoThroughTheParameterWhenThereIsOne)
{
    // One parameter at index 1 with a linear taper between 100 and 300, so control 0.5 maps to 100
    // + 0.5 × 200 = 200, and 150 maps back to (150 − 100) / 200 = 0.25.
    struct OneParameter : IQELParamInfoInterface
    {
        CQELAudioParameter* GetAudioParameter(long index) override
        {
            return index == 1 ? &parameter : nullptr;
        }
        std::map<long, CQELAudioPreset*> GetBuiltInPresets() override { return {}; }
        long GetNumParameters() override { return 1; }
        long GetNumDSPParameters() override { return 1; }
        long GetFirstParameterIndex() override { return 1; }
        CQELAudioParameter parameter{nullptr, "Hz",         "Hz",  100.0, 300.0, 1.0,
                                     200.0,   kTaperLinear, false, 0,     false};
    };
    // Without parameter info the conversion returns its input.
    EXPECT_EQ(editor.ConvertControlValueToPhys(1, 0.5), 0.5);
    editor.paramInfo = new OneParameter;
    EXPECT_DOUBLE_EQ(editor.ConvertControlValueToPhys(1, 0.5), 200.0);
    EXPECT_DOUBLE_EQ(editor.ConvertPhysValueToControl(1, 150.0), 0.25);
    // Index 2 has no parameter, so both directions return their input unchanged.
    EXPECT_EQ(editor.ConvertControlValueToPhys(2, 0.5), 0.5);
    EXPECT_EQ(editor.ConvertPhysValueToControl(2, 150.0), 150.0);
}

// --- open, close and the timer -------------------------------------------

struct TimerTest : EditorTest
{
    // The clock is virtual from 1000 s on, so the timer fires only when the test advances time.
    // The destructor returns to real time.
    TimerTest() { tonmira::cf::setVirtualTime(true, 1000.0); }
    ~TimerTest() override { tonmira::cf::setVirtualTime(false); }
};

TEST_F(TimerTest, OpenStartsTheTimerAndCloseStopsIt)
{
    int window = 0;
    EXPECT_TRUE(editor.open(&window));
    EXPECT_TRUE(editor.isOpen);
    EXPECT_EQ(editor.window(), &window);
    EXPECT_EQ(editor.attachedCalls, 1);

    // 0.099 s is short of the 100 ms period, so there is no tick yet. A further 0.252 s reaches
    // 0.351 s, giving ticks at 0.1, 0.2 and 0.3 s.
    tonmira::cf::advanceVirtualTime(0.099);
    EXPECT_EQ(editor.idleCalls, 0);
    tonmira::cf::advanceVirtualTime(0.252);
    EXPECT_EQ(editor.idleCalls, 3);

    // Closing stops the timer, so a whole second later the count is still 3.
    editor.close();
    EXPECT_FALSE(editor.isOpen);
    tonmira::cf::advanceVirtualTime(1.0);
    EXPECT_EQ(editor.idleCalls, 3);

    // Open again: the timer runs again.
    editor.open(&window);
    // Reopening restarts the period from the current time, so one tick follows 0.1001 s.
    tonmira::cf::advanceVirtualTime(0.1001);
    EXPECT_EQ(editor.idleCalls, 4);
}

TEST_F(TimerTest, TicksRefreshFlaggedParameters)
{
    // open() accepts a null parent window.
    controller->values[1] = 1.0;
    editor.open(nullptr);
    editor.UpdateView(1, 0.0);
    // UpdateView only flags the index; the value is applied on the next timer tick.
    EXPECT_TRUE(editor.refreshed.empty());
    tonmira::cf::advanceVirtualTime(0.1001);
    EXPECT_EQ(editor.refreshed, (Refreshes{{1, 1.0f}}));
}

TEST_F(TimerTest, PeriodChangesKeepTheRunningState)
{
    CQELTimer& timer = *editor.timer;
    editor.open(nullptr);
    // Changing the period returns true and leaves a running timer running. At 20 ms, 0.1001 s
    // gives ticks at 20, 40, 60, 80 and 100 ms.
    EXPECT_TRUE(timer.setFireTime(20));
    EXPECT_TRUE(timer.isRunning());
    tonmira::cf::advanceVirtualTime(0.1001);
    EXPECT_EQ(editor.idleCalls, 5);

    // The same period again changes nothing, not even the phase.
    tonmira::cf::advanceVirtualTime(0.010);
    // The clock is at 110.1 ms here, so the kept phase fires at 120 ms, within the next 10 ms. A
    // restarted timer would not fire until 130.1 ms and the count would stay at 5.
    EXPECT_FALSE(timer.setFireTime(20));
    tonmira::cf::advanceVirtualTime(0.0100);
    EXPECT_EQ(editor.idleCalls, 6);

    // stop() returns true only when it actually stops a running timer.
    EXPECT_TRUE(timer.stop());
    EXPECT_FALSE(timer.stop());
    // Changing the period of a stopped timer stores the new period without starting the timer.
    EXPECT_TRUE(timer.setFireTime(50));
    EXPECT_FALSE(timer.isRunning());
    tonmira::cf::advanceVirtualTime(1.0);
    EXPECT_EQ(editor.idleCalls, 6);
    EXPECT_EQ(timer.getFireTime(), 50);

    // start() returns true even when the timer is already running.
    EXPECT_TRUE(timer.start());
    EXPECT_TRUE(timer.start()); // already running
    // At 50 ms, 0.1001 s gives two ticks, at 50 and 100 ms, bringing the count from 6 to 8.
    tonmira::cf::advanceVirtualTime(0.1001);
    EXPECT_EQ(editor.idleCalls, 8);
}

TEST_F(TimerTest, TimerWithoutOwnerFiresHarmlessly)
{
    // A timer without an owner keeps firing and keeps running, with no editor to call.
    CQELTimer timer(nullptr, 10);
    EXPECT_TRUE(timer.start());
    tonmira::cf::advanceVirtualTime(0.1);
    EXPECT_TRUE(timer.isRunning());
}

TEST_F(TimerTest, DestroyingARunningTimerTakesItOffTheRunLoop)
{
    // CFRunLoopGetNextTimerFireDate returns 0 when no timer is scheduled in the mode, so the loop
    // starts empty.
    const CFRunLoopRef loop = CFRunLoopGetCurrent();
    ASSERT_EQ(CFRunLoopGetNextTimerFireDate(loop, kCFRunLoopDefaultMode), 0.0);
    {
        TestEditor shortLived;
        shortLived.open(nullptr);
        // The open editor's timer is scheduled on the virtual clock, past its 1000 s start.
        ASSERT_GT(CFRunLoopGetNextTimerFireDate(loop, kCFRunLoopDefaultMode), 1000.0);
    }
    // Destroying the editor must remove its timer from the run loop, not merely stop it.
    EXPECT_EQ(CFRunLoopGetNextTimerFireDate(loop, kCFRunLoopDefaultMode), 0.0)
        << "a timer is left in the loop";
    // A stale timer would call into the destroyed editor here.
    tonmira::cf::advanceVirtualTime(1.0);
}

// --- resize and zoom -----------------------------------------------------

struct ZoomTest : EditorTest
{
    // A 200 × 100 frame and a background bitmap of the same size. Zoom sizes are taken from the
    // background times the factor.
    ZoomTest()
        : frame(CRect(0, 0, 200, 100), &editor), background(editor_test::SolidBitmap(200, 100, kWhiteCColor))
    {
        editor.setFrame(frame.frame);
        editor.backgroundBitmap = background;
    }
    // The base class's editor outlives the derived frame member, so it is detached before the
    // frame is destroyed.
    ~ZoomTest() override { editor.setFrame(nullptr); }

    CRect frameSize() const
    {
        CRect size;
        frame.frame->getSize(size);
        return size;
    }
    void expectEditorRect(int16_t right, int16_t bottom) const
    {
        const ERect& r = editor.editorRect();
        EXPECT_EQ(r.left, 0);
        EXPECT_EQ(r.top, 0);
        EXPECT_EQ(r.right, right);
        EXPECT_EQ(r.bottom, bottom);
    }

    editor_test::OffscreenFrame frame;
    SharedPointer<CBitmap> background;
};

// A factor of 1.5 on the 200 × 100 background gives 300 × 150 for the frame and for the editor
// rect, and one size request to the host.
TEST_F(ZoomTest, ZoomResizesToTheBackgroundTimesTheFactor)
{
    editor.zoomPluginWindow(1.5f);
    EXPECT_EQ(editor.getZoom(), 1.5);
    EXPECT_EQ(frameSize(), CRect(0, 0, 300, 150));
    expectEditorRect(300, 150);
    EXPECT_EQ(editor.hostSizes, std::vector<CPoint>{CPoint(300, 150)});
}

TEST_F(ZoomTest, ZoomOutsideItsLimitsDoesNothing)
{
    // 2.5 is above the default maximum of 2, and zero and negative factors are refused, so nothing
    // changes and the host is never asked.
    for (float factor : {2.5f, 0.0f, -1.0f})
    {
        editor.zoomPluginWindow(factor);
        EXPECT_EQ(editor.getZoom(), 1.0) << factor;
        EXPECT_EQ(frameSize(), CRect(0, 0, 200, 100)) << factor;
    }
    EXPECT_TRUE(editor.hostSizes.empty());

    // Without a background there is no size to scale, so the zoom stays at 1.
    editor.backgroundBitmap = nullptr;
    editor.zoomPluginWindow(1.5f);
    EXPECT_EQ(editor.getZoom(), 1.0);
}

// When the host refuses 2.0, the frame, the rect and the zoom go back to the 1.5 state.
TEST_F(ZoomTest, HostRefusalRollsSizeRectAndZoomBack)
{
    editor.zoomPluginWindow(1.5f);
    editor.hostAgrees = false;
    editor.zoomPluginWindow(2.0f);
    EXPECT_EQ(editor.getZoom(), 1.5);
    EXPECT_EQ(frameSize(), CRect(0, 0, 300, 150));
    expectEditorRect(300, 150);
    // The refused size was still requested, so the host saw two requests.
    EXPECT_EQ(editor.hostSizes.size(), 2u);
}

TEST_F(ZoomTest, LoweringTheMaximumZoomsDown)
{
    editor.zoomPluginWindow(2.0f);
    ASSERT_EQ(editor.getZoom(), 2.0);
    // A maximum below the current zoom zooms down to the new maximum.
    editor.setMaxZoom(1.0f);
    EXPECT_EQ(editor.maxZoom, 1.0f);
    EXPECT_EQ(editor.getZoom(), 1.0);
    EXPECT_EQ(frameSize(), CRect(0, 0, 200, 100));

    // Raising the maximum does not zoom up, but it lets a later 2.5 through.
    editor.setMaxZoom(3.0f);
    EXPECT_EQ(editor.getZoom(), 1.0);
    editor.zoomPluginWindow(2.5f, nullptr);
    EXPECT_EQ(editor.getZoom(), 2.5);
}

TEST_F(ZoomTest, ResizeRefusesSizesTheEditorRectCannotHold)
{
    // A width of 40000 is beyond what a 16-bit coordinate holds, and a negative width is refused.
    // Neither reaches the frame or the host.
    EXPECT_FALSE(editor.resizePluginWindow(CRect(0, 0, 40000, 100)));
    EXPECT_FALSE(editor.resizePluginWindow(CRect(0, 0, -20, 100)));
    EXPECT_EQ(frameSize(), CRect(0, 0, 200, 100));
    EXPECT_TRUE(editor.hostSizes.empty());
    // Fractional sizes are truncated in the editor rect: 320.7 × 240.2 becomes 320 × 240.
    EXPECT_TRUE(editor.resizePluginWindow(CRect(0, 0, 320.7, 240.2)));
    expectEditorRect(320, 240);
}

// Without a frame, zoom reads 0 and resize fails, but setMaxZoom still stores the limit.
TEST(EditorWithoutFrame, ZoomAndResizeDoNothing)
{
    TestEditor editor;
    auto background = editor_test::SolidBitmap(20, 10, kWhiteCColor);
    editor.backgroundBitmap = background;
    // With no frame the zoom reads 0, not the default factor of 1.
    EXPECT_EQ(editor.getZoom(), 0.0);
    EXPECT_FALSE(editor.resizePluginWindow(CRect(0, 0, 10, 10)));
    editor.zoomPluginWindow(1.5f);
    editor.setMaxZoom(0.5f);
    EXPECT_EQ(editor.maxZoom, 0.5f);
    EXPECT_TRUE(editor.hostSizes.empty());
}

// --- clock ---------------------------------------------------------------

TEST(EditorClock, MillisecondsOfTheMonotonicClock)
{
    TestEditor editor;
    // Both readings are bracketed by the mach clock, taken in milliseconds before and after, and
    // the member is read no earlier than the free function.
    const uint64_t before = mach_absolute_time() / 1000000;
    const uint64_t ticks = QELGetTicks();
    const uint64_t member = editor.QELGetTicks();
    const uint64_t after = mach_absolute_time() / 1000000;
    EXPECT_LE(before, ticks);
    EXPECT_LE(ticks, member);
    EXPECT_LE(member, after);
}

} // namespace
