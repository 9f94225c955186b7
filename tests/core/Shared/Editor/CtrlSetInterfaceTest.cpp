/*
 * Tests the control set, which maps tags to controls and is walked in ascending tag order through
 * a cursor. Replacing or removing a tag releases one reference on its control. When the set is
 * destroyed every control it holds is destroyed once, even if something outside still references
 * it. CountedControl counts its destructions in an integer owned by the fixture.
 */
#include "CQELCtrlSetInterface.h"

#include "PlainControl.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace VSTGUI;

namespace
{

// A control that counts its own destruction.
class CountedControl : public tonmira_test::PlainControl
{
public:
    explicit CountedControl(int* destroyed) : PlainControl(CRect(0, 0, 10, 10)), destroyed(destroyed) {}
    // Bumps the fixture's counter, so tests can see the destruction without touching the freed
    // object.
    ~CountedControl() override { ++*destroyed; }

private:
    int* destroyed;
};

struct CtrlSetTest : ::testing::Test
{
    CountedControl* make() { return new CountedControl(&destroyed); }

    int destroyed = 0;
};

TEST_F(CtrlSetTest, WalksInAscendingTagOrderAndStaysAtTheEnd)
{
    CQELCtrlSetInterface set;
    // -1 marks an empty set.
    EXPECT_EQ(set.GetLastControlId(), -1);
    CControl* controls[3] = {make(), make(), make()};
    set.AddControl(30, controls[0]);
    set.AddControl(-4, controls[1]);
    set.AddControl(7, controls[2]);

    // This is the highest tag, not the last one added.
    EXPECT_EQ(set.GetLastControlId(), 30);
    EXPECT_EQ(set.GetControl(7), controls[2]);
    EXPECT_EQ(set.GetControl(8), nullptr);

    // Reset rewinds the cursor before the walk.
    set.Reset();
    std::vector<long> tags;
    long tag = 0;
    // GetNextControl writes the tag it finds into its argument and returns null once past the end.
    while (CControl* control = set.GetNextControl(tag))
    {
        tags.push_back(tag);
        EXPECT_EQ(control, set.GetControl(tag));
    }
    EXPECT_EQ(tags, (std::vector<long>{-4, 7, 30}));
    tag = 99;
    EXPECT_EQ(set.GetNextControl(tag), nullptr);
    EXPECT_EQ(set.GetNextControl(tag), nullptr);
    // Past the end the tag argument is left as it was, and repeated calls stay at the end.
    EXPECT_EQ(tag, 99);
}

TEST_F(CtrlSetTest, ReplacingATagReleasesTheOldControlOnce)
{
    CQELCtrlSetInterface set;
    CControl* kept = make();
    // The extra reference keeps the control alive when the set releases its own.
    kept->remember(); // someone else holds it too
    set.AddControl(5, kept);
    CControl* replacement = make();
    set.AddControl(5, replacement);

    // Replacing the tag released the old control once, leaving only the outside reference.
    EXPECT_EQ(kept->getNbReference(), 1);
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(set.GetControl(5), replacement);
    kept->forget();
    EXPECT_EQ(destroyed, 1);
}

TEST_F(CtrlSetTest, RegisteringTheSameControlAgainKeepsItAlive)
{
    CQELCtrlSetInterface set;
    CControl* control = make();
    set.AddControl(5, control);
    set.AddControl(5, control);
    EXPECT_EQ(destroyed, 0);
    // Registering the same control under the same tag again neither takes nor drops a reference.
    EXPECT_EQ(control->getNbReference(), 1);
}

TEST_F(CtrlSetTest, RemoveReleasesOnceAndIgnoresUnknownTags)
{
    CQELCtrlSetInterface set;
    CControl* control = make();
    control->remember();
    set.AddControl(1, control);
    // Removing an unknown tag changes nothing.
    set.RemoveControl(2);
    EXPECT_EQ(control->getNbReference(), 2);
    set.RemoveControl(1);
    EXPECT_EQ(control->getNbReference(), 1);
    EXPECT_EQ(set.GetControl(1), nullptr);
    // With its only entry gone the set reports itself empty again.
    EXPECT_EQ(set.GetLastControlId(), -1);
    control->forget();
}

TEST_F(CtrlSetTest, RemovingTheEntryUnderTheCursorKeepsTheWalkGoing)
{
    CQELCtrlSetInterface set;
    for (long tag : {1, 2, 3})
        set.AddControl(tag, make());
    set.Reset();
    long tag = 0;
    set.GetNextControl(tag);
    set.RemoveControl(2); // the cursor's entry
    // The walk resumes at the next tag, 3, as if tag 2 had already been passed.
    ASSERT_NE(set.GetNextControl(tag), nullptr);
    EXPECT_EQ(tag, 3);
    EXPECT_EQ(set.GetNextControl(tag), nullptr);
}

TEST_F(CtrlSetTest, DestructionDestroysEveryControlWhoeverHoldsIt)
{
    {
        CQELCtrlSetInterface set;
        CControl* shared = make();
        shared->remember();
        shared->remember();
        set.AddControl(1, shared);
        set.AddControl(2, make());
        // The null entry adds nothing to the count below.
        set.AddControl(3, nullptr);
        // One control under two tags is destroyed once.
        CControl* twice = make();
        set.AddControl(4, twice);
        set.AddControl(5, twice);
    }
    // Three controls are destroyed: the shared one despite its two outside references, the one
    // under tag 2, and the one under tags 4 and 5, only once.
    EXPECT_EQ(destroyed, 3);
}

} // namespace
