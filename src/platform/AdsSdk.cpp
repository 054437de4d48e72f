/*
 * Looks for a plugged-in SDK on every call and falls back to the local one.
 */
#include "platform/AdsSdk.h"

#include "platform/LocalAdsSdk.h"
#include "platform/LocalSocialSdk.h"

namespace {
// Borrowed pointers, never deleted here, so a plugged-in object must outlive its use.
IAdsSdk* adsOverride = nullptr;
ISocialSdk* socialOverride = nullptr;
}  // namespace

IAdsSdk& AdsSdk::Ads() { return adsOverride ? *adsOverride : LocalAdsSdk::Get(); }
ISocialSdk& AdsSdk::Social() { return socialOverride ? *socialOverride : LocalSocialSdk::Get(); }
void AdsSdk::SetAds(IAdsSdk* sdk) { adsOverride = sdk; }
void AdsSdk::SetSocial(ISocialSdk* sdk) { socialOverride = sdk; }
