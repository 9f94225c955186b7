// The NSViews the host gives an editor: a view of the editor's size with no
// window, and a window that is refused in one error when no X display can be
// reached, before GNUstep's back end would end the process.

#include "ParentViews.h"
#include "EditorSession.h"

#include <GNUstepApplication/AutoreleasePool.h>
#include <gtest/gtest.h>

#import <AppKit/AppKit.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace
{
using tonmira::host::DetachedParentView;
using tonmira::host::EditorError;
using tonmira::host::EditorWindow;

// Sets an environment variable for one scope, and puts back what was there.
class ScopedEnvironment
{
public:
    ScopedEnvironment(const char* name, const char* value) : name(name)
    {
        if (const char* old = std::getenv(name))
            previous = old;
        ::setenv(name, value, 1);
    }
    ~ScopedEnvironment()
    {
        if (previous)
            ::setenv(name, previous->c_str(), 1);
        else
            ::unsetenv(name);
    }

private:
    const char* name;
    std::optional<std::string> previous;
};

TEST(ParentViews, ADetachedParentHasTheEditorsSizeAndNoWindow)
{
    const tonmira::gnustep::AutoreleasePool pool;
    const DetachedParentView parent(313, 211);
    NSView* view = static_cast<NSView*>(parent.view());
    ASSERT_NE(view, nil);
    EXPECT_TRUE([view isKindOfClass:[NSView class]]);
    EXPECT_EQ([view frame].size.width, 313);
    EXPECT_EQ([view frame].size.height, 211);
    EXPECT_EQ([view window], nil);
    EXPECT_EQ([view superview], nil);
}

TEST(ParentViews, AWindowWithoutADisplayIsOneErrorNamingTheDisplay)
{
    // A display number no X server listens on.
    const ScopedEnvironment display("DISPLAY", ":9731");
    try
    {
        const EditorWindow window(313, 211);
        FAIL() << "a window opened without a display";
    }
    catch (const EditorError& e)
    {
        EXPECT_STREQ(e.what(), "cannot open the editor's window: no X display (DISPLAY is ':9731')");
    }
}

} // namespace
