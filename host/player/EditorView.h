// The tuner editor as the host shows it, open in an NSView as a macOS host
// gives it and driven in step with the audio: in a view without a window,
// with the editor's timer on virtual time (pictures at chosen audio times, at
// the end, and one per display refresh), or in the host's GNUstep window in
// real time.
#pragma once

#include "HostOptions.h"
#include "TunerEffect.h"

#include <cstdio>
#include <memory>
#include <string>

namespace tonmira::host
{

class EditorView
{
public:
    virtual ~EditorView() = default;
    // The audio has been processed up to `seconds`: run the editor up to
    // then. False when the viewer closed the editor's window: the run ends.
    virtual bool advanceTo(double seconds) = 0;
    // The audio ended at `seconds`: write what is still to be written.
    virtual void finish(double seconds) = 0;
    // The run completed: the pictures appear under their names. Without a
    // commit nothing the editor wrote is left behind.
    virtual void commit() {}
};

// Whether the options ask for the editor at all.
bool wantsEditor(const HostOptions& options);

// Opens the editor on the effect as the options ask; throws EditorError when
// it cannot (no X display, an unusable folder for the frames). Notices go to
// err.
std::unique_ptr<EditorView> openEditorView(const HostOptions& options, TunerEffect& effect, std::FILE* err);

} // namespace tonmira::host
