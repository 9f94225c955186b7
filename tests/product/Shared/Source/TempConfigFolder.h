// Points the default-preset store at a fresh temporary configuration folder
// for the life of the object, so tests never touch the user's own.
#pragma once

#include <boost/filesystem.hpp>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace preset_test
{

// Only one object may own the folder, so copying is deleted and the destructor's remove_all runs
// once.
class TempConfigFolder
{
public:
    // unique_path replaces each % with a random hex digit, so parallel test runs get separate
    // folders. setenv overwrites any existing XDG_CONFIG_HOME for the whole process.
    TempConfigFolder()
    {
        root = boost::filesystem::temp_directory_path() /
               boost::filesystem::unique_path("tonmira-%%%%-%%%%-%%%%");
        boost::filesystem::create_directories(root);
        ::setenv("XDG_CONFIG_HOME", root.c_str(), 1);
    }
    ~TempConfigFolder()
    {
        // Removal errors go into this code instead of throwing from the destructor.
        boost::system::error_code ignored;
        boost::filesystem::remove_all(root, ignored);
    }
    TempConfigFolder(const TempConfigFolder&) = delete;
    TempConfigFolder& operator=(const TempConfigFolder&) = delete;

    // This mirrors where the store is expected to keep its file under the redirected config root;
    // tests that read or write File() depend on it.
    boost::filesystem::path Folder() const { return root / "Preferences" / "Vestrel" / "Tonmira"; }
    boost::filesystem::path File() const { return Folder() / "Default.xml"; }

    // Parent folders are created first, so a test can write the file before any plug-in has made
    // the folder. Binary mode keeps newlines byte-exact.
    void Write(const std::string& text, const boost::filesystem::path& file) const
    {
        boost::filesystem::create_directories(file.parent_path());
        std::ofstream(file.string(), std::ios::binary) << text;
    }
    void Write(const std::string& text) const { Write(text, File()); }

    // If the file does not exist, the stream fails and the iterator range is empty, so the result
    // is "".
    std::string Read(const boost::filesystem::path& file) const
    {
        std::ifstream stream(file.string(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
    }
    std::string Read() const { return Read(File()); }

    boost::filesystem::path root;
};

// The file as the store writes it, with the given parameter values.
inline std::string DefaultFileText(const std::string& a, const std::string& b, const std::string& c,
                                   const std::string& d, const std::string& e)
{
    // The values are inserted verbatim. Tests compare this text with the saved file byte-for-byte,
    // so indentation, newlines and the XML declaration must match the store's output exactly.
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
           "<QelPreset>\n"
           "  <Type>Tonmira Default Preset</Type>\n"
           "  <PlugName>Tonmira</PlugName>\n"
           "  <PlugVersion>110</PlugVersion>\n"
           "  <Preset>\n"
           "    <PresetName>Default</PresetName>\n"
           "    <Parameters>\n"
           "      <Select_Instrument>" +
           a +
           "</Select_Instrument>\n"
           "      <Display_Mode>" +
           b +
           "</Display_Mode>\n"
           "      <Drop_Tuning>" +
           c +
           "</Drop_Tuning>\n"
           "      <Reference_Frequency>" +
           d +
           "</Reference_Frequency>\n"
           "      <Color_Set>" +
           e +
           "</Color_Set>\n"
           "    </Parameters>\n"
           "  </Preset>\n"
           "</QelPreset>\n";
}

} // namespace preset_test
