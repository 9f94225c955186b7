/*
 * Holds the effect controls that need no audio. The bypass and the parameter list go through the
 * effect's host parameters, using the contract's rule to say what a value selects. A state file is
 * read whole into a string, with checks on size and read errors first. StateOutput keeps the saved
 * state in memory and writes nothing until commit; commit then writes the text through the staged
 * file's descriptor, closes it and gives the file its name.
 */
#include "EffectControls.h"

#include "TonmiraHostContract.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <unistd.h>

namespace tonmira::host
{
namespace
{
// No state is near this; a larger file is no state.
constexpr std::streamoff kLargestState = 16 << 20;

// What a host parameter's value selects, by the plug-in's own rule: the
// bypass is a binary parameter, on above 0; the tuner's choices split as the
// tuner splits them. Empty for a parameter that selects nothing.
std::string meaningOf(const HostParameter& parameter)
{
    // The bypass is binary: any value above 0, even 0.01, reads as bypassed, and 0 reads as off.
    if (parameter.id == contract::kBypassParameterID)
        return parameter.value > 0.0 ? "bypassed" : "off";
    // Every other parameter goes by its contract index; the tuner turns the normalised value into
    // a choice, and the choice into its text.
    const long index = contract::parameterIndex(parameter.id);
    return contract::choiceMeaning(index, contract::tunerChoice(index, static_cast<float>(parameter.value)));
}
} // namespace

void bypass(TunerEffect& effect)
{
    // The bypass is looked up through the effect, by the contract's identifier; an empty result
    // means the plug-in does not expose it.
    const std::optional<std::string> id = effect.findHostParameter(contract::kBypassParameterID);
    if (!id)
        throw EffectError(std::string("the plug-in has no bypass parameter (") +
                          contract::kBypassParameterID + ")");
    // 1.0 is the top of the host's 0 to 1 scale and is above 0, so meaningOf reads it as bypassed.
    effect.setHostParameter(*id, 1.0);
}

std::string readStateFile(const std::string& path)
{
    std::error_code error;
    // This is checked before opening, so a folder gets its own message and not the general read
    // failure.
    if (std::filesystem::is_directory(path, error))
        throw EffectError("'" + path + "' is a folder, not a state file");
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw EffectError("cannot read the state file '" + path + "'");
    // The size comes from seeking to the end; tellg gives -1 when the stream cannot report a
    // position, and the next check refuses that.
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0)
        throw EffectError("cannot read the state file '" + path + "'");
    // kLargestState is 16 << 20 = 16,777,216 bytes, the 16 MiB the message names; the limit
    // applies before anything is copied.
    if (size > kLargestState)
        throw EffectError("'" + path + "' is no state file: it is larger than any state (16 MiB)");
    // Back to the start, since the size check left the stream at the end.
    in.seekg(0);
    std::ostringstream text;
    text << in.rdbuf();
    // Only a hard read error is refused; an empty file yields an empty string.
    if (in.bad())
        throw EffectError("cannot read the state file '" + path + "'");
    return text.str();
}

void printParameterList(TunerEffect& effect, std::FILE* out)
{
    const std::vector<HostParameter> parameters = effect.hostParameters();
    // The starting widths are the header words' lengths: "id" 2, "name" 4, "text" 4.
    std::size_t idWidth = 2;
    std::size_t nameWidth = 4;
    std::size_t textWidth = 4;
    for (const HostParameter& p : parameters)
    {
        idWidth = std::max(idWidth, p.id.size());
        nameWidth = std::max(nameWidth, p.name.size());
        textWidth = std::max(textWidth, p.valueText.size());
    }
    const int idColumn = static_cast<int>(idWidth);
    const int nameColumn = static_cast<int>(nameWidth);
    const int textColumn = static_cast<int>(textWidth);
    // The value column is a fixed 6 wide because %6.4f prints a value from 0 to 1 in 6 characters,
    // e.g. 0.5000.
    std::fprintf(out, "%-*s  %-*s  %6s  %-*s  %s\n", idColumn, "id", nameColumn, "name", "value", textColumn,
                 "text", "tuner");
    for (const HostParameter& p : parameters)
    {
        const std::string meaning = meaningOf(p);
        std::fprintf(out, "%-*s  %-*s  %6.4f  ", idColumn, p.id.c_str(), nameColumn, p.name.c_str(), p.value);
        // With no meaning, no column follows, so the value text is printed without padding.
        if (meaning.empty())
            std::fprintf(out, "%s\n", p.valueText.c_str());
        else
            std::fprintf(out, "%-*s  %s\n", textColumn, p.valueText.c_str(), meaning.c_str());
    }
}

StateOutput::StateOutput(const std::string& path) : staged(path) {}

void StateOutput::write(const std::string& state)
{
    // The text is only kept; the file stays untouched until commit.
    text = state;
}

void StateOutput::commit()
{
    // From here this function owns the descriptor and closes it on every path, including a failed
    // write.
    const int descriptor = staged.releaseDescriptor();
    std::size_t written = 0;
    while (written < text.size())
    {
        // A short write carries on from where it stopped; a return of 0 or less ends the loop with
        // an error.
        const ssize_t n = ::write(descriptor, text.data() + written, text.size() - written);
        if (n <= 0)
        {
            const int error = errno;
            ::close(descriptor);
            throw std::system_error(error, std::generic_category(), staged.path());
        }
        written += static_cast<std::size_t>(n);
    }
    if (::close(descriptor) != 0)
        throw std::system_error(errno, std::generic_category(), staged.path());
    // The file takes its name only after every byte is written and the descriptor is closed.
    staged.commit();
}

} // namespace tonmira::host
