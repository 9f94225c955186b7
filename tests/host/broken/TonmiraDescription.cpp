// The Tonmira module's own description under another name, so that the
// broken module's GetEffectDescriptions can run it through its proxies.
#define GetEffectDescriptions TonmiraGetEffectDescriptions
#include "QELTonmiraDescribe.cpp"
