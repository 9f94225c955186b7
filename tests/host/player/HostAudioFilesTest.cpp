// The audio tonmira-host reads and writes beyond the common file types: MP3,
// standard input ("-") in every type it reads, and the header of the .wav
// files it writes.
#include "HostCliFixture.h"

using namespace host_test;

namespace
{

class HostAudioFiles : public HostCli
{
protected:
    // A run whose standard input the shell words around the command give:
    // "cat FILE |" before it, or "<FILE" after it.
    RunResult runFed(const std::string& before, const std::vector<std::string>& args,
                     const std::string& after)
    {
        return collect(std::system((before + hostCommand(args) + outputRedirections() + after).c_str()));
    }

    // A few seconds of A2 played 10 cents sharp.
    static std::vector<float> sharpA()
    {
        PluckedString a;
        a.frequency = 110.0 * centsToRatio(10.0);
        a.amplitude = 0.4;
        a.startSeconds = 0.1;
        return render({a}, 48000, 2.0);
    }
};

TEST_F(HostAudioFiles, ReadsMp3)
{
    const fs::path file =
        writeAudio("note.mp3", 48000, {sharpA()}, SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III);
    const RunResult r = run({"--every", "0.5", file.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const auto notes = tonmira_test::TextPattern(R"(note\s+A\s+([+-]\d+\.\d)c)").searchAll(r.out);
    ASSERT_FALSE(notes.empty()) << r.out;
    EXPECT_NEAR(std::stod(notes.back()[1]), 10.0, 3.0) << r.out;
}

TEST_F(HostAudioFiles, ReadsStandardInputAsTheFileItWasGivenFrom)
{
    const std::vector<float> note = sharpA();
    const std::pair<const char*, int> types[] = {
        {"note.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16},
        {"note.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16},
        {"note.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS},
        {"note.aiff", SF_FORMAT_AIFF | SF_FORMAT_FLOAT},
        {"note.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III},
    };
    for (const auto& [name, format] : types)
    {
        SCOPED_TRACE(name);
        const fs::path file = writeAudio(name, 48000, {note}, format);
        const RunResult fromFile = run({"--every", "0.5", file.string()});
        ASSERT_EQ(fromFile.exitCode, 0) << fromFile.err;
        // Through a pipe, which cannot seek, and from a file given as standard input.
        for (const RunResult& r : {runFed("cat " + quote(file.string()) + " | ", {"--every", "0.5", "-"}, ""),
                                   runFed("", {"--every", "0.5", "-"}, " <" + quote(file.string()))})
        {
            EXPECT_EQ(r.exitCode, 0) << r.err;
            EXPECT_EQ(r.err, "");
            EXPECT_EQ(r.out, fromFile.out);
        }
    }
}

// libsndfile words what it cannot open in its own terms ("System error : No
// such file or directory."); the user reads the cause in the program's.
TEST_F(HostAudioFiles, AFileThatCannotBeReadIsRefusedInOneLineNamingTheCause)
{
    const fs::path good = writeAudio("good.wav", 48000, {sharpA()}, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    const std::string recording = readFile(good);
    const auto file = [&](const char* name, const std::string& bytes)
    {
        std::ofstream(dir / name, std::ios::binary) << bytes;
        return (dir / name).string();
    };
    // The header's fields: channels at byte 22, the sample rate at 24.
    const auto patched = [&](std::size_t at, std::size_t count)
    { return std::string(recording).replace(at, count, count, '\0'); };
    fs::create_directory(dir / "folder.wav");
    const std::string locked = file("locked.wav", recording);
    fs::permissions(locked, fs::perms::none);
    // Root reads any file: the run goes without that privilege.
    const std::string asUser =
        ::geteuid() == 0 ? "setpriv --bounding-set=-dac_override,-dac_read_search " : "";
    const auto cannotRead = [](const std::string& path, const std::string& cause)
    { return "tonmira-host: cannot read '" + path + "': " + cause + "\n"; };
    const std::string notAudio = "it is not audio in a format the program reads (WAV, FLAC, AIFF, Ogg, MP3)";
    const std::string damaged = "its header is damaged or incomplete";

    const std::string missing = (dir / "missing.wav").string();
    const std::string folder = (dir / "folder.wav").string();
    const std::string empty = file("empty.wav", "");
    const std::string text = file("text.wav", "this is not audio");
    const std::string zeroRate = file("zero-rate.wav", patched(24, 4));
    const std::string noChannels = file("no-channels.wav", patched(22, 2));
    const std::string cutShort = file("cut-short.wav", recording.substr(0, 30));
    const std::pair<std::string, std::string> cases[] = {
        {missing, cannotRead(missing, "there is no such file")},
        {missing + "/in.wav", cannotRead(missing + "/in.wav", "there is no such file")},
        {good.string() + "/in.wav", cannotRead(good.string() + "/in.wav", "there is no such file")},
        {folder, "tonmira-host: '" + folder + "' is a folder, not an audio file\n"},
        {locked, cannotRead(locked, "you have no permission to read it")},
        {empty, cannotRead(empty, "it is empty")},
        {text, cannotRead(text, notAudio)},
        {zeroRate, cannotRead(zeroRate, damaged)},
        {noChannels, cannotRead(noChannels, damaged)},
        {cutShort, cannotRead(cutShort, damaged)},
    };
    for (const auto& [path, message] : cases)
    {
        SCOPED_TRACE(path);
        const RunResult r = run({"--output", (dir / "out.wav").string(), path}, asUser);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.err, message);
        EXPECT_EQ(r.out, "");
        EXPECT_FALSE(fs::exists(dir / "out.wav"));
    }
}

TEST_F(HostAudioFiles, StandardInputThatIsNoAudioIsRefusedInOneLine)
{
    const fs::path in = writeAudio("in.wav", 48000, {sharpA()});
    const std::string recording = readFile(in);
    const std::string host = hostCommand({"-"});
    const struct
    {
        std::string command;
        int exitCode;
        std::string message;
    } cases[] = {
        {host + " </dev/null", 1, "tonmira-host: cannot read standard input: it is empty\n"},
        {"echo 'not audio' | " + host, 1,
         "tonmira-host: cannot read standard input: it is not audio in a format the program reads (WAV, "
         "FLAC, AIFF, Ogg, MP3)\n"},
        {"head -c 30 " + quote(in.string()) + " | " + host, 1,
         "tonmira-host: cannot read standard input: its header is damaged or incomplete\n"},
        // Nothing to wait for from a person at a terminal.
        {"script -qec " + quote(host) + " /dev/null", 1,
         "tonmira-host: standard input is a terminal; pipe the audio in or name a file"},
        // The recording it was given from is not replaced.
        {hostCommand({"--output", in.string(), "-"}) + " <" + quote(in.string()), 2,
         "tonmira-host: --output '" + in.string() + "' is the input file; give another name\n"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.command);
        const RunResult r = collect(std::system((c.command + outputRedirections()).c_str()));
        EXPECT_EQ(r.exitCode, c.exitCode) << r.out << r.err;
        // script gives the program's messages on its own output.
        EXPECT_EQ((r.err + r.out).rfind(c.message, 0), 0u) << r.err << r.out;
    }
    EXPECT_EQ(readFile(in), recording);
}

// The header sox and others read without a warning: a fmt chunk of format 3
// (IEEE float) with its cbSize, and a fact chunk with the frame count. The
// rest is the file libsndfile writes, the samples where it put them.
TEST_F(HostAudioFiles, WavOutputCarriesTheFloatFormatsFullHeader)
{
    const std::vector<float> left = sharpA();
    const std::vector<float> right(left.rbegin(), left.rend());
    const std::size_t frames = left.size();
    const std::pair<int, std::vector<std::vector<float>>> inputs[] = {{44100, {left}},
                                                                      {48000, {left, right}}};
    for (const auto& [rate, channels] : inputs)
    {
        SCOPED_TRACE(channels.size());
        const fs::path in = writeAudio("in.wav", rate, channels);
        const fs::path out = dir / "out.wav";
        const RunResult r = run({"--every", "10", "--output", out.string(), in.string()});
        ASSERT_EQ(r.exitCode, 0) << r.err;

        // libsndfile's own: fmt of 16 bytes, fact, and a PAD chunk up to the data.
        const std::string plain =
            readFile(writeAudio("plain.wav", rate, channels, SF_FORMAT_WAV | SF_FORMAT_FLOAT, false));
        ASSERT_EQ(plain.substr(48, 4), "PAD ");
        const std::uint32_t padBytes =
            static_cast<unsigned char>(plain[52]) | static_cast<unsigned char>(plain[53]) << 8;

        const std::string bytes = readFile(out);
        const auto u16 = [](std::uint32_t v) { return std::string{char(v & 0xFF), char(v >> 8)}; };
        const auto u32 = [&](std::uint32_t v) { return u16(v & 0xFFFF) + u16(v >> 16); };
        const std::uint32_t count = static_cast<std::uint32_t>(channels.size());
        const std::uint32_t dataBytes = static_cast<std::uint32_t>(frames) * count * 4;
        const std::string header = "RIFF" + u32(56 + padBytes + dataBytes) + "WAVE" + "fmt " + u32(18) +
                                   u16(3) + u16(count) + u32(rate) + u32(rate * count * 4) + u16(count * 4) +
                                   u16(32) + u16(0) + "fact" + u32(4) +
                                   u32(static_cast<std::uint32_t>(frames)) + "PAD " + u32(padBytes - 2) +
                                   std::string(padBytes - 2, '\0') + "data" + u32(dataBytes);
        ASSERT_EQ(bytes.size(), header.size() + dataBytes);
        EXPECT_EQ(bytes.substr(0, header.size()), header);
        EXPECT_EQ(bytes.size(), plain.size());
        EXPECT_TRUE(bytes.compare(header.size(), dataBytes, plain, header.size(), dataBytes) == 0)
            << "the samples are not where libsndfile put them";
        int writtenRate = 0;
        EXPECT_EQ(readAudio(out, writtenRate), channels);
        EXPECT_EQ(writtenRate, rate);
    }
}

} // namespace
