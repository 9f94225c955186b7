// A folder of the test's own under the system's temporary folder, removed
// with everything in it when the object goes.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <system_error>

namespace tonmira_test
{

class TempFolder
{
public:
    explicit TempFolder(const std::string& prefix = "tonmira-test")
    {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a temporary folder like " + pattern);
        // Canonical, so that paths the code under test resolves compare equal.
        path = std::filesystem::canonical(pattern);
    }
    ~TempFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder's path with a trailing "/", as resource folders are given.
    std::string slashed() const { return path.string() + "/"; }

    // Writes the text to a file below the folder (a relative name) or
    // anywhere (an absolute one), making the folders on the way.
    std::filesystem::path write(const std::filesystem::path& name, const std::string& text) const
    {
        const std::filesystem::path file = path / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

    // The whole content of a file; empty when it cannot be read.
    static std::string read(const std::filesystem::path& file)
    {
        std::ifstream stream(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
    }

    std::filesystem::path path;
};

} // namespace tonmira_test
