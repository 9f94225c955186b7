// The framework as the Audio Unit view bundle builds it: the view calls
// EditorAttached itself and owns the controller, and the resource store
// follows the view bundle.
#include "CQELGUIContainerInterface.h"
#include "CQELGuiEditor.h"

#include "EditorFakes.h"
#include "EditorTestSupport.h"

#include <gtest/gtest.h>

using namespace VSTGUI;
using editor_test::BundleFolder;
using editor_test::FakeController;
using editor_test::TestEditor;

TEST(AUBuildEditor, OpenLeavesEditorAttachedToTheView)
{
    TestEditor editor;
    int view = 0;
    EXPECT_TRUE(editor.open(&view));
    EXPECT_TRUE(editor.isOpen);
    EXPECT_TRUE(editor.timer->isRunning());
    EXPECT_EQ(editor.window(), &view);
    EXPECT_EQ(editor.attachedCalls, 0);
    editor.close();
}

TEST(AUBuildEditor, DestructionLeavesTheControllerToTheView)
{
    bool destroyed = false;
    FakeController* controller = new FakeController(&destroyed);
    {
        TestEditor editor;
        editor.controller = controller;
    }
    EXPECT_FALSE(destroyed);
    delete controller;
    EXPECT_TRUE(destroyed);
}

TEST(AUBuildResources, StoreFollowsTheBundleWithTheIdentifier)
{
    BundleFolder plugin("com.example.tonmira.plugin");
    BundleFolder view("com.example.tonmira.view");
    editor_test::SolidImage(7, 7, kWhiteCColor)->writePNG((view.resources() + "bmp00200.png").c_str());
    gBundleRef = plugin.bundle.get();
    struct Store : CQELGUIContainerInterface
    {
        void Init() override {}
    } store;
    gBundleRef = nullptr;
    EXPECT_EQ(store.LoadBitmapFromResources(200, false), 1);

    // Unknown identifiers and a false flag keep the folder.
    store.setIsAU(true, "com.example.tonmira.missing");
    store.setIsAU(true, nullptr);
    store.setIsAU(false, "com.example.tonmira.view");
    EXPECT_EQ(store.LoadBitmapFromResources(200, false), 1);

    store.setIsAU(true, "com.example.tonmira.view");
    EXPECT_TRUE(store.getIsAU());
    EXPECT_EQ(store.LoadBitmapFromResources(200, false), 0);
    EXPECT_EQ(store.GetBitmap(200)->getWidth(), 7);
}
