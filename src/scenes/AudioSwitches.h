#pragma once
#include "platform/MathTypes.h"

class GameObject;

// The sound and music switches of a settings row: two round buttons whose icons show the
// current choice (GameAudioSetting) and an "On"/"Off" tag under each (CustomToggle). The row's
// GameAudioSetting applies the stored choice when the row starts, so every scene that has the
// row mutes or unmutes the audio player as the player left it.
// Under each switch a slider sets its volume, 0-100 % (stored at once, saved when the drag ends);
// with the keyboard's focus on a switch, Page Up and Page Down turn its volume by 10 %.
// Returns the row; its children "SoundButton" and "MusicButton" hold the Buttons, "SoundVolume"
// and "MusicVolume" the Sliders.
GameObject* MakeAudioSwitches(GameObject* parent, Vector2 anchor, Vector2 position, float diameter = 140);

// An always-active GameAudioSetting without pictures: applies the stored switches as the scene
// starts, for scenes whose switches sit in a menu that opens later.
void AddAudioSettingOnStart();
