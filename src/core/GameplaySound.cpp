#include "core/GameplaySound.h"

#include <utility>

namespace GameplaySound {
namespace {
std::function<void(int)>& Player() {
    static std::function<void(int)> player;
    return player;
}
}  // namespace

void SetPlayer(std::function<void(int)> player) { Player() = std::move(player); }

void Play(int id) {
    if (Player()) Player()(id);
}

void PlayWinStar(int index) { Play(kWinStarBase + index); }

}  // namespace GameplaySound
