// Parameter notifications arrive on host threads while the editor's timer
// refreshes on the main thread: no flag may be lost, and no lock is taken.
#include "CQELGuiEditor.h"

#include "EditorFakes.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using editor_test::FakeController;
using editor_test::TestEditor;

TEST(EditorThreads, NotificationsFromAnotherThreadAreNeverLost)
{
    constexpr int kParams = 16;
    TestEditor editor(kParams);
    FakeController controller;
    editor.controller = &controller;

    std::atomic<bool> done{false};
    std::thread notifier(
        [&]
        {
            for (int round = 0; round < 2000; ++round)
                for (int index = 0; index < kParams; ++index)
                    editor.UpdateView(index, 0.0);
            done = true;
        });
    while (!done)
        editor.idle();
    notifier.join();
    editor.idle();

    // One refresh after the last notification leaves no flag behind, and
    // every parameter has been refreshed.
    EXPECT_FALSE(editor.anyFlagPending());
    EXPECT_FALSE(editor.dirty());
    std::vector<int> seen(kParams, 0);
    for (const auto& [index, value] : editor.refreshed)
        ++seen[index];
    for (int index = 0; index < kParams; ++index)
        EXPECT_GE(seen[index], 1) << index;
    editor.controller = nullptr;
}
