#pragma once

// A host step that could not be done: a bundle that does not load, a
// registration or instance creation that failed. The message says what and
// why; code is the AAX result involved, when there was one.

#include "AAX.h"

#include <stdexcept>
#include <string>

namespace tonmira::aaxhost
{

class HostError : public std::runtime_error
{
public:
    explicit HostError(const std::string& message, AAX_Result code = 0)
        : std::runtime_error(message), code_(code)
    {
    }
    AAX_Result code() const { return code_; }

private:
    AAX_Result code_;
};

} // namespace tonmira::aaxhost
