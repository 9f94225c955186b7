#include "SaltrunLib.h"

#include <algorithm>

namespace SaltrunLib
{

SaltrunAudioInterface::SaltrunAudioInterface()
    : notch50In{}, notch50Out{}, notch60Out{}, notchLatest{}, dcIn(0.0), dcOut(0.0), newData(false), result{},
      heldPeakDb(-100.0f), holdCounter(0), spare(0)
{
}

SaltrunAudioInterface::~SaltrunAudioInterface() = default;

void SaltrunAudioInterface::AudioInit() { spare = 0; }
void SaltrunAudioInterface::SelectInstrument(int) {}
void SaltrunAudioInterface::SetDropTune(int) {}
void SaltrunAudioInterface::SetReferenceFrequency(int) {}
void SaltrunAudioInterface::SetMonoDisplayView(int) {}

void SaltrunAudioInterface::ProcessAudio(std::int32_t* in, std::int32_t* out, int)
{
    std::fill(in, in + kBlockSize, 0);
    std::fill(out, out + kBlockSize, 0);
    newData = true;
}

bool SaltrunAudioInterface::newDataPresent() const { return newData; }
void SaltrunAudioInterface::clearNewDataFlag() { newData = false; }
tResults SaltrunAudioInterface::getAlgoResults() const { return result; }
float SaltrunAudioInterface::getPeakMeterValue() const { return heldPeakDb; }

} // namespace SaltrunLib
