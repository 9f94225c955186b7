// The tuner editor as the Audio Unit view bundle builds it: every parameter
// index and control tag one lower, nine parameters, its own frame, and the
// bitmaps of the view bundle.
#include "TonmiraEditorTestSupport.h"

#include <set>

using namespace editor_test;
using namespace VSTGUI;

namespace
{

struct AUEditor
{
    AUEditor() : controller(new FakeController), editor(std::make_unique<CQELTonmiraGUIEditor>(nullptr))
    {
        controller->values[Qelvaro::kInstanceActive] = 1.0; // 8 in this numbering
        editor->controller = controller.get();
        editor->InitControlSet(0);
        EXPECT_TRUE(editor->open(nullptr)); // no host view: the frame renders offscreen
        editor->EditorAttached();           // the view calls it after open
    }
    ~AUEditor() { editor->close(); }

    CControl* control(long tag) const { return editor->GetTunerCtrlSet()->GetControl(tag); }
    void click(long tag)
    {
        CPoint where = control(tag)->getViewSize().getCenter();
        control(tag)->getParentView()->localToFrame(where);
        CPoint up(where);
        IPlatformFrameCallback& platform = *editor->getFrame();
        platform.platformOnMouseDown(where, CButtonState(kLButton));
        platform.platformOnMouseUp(up, CButtonState(kLButton));
    }
    void report(long index, double value)
    {
        controller->values[index] = value;
        editor->UpdateView(static_cast<int>(index), value);
        editor->idle();
    }

    // The view owns the controller in this build.
    std::unique_ptr<FakeController> controller;
    std::unique_ptr<CQELTonmiraGUIEditor> editor;
};

class TonmiraEditorAU : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Only the view bundle is known; the editor finds it by identifier.
        tonmira::cf::registerBundle(TONMIRA_AU_VIEW_BUNDLE_DIR);
        VSTGUI::gBundleRef = nullptr;
    }
};

} // namespace

TEST_F(TonmiraEditorAU, ReadsItsBitmapsFromTheViewBundleAndOpensItsOwnFrame)
{
    AUEditor e;
    ASSERT_NE(CQELTonmiraGUIEditor::GUIContainer, nullptr);
    EXPECT_TRUE(CQELTonmiraGUIEditor::GUIContainer->allBitmapsLoadedSuccessfully());
    ASSERT_NE(e.editor->getFrame(), nullptr);
    CRect size;
    e.editor->getFrame()->getSize(size);
    EXPECT_EQ(size, CRect(0, 0, 470, 260));
    EXPECT_EQ(e.editor->numParams, 9);
}

TEST_F(TonmiraEditorAU, CountsEveryIndexAndTagOneLower)
{
    AUEditor e;
    e.controller->asked.clear();
    e.editor->idle();
    EXPECT_EQ(std::set<long>(e.controller->asked.begin(), e.controller->asked.end()),
              (std::set<long>{0, 1, 2, 3, 4, 5, 6, 7, 8}));

    EXPECT_EQ(e.control(6)->getViewSize(), CRect(344, 95, 420, 135)) << "mute";
    EXPECT_EQ(e.control(40)->getViewSize(), CRect(315, 220, 438, 238)) << "about area";
    EXPECT_EQ(e.control(41), nullptr);

    e.click(12); // settings
    const struct
    {
        long tag;
        long parameter;
        double value;
    } rows[] = {{15, 0, 1.0}, {17, 1, 1.0}, {19, 2, 3.0f / 12}, {25, 3, 3.0f / 22}, {36, 4, 1.0}};
    for (const auto& r : rows)
    {
        e.controller->sets.clear();
        e.click(r.tag);
        ASSERT_EQ(e.controller->sets.size(), 1u) << r.tag;
        EXPECT_EQ(e.controller->sets[0], (FakeController::ParamSet{r.parameter, r.value})) << r.tag;
    }
    e.click(13); // OK
    EXPECT_EQ(e.controller->messages.back(), "SaveTMDefPreset");

    e.report(2, 1.0); // drop tuning B
    EXPECT_EQ(e.control(23)->getValueNormalized(), 1.0f);
    EXPECT_EQ(e.control(38)->getValue(), 5.0f);
    e.report(6, 1.0);
    EXPECT_EQ(e.control(6)->getValueNormalized(), 1.0f) << "the mute button follows index 6";

    e.report(8, 0.5);
    EXPECT_NE(e.editor->GetTunerCtrlSet()->GetInstanceOverlay(), nullptr) << "index 8 is the active flag";
    e.report(8, 1.0);
    EXPECT_EQ(e.editor->GetTunerCtrlSet()->GetInstanceOverlay(), nullptr);

    e.click(40);
    EXPECT_TRUE(e.editor->IsSplashShown());
    e.click(40);
    EXPECT_FALSE(e.editor->IsSplashShown()) << "the splash reports tag 41 when clicked";
}
