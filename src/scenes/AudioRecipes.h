#pragma once
#include <string>
#include <vector>

#include "platform/AudioClip.h"
#include "platform/Synth.h"

// The game's sounds, made at start-up from the recipes in AudioRecipes.cpp (there are no
// sound files). Clips are made once per run and shared by every audio manager.
namespace AudioRecipes {

// Every effect recipe, named after the manager's clip field it fills; the star chimes are
// "sfxWinstar1" to "sfxWinstar3".
const std::vector<Synth::EffectRecipe>& EffectRecipes();
Synth::Song MenuSong();
Synth::Song GameSong();

constexpr const char* kMenuMusic = "menuMusic";
constexpr const char* kGameMusic = "gameMusic";
std::vector<std::string> WinStarNames();

// Starts rendering every clip on worker threads; returns at once. Cheap after the first call.
void Prepare();
// The effect clip of that name (possibly still rendering); null with a warning when there is
// no such recipe.
AudioClipPtr Effect(const std::string& name);
// kMenuMusic or kGameMusic; the clip may still be rendering (AudioClip::isReady).
AudioClipPtr Music(const std::string& name);

}  // namespace AudioRecipes
