#pragma once

#include "../../vstguibase.h"

#include <CoreFoundation/CFBundle.h>

namespace VSTGUI
{

// The bundle the plug-in's resources are in (a CFBundleRef); null when
// unknown. The first editor constructed while it is null records the bundle
// whose Contents/MacOS holds the module this code is linked into; code that
// lies in no bundle (a program) leaves it to be set before an editor is made.
extern void* gBundleRef;

inline CFBundleRef getBundleRef()
{
    return static_cast<CFBundleRef>(gBundleRef);
}

} // namespace VSTGUI
