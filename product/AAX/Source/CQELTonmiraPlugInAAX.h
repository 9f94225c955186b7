// The tuner's AAX effect-parameters object: the framework object with the
// tuner's plug-in object, its host parameters ("MasterBypassID" and "par1" to
// "par5") and the packet that carries its own address to the process
// procedure.
#pragma once

#include "AAX_CPacketDispatcher.h"
#include "CQELAudioPlugInAAX.h"
#include "SaltrunResults.h"

class CQELTonmiraPlugInAAX final : public CQELAudioPlugInAAX
{
public:
    // The effect-parameters factory the description registers.
    static AAX_CEffectParameters* AAX_CALLBACK Create();

    CQELTonmiraPlugInAAX();
    ~CQELTonmiraPlugInAAX() override;

    // Declares the host parameters and hands the host's sample rate and
    // input channel count to the plug-in object.
    AAX_Result EffectInit() override;
    // Audio thread: the transport's play state, then the framework's block.
    void ProcessReplacing(float** inputs, float** outputs, long frames) override;
    // Fills the effect-pointer packet with this object's address.
    AAX_Result UpdateParametersPacket(AAX_CParamID paramID, AAX_CPacket& packet);

    // The host program's diagnostic read: the newest result record, when one
    // arrived since the previous such read. The editor's own stream (custom
    // float data channel 0) is not consumed. One reader thread at a time.
    bool CopyNewestResult(SaltrunLib::tResults& record);
};
