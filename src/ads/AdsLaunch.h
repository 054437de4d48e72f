#pragma once
#include <optional>

#include "ads/ProductSettings.h"

// How this run uses advertising, decided once at launch: the product setting, unless the
// command line says otherwise.
namespace AdsLaunch {
// Sets the mode and prepares the local network (its cards, and failing loads for Fail).
void Configure(std::optional<ProductSettings::AdsMode> commandLine);
ProductSettings::AdsMode Mode();
bool Enabled();
// Adds the advertising controller to the scene being built; nothing when advertising is off.
// Every scene may hold one: the first survives and later ones remove themselves.
void AddToScene();
}  // namespace AdsLaunch
