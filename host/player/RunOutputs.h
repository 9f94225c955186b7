// Everything one run writes besides its readout: the processed audio, the
// effect's state and the editor's pictures. One transaction: nothing appears
// under its name unless commit() is reached, and without it nothing written
// is left behind.
#pragma once

#include "AudioSink.h"
#include "EditorView.h"
#include "EffectControls.h"
#include "HostOptions.h"
#include "TunerEffect.h"

#include <cstdio>
#include <memory>
#include <optional>

namespace tonmira::host
{

class RunOutputs
{
public:
    // Opens the editor, when the options want it, and the output files. Made
    // after the effect, so that it goes first: the editor holds the effect's
    // GUI.
    RunOutputs(const HostOptions& options, TunerEffect& effect, int rate, int channels, std::FILE* err);

    void writeAudio(float** samples, long frames);
    // The audio is processed up to `seconds`; false when the viewer closed
    // the editor's window.
    bool advanceEditorTo(double seconds);
    // The audio ended: the editor's last pictures and the effect's state.
    void finish(double seconds, TunerEffect& effect);
    void commit();

private:
    std::unique_ptr<EditorView> editor;
    std::optional<AudioSink> sink;
    std::optional<StateOutput> stateOut;
};

} // namespace tonmira::host
