/*
 * Wraps a CLI11 app so that every command-line problem comes back as one line that names the
 * option. Each valued option registered through judged records what it takes and, while parsing,
 * the text it was given. parse first scans the raw arguments for empty "=" values and flags given
 * values, then lets CLI11 parse. It turns any CLI11 error into a sentence through describe, and
 * hands the arguments nothing took to the program's own stray message.
 */
#include "OptionParser.h"

#include <algorithm>

namespace tonmira::host::commandline
{

OptionParser::OptionParser(const std::string& description, const std::string& program)
    : cli(description, program)
{
    // Widens the help text's option column to 30 characters.
    cli.get_formatter()->column_width(30);
    cli.set_help_flag("-h,--help", "show this text");
}

CLI::Option* OptionParser::judged(CLI::Option* option, const std::string& name, const std::string& takes,
                                  CLI::Validator validator)
{
    // Recorded at registration, so valueProblemIn and describe can complete "--OPTION takes ..."
    // before any value is seen.
    takesText[name] = takes;
    return option->transform(judgedBy(
        [this, name, takes, validator](std::string& text) -> std::string
        {
            givenText[name] = text;
            // An empty value, as in --opt "", is refused before the validator sees it.
            if (text.empty())
                return "takes " + takes;
            return validator(text);
        }));
}

std::string OptionParser::given(const std::string& name) const
{
    const auto text = givenText.find(name);
    return text == givenText.end() ? "" : text->second;
}

OptionParser::Outcome OptionParser::parse(int argc, const char* const* argv, const StrayMessage& strayMessage)
{
    Outcome outcome;
    // "--output=" would take the next argument as its value: a file the run
    // would then replace.
    outcome.error = valueProblemIn(argc, argv);
    // A problem found in the raw arguments returns before CLI11 parses anything.
    if (!outcome.error.empty())
        return outcome;
    try
    {
        cli.parse(argc, argv);
    }
    catch (const CLI::CallForHelp&)
    {
        // Help is an outcome, not an error, so error stays empty.
        outcome.helpAsked = true;
    }
    catch (const CLI::ParseError& e)
    {
        outcome.error = describe(e, argc, argv, strayMessage);
    }
    return outcome;
}

// The first "--OPTION=" with nothing after the "=", or a flag given a value,
// read as the parser reads the arguments: a valued option given without "="
// takes the next one.
std::string OptionParser::valueProblemIn(int argc, const char* const* argv) const
{
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        if (arg == "--")
            break;
        // Only long options are checked; short options and positionals pass untouched.
        if (arg.rfind("--", 0) != 0)
            continue;
        const std::size_t equals = arg.find('=');
        const std::string name = arg.substr(0, equals);
        const auto takes = takesText.find(name);
        if (takes != takesText.end())
        {
            // Traced: "--output x" skips x as its value, "--output=" returns "--output takes ...",
            // and "--output=a.wav" passes.
            if (equals == std::string::npos)
                ++i;
            else if (equals + 1 == arg.size())
                return name + " takes " + takes->second;
            continue;
        }
        // A name that the app knows but that has no takes text is a flag, so "--FLAG=1" is
        // refused.
        const CLI::Option* flag = cli.get_option_no_throw(name);
        if (flag && equals != std::string::npos)
            return name + " takes no value";
    }
    return {};
}

std::string OptionParser::describe(const CLI::ParseError& e, int argc, const char* const* argv,
                                   const StrayMessage& strayMessage) const
{
    const std::string what = e.what();
    // A CLI11 message begins with the option name before ": ", which is split off; without it, the
    // name stays empty.
    const std::size_t colon = what.find(": ");
    const std::string name = colon == std::string::npos ? "" : what.substr(0, colon);
    if (dynamic_cast<const CLI::ValidationError*>(&e) && !name.empty())
        return name + " " + what.substr(colon + 2);
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&e) && !name.empty())
    {
        const CLI::Option* option = cli.get_option_no_throw(name);
        // A single-valued option given twice has a count above one.
        if (option && option->count() > 1)
            return name + " is given more than once; give it once";
        const auto takes = takesText.find(name);
        return name + " takes " + (takes != takesText.end() ? takes->second : "a value");
    }
    if (dynamic_cast<const CLI::ExtrasError*>(&e))
        return extraArguments(argc, argv, strayMessage);
    std::string line = what;
    // Other messages can span several lines; newlines become spaces to keep the error on one line.
    std::replace(line.begin(), line.end(), '\n', ' ');
    return line;
}

// The first unknown option among the arguments nothing took, or what the
// program says of the others.
std::string OptionParser::extraArguments(int argc, const char* const* argv,
                                         const StrayMessage& strayMessage) const
{
    std::vector<std::string> strays;
    for (const std::string& extra : cli.remaining())
    {
        if (extra == "--")
            continue;
        bool optionsEnded = false;
        for (int i = 1; i < argc; ++i)
        {
            const std::string arg = argv[i];
            // An argument after "--" is never an option, even when it starts with "-".
            optionsEnded = optionsEnded || arg == "--";
            if (arg == extra)
            {
                // A lone "-" is not an option, so it goes to the strays.
                if (!optionsEnded && arg.size() > 1 && arg[0] == '-')
                    return "unknown option '" + extra + "'";
                break;
            }
        }
        strays.push_back(extra);
    }
    // Reached only when no unknown option was found; the strays keep the order in which CLI11 left
    // them.
    return strayMessage(strays);
}

} // namespace tonmira::host::commandline
