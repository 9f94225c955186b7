/*
 * Exercises the editor-side plumbing that ties a PluginGUIEditor to its CFrame. TestEditor records
 * every resize request the frame asks about, and its allowResize answer decides whether the frame
 * changes size. It also counts idle() calls, so the glue's idle throttling can be timed on
 * VirtualClock, which runs Core Foundation's clock on virtual time. The remaining tests check how
 * an empty frame opens offscreen, where frame ticks come from, and how tooltips are stored as a
 * view attribute.
 */
#include "VstguiTestSupport.h"
#include "vstgui-standin/platformframe.h"
#include "vstgui/plugin-bindings/plugguieditor.h"

#include <CoreFoundation/CFRunLoopSources.h>
#include <gtest/gtest.h>

using namespace vstgui_test;

namespace
{

// The glue's idle rate: calls closer together are skipped.
constexpr uint32_t kIdleRateMs = 10;

// Editor whose answers and counters the tests set and read directly: asked, allowResize and
// idleCalls are plain public fields.
class TestEditor : public PluginGUIEditor
{
public:
    // This pointer is what getEffect() must hand back in the glue test.
    TestEditor() : PluginGUIEditor(reinterpret_cast<void*>(0x1234)) {}

    // Called by the frame before it resizes; each call is logged with both rectangles, and
    // returning false makes the frame keep its old size.
    bool beforeSizeChange(const CRect& newSize, const CRect& oldSize) override
    {
        asked.push_back({newSize, oldSize});
        return allowResize;
    }
    void idle() override { ++idleCalls; }

    void attach(CFrame* newFrame) { frame = newFrame; }
    // Exposes the window pointer that open() stores, so the test can check it was kept.
    void* window() const { return systemWindow; }

    struct Request
    {
        CRect newSize;
        CRect oldSize;
    };
    std::vector<Request> asked;
    bool allowResize = true;
    int idleCalls = 0;
};

// Core Foundation's clock on virtual time for the test's lifetime.
struct VirtualClock
{
    // Only while an instance lives does CF time stand still and move just when advanceMs is
    // called, so idle spacing is exact.
    explicit VirtualClock(double seconds) { tonmira::cf::setVirtualTime(true, seconds); }
    ~VirtualClock() { tonmira::cf::setVirtualTime(false); }
    VirtualClock(const VirtualClock&) = delete;
    VirtualClock& operator=(const VirtualClock&) = delete;
    // Converts milliseconds to the seconds the CF call takes: 10 ms becomes 0.01 s.
    void advanceMs(uint32_t ms) { tonmira::cf::advanceVirtualTime(ms / 1000.0); }
};

} // namespace

TEST(EditorGlue, FrameResizesOnlyWhenTheEditorAgrees)
{
    TestEditor editor;
    OffscreenFrame f(CRect(0, 0, 100, 50), &editor);

    // A refused resize must return false, leave the view size untouched and still record exactly
    // one request carrying the new and old rectangles.
    editor.allowResize = false;
    EXPECT_FALSE(f.frame->setSize(300, 200));
    EXPECT_EQ(f.frame->getViewSize(), CRect(0, 0, 100, 50));
    ASSERT_EQ(editor.asked.size(), 1u);
    EXPECT_EQ(editor.asked[0].newSize, CRect(0, 0, 300, 200));
    EXPECT_EQ(editor.asked[0].oldSize, CRect(0, 0, 100, 50));

    editor.allowResize = true;
    // Once allowed, the offscreen image is reallocated to the new 300 by 200 size.
    EXPECT_TRUE(f.frame->setSize(300, 200));
    EXPECT_EQ(f.platform().getImage()->getSize(), CPoint(300, 200));
    // A negative width is refused.
    EXPECT_FALSE(f.frame->setSize(-1, 10));
}

TEST(EditorGlue, FrameOpenedEmptyCanBeSizedAndRenderedLater)
{
    // A host binding makes its frame with an empty rectangle; the editor sizes
    // it. Without a parent view it renders offscreen.
    auto frame = owned(new CFrame(CRect(), nullptr));
    // With no parent view the frame opens on an offscreen platform frame; a second open on a frame
    // that is already open fails.
    ASSERT_TRUE(frame->open(nullptr, kNSView));
    EXPECT_FALSE(frame->open(nullptr, kNSView)) << "already open";
    auto& offscreen = dynamic_cast<OffscreenPlatformFrame&>(*frame->getPlatformFrame());
    offscreen.renderNow();
    // A frame that is still 0 by 0 renders no image at all.
    EXPECT_FALSE(offscreen.getImage());

    frame->setSize(20, 10);
    auto* view = new CViewContainer(CRect(0, 0, 20, 10));
    view->setBackgroundColor(kRedCColor);
    frame->addView(view);
    offscreen.renderNow(false);
    // Pixel (19, 9) is the last one of the 20 by 10 frame, so the red fill reaches the far corner.
    EXPECT_EQ(offscreen.getPixel(19, 9), kRedCColor);
    // Rendering clears the invalid region, and a later invalidRect on a child makes it non-empty
    // again.
    EXPECT_TRUE(offscreen.getInvalidRect().isEmpty());
    view->invalidRect(CRect(2, 2, 4, 4));
    EXPECT_FALSE(offscreen.getInvalidRect().isEmpty());
}

TEST(EditorGlue, GlueKeepsRectEffectAndKnobModeAndThrottlesIdle)
{
    VirtualClock clock(100.0);
    TestEditor editor;
    ERect* rect = nullptr;
    ASSERT_TRUE(editor.getRect(&rect));
    // getRect returns a pointer to the editor's own rectangle, so a write through it is seen by
    // the next call.
    rect->right = 500;
    ERect* again = nullptr;
    editor.getRect(&again);
    EXPECT_EQ(again->right, 500);
    // getRect reports failure when given no place to write the rectangle.
    EXPECT_FALSE(editor.getRect(nullptr));
    EXPECT_EQ(editor.getEffect(), reinterpret_cast<void*>(0x1234));
    editor.setKnobMode(kLinearMode);
    // Pins the numeric mode getKnobMode reports after kLinearMode is set.
    EXPECT_EQ(editor.getKnobMode(), 2);

    // Starting from virtual time 100 s, the first doIdleStuff comes 10 ms later and reaches
    // idle(). The next comes 9 ms after that and is skipped. One more millisecond brings the gap
    // to 10 ms, so idle() runs a second time.
    clock.advanceMs(kIdleRateMs);
    editor.doIdleStuff();
    clock.advanceMs(kIdleRateMs - 1);
    editor.doIdleStuff();
    EXPECT_EQ(editor.idleCalls, 1);
    clock.advanceMs(1);
    editor.doIdleStuff();
    EXPECT_EQ(editor.idleCalls, 2);

    EXPECT_TRUE(editor.open(reinterpret_cast<void*>(0x77)));
    EXPECT_EQ(editor.window(), reinterpret_cast<void*>(0x77));
}

TEST(EditorGlue, FrameTicksComeFromItsPlatformClock)
{
    // The frame reads its ticks from the OffscreenFrame's ticks field.
    OffscreenFrame f(CRect(0, 0, 10, 10));
    f.ticks = 123456;
    EXPECT_EQ(f.frame->getTicks(), 123456u);
    f.frame->enableTooltips(false);
    EXPECT_FALSE(StandInFrameAccess::tooltipsEnabled(*f.frame));
}

TEST(EditorGlue, TooltipIsAViewAttribute)
{
    auto view = owned(new CView(CRect()));
    // The size 5 covers the four letters and the terminating zero.
    view->setAttribute(kCViewTooltipAttribute, 5, "Mute");
    uint32_t size = 0;
    // Packs four characters, the first into the highest byte. Succeeding here shows the packed
    // value names the same attribute as kCViewTooltipAttribute.
    ASSERT_TRUE(view->getAttributeSize('c' << 24 | 'v' << 16 | 't' << 8 | 't', size));
    char text[16] = {};
    uint32_t read = 0;
    // A 2-byte buffer cannot take the 5 stored bytes, so the read fails instead of truncating.
    EXPECT_FALSE(view->getAttribute(kCViewTooltipAttribute, 2, text, read)) << "buffer too small";
    ASSERT_TRUE(view->getAttribute(kCViewTooltipAttribute, sizeof text, text, read));
    EXPECT_EQ(read, 5u);
    EXPECT_STREQ(text, "Mute");
    view->removeAttribute(kCViewTooltipAttribute);
    EXPECT_FALSE(view->getAttributeSize(kCViewTooltipAttribute, size));
}
