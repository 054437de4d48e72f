#include "data/CoinBalance.h"

#include <algorithm>
#include <limits>

#include "data/PlayerPrefs.h"

namespace CoinBalance {

int32_t Get() { return Utilities::PlayerPrefs::GetInt("Coin", 0); }

int32_t Add(int64_t amount) {
    constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    // Both terms are clamped first, so the sum itself cannot overflow.
    int64_t sum = int64_t(Get()) + std::clamp(amount, kMin - kMax, kMax - kMin);
    int32_t balance = int32_t(std::clamp(sum, kMin, kMax));
    Utilities::PlayerPrefs::SetInt("Coin", balance);
    return balance;
}

}  // namespace CoinBalance
