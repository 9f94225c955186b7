// The instance and listener references carry the struct tags of Apple's
// macOS headers. Checked when this file compiles.
#include <AudioToolbox/AudioUnitUtilities.h>
#include <AudioUnit/AudioUnit.h>

#include <type_traits>

static_assert(std::is_same_v<AudioComponentInstance, struct ComponentInstanceRecord*>);
static_assert(std::is_same_v<AudioUnit, AudioComponentInstance>);
static_assert(std::is_same_v<AUParameterListenerRef, struct AUListenerBase*>);
static_assert(std::is_same_v<AUEventListenerRef, AUParameterListenerRef>);
