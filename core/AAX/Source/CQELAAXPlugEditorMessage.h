// The plug-in object's way back to its editor in the AAX plug-in, where both
// live in one process: direct calls into the editor while one is attached,
// and messages meant for the effect handed to the effect-parameters object
// that owns the bridge. No lock: the editor's UpdateView only sets flags its
// timer reads.
#pragma once

#include "IQELPlugEditorMessage.h"

#include <boost/property_tree/ptree.hpp>

#include <atomic>
#include <string>

class CQELAudioPlugInAAX;
class CQELGuiEditor;

class CQELAAXPlugEditorMessage final : public IQELPlugEditorMessage
{
public:
    explicit CQELAAXPlugEditorMessage(CQELAudioPlugInAAX* owner);
    CQELAAXPlugEditorMessage(const CQELAAXPlugEditorMessage&) = delete;
    CQELAAXPlugEditorMessage& operator=(const CQELAAXPlugEditorMessage&) = delete;
    ~CQELAAXPlugEditorMessage() = default;

    // "DSP2GUIString" anywhere: to the editor (dropped without one). Any other
    // message goes back to the effect.
    void SendMessageString(std::string message) override;
    void SendParameter(long index, float value) override;
    void SendCustomData(void* data, int size) override;
    // true: to the effect; false: to the editor, when one is attached.
    void SendPropertyTree(boost::property_tree::ptree& tree, bool toEffect) override;

    // Null detaches the editor.
    void setPtrToEditor(CQELGuiEditor* editor);
    CQELGuiEditor* getEditor() const { return editor.load(); }

private:
    // Set and cleared on the host's GUI thread; read also on the audio
    // thread when processing reports parameter changes.
    std::atomic<CQELGuiEditor*> editor{nullptr};
    CQELAudioPlugInAAX* const owner;
};
