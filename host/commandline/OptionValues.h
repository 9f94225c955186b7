// The values options take, read and judged alike by tonmira-host and
// tonmira-validate. Each judgement's message completes "--OPTION ...", e.g.
// "--seed takes a whole number from 0 to 4294967295, not 'abc'".
#pragma once

#include <CLI/CLI.hpp>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tonmira::host::commandline
{

// A number as a person writes one (1, 0.5, 1e6), the whole text, finite.
std::optional<double> readNumber(const std::string& text);
// A whole number so written (3, 3.0, 1e3).
std::optional<long> readWholeNumber(const std::string& text);

std::string lowered(std::string text);
std::string joined(const std::vector<std::string>& names, const std::string& separator);
// "guitar or bass", "one of E, Eb, D, Db, C, B".
std::string alternatives(const std::vector<std::string>& names);

// A validator from a judgement: empty when the text is taken (which the
// judgement may rewrite into what the option's value is read from), else the
// message's end.
CLI::Validator judgedBy(std::function<std::string(std::string&)> judge);

// A number the predicate accepts; `takes` says which ("a positive number of
// seconds").
CLI::Validator numberFrom(const std::string& takes, std::function<bool(double)> accepts);
CLI::Validator wholeNumberFrom(const std::string& takes, long lowest, long highest);

// Judges as the validator does, but leaves the value as the command line
// gave it, for an option whose messages quote it.
CLI::Validator keepingTheText(CLI::Validator validator);

// One of the names, in any case; the value becomes the choice's index.
CLI::Validator choiceOf(const std::vector<std::string>& names);
// One of the names, in any case; the value becomes the name as listed.
// `takes` says what the names are.
CLI::Validator nameOf(const std::vector<std::string>& names, const std::string& takes);

} // namespace tonmira::host::commandline
