#include "AAXMCPresetsParser.h"

#include "QELPropertyTreeXML.h"

#include <boost/algorithm/string/replace.hpp>
#include <boost/filesystem/operations.hpp>
#include <boost/optional.hpp>
#include <boost/property_tree/xml_parser.hpp>

#include <sysdir.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <iterator>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = boost::filesystem;
using boost::property_tree::ptree;

namespace
{

const char kFileName[] = "Default.xml";
const char kFileExtension[] = ".xml";
const char kPresetType[] = "Tonmira Default Preset";
const char kPlugName[] = "Tonmira";
const int kPlugVersion = 110;
const char kStoredPresetName[] = "Default";

bool WriteAll(int descriptor, const std::string& text)
{
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0)
    {
        const ssize_t written = ::write(descriptor, data, left);
        if (written < 0)
        {
            if (errno == EINTR)
            {
                continue;
            }
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

// The file a write must replace: the target of a symbolic link, so that a
// linked preferences file stays linked.
fs::path ReplacementTarget(const fs::path& file)
{
    boost::system::error_code error;
    if (fs::is_symlink(fs::symlink_status(file, error)))
    {
        const fs::path target = fs::canonical(file, error);
        if (!error)
        {
            return target;
        }
    }
    return file;
}

// Whether the file's permission bits deny the caller writing it: the
// owner's bits for its owner and for root, the group's for a member of its
// group, the others' for anyone else. Root may write any file, but a file
// its owner made read-only is the user's to keep, whatever the caller.
bool IsWriteProtected(const struct stat& status)
{
    const uid_t user = ::geteuid();
    if (user == 0 || user == status.st_uid)
    {
        return (status.st_mode & S_IWUSR) == 0;
    }
    bool member = ::getegid() == status.st_gid;
    const int count = ::getgroups(0, nullptr);
    if (!member && count > 0)
    {
        std::vector<gid_t> groups(static_cast<std::size_t>(count));
        groups.resize(static_cast<std::size_t>(std::max(::getgroups(count, groups.data()), 0)));
        member = std::find(groups.begin(), groups.end(), status.st_gid) != groups.end();
    }
    return (status.st_mode & (member ? S_IWGRP : S_IWOTH)) == 0;
}

enum class FileRead
{
    Done,
    Missing,
    Unusable, // read, but no well-formed XML within the reader's limits
    Failed    // there, but it cannot be opened or read (permissions, an I/O error)
};

// Reads one byte past the XML reader's limit, so an oversized file is refused
// without being read whole.
FileRead ReadPresetTree(const fs::path& file, ptree& tree)
{
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
    {
        return errno == ENOENT ? FileRead::Missing : FileRead::Failed;
    }
    const Qelvaro::QELXMLReadLimits limits;
    std::string text;
    char buffer[4096];
    bool failed = false;
    while (text.size() <= limits.maxTextBytes)
    {
        const ssize_t got = ::read(descriptor, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
        {
            continue;
        }
        failed = got < 0;
        if (got <= 0)
        {
            break;
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(descriptor);
    if (failed)
    {
        return FileRead::Failed;
    }
    // Elements the file format does not list are ignored whatever they hold;
    // the reader checks the ones it reads.
    return Qelvaro::ReadPropertyTreeXML(text, tree, limits, Qelvaro::QELXMLNulText::Keep)
               ? FileRead::Done
               : FileRead::Unusable;
}

} // namespace

bool _storePtree(ptree& tree, fs::path& file)
{
    std::string text;
    if (!Qelvaro::WritePropertyTreeXML(tree, text, 2))
    {
        return false;
    }
    try
    {
        const fs::path target = ReplacementTarget(file);
        // A file the user write-protected is left as it is; one that is
        // replaced keeps its permissions.
        struct stat existing
        {
        };
        const bool replaces = ::stat(target.c_str(), &existing) == 0;
        if (replaces && IsWriteProtected(existing))
        {
            return false;
        }
        const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
        const fs::path temporary =
            folder / fs::unique_path(target.filename().string() + ".%%%%-%%%%-%%%%.tmp");
        const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor < 0)
        {
            return false;
        }
        const bool written = WriteAll(descriptor, text) &&
                             (!replaces || ::fchmod(descriptor, existing.st_mode & 07777) == 0) &&
                             ::fsync(descriptor) == 0;
        const bool closed = ::close(descriptor) == 0;
        if (!written || !closed || ::rename(temporary.c_str(), target.c_str()) != 0)
        {
            ::unlink(temporary.c_str());
            return false;
        }
        return true;
    }
    catch (const fs::filesystem_error&)
    {
        return false;
    }
}

bool _loadPtree(ptree& tree, fs::path& file)
{
    return ReadPresetTree(file, tree) == FileRead::Done;
}

AAXMCPresetsParser::AAXMCPresetsParser()
    : paramTable(std::make_unique<Qelvaro::QELTonmiraAudioParameters>(Qelvaro::kTonmiraAlgorithmID))
{
    for (const auto& entry : paramTable->parameters)
    {
        paramKeyNames.push_back(boost::algorithm::replace_all_copy(entry.second.name, " ", "_"));
    }

    fs::path base = GetSettingsFolder(false);
    if (!base.empty())
    {
        boost::system::error_code error;
        const fs::path absolute = fs::absolute(base, fs::current_path(error));
        if (!error)
        {
            base = absolute;
        }
    }
    settingsFolder = base / "Vestrel" / "Tonmira";

    bool failed = false;
    try
    {
        if (!fs::is_directory(settingsFolder))
        {
            CreateCustomDirectory(settingsFolder);
        }
        if (!fs::is_regular_file(DefaultPresetFile()))
        {
            CreateDefaultPreset();
        }
    }
    catch (const std::exception&)
    {
        failed = true;
    }
    if (failed)
    {
        CreateDefaultPreset();
    }
    LoadPresets();
}

AAXMCPresetsParser::~AAXMCPresetsParser() = default;

std::string AAXMCPresetsParser::GetSettingsFolder(bool)
{
    char library[PATH_MAX];
    const sysdir_search_path_enumeration_state state =
        sysdir_start_search_path_enumeration(SYSDIR_DIRECTORY_LIBRARY, SYSDIR_DOMAIN_MASK_USER);
    if (sysdir_get_next_search_path_enumeration(state, library) == 0)
    {
        return std::string();
    }
    // The user's folders come back relative to the home folder ("~/...").
    std::string folder = library;
    if (folder == "~" || folder.compare(0, 2, "~/") == 0)
    {
        const char* home = std::getenv("HOME");
        if (!home || !*home)
        {
            return std::string();
        }
        folder.replace(0, 1, home);
    }
    return (fs::path(folder) / "Preferences").string();
}

bool AAXMCPresetsParser::CreateCustomDirectory(fs::path path)
{
    try
    {
        fs::path prefix;
        for (const fs::path& element : path)
        {
            prefix /= element;
            if (fs::is_directory(prefix))
            {
                continue;
            }
            if (!fs::create_directory(prefix))
            {
                return false;
            }
        }
        return true;
    }
    catch (const fs::filesystem_error&)
    {
        return false;
    }
}

void AAXMCPresetsParser::CreateDefaultPreset()
{
    if (paramTable->presets.empty())
    {
        return;
    }
    std::vector<float> values = paramTable->presets.begin()->second->values;
    StoreDefaultPresetFile(values);
}

fs::path AAXMCPresetsParser::DefaultPresetFile() const
{
    return settingsFolder / kFileName;
}

bool AAXMCPresetsParser::StoreDefaultPresetFile(std::vector<float>& values)
{
    fs::path file = DefaultPresetFile();
    ptree tree;
    tree.put("QelPreset.Type", kPresetType);
    tree.put("QelPreset.PlugName", kPlugName);
    tree.put("QelPreset.PlugVersion", kPlugVersion);

    ptree preset;
    preset.put("PresetName", kStoredPresetName);
    if (values.size() != paramKeyNames.size())
    {
        return false;
    }
    for (std::size_t i = 0; i < values.size(); ++i)
    {
        preset.put(ptree::path_type("Parameters." + paramKeyNames[i]), values[i]);
    }
    tree.add_child("QelPreset.Preset", preset);
    return _storePtree(tree, file);
}

bool AAXMCPresetsParser::UpdateDefaultPresetValues(std::vector<float>& values)
{
    return StoreDefaultPresetFile(values);
}

CQELAudioPreset* AAXMCPresetsParser::GetDefaultPreset()
{
    const auto found = presets.find(0);
    return found != presets.end() ? &found->second : nullptr;
}

bool AAXMCPresetsParser::LoadPresets()
{
    presets.clear();
    // Only a file whose content is unusable is replaced: one that is there
    // but cannot be read may still hold the user's settings.
    if (ScanFolder() && presets.count(0) == 0)
    {
        CreateDefaultPreset();
        presets.clear();
        ScanFolder();
    }
    return true;
}

bool AAXMCPresetsParser::ScanFolder()
{
    try
    {
        for (fs::directory_iterator entry(settingsFolder), end; entry != end; ++entry)
        {
            const fs::path& file = entry->path();
            if (fs::is_regular_file(fs::status(file)) && file.extension() == kFileExtension &&
                file.filename() == kFileName && !ReadPresetFile(file))
            {
                return false;
            }
        }
    }
    catch (const fs::filesystem_error&)
    {
        // A folder that cannot be listed ends the scan; what was read stays.
        // A missing one holds nothing to keep.
        boost::system::error_code error;
        return !fs::is_directory(settingsFolder, error);
    }
    return true;
}

bool AAXMCPresetsParser::ReadPresetFile(const fs::path& file)
{
    ptree tree;
    const FileRead read = ReadPresetTree(file, tree);
    if (read != FileRead::Done)
    {
        return read != FileRead::Failed;
    }
    if (tree.get<std::string>("QelPreset.Type", "") != kPresetType ||
        tree.get<std::string>("QelPreset.PlugName", "") != kPlugName)
    {
        return true;
    }
    tree.get_optional<int>("QelPreset.PlugVersion"); // any value, or none, passes
    const auto preset = tree.get_child_optional("QelPreset.Preset");
    if (!preset)
    {
        return true;
    }
    std::vector<float> values;
    for (const std::string& key : paramKeyNames)
    {
        const auto value = preset->get_optional<float>(ptree::path_type("Parameters." + key));
        if (!value)
        {
            return true;
        }
        values.push_back(*value);
    }
    // A name with a NUL could not be written into a state that reads back.
    const std::string name = preset->get<std::string>("PresetName", "");
    if (name.empty() || name.find('\0') != std::string::npos)
    {
        return true;
    }
    presets.erase(0);
    presets.emplace(0, CQELAudioPreset(name, values, true));
    return true;
}
