/*
 * Opens an absolute URL by running "xdg-open" with the URL text as its only argument, without a
 * shell and without waiting. launch uses the launcher set by setLauncherForTesting when there is
 * one, otherwise spawnDetached. A mutex guards that shared launcher. LSOpenCFURLRef accepts only
 * URLs with UTF-8 text, no base and a leading scheme.
 */
#include "LSOpenTesting.h"
#include <LaunchServices/LSOpen.h>

#include <CoreFoundation/CFString.h>

#include <mutex>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace tonmira::launchservices
{
namespace
{
std::mutex launcherMutex;
// Empty until a test sets one; while empty, launch spawns the opener for real.
Launcher testLauncher;

bool spawnDetached(const std::vector<std::string>& argv)
{
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawnp searches PATH for the program; a failure here becomes
    // kLSApplicationNotFoundErr.
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0)
        return false;
    // Reap the opener when it ends so that it leaves no zombie behind.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}

bool launch(const std::vector<std::string>& argv)
{
    Launcher launcher;
    {
        const std::lock_guard<std::mutex> lock(launcherMutex);
        // The launcher is copied under the lock and called after the lock is released, so it can
        // call setLauncherForTesting without deadlock.
        launcher = testLauncher;
    }
    return launcher ? launcher(argv) : spawnDetached(argv);
}

// An absolute URL starts with its scheme; this also keeps the opener from
// taking the text for an option.
bool hasScheme(const std::string& url)
{
    const size_t colon = url.find(':');
    // The colon must come before any '/', '?' or '#', so "a/b:c" has no scheme, and the first
    // character must be a letter, which excludes "-x:y".
    if (colon == std::string::npos || colon == 0 || url.find_first_of("/?#") < colon)
        return false;
    const char first = url[0];
    return (first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z');
}
} // namespace

void setLauncherForTesting(Launcher launcher)
{
    const std::lock_guard<std::mutex> lock(launcherMutex);
    testLauncher = std::move(launcher);
}
} // namespace tonmira::launchservices

OSStatus LSOpenCFURLRef(CFURLRef inURL, CFURLRef* outLaunchedURL)
{
    // Cleared first so that every failure leaves the output null.
    if (outLaunchedURL != nullptr)
        *outLaunchedURL = nullptr;
    const CFStringRef string = CFURLGetString(inURL);
    const char* text = string != nullptr ? CFStringGetCStringPtr(string, kCFStringEncodingUTF8) : nullptr;
    if (text == nullptr || CFURLGetBaseURL(inURL) != nullptr || !tonmira::launchservices::hasScheme(text))
        return kLSParamErr;
    if (!tonmira::launchservices::launch({"xdg-open", text}))
        return kLSApplicationNotFoundErr;
    // This extra reference is the caller's to release.
    if (outLaunchedURL != nullptr)
        *outLaunchedURL = static_cast<CFURLRef>(CFRetain(inURL));
    return 0;
}
