// A plug-in module that ends its host the moment it is loaded: what the
// validator must survive when it runs each check in a process of its own.
#include <cstdlib>

namespace
{
struct EndsOnLoad
{
    EndsOnLoad() { std::abort(); }
} endsOnLoad;
} // namespace
