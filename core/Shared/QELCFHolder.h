// Core Foundation references owned by C++ scopes.
#pragma once

#include <CoreFoundation/CFBase.h>

#include <memory>
#include <type_traits>

namespace Qelvaro
{

struct CFReleaser
{
    void operator()(CFTypeRef object) const { CFRelease(object); }
};

// Holds a reference that a Create or Copy function handed over and releases
// it when it goes; holds nothing for null.
template <typename Ref> using CFHolder = std::unique_ptr<std::remove_pointer_t<Ref>, CFReleaser>;

} // namespace Qelvaro
