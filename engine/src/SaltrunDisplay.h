// Display smoothing (presence machines, needle and string smoothers) and the
// LED image of the panel model.
#pragma once

#include "SaltrunTypes.h"

namespace SaltrunLib
{

struct tMonoDispSweetParam
{
    std::uint8_t note;     // semitones above C0 relative to the reference, mod 256
    float medianMemory[2]; // pitch median
    float rawDeviation;    // 2 x (semitones - note); -0.8888889 while no note
    float smoother1;
    float smoother2;
    std::int32_t blocksSinceOnset;
    std::uint8_t onsetCountLimit;
    std::uint8_t adaptiveWindow;
    float baseCoefficient;
    float adaptiveGain;
    float needle;
    std::int32_t needlePosition; // 0..1458
    std::uint8_t presenceState;  // 0 off, 1 on, 2 hold
    std::int32_t holdCount;
    float meterEnvelope;
    float noteEnvelope;
    float noteCoefficient;
    float inTuneEnvelope;
    float inTuneCoefficient;
    float streamPhase; // 0..20
    float streamPattern[17];
    float streamValue;
};

struct tPolyDispSweetParam
{
    float coefficient;
    float unusedScale;
    std::int32_t ledPosition[kNumStrings];
    float stage1[kNumStrings];
    float stage2[kNumStrings];
    float brightness[kNumStrings];
    float shaped[kNumStrings];
    std::uint8_t presenceState[kNumStrings];
    std::uint8_t holdCount[kNumStrings];
    std::uint8_t detected[kNumStrings];
};

constexpr float kNoNoteDeviation = -0.8888889f;

extern tMonoDispSweetParam monoDispSweetParam;
extern tPolyDispSweetParam polyDispSweetParam;
extern std::int32_t meter_hold_smp;
extern float meter_onoff_fw;
extern float meter_onoff_input;
extern float symbol_onoff_input;
extern float arrow_onoff_input;
extern std::int32_t lastPos;
extern const float poly_lowlevel_limit_Lin;

void updateDisplay();
void MonoDisplaySweetening();
void PolyDisplaySweetening(const float* frequencies);
void initMonoDisplaySweetening();
void initPolyDispSweetening();
void initOnModeChange();

// LED image: LEDs 0..84 the 5 x 17 matrix (row x 17 + column, row 2 the
// middle), 85..104 the lower character display, 105..108 the sharp sign.
constexpr int kLedWords = 226;
constexpr int kLedCount = 109;
extern std::uint32_t unpackedLedData[kLedWords];

void clearTunerDisplay();
bool ledIsGreen(int led);
void setLedLowLevel(int led, int brightness, bool hardGreen = false);
void setLedDataBits(int led, int step);
void setMonoTunerNeedle(int position, float level);
void setDisplayPoly(int slot, int position, float level);
void setArrows(int level, int kind);
void showNote(float level);
void writeCharLowerDisplay(int letter, int brightness);
void show_cross(int brightness);
void hide_cross();
void showIdleSign();

// Brightness of an LED as the image holds it (0..80 steps); for checks of the model.
int ledStep(int led);

} // namespace SaltrunLib
