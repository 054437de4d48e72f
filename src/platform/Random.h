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

}  // namespace Random
