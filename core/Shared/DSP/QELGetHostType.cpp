/*
 * Identifies the host application from the running executable's path. GetHostPath asks the loader
 * for the path, and GetBundleName cuts it down to the file name of the first ".app" bundle in it.
 * GetHostTypeForPath tries the detection rules in order, matching each rule's text against either
 * the full path or that bundle name, and returns the first match's id, or 0. GetHostName turns an
 * id into a display name through a table indexed by id minus one, falling back to the bundle name
 * or the path. The constructor runs detection once and keeps the id.
 */
#include "QELGetHostType.h"

#include <boost/algorithm/string/case_conv.hpp>

#include <mach-o/dyld.h>

#include <array>
#include <cstdint>

namespace
{

// Valid ids run from 1 to 49, and the names table has one slot per id, so id n sits at index n -
// 1.
constexpr int kFirstHostID = 1;
constexpr int kLastHostID = 49;

// Display names by id, starting at id 1; id 10 has no name.
const std::array<const char*, kLastHostID> kHostNames = {
    "Ableton Live 6",
    "Ableton Live 7",
    "Ableton Live 8",
    "Ableton Live 9",
    "Ableton Live 10",
    "Ableton Live",
    "Adobe Audition",
    "Adobe Premiere",
    "Apple Logic",
    nullptr,
    "Avid Media Composer",
    "Bitwig Studio",
    "Cakewalk Sonar 8",
    "Cakewalk Sonar",
    "DaVinci Resolve",
    "ProTools",
    "DigitalPerformer",
    "Final Cut",
    "FruityLoops",
    "Magix Samplitude",
    "Pyramix",
    "Muse Receptor",
    "Reaper",
    "Renoise",
    "SADiE",
    "Steinberg Cubase 4",
    "Steinberg Cubase 5",
    "Steinberg Cubase 5 Bridged",
    "Steinberg Cubase 6",
    "Steinberg Cubase 7",
    "Steinberg Cubase 8",
    "Steinberg Cubase 9",
    "Steinberg Cubase",
    "Steinberg Nuendo 3",
    "Steinberg Nuendo 4",
    "Steinberg Nuendo 5",
    "Steinberg Nuendo",
    "Steinberg Wavelab 5",
    "Steinberg Wavelab 6",
    "Steinberg Wavelab 7",
    "Steinberg Wavelab 8",
    "Steinberg Wavelab",
    "Steinberg TestHost",
    "Studio One",
    "Tracktion 3",
    "Tracktion",
    "Tracktion Waveform",
    "VBVSTScanner",
    "WaveBurner",
};

// Selects which string a rule is matched against: the whole executable path, or only the bundle's
// file name.
enum class Subject
{
    path,
    bundle
};

struct DetectionRule
{
    Subject subject;
    const char* text;
    // False lowercases both sides before searching; true searches for the text as written.
    bool exactCase;
    // A display-name id; several rules may share one, as the last two do.
    int id;
};

// Tried in order; the first rule whose text occurs in its subject decides.
// Specific versions come before the plain product names they contain.
const DetectionRule kDetectionRules[] = {
    {Subject::path, "Final Cut", false, 18},
    {Subject::path, "Live 6.", false, 1},
    {Subject::path, "Live 7.", false, 2},
    {Subject::path, "Live 8.", false, 3},
    {Subject::path, "Live 9.", false, 4},
    {Subject::path, "Live 10.", false, 5},
    {Subject::bundle, "Live", false, 6},
    {Subject::bundle, "Audition", false, 7},
    {Subject::bundle, "Premiere", false, 8},
    {Subject::bundle, "Logic", true, 9},
    {Subject::bundle, "Pro Tools", false, 16},
    {Subject::bundle, "Nuendo 3", false, 34},
    {Subject::bundle, "Nuendo 4", false, 35},
    {Subject::bundle, "Nuendo 5", false, 36},
    {Subject::bundle, "Nuendo", false, 37},
    {Subject::bundle, "Cubase 4", false, 26},
    {Subject::bundle, "Cubase 5", false, 27},
    {Subject::bundle, "Cubase 6", false, 29},
    {Subject::bundle, "Cubase 7", false, 30},
    {Subject::bundle, "Cubase 8", false, 31},
    {Subject::bundle, "Cubase 9", false, 32},
    {Subject::bundle, "Cubase", false, 33},
    {Subject::path, "Wavelab 7", false, 40},
    {Subject::path, "Wavelab 8", false, 41},
    {Subject::bundle, "Wavelab", false, 42},
    {Subject::bundle, "WaveBurner", false, 49},
    {Subject::bundle, "Digital Performer", true, 17},
    {Subject::bundle, "reaper", false, 23},
    {Subject::path, "Studio One", false, 44},
    {Subject::bundle, "Waveform", false, 47},
    {Subject::path, "Tracktion 3", false, 45},
    {Subject::bundle, "Tracktion", false, 46},
    {Subject::bundle, "Renoise", false, 24},
    {Subject::bundle, "Resolve", false, 15},
    {Subject::bundle, "Bitwig", false, 12},
    {Subject::bundle, "Composer", false, 11},
    {Subject::bundle, "DSM_Server", false, 11},
};

// A path that does not fit makes _NSGetExecutablePath fail, which yields an empty path and so host
// id 0.
constexpr std::size_t kExecutablePathBufferSize = 1024;

} // namespace

QELGetHostType::QELGetHostType() : hostTypeID(GetHostType()) {}

std::string QELGetHostType::GetHostName() const
{
    return GetHostName(hostTypeID);
}

int QELGetHostType::GetHostType()
{
    return GetHostTypeForPath(GetHostPath());
}

int QELGetHostType::GetHostTypeForPath(const std::string& path)
{
    if (path.empty())
    {
        return 0;
    }
    // The bundle name is computed once and reused by every bundle rule.
    const std::string bundle = GetBundleName(path);
    for (const DetectionRule& rule : kDetectionRules)
    {
        // Path rules also see text in directory names above and inside the bundle, which bundle
        // rules never see.
        const std::string& subject = rule.subject == Subject::path ? path : bundle;
        if (isStringContained(subject, rule.text, rule.exactCase))
        {
            return rule.id;
        }
    }
    return 0;
}

std::string QELGetHostType::GetHostName(int id)
{
    // The range check keeps the index inside the table and the null check covers id 10; for
    // example, id 9 reads slot 8.
    if (id >= kFirstHostID && id <= kLastHostID && kHostNames[id - kFirstHostID] != nullptr)
    {
        return kHostNames[id - kFirstHostID];
    }
    // Unnamed ids fall back to what the running executable shows; if its path cannot be had, both
    // strings stay empty and so does the result.
    std::string path;
    std::string bundle;
    GetHostPathAndFileName(path, bundle);
    return bundle.empty() ? path : bundle;
}

std::string QELGetHostType::GetHostPath()
{
    // Zero-filled so that the buffer holds a terminated string from the start.
    std::array<char, kExecutablePathBufferSize> buffer{};
    std::uint32_t size = static_cast<std::uint32_t>(buffer.size());
    if (_NSGetExecutablePath(buffer.data(), &size) != 0)
    {
        return std::string();
    }
    return std::string(buffer.data());
}

bool QELGetHostType::GetHostPathAndFileName(std::string& path, std::string& bundle)
{
    std::string hostPath = GetHostPath();
    if (hostPath.empty())
    {
        return false;
    }
    bundle = GetBundleName(hostPath);
    // The bundle name is taken from hostPath before hostPath is moved into path, because the move
    // leaves hostPath unspecified.
    path = std::move(hostPath);
    return true;
}

std::string QELGetHostType::GetBundleName(const std::string& path)
{
    static const std::string kBundleExtension = ".app";
    // The first ".app" anywhere counts, so a nested bundle resolves to the outermost one, for
    // example "/A/X.app/Contents/MacOS/X" gives "X.app". A longer name also matches: "/my.apps/x"
    // gives "my.app".
    const std::size_t extension = path.find(kBundleExtension);
    if (path.size() < kBundleExtension.size() || extension == std::string::npos)
    {
        return path;
    }
    const std::string bundlePath = path.substr(0, extension + kBundleExtension.size());
    const std::size_t lastSlash = bundlePath.rfind('/');
    // Without a slash, the whole prefix up to and including the extension is the name.
    return lastSlash == std::string::npos ? bundlePath : bundlePath.substr(lastSlash + 1);
}

bool QELGetHostType::isStringContained(const std::string& subject, const std::string& text, bool exactCase)
{
    if (exactCase)
    {
        return subject.find(text) != std::string::npos;
    }
    // Both sides are lowercased copies, so a rule text written in lower case still matches a
    // capitalised bundle name.
    return boost::algorithm::to_lower_copy(subject).find(boost::algorithm::to_lower_copy(text)) !=
           std::string::npos;
}

bool QELGetHostType::doesStringStartWith(const std::string& subject, const std::string& text, bool exactCase)
{
    if (exactCase)
    {
        // A subject shorter than text compares unequal, so the result is false.
        return subject.compare(0, text.size(), text) == 0;
    }
    return boost::algorithm::to_lower_copy(subject).compare(0, text.size(),
                                                            boost::algorithm::to_lower_copy(text)) == 0;
}
