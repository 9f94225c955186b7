// The editor's controller in the AAX plug-in, where editor and effect share
// one process: it reaches the effect-parameters object directly and, through
// it, the plug-in object. Parameters go through the host's identifiers
// ("par%d"), so every edit is a host parameter change (automation, undo);
// the mute and the other indices without a host parameter reach the plug-in
// object through the effect's identifier fallback. The editor's preset,
// selection and parameter-text requests are answered here; every other
// message goes to the plug-in object, whose reply goes back to the editor.
//
// Created by the AAX editor object and owned by the editor. Called on the
// editor's thread.
#pragma once

#include "IQELSDKController.h"

#include <boost/property_tree/ptree.hpp>

#include <string>

class CQELAudioPlugInAAX;
class CQELGuiEditor;
class IQEL_AAXParamsIDsConverter;

namespace Qelvaro
{

class CQELAAXController : public IQELSDKController
{
public:
    // effect is a CQELAudioPlugInAAX, editor a CQELGuiEditor; neither is
    // owned, nor the converter. A null one makes the calls that need it do
    // nothing (reads give 0).
    CQELAAXController(void* effect, void* editor, IQEL_AAXParamsIDsConverter* converter);

    double GetParamNormalized(long index) override;
    // The effect's result.
    int setParamNormalized(long index, double value) override;
    long GetParameterCount() override;
    long GetFirstParameterIndex() override;
    // Success; the text is not touched.
    bool GetState(std::string& state) override;
    void SendMessage(const std::string& message) override;
    void SendMessage(const IQELMessage& message) override;
    void SendMessage(boost::shared_ptr<IQELMessage> message) override;
    // The plug-in object's reply goes to the editor unless it is empty.
    void SendPropertyTree(boost::property_tree::ptree& tree) override;
    // The plug-in object's floats of the channel; the caller's array is
    // replaced only when it is missing or holds fewer than delivered.
    long GetCustomFloatData(long channel, float** buffer, long& capacity, long count) override;
    long SetCustomFloatData(long channel, float* data, long count) override;
    // The host's touch and release of the index's parameter.
    int ParameterBeginEdit(long index) override;
    int ParameterEndEdit(long index) override;

    CQELAudioPlugInAAX* const effect;
    CQELGuiEditor* const editor;
    IQEL_AAXParamsIDsConverter* const converter;

private:
    // "" for an index without a host identifier.
    const char* IdentifierOf(long index) const;
    void Reply(std::string reply);
};

} // namespace Qelvaro
