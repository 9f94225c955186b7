/*
 * Holds the run's optional outputs and forwards each call to those the options asked for.
 */
#include "RunOutputs.h"

namespace tonmira::host
{

RunOutputs::RunOutputs(const HostOptions& options, TunerEffect& effect, int rate, int channels,
                       std::FILE* err)
{
    // The editor is opened before the files are staged.
    if (wantsEditor(options))
        editor = openEditorView(options, effect, err);
    if (options.outputPath)
        sink.emplace(*options.outputPath, rate, channels);
    if (options.stateOut)
        stateOut.emplace(*options.stateOut);
}

void RunOutputs::writeAudio(float** samples, long frames)
{
    if (sink)
        sink->write(samples, frames);
}

bool RunOutputs::advanceEditorTo(double seconds)
{
    // Without an editor the run never has a window to close, so it goes on.
    return !editor || editor->advanceTo(seconds);
}

void RunOutputs::finish(double seconds, TunerEffect& effect)
{
    if (editor)
        editor->finish(seconds);
    if (stateOut)
        stateOut->write(effect.saveState());
}

// Each staged output gets its name in turn: audio, then state, then the editor's pictures.
void RunOutputs::commit()
{
    if (sink)
        sink->commit();
    if (stateOut)
        stateOut->commit();
    if (editor)
        editor->commit();
}

} // namespace tonmira::host
