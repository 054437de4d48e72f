#pragma once
#include <functional>

// Sound effects the gameplay asks for, numbered as the audio player's sound identifiers.
// The game scene plugs the audio player in; without one the requests are dropped.
namespace GameplaySound {

enum Id {
    sfxClick = 0,
    sfxThunder = 1,
    sfxBomb = 2,
    sfxTouched = 3,
    sfxArrow = 6,
    sfxVictory1 = 7,
    sfxVictory3 = 9,
    sfxFailed1 = 10,
    sfxFailed2 = 11,  // the endless board's danger warning
    sfxCatThrow = 12,
};

// The win menu's star sounds reach the player as kWinStarBase + the star's index (0-2).
inline constexpr int kWinStarBase = 100;

void SetPlayer(std::function<void(int)> player);
void Play(int id);
void PlayWinStar(int index);

// A short buzz that goes with a sound (a pop combo, a win); the game scene plugs in the device's
// vibration behind the sound switch.
inline constexpr int kComboBuzzMs = 15, kWinBuzzMs = 60;
void SetBuzzer(std::function<void(int)> buzzer);
void Buzz(int milliseconds);

}  // namespace GameplaySound
