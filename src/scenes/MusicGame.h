#pragma once
#include <cstdint>

// Background music identifiers.
enum class MusicGame : int32_t {
    menuMusic = 0,
    gameMusic = 1,
};
