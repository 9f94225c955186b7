#pragma once

// What the instance side and the listener side of the layer tell each other.

#include <AudioToolbox/AudioUnitUtilities.h>

namespace tonmira::au::detail
{

// Whether the handle names a live instance.
bool isLive(AudioUnit unit);

// Tells the listeners registered for the event type on the parameter
// (every parameter of its unit, scope and element with
// kAUParameterListener_AnyParameter) the parameter's current value, except
// the sender's registrations.
void notifyParameterEvent(AUParameterListenerRef sendingListener, void* sendingObject,
                          AudioUnitEventType type, const AudioUnitParameter& parameter);
// Tells the event listeners registered for the property.
void notifyPropertyChange(const AudioUnitProperty& property);
// Drops every queued notice about a disposed unit.
void forgetUnit(AudioUnit unit);

} // namespace tonmira::au::detail
