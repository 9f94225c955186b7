/*
 * Routes what the plug-in object sends. Strings carrying the DSP-to-GUI key go to the attached
 * editor, as do parameter values and custom data; other strings, and trees marked for the effect,
 * go back to the owner. The editor pointer is loaded once per call, so a concurrent detach cannot
 * swap it between the null check and the call.
 */
#include "CQELAAXPlugEditorMessage.h"

#include "CQELAudioPlugInAAX.h"
#include "CQELGuiEditor.h"
#include "QELPluginMessages.h"

CQELAAXPlugEditorMessage::CQELAAXPlugEditorMessage(CQELAudioPlugInAAX* owner) : owner(owner) {}

void CQELAAXPlugEditorMessage::SendMessageString(std::string message)
{
    // A string with this key never falls through to the owner: without an editor it is simply
    // dropped.
    if (Qelvaro::MessageHasKey(message, Qelvaro::kDSPToGUIStringMessage))
    {
        if (CQELGuiEditor* const target = editor.load())
            target->ProcessMessage(message);
        return;
    }
    if (owner != nullptr)
        owner->ProcessMessage(message);
}

void CQELAAXPlugEditorMessage::SendParameter(long index, float value)
{
    if (CQELGuiEditor* const target = editor.load())
        target->UpdateView(static_cast<int>(index), static_cast<double>(value));
}

void CQELAAXPlugEditorMessage::SendCustomData(void* data, int size)
{
    if (CQELGuiEditor* const target = editor.load())
        target->ProcessCustomData(data, size);
}

void CQELAAXPlugEditorMessage::SendPropertyTree(boost::property_tree::ptree& tree, bool toEffect)
{
    if (toEffect)
    {
        if (owner != nullptr)
            owner->ProcessPropertyTree(tree, true);
        return;
    }
    if (CQELGuiEditor* const target = editor.load())
        target->ProcessPropertyTree(tree);
}

void CQELAAXPlugEditorMessage::setPtrToEditor(CQELGuiEditor* newEditor)
{
    editor.store(newEditor);
}
