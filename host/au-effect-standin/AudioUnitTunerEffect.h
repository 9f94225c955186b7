// The tuner as an Audio Unit effect, for the host program: an Audio Unit
// instance over the tuner's plug-in object (CQELTonmiraPlugInDSP), answering
// the property contract of the view bundle's controller
// (QELAUCustomProperties.h) and the Cocoa-UI property that names the view.
//
// Numbering. Audio Unit parameters 0-4 are the five tuner parameters, in
// physical units (the choice index); the plug-in object counts them 1-5.
// The editor's indices 5-8 (output mute, input count, active flag and the
// unused 5) travel through 71000 and 71006 as normalised values; every
// editor index is the plug-in object's index minus one.
//
// Presets: TunerEffectPresets.h. Infos are the presets' algorithm name.
//
// The plug-in object's way to its editor becomes property-change events:
//   a message           -> queued for 71003 ("UpdateParameterValues" also
//                          tells every parameter listener)
//   a parameter 1-5     -> the parameter listeners of Audio Unit parameter 0-4
//   any other parameter -> queued for 71005 (one entry per index, latest value)
//   custom data         -> 71004 (the latest)
//   a state tree        -> 64016 (the latest, as XML)
// A get of 71003 or 71005 hands out the oldest queued entry once and, when
// more wait, announces the property again; with none waiting it answers
// kAudioUnitErr_PropertyNotInUse. 64016 without a tree sent yet answers the
// current state.
//
// References (the caller's and the effect's):
// - 64001-64003: with a non-null data pointer and size 8 the effect takes
//   over the CFStringRef passed as the data pointer and releases it, whatever
//   it answers.
// - 64010, 64011, 64015: with size 8 the effect takes over the reference in
//   the caller's variable, whatever it answers, and always puts a reference
//   there that stays the effect's: the answer (empty text when it has none),
//   valid until the next exchange through the same property or the
//   effect's end. The caller releases neither; it retains the answer to
//   keep it longer.
// - 64008, 64009, 64012, 64013, 64016, 71003 and 31 hand out new references
//   (arrays, strings, the view bundle's URL and class name) that the caller
//   releases; an AUPreset array owns its records and their names.
// An answer of 64011 is the plug-in object's reply (the tuner replies with
// empty text), of 64010 the parameter's text, of 64015 the plug-in object's
// answer tree as XML (empty text when it has none, as the tuner's).
//
// Threads: property and parameter calls and takeNewResult on the host's
// main thread, render on the audio thread, as the plug-in object allows.
#pragma once

#include "CQELTonmiraPlugInDSP.h"
#include "SaltrunResults.h"
#include "TunerEffectPresets.h"

#include <AudioUnit/AUComponentBase.h>
#include <AudioUnit/AudioUnitProperties.h>

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tonmira::host
{

class AudioUnitTunerEffect final : public tonmira::au::ComponentBase, private IQELPlugEditorMessage
{
public:
    // The view's factory class, named by the Cocoa-UI property.
    static constexpr char kViewFactoryClass[] = "Tonmira_CocoaViewFactory";
    // Editor indices the effect answers: 0 .. kEditorIndices - 1.
    static constexpr long kEditorIndices = 9;
    // Messages from the plug-in object waiting for the view; older ones go
    // when more arrive.
    static constexpr std::size_t kMaxQueuedMessages = 64;

    // The view bundle the build lays out (GUI-Tonmira.bundle); for an
    // installed program, the one in its prefix.
    static std::string BuiltViewBundlePath();

    explicit AudioUnitTunerEffect(std::string viewBundlePath = BuiltViewBundlePath());
    ~AudioUnitTunerEffect() override;

    OSStatus GetPropertyInfo(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element,
                             UInt32& dataSize, bool& writable) override;
    OSStatus GetProperty(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element,
                         void* data) override;
    OSStatus SetProperty(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element,
                         const void* data, UInt32 dataSize) override;
    OSStatus GetParameter(AudioUnitParameterID id, AudioUnitScope scope, AudioUnitElement element,
                          AudioUnitParameterValue& value) override;
    OSStatus SetParameter(AudioUnitParameterID id, AudioUnitScope scope, AudioUnitElement element,
                          AudioUnitParameterValue value, UInt32 bufferOffsetInFrames) override;

    // The host's own calls, beside the handle: the stream format and audio.
    void setSampleRate(double rate);
    void setBlockSize(long frames);
    void setChannels(long inputs, long outputs);
    // Audio thread: one block through the plug-in object.
    void render(float** in, float** out, long frames);
    // The newest result record, once per record. The view's reads through
    // 71001 get every record once as well, independently.
    bool takeNewResult(SaltrunLib::tResults& result);

    CQELTonmiraPlugInDSP& plugInObject() { return plugin; }

private:
    // IQELPlugEditorMessage: the plug-in object towards its editor.
    void SendMessageString(std::string message) override;
    void SendParameter(long index, float value) override;
    void SendCustomData(void* data, int size) override;
    void SendPropertyTree(boost::property_tree::ptree& tree, bool flag) override;

    OSStatus getFloatData(void* data);
    OSStatus getCustomData(void* data);
    OSStatus getIndexValue(void* data);
    OSStatus takeIndexChange(void* data);
    OSStatus takeMessage(void* data);
    OSStatus getCocoaUI(void* data);
    OSStatus setIndexValue(const void* data);
    OSStatus presetAction(AudioUnitPropertyID id, const void* data, UInt32 dataSize);
    OSStatus exchange(AudioUnitPropertyID id, const void* data, UInt32 dataSize);
    // The answer of an exchange; nullopt leaves none (the request is bad).
    std::optional<std::string> answer(AudioUnitPropertyID id, const std::string& request);
    void notifyAllParameters();
    void pullResult();

    CQELTonmiraPlugInDSP plugin;
    TunerEffectPresets presets;
    const std::string viewBundlePath;

    // The answers of 64010, 64011 and 64015 the caller may still read.
    std::map<AudioUnitPropertyID, CFStringRef> heldAnswers;

    std::deque<std::string> messages;                          // for 71003
    std::vector<std::pair<std::int32_t, double>> indexChanges; // for 71005
    std::vector<unsigned char> customData;                     // for 71004
    std::optional<std::string> treeXML;                        // for 64016

    // The newest result record and who has not yet taken it.
    std::array<float, SaltrunLib::kResultWords> latestResult{};
    bool hostHasNewResult = false;
    bool viewHasNewResult = false;
    // What a 71001 size query promised for channel 0, handed out by the next read.
    std::optional<std::vector<float>> viewPromise;
};

// An instance of the effect behind its handle, disposed with this object.
class AudioUnitTunerEffectInstance
{
public:
    explicit AudioUnitTunerEffectInstance(
        std::string viewBundlePath = AudioUnitTunerEffect::BuiltViewBundlePath());
    ~AudioUnitTunerEffectInstance();
    AudioUnitTunerEffectInstance(const AudioUnitTunerEffectInstance&) = delete;
    AudioUnitTunerEffectInstance& operator=(const AudioUnitTunerEffectInstance&) = delete;

    AudioUnit unit() const { return handle; }
    AudioUnitTunerEffect& effect() const { return *effectObject; }

private:
    AudioUnitTunerEffect* effectObject; // owned by the instance
    AudioUnit handle;
};

} // namespace tonmira::host
