// Points the user's preferences at a fresh temporary folder for the life of
// the object, so that the default-preset store of the code under test never
// touches the user's own; and the file that store writes.
#pragma once

#include "TempFolder.h"

#include <boost/filesystem/path.hpp>

#include <cstdlib>
#include <string>

namespace preset_test
{

class TempConfigFolder
{
public:
    TempConfigFolder() : folder("tonmira-config"), root(folder.path.string())
    {
        ::setenv("XDG_CONFIG_HOME", root.c_str(), 1);
    }

    // Where the store keeps "Default.xml".
    boost::filesystem::path Folder() const { return root / "Preferences" / "Vestrel" / "Tonmira"; }
    boost::filesystem::path File() const { return Folder() / "Default.xml"; }

    void Write(const std::string& text, const boost::filesystem::path& file) const
    {
        folder.write(file.string(), text);
    }
    void Write(const std::string& text) const { Write(text, File()); }

    std::string Read(const boost::filesystem::path& file) const
    {
        return tonmira_test::TempFolder::read(file.string());
    }
    std::string Read() const { return Read(File()); }

    tonmira_test::TempFolder folder;
    boost::filesystem::path root; // the preferences root, folder's path
};

// The file as the store writes it, with the given parameter values.
inline std::string DefaultFileText(const std::string& a, const std::string& b, const std::string& c,
                                   const std::string& d, const std::string& e)
{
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
