/*
 * Tests for AAXMCPresetsParser's default preset file, checking the behaviour a new parser shows
 * when it starts and when it saves. Each test gets a fresh temporary config folder from the
 * fixture, prepares files, modes, links or environment variables, then constructs a parser and
 * checks the preset it loaded and what is left on disk. Starting a parser loads the default file
 * or falls back to the built-in values, rewriting the file only when it is unusable and may be
 * replaced. FileModesHonoured drops the calling thread's file-permission override so that mode
 * bits take effect even when the tests run as root.
 */
#include "AAXMCPresetsParser.h"
#include "TempConfigFolder.h"

#include <gtest/gtest.h>

#include <boost/algorithm/string/replace.hpp>
#include <boost/filesystem.hpp>

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace
{

namespace fs = boost::filesystem;
using preset_test::DefaultFileText;

// The values a parser is expected to hold after falling back to the built-in preset; they match
// the file text DefaultFileText("0", "0", "0", "5", "0").
const std::vector<float> kBuiltIn = {0, 0, 0, 5, 0};

// Root reads and lists whatever the modes say; while this object lives the
// calling thread honours them, as any user's process does.
class FileModesHonoured
{
public:
    // Reads the thread's capability sets, then clears CAP_DAC_OVERRIDE (bit 1) and
    // CAP_DAC_READ_SEARCH (bit 2) from the effective set only. If the read fails, nothing is
    // changed and nothing will be restored.
    FileModesHonoured()
    {
        if (::syscall(SYS_capget, &header, saved) != 0)
        {
            return;
        }
        // Version 3 of the interface splits the sets into two 32-bit words; both bits lie in the
        // first word, so only reduced[0] needs masking.
        __user_cap_data_struct reduced[2] = {saved[0], saved[1]};
        reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        // Restoring is only armed when the reduction took effect, so a failed capset leaves the
        // destructor idle.
        active = ::syscall(SYS_capset, &header, reduced) == 0;
    }
    // Writes the saved sets back, returning the thread to the state it had before the constructor
    // ran.
    ~FileModesHonoured()
    {
        if (active)
        {
            ::syscall(SYS_capset, &header, saved);
        }
    }
    // Copying is deleted so the saved sets are restored exactly once.
    FileModesHonoured(const FileModesHonoured&) = delete;
    FileModesHonoured& operator=(const FileModesHonoured&) = delete;

private:
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved[2] = {};
    bool active = false;
};

class DefaultPresetFile : public testing::Test
{
protected:
    // Sorted, so the result can be compared with a fixed list whatever order the directory yields.
    // Any temporary or stray file beside Default.xml shows up as an extra name.
    std::vector<std::string> FolderEntries() const
    {
        std::vector<std::string> names;
        for (fs::directory_iterator entry(config.Folder()), end; entry != end; ++entry)
        {
            names.push_back(entry->path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    preset_test::TempConfigFolder config;
};

TEST_F(DefaultPresetFile, MissingFolderAndFileAreCreatedFromTheBuiltInPreset)
{
    // Start from a root with no config tree, so the parser must create every missing folder
    // itself.
    ASSERT_FALSE(fs::exists(config.root / "Preferences"));
    AAXMCPresetsParser store;
    EXPECT_EQ(store.GetSettingsFolderPath(), config.Folder());
    EXPECT_EQ(config.Read(), DefaultFileText("0", "0", "0", "5", "0"));
    const CQELAudioPreset* preset = store.GetDefaultPreset();
    ASSERT_NE(preset, nullptr);
    EXPECT_EQ(preset->name, "Default");
    EXPECT_EQ(preset->values, kBuiltIn);
    EXPECT_TRUE(preset->builtIn);
    // The new file replaced nothing and left nothing beside it.
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"Default.xml"});
}

TEST_F(DefaultPresetFile, StoredValuesReadBackExactly)
{
    {
        AAXMCPresetsParser store;
        std::vector<float> values = {1, 1, 3, 10, 1};
        // The file is written, but the next check shows the in-memory preset unchanged.
        EXPECT_TRUE(store.StoreDefaultPresetFile(values));
        // The running store keeps what it loaded.
        EXPECT_EQ(store.GetDefaultPreset()->values, kBuiltIn);
        std::vector<float> four = {1, 1, 1, 1};
        // A vector of four values is refused, and the file keeps the five stored values, as the
        // check after this block shows.
        EXPECT_FALSE(store.UpdateDefaultPresetValues(four));
    }
    EXPECT_EQ(config.Read(), DefaultFileText("1", "1", "3", "10", "1"));
    AAXMCPresetsParser next;
    EXPECT_EQ(next.GetDefaultPreset()->values, (std::vector<float>{1, 1, 3, 10, 1}));

    std::vector<float> fractional = {0.1f, 0, 0, 5, 0};
    EXPECT_TRUE(next.UpdateDefaultPresetValues(fractional));
    // 0.1f is written with nine significant digits, 0.100000001, so that reading it back yields
    // exactly the same float.
    EXPECT_NE(config.Read().find("<Select_Instrument>0.100000001</Select_Instrument>"), std::string::npos);
}

TEST_F(DefaultPresetFile, UnusableFilesAreReplacedByTheBuiltInValues)
{
    const std::string good = DefaultFileText("1", "1", "2", "7", "1");
    auto replaced = [&](const std::string& from, const std::string& to)
    { return boost::algorithm::replace_first_copy(good, from, to); };
    std::string deep;
    std::string wide;
    // Each loop builds 100000 items: deep nests 100000 open QelPreset elements, and wide adds
    // 100000 empty elements.
    for (int i = 0; i < 100000; ++i)
    {
        deep += "<QelPreset>";
        wide += "<x/>";
    }
    const std::string cases[] = {
        // A character that no text may hold, in an element that is read.
        replaced("<PresetName>Default<", "<PresetName>Def&#0;ault<"),
        replaced("<Drop_Tuning>2<", "<Drop_Tuning>2&#0;<"),
        replaced("Tonmira Default Preset<", "Tonmira Default Preset&#0;<"),
        // Hostile documents: too deep, too many elements, too large.
        deep,
        replaced("<Preset>", "<Preset>" + wide),
        replaced("<Preset>", "<Preset><Big>" + std::string(16u << 20, 'x') + "</Big>"),
        replaced("Tonmira Default Preset<", "Tonmira Default Preset <"),
        replaced("<PlugName>Tonmira<", "<PlugName>Other<"),
        replaced("<Type>Tonmira Default Preset</Type>", ""),
        boost::algorithm::replace_all_copy(good, "Preset>", "Other>"),
        replaced("      <Color_Set>1</Color_Set>\n", ""),
        replaced("<Drop_Tuning>2<", "<Drop_Tuning>abc<"),
        replaced("<Drop_Tuning>2<", "<Drop_Tuning>2 D<"),
        replaced("<PresetName>Default<", "<PresetName><"),
        replaced("    <PresetName>Default</PresetName>\n", ""),
        good.substr(0, good.size() / 2),
        "",
        "no xml at all",
    };
    for (const std::string& text : cases)
    {
        config.Write(text);
        AAXMCPresetsParser store;
        // Only the first 200 characters are printed, so the multi-megabyte cases do not flood the
        // failure output.
        ASSERT_NE(store.GetDefaultPreset(), nullptr) << text.substr(0, 200);
        EXPECT_EQ(store.GetDefaultPreset()->values, kBuiltIn) << text.substr(0, 200);
        // Every rejected file is rewritten with the built-in values, whatever it held.
        EXPECT_EQ(config.Read(), DefaultFileText("0", "0", "0", "5", "0")) << text.substr(0, 200);
    }
}

TEST_F(DefaultPresetFile, FileThatCannotBeReadIsKeptAndNotUsed)
{
    // The user's settings stay on disk for when the file can be read again;
    // meanwhile the instance starts from the built-in values.
    const std::string stored = DefaultFileText("1", "1", "2", "7", "1");
    const struct
    {
        const char* what;
        mode_t fileMode;
        mode_t folderMode;
    } cases[] = {
        {"file without read permission", 0200, 0755},
        {"folder that cannot be listed", 0644, 0300},
    };
    for (const auto& c : cases)
    {
        config.Write(stored);
        ::chmod(config.File().c_str(), c.fileMode);
        ::chmod(config.Folder().c_str(), c.folderMode);
        {
            // Without this, root would read and list through the modes and the case would not test
            // anything.
            const FileModesHonoured honoured;
            AAXMCPresetsParser store;
            EXPECT_EQ(store.GetDefaultPreset(), nullptr) << c.what;
        }
        ::chmod(config.Folder().c_str(), 0755);
        ::chmod(config.File().c_str(), 0644);
        EXPECT_EQ(config.Read(), stored) << c.what;
        EXPECT_EQ(FolderEntries(), std::vector<std::string>{"Default.xml"}) << c.what;
    }
    // Readable again, it is used.
    AAXMCPresetsParser store;
    ASSERT_NE(store.GetDefaultPreset(), nullptr);
    EXPECT_EQ(store.GetDefaultPreset()->values, (std::vector<float>{1, 1, 2, 7, 1}));
}

TEST_F(DefaultPresetFile, WriteProtectedFileIsKeptAndAReplacedOneKeepsItsPermissions)
{
    // Unusable but write-protected: left as the user made it (also for
    // root, which could write it), and the built-in values are used.
    config.Write("not a preset");
    ::chmod(config.File().c_str(), 0444);
    {
        AAXMCPresetsParser store;
        EXPECT_EQ(store.GetDefaultPreset(), nullptr);
        std::vector<float> values = {1, 1, 1, 1, 1};
        EXPECT_FALSE(store.StoreDefaultPresetFile(values));
    }
    EXPECT_EQ(config.Read(), "not a preset");
    // The rejected but write-protected file keeps both its text and its mode 0444.
    EXPECT_EQ(fs::status(config.File()).permissions(), fs::perms(0444));
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"Default.xml"});

    // Writable, it is replaced, with the permissions it had.
    ::chmod(config.File().c_str(), 0600);
    AAXMCPresetsParser store;
    EXPECT_EQ(store.GetDefaultPreset()->values, kBuiltIn);
    EXPECT_EQ(config.Read(), DefaultFileText("0", "0", "0", "5", "0"));
    // The rewrite keeps the replaced file's mode 0600 instead of applying a default one.
    EXPECT_EQ(fs::status(config.File()).permissions(), fs::perms(0600));
}

TEST_F(DefaultPresetFile, TolerantReading)
{
    // One input file with the values and name a parser must load from it.
    struct Case
    {
        std::string text;
        std::vector<float> values;
        std::string name;
    };
    const std::string good = DefaultFileText("1", "0", "3", "7", "1");
    auto replaced = [&](const std::string& from, const std::string& to)
    { return boost::algorithm::replace_first_copy(good, from, to); };
    const Case cases[] = {
        // Order, extra elements, attributes and comments do not matter.
        {"<QelPreset><Preset><Parameters><Color_Set>1</Color_Set><Drop_Tuning>3</Drop_Tuning>"
         "<Reference_Frequency>7</Reference_Frequency><Display_Mode>0</Display_Mode>"
         "<Select_Instrument a='x'>1<!-- c --></Select_Instrument><Extra>9</Extra></Parameters>"
         "<PresetName>Default</PresetName></Preset><PlugName>Tonmira</PlugName>"
         "<Type>Tonmira Default Preset</Type></QelPreset>",
         {1, 0, 3, 7, 1},
         "Default"},
        {replaced("<Drop_Tuning>3<", "<Drop_Tuning> 3 <"), {1, 0, 3, 7, 1}, "Default"},
        // Values are handed on unchecked.
        {replaced("<Select_Instrument>1<", "<Select_Instrument>7<"), {7, 0, 3, 7, 1}, "Default"},
        {replaced("<PlugVersion>110</PlugVersion>", ""), {1, 0, 3, 7, 1}, "Default"},
        {replaced("<PlugVersion>110<", "<PlugVersion>new<"), {1, 0, 3, 7, 1}, "Default"},
        // Text that no element may hold counts only where it is read.
        {replaced("<PlugVersion>110<", "<PlugVersion>1&#0;<"), {1, 0, 3, 7, 1}, "Default"},
        {replaced("<Preset>", "<Preset><Note>&#0;</Note>"), {1, 0, 3, 7, 1}, "Default"},
        {replaced("<Color_Set>", "<Color_Set by='&#0;'>"), {1, 0, 3, 7, 1}, "Default"},
        {replaced("<PresetName>Default<", "<PresetName>Mine<"), {1, 0, 3, 7, 1}, "Mine"},
        // The first of two equal elements counts.
        {replaced("<Color_Set>1</Color_Set>", "<Color_Set>1</Color_Set><Color_Set>0</Color_Set>"),
         {1, 0, 3, 7, 1},
         "Default"},
    };
    for (const Case& c : cases)
    {
        config.Write(c.text);
        AAXMCPresetsParser store;
        ASSERT_NE(store.GetDefaultPreset(), nullptr) << c.text;
        EXPECT_EQ(store.GetDefaultPreset()->values, c.values) << c.text;
        EXPECT_EQ(store.GetDefaultPreset()->name, c.name) << c.text;
        // A file that is read successfully is left byte for byte as it was.
        EXPECT_EQ(config.Read(), c.text); // accepted, so not rewritten
    }

    // The next write stores the name "Default" again.
    AAXMCPresetsParser store;
    std::vector<float> values = {0, 0, 0, 5, 0};
    store.StoreDefaultPresetFile(values);
    EXPECT_EQ(config.Read(), DefaultFileText("0", "0", "0", "5", "0"));
}

TEST_F(DefaultPresetFile, NameThatDiffersOnlyInCaseIsPassedOver)
{
    const std::string other = DefaultFileText("1", "1", "1", "1", "1");
    config.Write(other, config.Folder() / "default.xml");
    // Neither case variant is taken as the default file, so the built-in values are loaded and
    // Default.xml is created beside them.
    config.Write(other, config.Folder() / "Default.XML");
    AAXMCPresetsParser store;
    EXPECT_EQ(store.GetDefaultPreset()->values, kBuiltIn);
    // Sorted in byte order, uppercase comes first: 'X' (0x58) before 'x' (0x78) and 'D' (0x44)
    // before 'd' (0x64).
    EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"Default.XML", "Default.xml", "default.xml"}));
    EXPECT_EQ(config.Read(config.Folder() / "default.xml"), other);
}

TEST_F(DefaultPresetFile, WhenTheFileCannotBeWrittenThereIsNoDefault)
{
    struct Case
    {
        const char* what;
        // A plain function pointer; the lambdas below capture nothing, so they convert to it.
        void (*prepare)(const preset_test::TempConfigFolder&);
    };
    const Case cases[] = {
        {"directory named Default.xml",
         [](const preset_test::TempConfigFolder& c) { fs::create_directories(c.File()); }},
        // Tests run as root, so a plain file stands in the way of the folder.
        {"file in the way of the folder",
         [](const preset_test::TempConfigFolder& c) { c.Write("not a folder", c.Folder()); }},
        {"file in the way of a parent folder",
         [](const preset_test::TempConfigFolder& c) { c.Write("x", c.root / "Preferences"); }},
    };
    for (const Case& c : cases)
    {
        // A local folder shadows the fixture's, so each case starts from an empty root of its own.
        preset_test::TempConfigFolder config;
        c.prepare(config);
        AAXMCPresetsParser store;
        EXPECT_EQ(store.GetDefaultPreset(), nullptr) << c.what;
        std::vector<float> values = kBuiltIn;
        EXPECT_FALSE(store.StoreDefaultPresetFile(values)) << c.what;
    }
}

TEST_F(DefaultPresetFile, FailedWriteIsReportedAndLeavesNoTemporaryFile)
{
    AAXMCPresetsParser store;
    std::vector<float> values = {1, 1, 1, 1, 1};

    // The rename cannot replace a directory: the old entry stays as it was.
    fs::remove(config.File());
    // The parser has already created the file, so it is removed first to make room for a directory
    // of the same name.
    fs::create_directory(config.File());
    EXPECT_FALSE(store.UpdateDefaultPresetValues(values));
    EXPECT_TRUE(fs::is_directory(config.File()));
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"Default.xml"});

    fs::remove_all(config.Folder());
    // With the whole folder gone, the update fails instead of creating the folder again.
    EXPECT_FALSE(store.UpdateDefaultPresetValues(values));
}

TEST_F(DefaultPresetFile, LinkedFileStaysLinked)
{
    const fs::path elsewhere = config.root / "shared-default.xml";
    config.Write(DefaultFileText("1", "1", "1", "1", "1"), elsewhere);
    fs::create_directories(config.Folder());
    fs::create_symlink(elsewhere, config.File());

    AAXMCPresetsParser store;
    EXPECT_EQ(store.GetDefaultPreset()->values, (std::vector<float>{1, 1, 1, 1, 1}));
    std::vector<float> values = {0, 1, 2, 3, 1};
    EXPECT_TRUE(store.StoreDefaultPresetFile(values));
    // Saving writes through the link to its target rather than putting a regular file in its
    // place.
    EXPECT_TRUE(fs::is_symlink(config.File()));
    EXPECT_EQ(config.Read(elsewhere), DefaultFileText("0", "1", "2", "3", "1"));
}

TEST_F(DefaultPresetFile, ReadersNeverSeeAHalfWrittenFile)
{
    // Instances of several hosts store their defaults while others start:
    // a reader must find either the old or the new file whole, never a torn
    // one that it would replace by the built-in values.
    std::vector<float> first = {1, 1, 3, 10, 1};
    {
        AAXMCPresetsParser store;
        store.StoreDefaultPresetFile(first);
    }
    std::atomic<bool> stop{false};
    std::thread writer(
        [&]
        {
            AAXMCPresetsParser store;
            std::vector<float> values = first;
            // The writer keeps saving the same values the file already holds, so any complete read
            // must find exactly those values.
            while (!stop)
            {
                store.UpdateDefaultPresetValues(values);
            }
        });
    int torn = 0;
    for (int i = 0; i < 200; ++i)
    {
        AAXMCPresetsParser reader;
        // A missing preset counts as torn too, since a torn file would make the reader fall back
        // to the built-in values.
        if (!reader.GetDefaultPreset() || reader.GetDefaultPreset()->values != first)
        {
            ++torn;
        }
    }
    stop = true;
    writer.join();
    EXPECT_EQ(torn, 0);
    // After the writer stops, no temporary file from its many saves is left in the folder.
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"Default.xml"});
}

TEST_F(DefaultPresetFile, BaseFolderFallsBackToHomeConfig)
{
    ::setenv("XDG_CONFIG_HOME", "relative/ignored", 1);
    ::setenv("HOME", config.root.c_str(), 1);
    AAXMCPresetsParser store;
    EXPECT_EQ(store.GetSettingsFolderPath(), config.root / ".config" / "Preferences" / "Vestrel" / "Tonmira");
    EXPECT_TRUE(fs::is_regular_file(store.GetSettingsFolderPath() / "Default.xml"));
    EXPECT_FALSE(fs::exists("relative"));
}

TEST_F(DefaultPresetFile, WithoutAHomeTheFolderIsTakenInTheCurrentOne)
{
    ::unsetenv("XDG_CONFIG_HOME");
    ::unsetenv("HOME");
    const fs::path before = fs::current_path();
    // The working directory is switched only while the parser is built, so that the relative
    // folder it creates lands inside the temporary root.
    fs::current_path(config.root);
    AAXMCPresetsParser store;
    fs::current_path(before);
    // With neither variable set, the reported path is relative to the directory that was current
    // during construction.
    EXPECT_EQ(store.GetSettingsFolderPath(), fs::path("Vestrel") / "Tonmira");
    EXPECT_TRUE(fs::is_regular_file(config.root / "Vestrel" / "Tonmira" / "Default.xml"));
}

} // namespace
