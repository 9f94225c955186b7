// The loaded module's own editor as the host opens it: the instance's GUI
// from the effect's GUI factory, initialised at once, whose effect view the
// host attaches to its parent NSView and detaches again. The editor reads
// the tuner's results through its own controller from the effect.
#pragma once

#include "EditorSession.h"
#include "TonmiraPlugin.h"
#include "aaxhost/EffectGUI.h"

#include <memory>

namespace tonmira::host
{

class ModuleEditorSession final : public EditorSession
{
public:
    // EditorError when the module's effect has no GUI or it refuses.
    explicit ModuleEditorSession(TonmiraInstance& instance);
    // Closes the view if open, then ends the GUI.
    ~ModuleEditorSession() override;

    EditorSize size() const override;
    // EditorError when the GUI refuses the parent view.
    void open(void* parentView) override;
    void close() override;
    void* frameParent() const override { return parent; }
    // The GUI's TimerWakeup, while it is open.
    void wakeUp() override;

    aaxhost::EffectGUI& gui() { return *effectGUI; }

private:
    std::unique_ptr<aaxhost::EffectGUI> effectGUI;
    void* parent = nullptr;
};

} // namespace tonmira::host
