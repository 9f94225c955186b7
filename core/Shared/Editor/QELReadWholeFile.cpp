/*
 * Reads a file into a byte vector in fixed chunks; the unique_ptr closes the handle on every
 * return.
 */
#include "QELReadWholeFile.h"

#include <cstdio>
#include <memory>

bool QELReadWholeFile(const std::string& path, std::vector<char>& bytes)
{
    bytes.clear();
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file)
        return false;
    char chunk[16384];
    std::size_t count = 0;
    while ((count = std::fread(chunk, 1, sizeof chunk, file.get())) > 0)
        bytes.insert(bytes.end(), chunk, chunk + count);
    // fread returns zero both at end of file and on error; ferror tells the two apart.
    if (std::ferror(file.get()))
    {
        bytes.clear();
        return false;
    }
    return true;
}
