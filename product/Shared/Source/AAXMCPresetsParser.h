// The user's default preset for new tuner instances: one "Default.xml" in the
// preferences folder, shared by every instance of every host of the user.
// Finds or creates the folder, writes the file from the built-in values when
// it is missing or unusable, reads and validates it, and rewrites it when
// the user stores new default settings.
#pragma once

#include "CQELAudioPreset.h"
#include "QELTonmiraAudioParameters.h"

#include <boost/filesystem/path.hpp>
#include <boost/property_tree/ptree.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class AAXMCPresetsParser
{
public:
    // Makes sure the folder and a usable file exist, then loads the file.
    AAXMCPresetsParser();
    ~AAXMCPresetsParser();
    AAXMCPresetsParser(const AAXMCPresetsParser&) = delete;
    AAXMCPresetsParser& operator=(const AAXMCPresetsParser&) = delete;

    // The user's preferences folder: "Preferences" in the user's library
    // folder as the system reports it; empty when there is none.
    std::string GetSettingsFolder(bool);
    // Creates every missing level of the path; false when a level cannot be
    // made a directory.
    bool CreateCustomDirectory(boost::filesystem::path path);
    // Writes "Default.xml" from the built-in preset.
    void CreateDefaultPreset();
    // Loads the default preset; an unusable file is rewritten from the
    // built-in values once and read again. A file or folder that is there but
    // cannot be read, and an unusable file that is write-protected, are left
    // as they are, with no default preset. Always true.
    bool LoadPresets();
    // Writes "Default.xml" with one value per parameter; false when the count
    // is wrong or the file could not be written completely.
    bool StoreDefaultPresetFile(std::vector<float>& values);
    // As StoreDefaultPresetFile; the loaded preset is not changed.
    bool UpdateDefaultPresetValues(std::vector<float>& values);
    // The preset loaded at construction, or null; owned by the store.
    CQELAudioPreset* GetDefaultPreset();

    const boost::filesystem::path& GetSettingsFolderPath() const { return settingsFolder; }

private:
    // False when "Default.xml" or its folder is there but cannot be read.
    bool ScanFolder();
    // False when the file cannot be read; true when it was read, whether or
    // not its content is usable.
    bool ReadPresetFile(const boost::filesystem::path& file);
    boost::filesystem::path DefaultPresetFile() const;

    boost::filesystem::path settingsFolder;
    std::vector<std::string> paramKeyNames;
    std::unique_ptr<Qelvaro::QELTonmiraAudioParameters> paramTable;
    std::map<std::int64_t, CQELAudioPreset> presets;
};

// Writes the tree as XML (blank indent of 2, "utf-8") so that the file is
// either replaced whole or left as it was: the text goes to a new file in the
// same folder, which is flushed to disk and renamed over the old one, taking
// its permissions. False when any step fails, and for a file whose permission
// bits deny the caller writing it (for root, the owner's), which is kept.
bool _storePtree(boost::property_tree::ptree& tree, boost::filesystem::path& file);
// Reads XML from the file into the tree (no trimming); false when the file
// cannot be opened or read, or holds no well-formed XML within the reader's
// limits. Text that decodes to NUL is kept for the caller to judge where it
// reads.
bool _loadPtree(boost::property_tree::ptree& tree, boost::filesystem::path& file);
