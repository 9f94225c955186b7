/*
 * Implements the path, file-existence and file-copy helpers. Path functions work on the text only:
 * the separator comes from separatorOf and the extension from the last dot. File handles opened
 * here are wrapped in File, which closes them when the scope ends, so each early return in
 * FileCopyWithPrefix closes what is open.
 */
#include "QELFXCommonFunctions.h"

#include <memory>

namespace
{
char separatorOf(const std::string& path)
{
    // A single slash anywhere picks the slash, so "C:\dir/file" is split at the slash.
    return path.find('/') != std::string::npos ? '/' : '\\';
}

size_t lastSeparator(const std::string& path)
{
    return path.rfind(separatorOf(path));
}

struct FileCloser
{
    void operator()(FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<FILE, FileCloser>;

bool copyContent(FILE* from, FILE* to)
{
    char buffer[65536];
    size_t got = 0;
    // fread returns 0 both at the end and on an error; ferror tells the two apart.
    while ((got = std::fread(buffer, 1, sizeof buffer, from)) > 0)
    {
        if (std::fwrite(buffer, 1, got, to) != got)
            return false;
    }
    return std::ferror(from) == 0;
}
} // namespace

std::string CutFileExt(const std::string& path)
{
    const size_t dot = path.rfind('.');
    return dot == std::string::npos ? path : path.substr(0, dot);
}

std::string GetFileExt(const std::string& path)
{
    const size_t dot = path.rfind('.');
    return dot == std::string::npos ? std::string() : path.substr(dot + 1);
}

bool IsFilePath(const std::string& path)
{
    return !GetFileExt(path).empty();
}

std::string GetFileName(const std::string& path)
{
    const size_t separator = lastSeparator(path);
    const size_t start = separator == std::string::npos ? 0 : separator + 1;
    const size_t dot = path.rfind('.');
    // A dot before the name belongs to a folder: "/a/b.c/file" gives "file", while "/a/x.tar.gz"
    // gives "x.tar".
    if (dot == std::string::npos || dot < start)
        return path.substr(start);
    return path.substr(start, dot - start);
}

std::string GetFilePath(const std::string& path)
{
    const size_t separator = lastSeparator(path);
    // The trailing separator is kept: "/a/b/c.txt" gives "/a/b/".
    return separator == std::string::npos ? std::string() : path.substr(0, separator + 1);
}

std::string GetDriveNameFromPath(const std::string& path)
{
    const size_t separator = path.find(separatorOf(path));
    // Text before the first separator: "C:\x" gives "C:", and a path starting with "/" gives an
    // empty text.
    return separator == std::string::npos ? path : path.substr(0, separator);
}

std::string ConvertBackslashToSlash(const std::string& path)
{
    std::string converted = path;
    for (char& c : converted)
        c = c == '\\' ? '/' : c;
    return converted;
}

bool checkFileExistence(const std::string& path)
{
    // The handle is closed at once; a file that exists but cannot be opened for reading also
    // counts as absent.
    return File(std::fopen(path.c_str(), "r")) != nullptr;
}

FILE* QELOpenFile(const std::string& path, const std::string& mode)
{
    return std::fopen(path.c_str(), mode.c_str());
}

int GetFileSize(FILE* file)
{
    if (file == nullptr)
        return 0;
    std::fseek(file, 0, SEEK_END);
    const long size = std::ftell(file);
    std::fseek(file, 0, SEEK_SET);
    return static_cast<int>(static_cast<unsigned int>(size));
}

int FileCopyWithPrefix(const std::vector<std::string>& files, const std::string& folder, int first,
                       bool numbered)
{
    for (size_t i = 0; i < files.size(); ++i)
    {
        const std::string& source = files[i];
        const std::string separator(1, separatorOf(source));
        const size_t last = source.rfind(separator[0]);
        const std::string name = last == std::string::npos ? source : source.substr(last + 1);
        std::string destination = folder + separator;
        if (numbered)
        {
            // Example: first 0 gives 10, 11, and so on, so the first copy is named "010_<name>";
            // from 100 on no zero is added.
            const int n = first + 10 + static_cast<int>(i);
            char number[48];
            std::snprintf(number, sizeof number, "%.20g", static_cast<double>(static_cast<float>(n)));
            destination += (n < 100 ? "0" : "") + std::string(number) + "_";
        }
        destination += name;

        const File from(std::fopen(source.c_str(), "rb"));
        if (!from)
            return -1;
        File to(std::fopen(destination.c_str(), "wb"));
        if (!to)
            return -1;
        // A short write or a failed close (a full disk) is a failed copy too.
        const bool copied = copyContent(from.get(), to.get());
        // The output is released from its holder so the close result can be checked; the input
        // closes with its holder.
        if (std::fclose(to.release()) != 0 || !copied)
            return -1;
    }
    return 1;
}
