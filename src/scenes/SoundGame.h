#pragma once
#include <cstdint>

// Sound-effect identifiers; the manager maps each to the clip field of the same name.
enum class SoundGame : int32_t {
    sfxClick = 0,
    sfxThunder = 1,
    sfxBomb = 2,
    sfxTouched = 3,
    sfxDrop = 4,
    sfxThrow = 5,
    sfxArrow = 6,
    sfxVictory1 = 7,
    sfxVictory2 = 8,
    sfxVictory3 = 9,
    sfxFailed1 = 10,
    sfxFailed2 = 11,
    sfxCatThrow = 12,
    sfxActiveBird = 13,
    sfxSwingflap = 14,
    sfxCatLose = 15,
    sfxCatWin = 16,
    sfxWinstar = 17,
};
