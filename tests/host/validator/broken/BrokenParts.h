// What the broken module's proxies share inside the module: the rule the
// environment named, the audio's silenced blocks, the real effect-parameters
// object inside its proxy, and the editor's factory.
#pragma once

#include "BrokenTonmira.h"

#include "AAX.h"
#include "acfextras.h"
#include "acfresult.h"
#include "acfunknown.h"

class AAX_IEffectParameters;

namespace broken
{

// Set once at registration, before any instance or thread.
Fault activeFault();

// The next `blocks` blocks of any instance come out silent.
void silenceNextBlocks(int blocks);

// The plug-in's own effect-parameters object inside the proxy the host
// holds; any other object as it is.
AAX_IEffectParameters* realEffect(AAX_IEffectParameters* effect);

// The GUI factory: the real editor behind a proxy.
IACFUnknown* AAX_CALLBACK CreateFaultyGUI();

// A proxy's answer to a query: its own interface or IACFUnknown, with a
// reference added.
template <typename Interface>
ACFRESULT answerQuery(Interface* object, const acfIID& own, const acfIID& iid, void** ppOut)
{
    if (ppOut == nullptr)
        return ACF_E_UNEXPECTED;
    *ppOut = nullptr;
    if (iid != own && iid != IID_IACFUnknown)
        return ACF_E_NOINTERFACE;
    object->AddRef();
    *ppOut = object;
    return ACF_OK;
}

} // namespace broken
