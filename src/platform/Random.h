#pragma once
#include <cstdint>

// The only source of randomness in the game, so a run is reproducible from its seed.
namespace Random {

void InitState(uint64_t seed);
// Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
int Range(int minInclusive, int maxExclusive);
// Float in [minInclusive, maxInclusive].
float Range(float minInclusive, float maxInclusive);
// Float in [0, 1].
float value();

// A second stream, seeded with the first, for decoration only (falling stars, which background
// a game shows): drawing from it never changes what the game's own draws give.
int DecorationRange(int minInclusive, int maxExclusive);
float DecorationRange(float minInclusive, float maxInclusive);

// A third stream, also seeded with the first, for the bot (--autoplay): its thinking pauses must
// not take draws from the game, or a recorded bot session replayed without the bot would play
// another game.
float BotRange(float minInclusive, float maxInclusive);

}  // namespace Random
