// The tuner plug-in object as the state and message fuzzers drive it: one per
// run, with a private preferences folder and a counting editor attached.
#pragma once

#include "CQELTonmiraPlugInDSP.h"
#include "FuzzSupport.h"
#include "TempConfigFolder.h"

namespace fuzz_support
{

struct TunerPlugInTarget
{
    TunerPlugInTarget() { plugIn.SetPlugEditorMessageInterface(&editor); }

    static TunerPlugInTarget& Instance()
    {
        static TunerPlugInTarget target;
        return target;
    }

    preset_test::TempConfigFolder folder;
    CountingEditor editor;
    CQELTonmiraPlugInDSP plugIn;
};

} // namespace fuzz_support
