#include "GNUstepApplication/AutoreleasePool.h"

#import <Foundation/NSAutoreleasePool.h>

namespace tonmira::gnustep
{

AutoreleasePool::AutoreleasePool() : pool([NSAutoreleasePool new]) {}

AutoreleasePool::~AutoreleasePool()
{
    [static_cast<NSAutoreleasePool*>(pool) release];
}

} // namespace tonmira::gnustep
