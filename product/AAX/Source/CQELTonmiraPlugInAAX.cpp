/*
 * Ties the tuner's plug-in object to the framework effect. The constructor builds the plug-in
 * object and its editor bridge. EffectInit declares the host parameters and passes on the host's
 * rate and channel count, and each parameter change refreshes the packet that hands this object's
 * address to the process procedure. ProcessReplacing gives the plug-in object the transport's play
 * state before each block.
 */
#include "CQELTonmiraPlugInAAX.h"

#include "AAX_IController.h"
#include "AAX_ITransport.h"
#include "CQELTonmiraPlugInDSP.h"
#include "QELTonmiraAlgContext.h"

#include <cstdint>

namespace
{
// Identifiers "par1" .. "par10": the tuner's parameters and its own indices.
constexpr long kTonmiraIdentifiedIndices = 10;
} // namespace

AAX_CEffectParameters* AAX_CALLBACK CQELTonmiraPlugInAAX::Create()
{
    return new CQELTonmiraPlugInAAX;
}

CQELTonmiraPlugInAAX::CQELTonmiraPlugInAAX() : CQELAudioPlugInAAX(kTonmiraIdentifiedIndices)
{
    // Made first: both change lists are sized from it and it receives the bridge below.
    plugIn = std::make_unique<CQELTonmiraPlugInDSP>();
    // Sized once for what the plug-in object may report, so that neither
    // processing nor a parameter set allocates for them.
    setChangedList.assign(static_cast<size_t>(plugIn->GetMaxNumSetParameterChangedParams()), 0);
    processChangedList.assign(static_cast<size_t>(plugIn->GetMaxNumProcessingChangedParams()), 0);
    editorMessage = std::make_unique<CQELAAXPlugEditorMessage>(this);
    plugIn->SetPlugEditorMessageInterface(editorMessage.get());
}

CQELTonmiraPlugInAAX::~CQELTonmiraPlugInAAX()
{
    // The plug-in object keeps a pointer to the bridge, so it goes before the bridge does.
    plugIn.reset();
    editorMessage.reset();
}

AAX_Result CQELTonmiraPlugInAAX::EffectInit()
{
    AddMasterBypassParameter(kQELBypassField);
    IQELParamInfoInterface* const info = plugIn->paramInfo;
    const long first = info->GetFirstParameterIndex();
    // Indices run from the first for the parameter count, so with first 1 and ten parameters, 1 to
    // 10; each declared one refreshes the effect-pointer packet on change.
    for (long index = first; index < first + info->GetNumParameters(); ++index)
    {
        if (const char* const id = AddNormalizedParameter(index))
            mPacketDispatcher.RegisterPacket(id, kQELEffectField, this,
                                             &CQELTonmiraPlugInAAX::UpdateParametersPacket);
    }
    if (AAX_IController* const controller = Controller())
    {
        AAX_CSampleRate rate = 48000.0f;
        // The rate is passed only when the host answers, so the 48000 default is never handed on.
        if (controller->GetSampleRate(&rate) == AAX_SUCCESS)
            plugIn->SetSampleRate(rate);
        AAX_EStemFormat stem = AAX_eStemFormat_Mono;
        if (controller->GetInputStemFormat(&stem) == AAX_SUCCESS)
        {
            const long channels = AAX_GetStemFormatChannelCount(stem);
            // The input stem's channel count serves for both inputs and outputs.
            CheckChannelsSettings(channels, channels);
        }
    }
    return AAX_SUCCESS;
}

AAX_Result CQELTonmiraPlugInAAX::UpdateParametersPacket(AAX_CParamID /*paramID*/, AAX_CPacket& packet)
{
    // Matches the 8-byte data-in port that the component description gives the effect field.
    static_assert(sizeof(CQELAudioPlugInAAX*) == 8, "the effect-pointer port carries 8 bytes");
    *packet.GetPtr<CQELAudioPlugInAAX*>() = this;
    return AAX_SUCCESS;
}

void CQELTonmiraPlugInAAX::ProcessReplacing(float** inputs, float** outputs, long frames)
{
    if (AAX_ITransport* const transport = Transport())
    {
        bool playing = false;
        if (transport->IsTransportPlaying(&playing) == AAX_SUCCESS)
            plugIn->setIsPlaying(playing);
    }
    CQELAudioPlugInAAX::ProcessReplacing(inputs, outputs, frames);
}

bool CQELTonmiraPlugInAAX::CopyNewestResult(SaltrunLib::tResults& record)
{
    return static_cast<CQELTonmiraPlugInDSP&>(*plugIn).CopyNewestResult(record);
}
