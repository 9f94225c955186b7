/*
 * Loads a plug-in bundle through the AAX host layer and wraps it. TonmiraModule opens the bundle,
 * looks up the exported readout function, checks registration and description, and creates
 * instances for mono or stereo audio. TonmiraInstance forwards rendering, parameters, meters,
 * state chunks and the track name to the host instance. Host errors and failing AAX results become
 * EffectError, with readable text from describeResult. Each instance holds a shared pointer to its
 * module, so the module stays alive while any instance lives.
 */
#include "TonmiraPlugin.h"

#include "AAX_Errors.h"
#include "PlatformLibraries.h"
#include "PluginLocation.h"
#include "aaxhost/Description.h"
#include "aaxhost/HostError.h"

#include <cmath>
#include <cstring>

namespace tonmira::host
{
namespace
{

AAX_EStemFormat stemFor(int channels)
{
    // Any count other than 1 maps to stereo; componentFor calls this only for 1 or 2.
    return channels == 1 ? AAX_eStemFormat_Mono : AAX_eStemFormat_Stereo;
}

const char* channelsName(int channels)
{
    return channels == 1 ? "mono" : channels == 2 ? "stereo" : "multichannel";
}

} // namespace

std::string describeResult(AAX_Result result)
{
    const char* meaning = nullptr;
    switch (result)
    {
    case AAX_ERROR_INVALID_PARAMETER_ID:
        meaning = "unknown parameter";
        break;
    case AAX_ERROR_INVALID_STRING_CONVERSION:
        meaning = "value text not understood";
        break;
    case AAX_ERROR_NULL_OBJECT:
        meaning = "missing object";
        break;
    case AAX_ERROR_INCORRECT_CHUNK_SIZE:
        meaning = "chunk size changed";
        break;
    case AAX_ERROR_NOT_INITIALIZED:
        meaning = "not initialised";
        break;
    case AAX_ERROR_MALFORMED_CHUNK:
        meaning = "malformed chunk";
        break;
    case AAX_ERROR_INVALID_ARGUMENT:
        meaning = "invalid value";
        break;
    default:
        break;
    }
    // Example: a listed code gives "AAX error <n> (invalid value)", and any other code gives just
    // "AAX error <n>".
    std::string text = "AAX error " + std::to_string(result);
    if (meaning != nullptr)
        text += std::string(" (") + meaning + ")";
    return text;
}

// --- module ---

std::string TonmiraModule::builtBundlePath()
{
    return defaultPluginPath(TONMIRA_HOST_BUNDLE_DIR);
}

// readout_ is looked up once here and may be null; ModuleTunerEffect refuses such a module, and
// readNewResult returns false for it.
TonmiraModule::TonmiraModule(std::string bundlePath, std::shared_ptr<aaxhost::Module> module)
    : bundlePath_(std::move(bundlePath)), module_(std::move(module)),
      readout_(
          reinterpret_cast<contract::TonmiraCopyNewestResultProc>(module_->lookUp(contract::kReadoutSymbol)))
{
}

std::shared_ptr<TonmiraModule> TonmiraModule::openForChecks(const std::string& bundlePath)
{
    // Platform libraries are loaded before the bundle is opened. No registration or description
    // checks run here, so a module that open would reject can still be inspected.
    loadPlatformLibraries();
    try
    {
        return std::shared_ptr<TonmiraModule>(
            new TonmiraModule(bundlePath, aaxhost::Module::open(bundlePath)));
    }
    catch (const aaxhost::HostError& e)
    {
        throw EffectError("the plug-in '" + bundlePath + "' does not load: " + e.what());
    }
}

std::shared_ptr<TonmiraModule> TonmiraModule::open(const std::string& bundlePath)
{
    std::shared_ptr<TonmiraModule> opened = openForChecks(bundlePath);
    const aaxhost::Module* const module = opened->module_.get();
    const aaxhost::RegistrationReport& registration = module->registration();
    // Both the bundle's registration call and the description's result must succeed; the message
    // shows the description's result even when only the first failed.
    if (registration.registerPluginResult != ACF_OK ||
        module->description().registrationResult != AAX_SUCCESS)
        throw EffectError("the plug-in '" + bundlePath + "' failed its registration (" +
                          describeResult(module->description().registrationResult) + ")");
    // Only the first of the description's problems is reported.
    const std::vector<std::string> problems = aaxhost::checkDescription(module->description());
    if (!problems.empty())
        throw EffectError("the plug-in '" + bundlePath +
                          "' describes itself in a way a host refuses: " + problems.front());
    return opened;
}

aaxhost::ComponentRef TonmiraModule::componentFor(int channels) const
{
    std::optional<aaxhost::ComponentRef> component;
    // Only 1 and 2 channels are looked up; 6 channels, for example, throw "has no multichannel
    // component for audio of 6 channels".
    if (channels == 1 || channels == 2)
        component = module_->findComponent(stemFor(channels));
    if (!component)
        throw EffectError("the plug-in '" + bundlePath_ + "' has no " + channelsName(channels) +
                          " component for audio of " + std::to_string(channels) + " channel" +
                          (channels == 1 ? "" : "s"));
    return *component;
}

std::unique_ptr<TonmiraInstance> TonmiraModule::createInstance(int channels, double sampleRate)
{
    const aaxhost::ComponentRef component = componentFor(channels);
    aaxhost::InstanceSettings settings;
    settings.sampleRate = sampleRate;
    try
    {
        // shared_from_this needs the module to be owned by a shared_ptr, which both open and
        // openForChecks ensure.
        return std::make_unique<TonmiraInstance>(shared_from_this(),
                                                 module_->createInstance(component, settings));
    }
    catch (const aaxhost::HostError& e)
    {
        throw EffectError(std::string("the plug-in could not be set up: ") + e.what());
    }
}

// --- instance ---

TonmiraInstance::TonmiraInstance(std::shared_ptr<TonmiraModule> module,
                                 std::unique_ptr<aaxhost::Instance> instance)
    : module_(std::move(module)), instance_(std::move(instance))
{
}

AAX_Result TonmiraInstance::render(const float* const* in, float* const* out, int32_t frames)
{
    return instance_->render(in, out, frames);
}

bool TonmiraInstance::readNewResult(SaltrunLib::tResults& record)
{
    const contract::TonmiraCopyNewestResultProc readout = module_->readout();
    if (readout == nullptr)
        return false;
    float words[contract::kResultWords];
    // The readout must fill exactly kResultWords floats; any other count means there is no new
    // record.
    if (readout(&instance_->parameters(), words, contract::kResultWords) != contract::kResultWords)
        return false;
    // The words are copied bytewise into the record, whose size must equal that of the word
    // buffer.
    static_assert(sizeof words == sizeof record, "the record is 19 words");
    std::memcpy(&record, words, sizeof record);
    return true;
}

std::vector<HostParameter> TonmiraInstance::parameters() const
{
    std::vector<HostParameter> list;
    for (const aaxhost::ParameterInfo& info : instance_->parameterList())
        list.push_back({info.id, info.name, info.normalized, info.valueText});
    return list;
}

std::optional<std::string> TonmiraInstance::findParameter(const std::string& idOrName) const
{
    return instance_->findParameter(idOrName);
}

void TonmiraInstance::automate(const std::string& id, double normalised)
{
    // The check is written this way so that NaN fails too, since every comparison with NaN is
    // false.
    if (!(normalised >= 0.0 && normalised <= 1.0))
        throw EffectError("a host parameter takes a value from 0 to 1");
    const AAX_Result result = instance_->setParameter(id.c_str(), normalised);
    if (result != AAX_SUCCESS)
        throw EffectError("the plug-in refused '" + id + "' = " + std::to_string(normalised) + ": " +
                          describeResult(result));
}

AAX_Result TonmiraInstance::request(const std::string& id, double normalised)
{
    // Unlike automate, this neither range-checks nor throws; the caller gets the AAX result.
    return instance_->parameters().SetParameterNormalizedValue(id.c_str(), normalised);
}

double TonmiraInstance::value(const std::string& id) const
{
    double normalised = 0.0;
    // The getter's result is not checked; normalised starts at 0.0, which is returned if the
    // getter leaves it unwritten.
    instance_->parameters().GetParameterNormalizedValue(id.c_str(), &normalised);
    return normalised;
}

std::vector<ChannelPeaks> TonmiraInstance::takePeaks()
{
    const size_t channels = static_cast<size_t>(instance_->inputChannels());
    std::vector<ChannelPeaks> peaks(channels);
    // The component lists the input meters first, then the output meters.
    if (instance_->meterCount() >= 2 * channels)
    {
        for (size_t c = 0; c < channels; ++c)
            peaks[c] = {instance_->meter(c).peak, instance_->meter(channels + c).peak};
    }
    // Peaks are cleared in every case, so the next call starts afresh.
    instance_->clearMeterPeaks();
    return peaks;
}

std::string TonmiraInstance::saveState() const
{
    aaxhost::Chunk chunk;
    const AAX_Result result = instance_->saveChunk(contract::kStateChunkID, chunk);
    if (result != AAX_SUCCESS)
        throw EffectError("the plug-in did not give its state: " + describeResult(result));
    return chunk.dataText();
}

void TonmiraInstance::loadState(const std::string& text)
{
    // A refused chunk throws, so the rollback in ModuleTunerEffect only handles states the plug-in
    // accepted.
    const AAX_Result result = instance_->loadChunk(aaxhost::Chunk::make(contract::kStateChunkID, text));
    if (result != AAX_SUCCESS)
        throw EffectError("the plug-in refused the state: " + describeResult(result));
}

void TonmiraInstance::setTrackName(const std::string& name)
{
    instance_->setTrackName(name);
}

} // namespace tonmira::host
