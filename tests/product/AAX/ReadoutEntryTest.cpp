// The module's diagnostic readout as the host program calls it: found by
// name in the loaded module, one record per new result, and a clear answer
// for what it cannot read.
#include "PluckedString.h"
#include "TunerHost.h"

#include "AAX_Errors.h"
#include "SaltrunResults.h"
#include "TonmiraResultReadout.h"

namespace
{

using namespace tuner_host;

TEST(ReadoutEntry, CopiesEachNewRecordOnceAndRefusesWhatItCannotRead)
{
    preset_test::TempConfigFolder config;
    const auto tonmira = Module::open(TONMIRA_AAX_BUNDLE_DIR);
    const auto readout =
        reinterpret_cast<TonmiraCopyNewestResultProc>(tonmira->lookUp(kTonmiraReadoutSymbol));
    ASSERT_NE(readout, nullptr);
    const auto instance = makeInstance(*tonmira, AAX_eStemFormat_Mono);
    // The word past the record holds 7.0, so any write beyond kResultWords words shows.
    float words[SaltrunLib::kResultWords + 1] = {};
    words[SaltrunLib::kResultWords] = 7.0f;
    // A return of 0 means no new record to copy.
    EXPECT_EQ(readout(&instance->parameters(), words, SaltrunLib::kResultWords), 0) << "nothing played yet";

    // One detune per string of the guitar strum.
    const double detune[6] = {-20.0, -7.0, 0.0, 3.0, 12.0, 25.0};
    std::vector<float> strum =
        tonmira::synth::render(tonmira::synth::strum(tonmira::synth::Instrument::Guitar, detune), 48000, 1.0);
    std::vector<float> out(strum.size());
    const float* ins[] = {strum.data()};
    float* outs[] = {out.data()};
    ASSERT_EQ(instance->render(ins, outs, static_cast<int32_t>(strum.size())), AAX_SUCCESS);
    // On a new record the readout returns the number of words it copied.
    EXPECT_EQ(readout(&instance->parameters(), words, SaltrunLib::kResultWords), SaltrunLib::kResultWords);
    SaltrunLib::tResults record;
    // The copied words are read back as the results struct, which spans exactly kResultWords
    // floats.
    std::memcpy(&record, words, sizeof record);
    EXPECT_GT(record.stringLevel[0], 0.5f) << "a strum's record";
    EXPECT_EQ(words[SaltrunLib::kResultWords], 7.0f) << "19 words, no more";
    // Each record is handed out once: a second call without new audio returns 0.
    EXPECT_EQ(readout(&instance->parameters(), words, SaltrunLib::kResultWords), 0) << "taken already";

    EXPECT_EQ(readout(nullptr, words, SaltrunLib::kResultWords), AAX_ERROR_NULL_ARGUMENT);
    EXPECT_EQ(readout(&instance->parameters(), nullptr, SaltrunLib::kResultWords), AAX_ERROR_NULL_ARGUMENT);
    // A buffer one word short is refused rather than partly filled.
    EXPECT_EQ(readout(&instance->parameters(), words, SaltrunLib::kResultWords - 1),
              AAX_ERROR_ARGUMENT_BUFFER_OVERFLOW);
    // Another plug-in's effect-parameters object.
    const auto toy = Module::open(TOY_BUNDLE);
    const auto toyInstance = makeInstance(*toy, AAX_eStemFormat_Mono);
    // The toy's parameters object is not the tuner's, so the readout finds no tuner behind it.
    EXPECT_EQ(readout(&toyInstance->parameters(), words, SaltrunLib::kResultWords), AAX_ERROR_NULL_OBJECT);
}

} // namespace
