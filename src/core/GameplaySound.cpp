/*
 * Forwards sound and buzz requests to two replaceable callbacks, each a function-local static so
 * that it is constructed on first use, whatever the initialisation order; an empty callback makes
 * the request do nothing.
 */
#include "core/GameplaySound.h"

#include <utility>

namespace GameplaySound {
namespace {
std::function<void(int)>& Player() {
    static std::function<void(int)> player;
    return player;
}
std::function<void(int)>& Buzzer() {
    static std::function<void(int)> buzzer;
    return buzzer;
}
}  // namespace

void SetPlayer(std::function<void(int)> player) { Player() = std::move(player); }

void Play(int id) {
    if (Player()) Player()(id);
}

void PlayWinStar(int index) { Play(kWinStarBase + index); }

void SetBuzzer(std::function<void(int)> buzzer) { Buzzer() = std::move(buzzer); }

void Buzz(int milliseconds) {
    if (Buzzer()) Buzzer()(milliseconds);
}

}  // namespace GameplaySound
