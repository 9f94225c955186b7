// The fmt chunk of a float .wav file libsndfile wrote, completed in place:
// only in the layout it expects, and never half-done.
#include "FloatWaveFormatChunk.h"
#include "TempFolder.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <fcntl.h>
#include <functional>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

using tonmira::host::completeFloatWaveFormatChunk;

namespace
{

// Checks completeFloatWaveFormatChunk against files libsndfile writes. libsndfileFile writes one
// second of mono audio in the given format and returns the file's bytes. completed writes bytes to
// out.wav, opens that file with the given open flags, hands the descriptor to a check and returns
// the bytes left afterwards. Layouts the function does not expect must make it return false, and
// descriptors it cannot read or write must make it throw std::system_error; in both cases every
// byte must stay as it was.
class FloatWaveFormatChunk : public ::testing::Test
{
protected:
    // A second of mono audio as libsndfile writes it in `format`.
    std::string libsndfileFile(int format, bool peakChunk) const
    {
        const std::filesystem::path path = folder.path / "written.wav";
        SF_INFO info{};
        info.samplerate = 48000;
        info.channels = 1;
        info.format = format;
        SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
        EXPECT_NE(file, nullptr) << sf_strerror(nullptr);
        // Without this call libsndfile adds a PEAK chunk to a float file; the case that keeps it
        // gives one layout the completion must leave alone.
        if (!peakChunk)
            sf_command(file, SFC_SET_ADD_PEAK_CHUNK, nullptr, SF_FALSE);
        std::vector<float> samples(48000);
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] = static_cast<float>(i % 100) / 100.0f;
        sf_writef_float(file, samples.data(), static_cast<sf_count_t>(samples.size()));
        sf_close(file);
        return tonmira_test::TempFolder::read(path);
    }

    std::string floatFileWithPad() const { return libsndfileFile(SF_FORMAT_WAV | SF_FORMAT_FLOAT, false); }

    // Calls the function on `bytes` written to a file opened with `flags`;
    // the file's bytes afterwards.
    std::string completed(const std::string& bytes, int flags, const std::function<void(int)>& call) const
    {
        const std::filesystem::path path = folder.write("out.wav", bytes);
        const int descriptor = ::open(path.c_str(), flags);
        EXPECT_GE(descriptor, 0);
        call(descriptor);
        ::close(descriptor);
        return tonmira_test::TempFolder::read(path);
    }

    tonmira_test::TempFolder folder;
};

TEST_F(FloatWaveFormatChunk, LeavesEveryOtherLayoutAsItIs)
{
    const std::string withPad = floatFileWithPad();
    ASSERT_EQ(withPad.substr(48, 4), "PAD ");
    // A PAD chunk of no bytes, the data right after it.
    const std::string noRoom = withPad.substr(0, 52) + std::string(4, '\0') + withPad.substr(72);
    // Bytes 0 to 51 are kept up to the "PAD " id, its size becomes zero and bytes 56 to 71 are
    // dropped, so the data id that sat at 72 now starts at 56.
    ASSERT_EQ(noRoom.substr(56, 4), "data");
    // A file completed once; as a case below, a second completion must refuse it and change
    // nothing.
    const std::string once = completed(
        withPad, O_RDWR, [](int descriptor) { EXPECT_TRUE(completeFloatWaveFormatChunk(descriptor)); });

    // Each case must make the function return false and leave the bytes alone: a PEAK chunk,
    // 16-bit PCM, an already completed file, a copy cut at byte 70 before the data id at 72, and a
    // PAD chunk with no bytes to give up.
    const struct
    {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"with a PEAK chunk", libsndfileFile(SF_FORMAT_WAV | SF_FORMAT_FLOAT, true)},
        {"16-bit PCM", libsndfileFile(SF_FORMAT_WAV | SF_FORMAT_PCM_16, false)},
        {"already completed", once},
        {"cut before its data chunk", withPad.substr(0, 70)},
        {"a PAD chunk without room", noRoom},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(completed(c.bytes, O_RDWR,
                            [](int descriptor) { EXPECT_FALSE(completeFloatWaveFormatChunk(descriptor)); }),
                  c.bytes);
    }
}

TEST_F(FloatWaveFormatChunk, FailsWholeWhenTheFileCannotBeReadOrWritten)
{
    const std::string withPad = floatFileWithPad();
    // O_RDONLY makes writing fail and O_WRONLY makes reading fail; either way the call must throw,
    // and the file must keep all its bytes.
    for (const int flags : {O_RDONLY, O_WRONLY})
    {
        SCOPED_TRACE(flags);
        EXPECT_EQ(completed(withPad, flags,
                            [](int descriptor)
                            { EXPECT_THROW(completeFloatWaveFormatChunk(descriptor), std::system_error); }),
                  withPad);
    }
}

} // namespace
