// An autorelease pool for code that calls AppKit from C++ as well as from
// Objective-C++ (GCC's Objective-C++ has no @autoreleasepool).
#pragma once

namespace tonmira::gnustep
{

// Foundation's NSAutoreleasePool for the calling thread while the object
// lives: what is autoreleased in its scope is released when it goes. Pools
// nest; each must go on the thread that made it, innermost first.
class AutoreleasePool
{
public:
    AutoreleasePool();
    ~AutoreleasePool();
    AutoreleasePool(const AutoreleasePool&) = delete;
    AutoreleasePool& operator=(const AutoreleasePool&) = delete;

private:
    void* const pool; // the NSAutoreleasePool
};

} // namespace tonmira::gnustep
