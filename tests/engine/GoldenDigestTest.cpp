// Locks the engine's exact output: a run over varied synthetic input (chords,
// single notes, silence, bass, a drop tuning with another reference, stream
// view, full-range int32 noise and off-contract block lengths) is hashed
// block by block, every result word and the process-wide analysis state, and
// compared with recorded digests. Any change to the arithmetic of any stage,
// however small, changes a digest; speed-ups must leave them all as they are.
//
// The input is synthesised with integer arithmetic only, so the digests do
// not depend on the maths library.
#include "QELScopedFlushToZero.h"
#include "SaltrunDisplay.h"
#include "SaltrunLib.h"
#include "SaltrunMono.h"
#include "SaltrunPoly.h"
#include "SaltrunTables.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

namespace
{
using namespace SaltrunLib;
constexpr int kBlock = SaltrunAudioInterface::kBlockSize;
constexpr int kRate = SaltrunAudioInterface::kSampleRate;

class Digest
{
public:
    template <typename T> void add(const T& value)
    {
        static_assert(std::is_trivially_copyable_v<T>, "hashed by its bytes");
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (const unsigned char b : bytes)
            hash_ = (hash_ ^ b) * 0x100000001B3ull; // FNV-1a
    }
    template <typename T, std::size_t N> void addArray(const T (&values)[N])
    {
        for (const T& v : values)
            add(v);
    }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xCBF29CE484222325ull;
};

void addOutput(Digest& d, const tASDFOutput& out, int count)
{
    d.add(out.flag);
    d.add(out.level);
    d.add(out.previousEnergy);
    for (int k = 0; k < count; ++k)
        d.add(out.values[k]);
}

// Everything a block leaves behind: the record, the held peak, and the
// analysis state the next blocks build on (member by member where a record
// has padding).
void addBlock(Digest& d, const SaltrunAudioInterface& engine)
{
    d.add(engine.getAlgoResults());
    d.add(engine.getPeakMeterValue());
    d.add(engine.newDataPresent());

    d.addArray(AGCbufOut);
    d.add(ProcessBufferNmb);
    d.addArray(outputBufferLowRateDownFir);
    d.addArray(m_dataLowRate);
    d.add(dataIndexLow);
    d.add(m_sampleCounterLo);
    d.addArray(soundbufferOutBpFilt);
    d.add(nOddCount);
    d.add(nIx);
    d.add(nOldIx);
    d.addArray(bpFilterValues);
    d.addArray(bpFilterValuesExtra);
    for (int slot = 0; slot < kNumStrings; ++slot)
        addOutput(d, *ASDFOutputs[slot], maxNmbOfOutputs[slot]);
    addOutput(d, ASDFOutput_Mono, kMonoLagCount);
    d.addArray(OutDectFreq);
    d.addArray(MedfiltPolyFilterStates);

    d.add(MonoTunerData);
    d.addArray(fasdfMin);
    d.addArray(ffreqMin);
    d.addArray(fTempPolyDetModel1);
    d.add(fTempPolyDetModel2);
    d.add(oldBufferNmb);

    const tMonoDispSweetParam& m = monoDispSweetParam;
    d.add(m.note);
    d.addArray(m.medianMemory);
    d.add(m.rawDeviation);
    d.add(m.smoother1);
    d.add(m.smoother2);
    d.add(m.blocksSinceOnset);
    d.add(m.needle);
    d.add(m.needlePosition);
    d.add(m.presenceState);
    d.add(m.holdCount);
    d.add(m.meterEnvelope);
    d.add(m.noteEnvelope);
    d.add(m.inTuneEnvelope);
    d.add(m.streamPhase);
    d.addArray(m.streamPattern);
    d.add(m.streamValue);
    const tPolyDispSweetParam& p = polyDispSweetParam;
    d.addArray(p.ledPosition);
    d.addArray(p.stage1);
    d.addArray(p.stage2);
    d.addArray(p.brightness);
    d.addArray(p.shaped);
    d.addArray(p.presenceState);
    d.addArray(p.holdCount);
    d.addArray(p.detected);
    d.addArray(unpackedLedData);
    d.add(lastPos);
    d.add(curSettings.displayMode);
    d.add(curSettings.modeSwitchMark);
    d.add(curSettingsCache.displayMode);
}

std::uint64_t splitmix(std::uint64_t& state)
{
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Integer Karplus-Strong string: a noise burst circulating through a
// two-point average with a little loss. Period in 1/256 samples, so that the
// pitch is not limited to whole-sample periods (linear interpolation of the
// delayed pair).
class IntegerString
{
public:
    IntegerString(double hz, int amplitude, std::uint64_t seed, int startSample)
        : period256_(static_cast<int>(kRate * 256.0 / hz + 0.5)), start_(startSample)
    {
        line_.assign(period256_ / 256 + 2, 0);
        for (auto& v : line_)
            v = static_cast<std::int32_t>(splitmix(seed) % (2u * amplitude + 1)) - amplitude;
    }

    std::int32_t next(int sample)
    {
        if (sample < start_)
            return 0;
        // Delay of period256_ / 256 samples behind the write position.
        const int whole = period256_ >> 8;
        const int frac = period256_ & 255;
        const int size = static_cast<int>(line_.size());
        const std::int64_t a = line_[(pos_ + size - whole) % size];
        const std::int64_t b = line_[(pos_ + size - whole - 1) % size];
        const std::int64_t delayed = (a * (256 - frac) + b * frac) >> 8;
        const std::int64_t previous = line_[(pos_ + size - 1) % size];
        const std::int32_t out = static_cast<std::int32_t>(((delayed + previous) * 1020) >> 11);
        line_[pos_] = out;
        pos_ = (pos_ + 1) % size;
        return out;
    }

private:
    int period256_;
    int start_;
    int pos_ = 0;
    std::vector<std::int32_t> line_;
};

std::vector<std::int32_t> pluck(const std::vector<double>& hz, double seconds, int amplitude,
                                int strumSamples, std::uint64_t seed)
{
    std::vector<IntegerString> strings;
    for (std::size_t s = 0; s < hz.size(); ++s)
        strings.emplace_back(hz[s], amplitude, seed + s, static_cast<int>(s) * strumSamples);
    std::vector<std::int32_t> audio(static_cast<std::size_t>(seconds * kRate / kBlock) * kBlock);
    for (std::size_t i = 0; i < audio.size(); ++i)
    {
        std::int64_t sum = 0;
        for (auto& s : strings)
            sum += s.next(static_cast<int>(i));
        audio[i] = static_cast<std::int32_t>(sum);
    }
    return audio;
}

struct Segment
{
    const char* name;
    void (*configure)(SaltrunAudioInterface&);
    std::vector<std::int32_t> audio;
    std::vector<int> lengths; // n passed per block; empty = 1024 for every block
};

std::vector<Segment> segments()
{
    const std::vector<double> guitar = {82.41 * 1.003, 110.0 * 0.996,  146.83,
                                        196.0 * 1.002, 246.94 * 0.998, 329.63 * 1.006};
    const std::vector<double> bass = {30.87, 41.2 * 0.995, 55.0, 73.42 * 1.004, 98.0, 130.81 * 0.997};
    const std::vector<double> dropD = {73.42 * 1.01, 98.0, 130.81, 174.61 * 0.99, 220.0, 293.66 * 1.003};

    std::vector<std::int32_t> singles = pluck({110.0 * 1.004}, 1.6, 3000000, 0, 21);
    const auto high = pluck({329.63 * 0.995}, 1.4, 2000000, 0, 22);
    singles.insert(singles.end(), high.begin(), high.end());

    std::uint64_t noiseSeed = 99;
    std::vector<std::int32_t> noise(40 * kBlock);
    for (std::size_t i = 0; i < noise.size(); ++i)
    {
        const std::size_t block = i / kBlock;
        if (block % 8 == 5)
            noise[i] = INT32_MIN;
        else if (block % 8 == 6)
            noise[i] = INT32_MAX;
        else if (block % 8 == 7)
            noise[i] = i % 2 ? INT32_MAX : INT32_MIN;
        else
            noise[i] = static_cast<std::int32_t>(splitmix(noiseSeed));
    }

    std::vector<std::int32_t> odd = pluck({196.0, 247.0}, 0.5, 2500000, 300, 31);
    const std::vector<int> oddLengths = {1024, 0, 700, 1024, -3, 5000, 1, 1023, 1024, 512, 1024};

    // Long enough for the float and double recursions to decay into the
    // subnormal range, where flush-to-zero changes their arithmetic: the
    // onset detector's filter after a few seconds of silence, the DC
    // blocker's after about 10 s, the notches' after about 120 s.
    std::vector<std::int32_t> ringOut = pluck(guitar, 3.0, 1500000, 360, 6);
    ringOut.resize(180 * kRate / kBlock * kBlock, 0);

    return {
        {"guitar chord", [](SaltrunAudioInterface&) {}, pluck(guitar, 3.0, 1500000, 360, 1), {}},
        {"single notes", [](SaltrunAudioInterface&) {}, singles, {}},
        {"silence", [](SaltrunAudioInterface&) {}, std::vector<std::int32_t>(12 * kBlock, 0), {}},
        {"bass chord",
         [](SaltrunAudioInterface& e) { e.SelectInstrument(1); },
         pluck(bass, 3.0, 1800000, 500, 2),
         {}},
        {"bass single note", [](SaltrunAudioInterface&) {}, pluck({41.2 * 1.003}, 1.5, 4000000, 0, 3), {}},
        {"drop D, A4 = 443 Hz, stream view",
         [](SaltrunAudioInterface& e)
         {
             e.SelectInstrument(0);
             e.SetDropTune(-2);
             e.SetReferenceFrequency(443);
             e.SetMonoDisplayView(1);
         },
         [&]
         {
             auto a = pluck(dropD, 2.5, 1500000, 400, 4);
             const auto b = pluck({98.0 * 1.004}, 1.5, 3000000, 0, 5);
             a.insert(a.end(), b.begin(), b.end());
             return a;
         }(),
         {}},
        {"full-range noise",
         [](SaltrunAudioInterface& e)
         {
             e.SetDropTune(-5);
             e.SetReferenceFrequency(437);
         },
         noise,
         {}},
        {"odd block lengths", [](SaltrunAudioInterface& e) { e.AudioInit(); }, odd, oddLengths},
        {"ring-out into silence", [](SaltrunAudioInterface&) {}, ringOut, {}},
    };
}

// Digests of each segment, run in order on one engine: of everything a block
// leaves behind, and of what the engine hands out alone (the record and the
// held peak). Recorded again only when the arithmetic changes on purpose
// (last: the band-pass rows given with their values).
struct Digests
{
    std::uint64_t state;
    std::uint64_t records;
};
constexpr Digests kExpected[] = {
    {0x99462F157B7F1099ull, 0xD308BB6631E98159ull}, // guitar chord
    {0x98D86B3FA8F88D5Dull, 0x4484739F7AD1DB52ull}, // single notes
    {0x7BE9A8A56BBFE011ull, 0xAB8B67C051437AFCull}, // silence
    {0x5BDA734EC3AD8B94ull, 0x3E4CCE3F5133707Bull}, // bass chord
    {0x4764D5012169660Bull, 0xC159CE16502EE752ull}, // bass single note
    {0x9AC4811F17CF5431ull, 0x4A0B12E8C496BADDull}, // drop D, A4 = 443 Hz, stream view
    {0x49BEF61B3792FD7Aull, 0xF1E6DA84959103A5ull}, // full-range noise
    {0xC649DEC707E5A2E1ull, 0x250476260D25DF1Full}, // odd block lengths
    {0xAF9582C41D92E48Cull, 0xBE30E243D75AF84Dull}, // ring-out into silence
};

std::string hex(std::uint64_t value)
{
    char text[32];
    std::snprintf(text, sizeof text, "0x%016" PRIX64 "ull", value);
    return text;
}

struct SegmentDigests
{
    const char* name;
    Digests digests;
};

// The digests of every segment, run in order on one engine.
std::vector<SegmentDigests> runSegments()
{
    auto run = segments();
    // The digests start from the load-time state (AudioInit leaves the store
    // index, the decimator's phase and parts of the display as they are), so
    // this needs a process of its own, as every engine test case gets.
    SaltrunAudioInterface engine;
    engine.AudioInit();
    bool sawChordDisplay = false;
    bool sawNoteDisplay = false;
    std::vector<SegmentDigests> digests;
    std::vector<std::int32_t> in(kBlock), out(kBlock);
    for (Segment& segment : run)
    {
        segment.configure(engine);
        Digest state;
        Digest records;
        int block = 0;
        for (std::size_t pos = 0; pos + kBlock <= segment.audio.size(); pos += kBlock, ++block)
        {
            std::copy(segment.audio.begin() + pos, segment.audio.begin() + pos + kBlock, in.begin());
            const int n = segment.lengths.empty()
                              ? kBlock
                              : segment.lengths[static_cast<std::size_t>(block) % segment.lengths.size()];
            engine.ProcessAudio(in.data(), out.data(), n);
            addBlock(state, engine);
            records.add(engine.getAlgoResults());
            records.add(engine.getPeakMeterValue());
            engine.clearNewDataFlag();
            sawChordDisplay = sawChordDisplay || curSettings.displayMode == kDisplayPoly;
            sawNoteDisplay = sawNoteDisplay || curSettings.displayMode == kDisplayMono;
        }
        digests.push_back({segment.name, {state.value(), records.value()}});
    }
    // The run must reach both displays, or half of the display model would go unchecked.
    EXPECT_TRUE(sawChordDisplay);
    EXPECT_TRUE(sawNoteDisplay);
    return digests;
}

TEST(GoldenDigest, EveryBlockMatchesTheReferenceBitForBit)
{
    const std::vector<SegmentDigests> digests = runSegments();
    ASSERT_EQ(digests.size(), std::size(kExpected));
    for (std::size_t s = 0; s < digests.size(); ++s)
    {
        const auto& [name, got] = digests[s];
        EXPECT_EQ(got.state, kExpected[s].state) << name << ": state " << hex(got.state);
        EXPECT_EQ(got.records, kExpected[s].records) << name << ": records " << hex(got.records);
    }
}

// The plug-in runs the engine with flush-to-zero and denormals-are-zero set.
// What the engine hands out must not change. Inside, the onset detector's
// float filter decays through subnormal values in silence, which the modes
// flush to zero, so its memories differ from the ring-out on.
TEST(GoldenDigest, FlushToZeroLeavesEveryRecordAsItIs)
{
    const Qelvaro::CQELScopedFlushToZero flushToZero;
    const std::vector<SegmentDigests> digests = runSegments();
    ASSERT_EQ(digests.size(), std::size(kExpected));
    for (std::size_t s = 0; s < digests.size(); ++s)
    {
        const auto& [name, got] = digests[s];
        EXPECT_EQ(got.records, kExpected[s].records) << name << ": records " << hex(got.records);
    }
}

} // namespace
