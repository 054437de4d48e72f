#include "platform/Random.h"

#include <random>

namespace Random {
namespace {
std::mt19937_64& Engine() {
    static std::mt19937_64 engine(12345);
    return engine;
}
}  // namespace

void InitState(uint64_t seed) { Engine().seed(seed); }

int Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Modulo on 64 bits: the bias is negligible and the result is the same on every library.
    uint64_t span = uint64_t(int64_t(maxExclusive) - minInclusive);
    return int(int64_t(minInclusive) + int64_t(Engine()() % span));
}

float Range(float minInclusive, float maxInclusive) {
    double unit = double(Engine()() >> 11) / double((uint64_t(1) << 53) - 1);
    return float(minInclusive + (maxInclusive - minInclusive) * unit);
}

float value() { return Range(0.0f, 1.0f); }

}  // namespace Random
