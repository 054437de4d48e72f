/*
 * Serves random numbers from three separate Mersenne Twister engines: the game's, the decoration's
 * and the bot's. InitState restarts all three from one seed, and the range functions differ only
 * in the engine they draw from. Until it is called, the streams run as if seeded with 12345.
 */
#include "platform/Random.h"

#include <random>

namespace Random {
namespace {
constexpr uint64_t kDecorationSalt = 0x9e3779b97f4a7c15ull;
constexpr uint64_t kBotSalt = 0xc2b2ae3d27d4eb4full;
std::mt19937_64& Engine() {
    static std::mt19937_64 engine(12345);
    return engine;
}
std::mt19937_64& DecorationEngine() {
    static std::mt19937_64 engine(12345 ^ kDecorationSalt);
    return engine;
}
std::mt19937_64& BotEngine() {
    static std::mt19937_64 engine(12345 ^ kBotSalt);
    return engine;
}

int RangeOf(std::mt19937_64& engine, int minInclusive, int maxExclusive) {
    // An empty range returns without drawing, so the stream does not advance.
    if (maxExclusive <= minInclusive) return minInclusive;
    // Modulo on 64 bits: the bias is negligible and the result is the same on every library.
    uint64_t span = uint64_t(int64_t(maxExclusive) - minInclusive);
    // For Range(2, 5) the span is 3; a draw of 10 leaves 1 and gives 3.
    return int(int64_t(minInclusive) + int64_t(engine() % span));
}

float RangeOf(std::mt19937_64& engine, float minInclusive, float maxInclusive) {
    // The top 53 bits fit a double exactly; dividing by their largest value makes both 0 and 1
    // reachable.
    double unit = double(engine() >> 11) / double((uint64_t(1) << 53) - 1);
    return float(minInclusive + (maxInclusive - minInclusive) * unit);
}
}  // namespace

void InitState(uint64_t seed) {
    Engine().seed(seed);
    DecorationEngine().seed(seed ^ kDecorationSalt);
    BotEngine().seed(seed ^ kBotSalt);
}

int Range(int minInclusive, int maxExclusive) { return RangeOf(Engine(), minInclusive, maxExclusive); }

float Range(float minInclusive, float maxInclusive) { return RangeOf(Engine(), minInclusive, maxInclusive); }

int DecorationRange(int minInclusive, int maxExclusive) {
    return RangeOf(DecorationEngine(), minInclusive, maxExclusive);
}

float DecorationRange(float minInclusive, float maxInclusive) {
    return RangeOf(DecorationEngine(), minInclusive, maxInclusive);
}

float BotRange(float minInclusive, float maxInclusive) {
    return RangeOf(BotEngine(), minInclusive, maxInclusive);
}

// The float literals matter: Range(0, 1) would pick the integer overload and give only 0.
float value() { return Range(0.0f, 1.0f); }

}  // namespace Random
