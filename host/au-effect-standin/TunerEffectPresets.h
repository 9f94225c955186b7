// The presets of the host's Audio Unit effect, kept in the tuner
// algorithm's own preset table: the factory presets first (the built-in
// "Default"), then the user presets in the order they were made. A preset's
// number is its position in that table, which is also how the editor's
// preset menu counts (user presets after the factory ones), and the
// plug-in object's program number. User presets live in memory, for the
// effect instance's lifetime.
#pragma once

#include "CQELPlugInDSP.h"

#include <AudioUnit/AUComponent.h>
#include <CoreFoundation/CFArray.h>

#include <string>

namespace tonmira::host
{

class TunerEffectPresets
{
public:
    explicit TunerEffectPresets(CQELPlugInDSP& plugin);

    // Arrays for 64008 / 64009: one AUPreset record per preset, owned by the
    // array (records and names go when the caller releases it).
    CFArrayRef copyPresetArray(bool user) const;
    // Arrays for 64012 / 64013: the info text of each preset (its
    // algorithm's name), same order.
    CFArrayRef copyInfoArray(bool user) const;

    long presetCount() const;
    long selectedPreset() const;
    // Loads preset `number`; kAudioUnitErr_InvalidPropertyValue when there is none.
    OSStatus select(long number);

    // The current settings as the user preset of that name: overwritten when
    // it exists, else added. A factory preset's name or an empty name is refused.
    OSStatus save(const std::string& name);
    // The current settings as a new user preset, which becomes the selected
    // one. A name already in use or empty is refused.
    OSStatus saveAs(const std::string& name);
    // Only user presets can be deleted.
    OSStatus remove(const std::string& name);

private:
    CQELDSPAlgInterface* algorithm() const { return plugin.currentAlgorithm; }

    CQELPlugInDSP& plugin;
};

} // namespace tonmira::host
