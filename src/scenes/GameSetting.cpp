/*
 * Passes the volume straight to a static value shared game-wide.
 */
#include "scenes/GameSetting.h"

#include "platform/AudioListener.h"

void GameSetting::SetVolume(float f) { AudioListener::volume = f; }
