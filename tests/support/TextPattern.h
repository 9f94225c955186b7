// Regular expressions (ECMAScript syntax, as std::regex reads them) for the
// tests that read programs' output. Compiled in one place: GCC's
// AddressSanitizer builds warn inside std::regex's compiler in every file
// that instantiates it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tonmira_test
{

class TextPattern
{
public:
    // The text of one match and of each of its groups (an unmatched group
    // is empty).
    using Groups = std::vector<std::string>;

    explicit TextPattern(const std::string& expression);

    // Whether the whole text matches.
    bool matches(const std::string& text) const;
    // The first match in the text; none when there is none.
    std::optional<Groups> search(const std::string& text) const;
    // Every match in the text, in order.
    std::vector<Groups> searchAll(const std::string& text) const;
    // The text with every match replaced by `replacement` ($1 and the like
    // name groups).
    std::string replace(const std::string& text, const std::string& replacement) const;

private:
    struct Compiled;
    std::shared_ptr<const Compiled> compiled;
};

} // namespace tonmira_test
