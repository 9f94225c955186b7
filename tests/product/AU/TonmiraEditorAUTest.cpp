// The view bundle's editor on its own, opened in a plain NSView as the view
// opens it: a resize of the editor resizes the view it is open in.
#include "TonmiraEditorAU.h"
#include "EditorFakes.h"
#include "ViewBundleHost.h"

#include "vstgui/lib/cframe.h"

#include <CoreFoundation/CFBundleRegistry.h>

#include <gtest/gtest.h>

using namespace VSTGUI;

TEST(TonmiraEditorAU, AResizeSetsTheSizeOfTheViewItIsOpenIn)
{
    const view_test::AutoreleasePool pool;
    tonmira::cf::registerBundle(TONMIRA_AU_VIEW_BUNDLE_DIR);
    editor_test::FakeController controller;
    void* parent = view_test::makePlainView(470, 260);
    {
        TonmiraEditorAU editor;
        editor.controller = &controller;
        editor.InitControlSet(0);
        ASSERT_TRUE(editor.open(parent));

        EXPECT_TRUE(editor.resizePluginWindow(CRect(0, 0, 600, 300)));
        EXPECT_EQ(view_test::width(parent), 600);
        EXPECT_EQ(view_test::height(parent), 300);
        CRect frame;
        editor.getFrame()->getSize(frame);
        EXPECT_EQ(frame, CRect(0, 0, 600, 300));

        editor.close();
        EXPECT_FALSE(editor.resizePluginWindow(CRect(0, 0, 200, 100))) << "no frame once closed";
        EXPECT_EQ(view_test::width(parent), 600);
    }
    view_test::release(parent);
}
