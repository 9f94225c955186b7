/*
 * Checks who owns a reference to a view, frame or bitmap at each step, using ProbeView and
 * ProbeFrame to report the moment their destructors run. A container takes over the creator's
 * reference on addView, and drops it on destruction or on removeView when asked to forget. close()
 * drops one reference of a frame, and a modal view or background bitmap is held while in use. The
 * editor close test walks the full teardown order and shows every object freed exactly once.
 */
#include "VstguiTestSupport.h"
#include "vstgui-standin/offscreenframe.h"

#include <gtest/gtest.h>

#include <map>

using namespace vstgui_test;

namespace
{

// Frame that sets the caller's flag when destroyed, so a test can see exactly when its reference
// count reaches zero.
class ProbeFrame : public CFrame
{
public:
    ProbeFrame(const CRect& size, bool* destroyed) : CFrame(size, nullptr), destroyed(destroyed) {}
    ~ProbeFrame() override { *destroyed = true; }

private:
    bool* destroyed;
};

} // namespace

TEST(ReferenceCount, ContainerTakesOverTheCreatorsReferenceAndForgetsItWhenDestroyed)
{
    bool viewDestroyed = false;
    auto* view = new ProbeView(CRect(0, 0, 10, 10), &viewDestroyed);
    auto* container = new CViewContainer(CRect(0, 0, 100, 100));
    ASSERT_TRUE(container->addView(view));
    // The count stays at 1: the container did not add a reference, it took over the one new gave.
    EXPECT_EQ(view->getNbReference(), 1);
    EXPECT_EQ(view->getParentView(), container);

    container->forget();
    EXPECT_TRUE(viewDestroyed);
}

TEST(ReferenceCount, RemoveViewForgetsOnlyWhenAsked)
{
    bool keptDestroyed = false;
    bool droppedDestroyed = false;
    auto* kept = new ProbeView(CRect(0, 0, 10, 10), &keptDestroyed);
    auto* dropped = new ProbeView(CRect(0, 0, 10, 10), &droppedDestroyed);
    auto container = owned(new CViewContainer(CRect(0, 0, 100, 100)));
    container->addView(kept);
    container->addView(dropped);

    // With false, the reference returns to the caller, who must forget it later; with true, the
    // container forgets it, destroying dropped.
    EXPECT_TRUE(container->removeView(kept, false));
    EXPECT_TRUE(container->removeView(dropped, true));
    EXPECT_FALSE(keptDestroyed);
    EXPECT_TRUE(droppedDestroyed);
    EXPECT_EQ(kept->getParentView(), nullptr);
    EXPECT_EQ(kept->getNbReference(), 1);
    EXPECT_FALSE(container->removeView(kept, true)) << "a view that is no child is left alone";
    kept->forget();
    EXPECT_TRUE(keptDestroyed);
}

TEST(ReferenceCount, AddViewRefusesAViewThatAlreadyHasAParent)
{
    auto first = owned(new CViewContainer(CRect(0, 0, 100, 100)));
    auto second = owned(new CViewContainer(CRect(0, 0, 100, 100)));
    auto* view = new CView(CRect(0, 0, 10, 10));
    ASSERT_TRUE(first->addView(view));
    // A view with a parent is refused rather than moved, and neither refusal changes the reference
    // count.
    EXPECT_FALSE(second->addView(view));
    EXPECT_FALSE(first->addView(nullptr));
    EXPECT_EQ(view->getNbReference(), 1);
    EXPECT_EQ(second->getNbViews(), 0u);
}

// The editor's way out: the frame lets go of its views without forgetting
// them, closes, and a tag map that never added references releases every
// reference its controls still have.
TEST(ReferenceCount, EditorCloseSequenceFreesFrameAndMappedControlsExactlyOnce)
{
    bool frameDestroyed = false;
    bool destroyed[3] = {};
    auto* frame = new ProbeFrame(CRect(0, 0, 200, 100), &frameDestroyed);
    OffscreenFrameConfig config;
    ASSERT_TRUE(openFrame(*frame, config));
    auto* container = new CViewContainer(CRect(0, 0, 200, 100));
    frame->addView(container);

    std::map<long, CView*> tagMap;
    for (int i = 0; i < 3; ++i)
    {
        auto* control = new ProbeView(CRect(i * 50, 0, i * 50 + 40, 40), &destroyed[i]);
        container->addView(control);
        tagMap[i] = control;
    }
    tagMap[1]->remember(); // someone else still refers to one of them

    // false detaches the container from the frame without forgetting it, so the container survives
    // the frame's close.
    frame->removeAll(false);
    EXPECT_EQ(container->getFrame(), nullptr);
    // The frame must hold only the creator's reference, so the close below destroys it.
    ASSERT_EQ(frame->getNbReference(), 1);
    frame->close();
    EXPECT_TRUE(frameDestroyed);
    EXPECT_FALSE(destroyed[0]);

    // The controls are detached unforgotten too, so each still has the reference that new gave it;
    // control 1 also has the one from remember.
    container->removeAll(false);
    container->forget();
    for (auto& [tag, view] : tagMap)
    {
        // The count is read once before the loop because the last forget frees the view, and
        // reading its count again would touch freed memory. Control 1 is forgotten twice, the
        // others once.
        for (int32_t n = view->getNbReference(); n > 0; --n)
            view->forget();
    }
    EXPECT_TRUE(destroyed[0] && destroyed[1] && destroyed[2]);
}

TEST(ReferenceCount, CloseDropsOneReferenceOfTheFrame)
{
    bool frameDestroyed = false;
    auto* frame = new ProbeFrame(CRect(0, 0, 10, 10), &frameDestroyed);
    OffscreenFrameConfig config;
    openFrame(*frame, config);
    // Two references: close drops one and leaves the frame alive for the checks below.
    frame->remember();
    bool viewDestroyed = false;
    frame->addView(new ProbeView(CRect(0, 0, 5, 5), &viewDestroyed));

    frame->close();
    EXPECT_FALSE(frameDestroyed);
    EXPECT_FALSE(frame->getPlatformFrame()) << "closed";
    EXPECT_TRUE(viewDestroyed) << "close forgets the views it still holds";
    EXPECT_EQ(frame->getNbReference(), 1);
    frame->forget();
    EXPECT_TRUE(frameDestroyed);
}

TEST(ReferenceCount, SharedPointerCountsCopiesButNotMovesOrOwnedWrapping)
{
    bool destroyed = false;
    auto* view = new ProbeView(CRect(), &destroyed);
    {
        // owned() wraps the pointer without adding a reference, so the count stays at the one new
        // gave.
        SharedPointer<CView> first = owned<CView>(view);
        EXPECT_EQ(view->getNbReference(), 1);
        SharedPointer<CView> copy = first;
        EXPECT_EQ(view->getNbReference(), 2);
        // A move hands over the reference and empties the source, leaving the count at 2;
        // assigning nullptr then releases one.
        SharedPointer<CView> moved = std::move(copy);
        EXPECT_EQ(view->getNbReference(), 2);
        EXPECT_EQ(static_cast<CView*>(copy), nullptr);
        moved = nullptr;
        EXPECT_EQ(view->getNbReference(), 1);
    }
    EXPECT_TRUE(destroyed);
}

TEST(ReferenceCount, ViewsHoldTheirBackgroundBitmap)
{
    auto bitmap = solidBitmap(4, 4, kRedCColor);
    CBitmap* bitmapPtr = bitmap;
    {
        auto view = owned(new CView(CRect(0, 0, 4, 4)));
        view->setBackground(bitmap);
        // The view adds a reference to the bitmap and releases it when destroyed, bringing the
        // count back to 1.
        EXPECT_EQ(bitmapPtr->getNbReference(), 2);
    }
    EXPECT_EQ(bitmapPtr->getNbReference(), 1);
}

TEST(ReferenceCount, ModalViewIsHeldUntilItIsTakenAway)
{
    OffscreenFrame f(CRect(0, 0, 100, 100));
    bool destroyed = false;
    auto* modal = new ProbeView(CRect(0, 0, 100, 100), &destroyed);

    ASSERT_TRUE(f.frame->setModalView(modal));
    // Showing a view modally adds the frame's reference on top of the creator's.
    EXPECT_EQ(modal->getNbReference(), 2);
    EXPECT_EQ(f.frame->getModalView(), modal);
    EXPECT_FALSE(f.frame->setModalView(modal)) << "a view already shown is refused";

    EXPECT_TRUE(f.frame->setModalView(nullptr));
    // Clearing when nothing is shown still reports success.
    EXPECT_TRUE(f.frame->setModalView(nullptr)) << "nothing shown: nothing more to take away";
    EXPECT_EQ(f.frame->getModalView(), nullptr);
    EXPECT_EQ(modal->getParentView(), nullptr);
    EXPECT_EQ(modal->getNbReference(), 1);
    modal->forget();
    EXPECT_TRUE(destroyed);
}

TEST(ReferenceCount, ModalViewIsRefusedByAFrameThatIsNotOpen)
{
    auto frame = owned(new CFrame(CRect(0, 0, 10, 10), nullptr));
    auto view = owned(new CView(CRect(0, 0, 10, 10)));
    // A frame that was never opened refuses a modal view and takes no reference.
    EXPECT_FALSE(frame->setModalView(view));
    EXPECT_EQ(frame->getModalView(), nullptr);
    EXPECT_EQ(view->getNbReference(), 1);
    EXPECT_EQ(view->getParentView(), nullptr);
}

TEST(ReferenceCount, ContainerCopyHoldsCopiesOfItsChildren)
{
    auto original = owned(new CViewContainer(CRect(0, 0, 100, 100)));
    original->setBackgroundColor(kRedCColor);
    auto* child = new CView(CRect(10, 10, 20, 20));
    original->addView(child);

    auto copy = owned(dynamic_cast<CViewContainer*>(original->newCopy()));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->getBackgroundColor(), kRedCColor);
    ASSERT_EQ(copy->getNbViews(), 1u);
    CView* copied = copy->getView(0);
    EXPECT_NE(copied, child);
    EXPECT_EQ(copied->getViewSize(), child->getViewSize());
    EXPECT_EQ(copied->getParentView(), copy);
    // The copy holds a new child, not the original; it has the original's size, and its only
    // reference belongs to the copied container.
    EXPECT_EQ(copied->getNbReference(), 1) << "the copy's container holds its child's only reference";
    EXPECT_EQ(child->getParentView(), original);
}
