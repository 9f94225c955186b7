// The editor's controller in the Audio Unit view bundle: it reaches the
// effect component only through the Audio Unit API, its parameters 0 ..
// parameterCount - 1 and the custom properties of QELAUCustomProperties.h,
// and follows the effect through a parameter listener and an event listener
// on the run loop of the thread that binds it.
//
// The view creates it with the editor, binds it with SetAU and destroys it;
// the editor holds it but does not destroy it in this build.
//
// The references this controller passes through 64001-64003, 64010, 64011
// and 64015 are taken over by the effect (the effect releases them); the
// answers it finds in the variable afterwards stay the effect's. Only when a
// call reaches no effect (kAudioComponentErr_InstanceInvalidated) does the
// controller release its reference itself.
#pragma once

#include "CQELGuiEditor.h"
#include "IQELSDKController.h"

#include <AudioToolbox/AudioUnitUtilities.h>

#include <boost/property_tree/ptree.hpp>

#include <optional>
#include <string>
#include <vector>

namespace Qelvaro
{

class CQELCocoaAUController : public IQELSDKController
{
public:
    // editor is a CQELGuiEditor (not owned). Unbound until SetAU.
    CQELCocoaAUController(void* editor, long parameterCount);
    // Takes the listeners down.
    ~CQELCocoaAUController() override;
    CQELCocoaAUController(const CQELCocoaAUController&) = delete;
    CQELCocoaAUController& operator=(const CQELCocoaAUController&) = delete;

    // Indices below parameterCount are Audio Unit parameters (physical values
    // converted by the editor); the others travel through 71000 and 71006.
    double GetParamNormalized(long index) override;
    int setParamNormalized(long index, double value) override;
    long GetParameterCount() override;
    bool GetState(std::string& state) override;
    // Answers the preset-list, preset and parameter-text requests through
    // their properties; any other message goes to the effect through 64011.
    void SendMessage(const std::string& message) override;
    void SendMessage(const IQELMessage& message) override;
    void SendMessage(boost::shared_ptr<IQELMessage> message) override;
    void SendPropertyTree(boost::property_tree::ptree& tree) override;
    // Never writes more than capacity floats; 0 when the effect delivers none.
    long GetCustomFloatData(long channel, float** buffer, long& capacity, long count) override;
    long SetCustomFloatData(long channel, float* data, long count) override;
    int ParameterBeginEdit(long index) override;
    int ParameterEndEdit(long index) override;

    // Binds the controller to an effect instance: the old listeners go, new
    // ones are made on the current run loop, every parameter is read once.
    void SetAU(AudioUnit au);
    void synchronizeUIWithParameterValues();
    void addParameterListeners();
    void removeParameterListeners();
    void GetFactoryPresets();
    void GetUserPresets();
    void SetUserPresetSave(std::string name);
    void SetUserPresetSaveAs(std::string name);
    void SetUserPresetDelete(std::string name);

    // The listener bodies.
    void parameterListener(void* object, const AudioUnitParameter* parameter, AudioUnitParameterValue value);
    void eventListener(void* object, const AudioUnitEvent* event, UInt64 hostTime,
                       AudioUnitParameterValue value);

    AudioUnit audioUnit = nullptr;
    std::vector<AudioUnitParameter> parameters;
    AUParameterListenerRef parameterListenerRef = nullptr;
    AUEventListenerRef eventListenerRef = nullptr;
    CQELGuiEditor* editor;
    std::vector<std::string> factoryPresetNames;
    std::vector<std::string> userPresetNames;
    std::vector<std::string> factoryPresetInfos;
    std::vector<std::string> userPresetInfos;
    long parameterCount;

private:
    void removeEventListener();
    bool isParameter(long index) const { return index >= 0 && index < parameterCount; }
    // A name reference as the data pointer of 64001-64003.
    void setPresetNameProperty(AudioUnitPropertyID id, const std::string& name);
    // Sends text through a property whose data is a reference variable; the
    // text of the reference found there afterwards, with its length in
    // characters. Nothing when the text makes no reference.
    struct Exchanged
    {
        std::string text;
        long characters;
    };
    std::optional<Exchanged> exchangeText(AudioUnitPropertyID id, const std::string& text);
    void onPropertyChange(const AudioUnitProperty& property);
};

// The plain functions the platform calls; they forward to the controller
// and let nothing thrown in the editor escape into the platform.
void ParameterListenerDispatcher(void* controller, void* object, const AudioUnitParameter* parameter,
                                 AudioUnitParameterValue value);
void EventListenerDispatcher(void* controller, void* object, const AudioUnitEvent* event, UInt64 hostTime,
                             AudioUnitParameterValue value);

} // namespace Qelvaro
