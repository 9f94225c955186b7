#include <mach-o/dyld.h>

#include <cstring>
#include <string>
#include <unistd.h>

namespace
{

// The target of /proc/self/exe, read into a buffer that grows until the
// whole path fits; empty when it cannot be read.
std::string ExecutablePath()
{
    std::string buffer(256, '\0');
    for (;;)
    {
        const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0)
            return std::string();
        if (static_cast<std::size_t>(length) < buffer.size())
            return buffer.substr(0, static_cast<std::size_t>(length));
        buffer.resize(buffer.size() * 2);
    }
}

} // namespace

extern "C" int _NSGetExecutablePath(char* buf, uint32_t* bufsize)
{
    const std::string path = ExecutablePath();
    // Without a readable path there is no size to ask for either.
    if (!bufsize || path.empty())
        return -1;
    const std::size_t needed = path.size() + 1;
    if (!buf || needed > *bufsize)
    {
        *bufsize = static_cast<uint32_t>(needed);
        return -1;
    }
    std::memcpy(buf, path.c_str(), needed);
    return 0;
}
