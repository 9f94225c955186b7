// The command line of one program, read the way tonmira-host and
// tonmira-validate both read theirs: an option with a value takes it once (a
// repeatable one once each time it is given) and never an empty one, in
// either spelling (--opt= or --opt ""), a flag takes no value, and whatever
// is wrong is one line that names the option ("--every takes a positive
// number of seconds, not '0'", "--seed is given more than once; give it
// once").
#pragma once

#include "OptionValues.h"

#include <CLI/CLI.hpp>

#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

namespace tonmira::host::commandline
{

class OptionParser
{
public:
    OptionParser(const std::string& description, const std::string& program);
    OptionParser(const OptionParser&) = delete;
    OptionParser& operator=(const OptionParser&) = delete;

    // For flags, positionals, groups and the footer.
    CLI::App& app() { return cli; }
    const CLI::App& app() const { return cli; }

    // An option with a value. Into a vector it is repeatable, one value each
    // time; otherwise giving it twice is an error. `takes` completes
    // "--OPTION takes ..."; the validator judges each value that is not
    // empty (without one, any text is taken).
    template <typename T>
    CLI::Option* add(const std::string& name, T& target, const std::string& typeName,
                     const std::string& description, const std::string& takes,
                     CLI::Validator validator = CLI::Validator())
    {
        CLI::Option* option = cli.add_option(name, target, description)->type_name(typeName);
        if constexpr (IsRepeated<T>::value)
            option->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
                ->expected(1)
                ->allow_extra_args(false);
        return judged(option, name, takes, std::move(validator));
    }

    // The value of an option as the command line gave it (the last one of a
    // repeated option); empty when it was not given.
    std::string given(const std::string& name) const;

    struct Outcome
    {
        bool helpAsked = false;
        std::string error; // one line; empty when the command line is valid
    };

    // Arguments no option took that are no options (a second file, a word
    // after a flag): the program says what is wrong with them.
    using StrayMessage = std::function<std::string(const std::vector<std::string>& strays)>;

    Outcome parse(int argc, const char* const* argv, const StrayMessage& strayMessage);

private:
    template <typename T> struct IsRepeated : std::false_type
    {
    };
    template <typename T> struct IsRepeated<std::vector<T>> : std::true_type
    {
    };

    CLI::Option* judged(CLI::Option* option, const std::string& name, const std::string& takes,
                        CLI::Validator validator);
    std::string valueProblemIn(int argc, const char* const* argv) const;
    std::string describe(const CLI::ParseError& e, int argc, const char* const* argv,
                         const StrayMessage& strayMessage) const;
    std::string extraArguments(int argc, const char* const* argv, const StrayMessage& strayMessage) const;

    CLI::App cli;
    std::map<std::string, std::string> takesText; // what each valued option takes
    std::map<std::string, std::string> givenText; // each valued option's value as given
};

} // namespace tonmira::host::commandline
