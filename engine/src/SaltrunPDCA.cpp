// Display smoothing: presence machines with hold, the adaptive needle
// smoother and stream view for a single note, and the per-string smoothers
// for chords; every block also redraws the LED image.
#include "SaltrunDisplay.h"
#include "SaltrunMono.h"
#include "SaltrunPoly.h"
#include "SaltrunTables.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace SaltrunLib
{

tMonoDispSweetParam monoDispSweetParam = {};
tPolyDispSweetParam polyDispSweetParam = {};
// The number of hold blocks a presence machine counts down after detection stops; both init
// functions reset it to 5.
std::int32_t meter_hold_smp = 5;
// The one-pole coefficient for the meter envelope and for each string's brightness.
float meter_onoff_fw = 0.1953849f;
float meter_onoff_input = 0.0f;
float symbol_onoff_input = 0.0f;
float arrow_onoff_input = 0.0f;
// The needle position at the previous monoNeedleView call, used to redraw only when the needle
// moves.
std::int32_t lastPos = 0;
// No string counts as detected while the single-note ASDF level is below this value.
const float poly_lowlevel_limit_Lin = 1e-8f;

namespace
{
constexpr float kEnvelopeFloor = 1e-6f;
// Below this envelope the meter and note are not drawn.
constexpr float kLedVisible = 0.0625f;
// Needle positions run from 0 to 1458, with 729 at the centre.
constexpr int kNeedleSpan = 1458;
constexpr int kStringSpan = 324;
constexpr int kStringPositionBase = 81;

// Off goes to On when detected. On reloads the hold count and goes to Hold when detection is lost.
// Hold counts down, returns to On if detected again, and goes to Off when the count runs out.
enum ePresence : std::uint8_t
{
    kOff = 0,
    kOn = 1,
    kHold = 2,
};

// 0, 0, 0, 0, 0.5, 1, 1, 1, 1, 0.5 repeated: the moving stripes of the stream view.
constexpr float stream_pattern[40] = {0, 0, 0, 0, 0.5f, 1, 1, 1, 1, 0.5f, 0, 0, 0, 0, 0.5f, 1, 1, 1, 1, 0.5f,
                                      0, 0, 0, 0, 0.5f, 1, 1, 1, 1, 0.5f, 0, 0, 0, 0, 0.5f, 1, 1, 1, 1, 0.5f};

// lround rounds halves away from zero, so 2.5 gives 3 and -2.5 gives -3.
int roundHalfAway(float x)
{
    return static_cast<int>(std::lround(x));
}

// A one-pole step: with coefficient 0.195 the envelope covers about 19.5% of the gap per call.
float approach(float envelope, float target, float coefficient)
{
    return envelope + (target - envelope) * coefficient;
}

// Codes 0 and 2 use the needle view, 1 and 3 the stream view; any other code clears the display.
bool isNeedleView(std::uint8_t code)
{
    return code == 0 || code == 2;
}
bool isStreamView(std::uint8_t code)
{
    return code == 1 || code == 3;
}

// Note and deviation from the classifier's median pitch.
void updateNoteFromPitch()
{
    tMonoDispSweetParam& p = monoDispSweetParam;
    const float v = 12.0f * MedFilt_ThirdOrder(p.medianMemory,
                                               MonoTunerData.medianPitch - MonoTunerData.refOffsetOctaves);
    // A non-finite median leaves the note and deviation from the last good block.
    if (!IsNumberValid(v))
        return;
    // The deviation is twice the rounding remainder, from -1 to 1: v = 3.3 gives note 3 and
    // deviation 0.6.
    const int note = roundHalfAway(v);
    p.note = static_cast<std::uint8_t>(note);
    p.rawDeviation = 2.0f * (v - static_cast<float>(note));
}

void monoPresence()
{
    tMonoDispSweetParam& p = monoDispSweetParam;
    const float voiced = MonoTunerData.features[kVoiced];
    switch (p.presenceState)
    {
    case kOff:
        p.rawDeviation = kNoNoteDeviation;
        meter_onoff_input = symbol_onoff_input = arrow_onoff_input = 0.0f;
        if (voiced == 1.0f)
            p.presenceState = kOn;
        break;
    case kOn:
        p.holdCount = meter_hold_smp;
        if (voiced == 0.0f)
            p.presenceState = kHold;
        meter_onoff_input = symbol_onoff_input = 1.0f;
        break;
    // With meter_hold_smp 5 the count runs 5 down to 0 over five hold blocks, and the sixth
    // switches to Off. The targets stay at 1 until the Off state zeroes them on the next call. The
    // voiced check runs after the count, so it can reopen On in the same block.
    default:
        if (p.holdCount < 1)
            p.presenceState = kOff;
        else
            --p.holdCount;
        if (voiced == 1.0f)
            p.presenceState = kOn;
        meter_onoff_input = symbol_onoff_input = 1.0f;
        break;
    }
}

void monoNeedleView()
{
    tMonoDispSweetParam& p = monoDispSweetParam;
    MonoDisplaySweetening();

    const float magnitude = std::fabs(p.rawDeviation);
    int arrowKind = 0;
    // A magnitude up to 0.1 shows kind 1. A magnitude up to 0.2 shows kind 2 below zero and kind 3
    // above. Beyond that the arrow target falls to 0.
    if (magnitude <= 0.1f)
    {
        arrow_onoff_input = 1.0f;
        arrowKind = 1;
    }
    else if (magnitude <= 0.2f)
    {
        arrow_onoff_input = 1.0f;
        arrowKind = p.rawDeviation < 0.0f ? 2 : 3;
    }
    else
        arrow_onoff_input = 0.0f;
    p.inTuneEnvelope = approach(p.inTuneEnvelope, arrow_onoff_input, p.inTuneCoefficient);

    // The display is cleared, and the arrows redrawn, only when the needle has moved.
    const bool moved = p.needlePosition != lastPos;
    if (moved)
        clearTunerDisplay();
    if (p.noteEnvelope < kLedVisible)
    {
        clearTunerDisplay();
        showIdleSign();
    }
    if (p.meterEnvelope >= kLedVisible)
    {
        // For example, an in-tune envelope of 0.5 gives arrow level 40.
        const int arrowLevel = roundHalfAway(p.inTuneEnvelope * 80.0f);
        if (arrowLevel != 0 && moved)
            setArrows(arrowLevel, arrowKind);
        setMonoTunerNeedle(p.needlePosition, p.meterEnvelope);
        showNote(p.noteEnvelope);
    }
    lastPos = p.needlePosition;
}

void monoStreamView()
{
    tMonoDispSweetParam& p = monoDispSweetParam;
    if (p.noteEnvelope >= 0.0125f)
        showNote(p.noteEnvelope);
    else
        showIdleSign();
    // The stream view does not call MonoDisplaySweetening, so it refreshes the note here.
    if (p.presenceState == kOn)
        updateNoteFromPitch();

    // tanh(5|d|) * d compresses small deviations: d = 0.1 gives about 0.046. The phase then moves
    // -50/23 steps per unit and wraps into 0..20.
    p.streamValue = std::tanh(5.0f * std::fabs(p.rawDeviation)) * p.rawDeviation;
    p.streamPhase += p.streamValue * (-50.0f / 23.0f);
    if (p.streamPhase >= 20.0f)
        p.streamPhase -= 20.0f;
    else if (p.streamPhase < 0.0f)
        p.streamPhase += 20.0f;
    // The phase is below 20, so k is at most 19 and k + j + 1 at most 36, inside the 40-entry
    // pattern.
    const int k = std::clamp(static_cast<int>(std::floor(p.streamPhase)), 0, 20);
    const float r = p.streamPhase - static_cast<float>(k);
    for (int j = 0; j < 17; ++j)
    {
        p.streamPattern[j] = stream_pattern[k + j + 1] * r + stream_pattern[k + j] * (1.0f - r);
        // r blends adjacent pattern entries, so the stripes move smoothly across LEDs 34 to 50.
        setLedLowLevel(34 + j, roundHalfAway(p.meterEnvelope * p.streamPattern[j] * 80.0f));
    }
}

void monoDisplay()
{
    tMonoDispSweetParam& p = monoDispSweetParam;
    monoPresence();
    p.meterEnvelope = std::max(approach(p.meterEnvelope, meter_onoff_input, meter_onoff_fw), kEnvelopeFloor);
    p.noteEnvelope =
        std::max(approach(p.noteEnvelope, symbol_onoff_input, p.noteCoefficient), kEnvelopeFloor);

    const std::uint8_t code = curSettings.instrumentCode;
    if (isNeedleView(code))
        monoNeedleView();
    else if (isStreamView(code))
        monoStreamView();
    else
        clearTunerDisplay();
}

// A string is detected when its frequency is positive (so not one of polyMinSearch's codes), the
// single-note level is at least poly_lowlevel_limit_Lin, and the string's level exceeds
// relLevelLimit times the single-note level.
void polyDisplay()
{
    tPolyDispSweetParam& p = polyDispSweetParam;
    const float monoLevel = std::max(ASDFOutput_Mono.level, 1e-20f);
    for (int slot = 0; slot < kNumStrings; ++slot)
    {
        const float level = std::max(ASDFOutputs[slot]->level, 1e-20f);
        const bool detected = OutDectFreq[slot] > 0.0f && monoLevel >= poly_lowlevel_limit_Lin &&
                              ASDFLagAndSearchStrt[slot].relLevelLimit * monoLevel < level;
        p.detected[slot] = detected ? 1 : 0;

        float target = 0.0f;
        switch (p.presenceState[slot])
        {
        case kOff:
            if (detected)
                p.presenceState[slot] = kOn;
            break;
        case kOn:
            p.holdCount[slot] = static_cast<std::uint8_t>(meter_hold_smp);
            target = 1.0f;
            if (!detected)
                p.presenceState[slot] = kHold;
            break;
        default:
            target = 1.0f;
            // holdCount is unsigned, so the zero test matches the single-note machine's < 1 test.
            if (p.holdCount[slot] == 0)
                p.presenceState[slot] = kOff;
            else
                --p.holdCount[slot];
            if (detected)
                p.presenceState[slot] = kOn;
            break;
        }
        p.brightness[slot] = std::max(approach(p.brightness[slot], target, meter_onoff_fw), kEnvelopeFloor);
    }

    PolyDisplaySweetening(OutDectFreq);

    // Every call clears the display and redraws all six strings.
    clearTunerDisplay();
    showIdleSign();
    for (int slot = 0; slot < kNumStrings; ++slot)
        setDisplayPoly(slot, p.ledPosition[slot], p.brightness[slot]);
}
} // namespace

void initMonoDisplaySweetening()
{
    tMonoDispSweetParam& p = monoDispSweetParam;
    p = tMonoDispSweetParam{};
    p.note = 1;
    p.medianMemory[0] = p.medianMemory[1] = 1.0f;
    // UpdatePolyDecision allows the switch from single-note to chord display only while
    // blocksSinceOnset is within this limit.
    p.onsetCountLimit = 7;
    p.adaptiveWindow = 35;
    p.baseCoefficient = 0.17571318f;
    p.adaptiveGain = 0.51853400f;
    p.holdCount = 5;
    p.noteCoefficient = 0.1953849f;
    p.inTuneCoefficient = 0.1953849f;
    meter_hold_smp = 5;
    meter_onoff_fw = 0.1953849f;
}

void initPolyDispSweetening()
{
    tPolyDispSweetParam& p = polyDispSweetParam;
    p.coefficient = 0.17649096f;
    p.unusedScale = 22.888184f;
    std::fill(std::begin(p.presenceState), std::end(p.presenceState), std::uint8_t{kOff});
    std::fill(std::begin(p.brightness), std::end(p.brightness), 0.0f);
    std::fill(std::begin(p.holdCount), std::end(p.holdCount), std::uint8_t{5});
    meter_hold_smp = 5;
    meter_onoff_fw = 0.1953849f;
}

// Called by UpdatePolyDecision on each mode switch. Zeroing the envelopes and presence makes the
// new mode fade in from dark; the needle smoothers and string stages are kept.
void initOnModeChange()
{
    tMonoDispSweetParam& m = monoDispSweetParam;
    m.meterEnvelope = 0.0f;
    m.noteEnvelope = 0.0f;
    m.inTuneEnvelope = 0.0f;
    m.presenceState = kOff;
    std::fill(std::begin(polyDispSweetParam.presenceState), std::end(polyDispSweetParam.presenceState),
              std::uint8_t{kOff});
    std::fill(std::begin(polyDispSweetParam.brightness), std::end(polyDispSweetParam.brightness), 0.0f);
}

void MonoDisplaySweetening()
{
    tMonoDispSweetParam& p = monoDispSweetParam;
    if (p.presenceState == kOn)
        updateNoteFromPitch();

    float a = p.baseCoefficient;
    // Within adaptiveWindow blocks of an onset, a grows with the gap to smoother2, clipped to
    // 0.1..0.5. A gap of 0.3 gives 0.1757 + 0.5185 * 0.2 ≈ 0.279; the largest value is about
    // 0.383.
    if (p.blocksSinceOnset <= p.adaptiveWindow)
        a += p.adaptiveGain * (std::clamp(std::fabs(p.rawDeviation - p.smoother2), 0.1f, 0.5f) - 0.1f);
    p.smoother1 = a * p.rawDeviation + (1.0f - a) * p.smoother1;
    p.smoother2 = a * p.smoother1 + (1.0f - a) * p.smoother2;

    p.needle = std::clamp(std::tanh(5.0f * std::fabs(p.smoother2)) * p.smoother2, -1.0f, 1.0f);
    // A needle of 0 gives 729.5, truncated to 729; a needle of -1 gives 0 and +1 gives 1458.
    p.needlePosition = static_cast<std::int32_t>((p.needle * 0.5f + 0.5f) * kNeedleSpan + 0.5f);
}

void PolyDisplaySweetening(const float* frequencies)
{
    tPolyDispSweetParam& p = polyDispSweetParam;
    const float a = p.coefficient;
    for (int slot = 0; slot < kNumStrings; ++slot)
    {
        const float f = frequencies[slot];
        // Codes and NaN fail this test, and the string's stages and LED position keep their last
        // values.
        if (!(f > 0.0f))
            continue;
        // +-1 = +-50 cents from the string's second harmonic.
        const float deviation =
            24.0f * (std::log2(f) - kLog2C0 - MonoTunerData.refOffsetOctaves - plog2RefFreqs[slot]);
        p.stage1[slot] = std::clamp(p.stage1[slot] + (deviation - p.stage1[slot]) * a, -1.0f, 1.0f);
        p.stage2[slot] = std::clamp(p.stage2[slot] + (p.stage1[slot] - p.stage2[slot]) * a, -1.0f, 1.0f);
        const float s = p.stage2[slot];
        // tanh(60 s²) * s flattens small deviations: s = 0.1 gives about 0.054. Shaped 0 lands at
        // 162 + 81 = 243.
        p.shaped[slot] = std::tanh(60.0f * s * s) * s;
        p.ledPosition[slot] = static_cast<std::int32_t>((p.shaped[slot] * 0.5f + 0.5f) * kStringSpan + 0.5f) +
                              kStringPositionBase;
    }
}

void updateDisplay()
{
    // curSettingsCache holds the previous call's settings, so the display clears once per mode
    // change.
    if (curSettings.displayMode != curSettingsCache.displayMode)
        clearTunerDisplay();
    if (curSettings.displayMode == kDisplayPoly)
        polyDisplay();
    else if (curSettings.displayMode == kDisplayMono)
        monoDisplay();
    curSettingsCache = curSettings;
}

} // namespace SaltrunLib
