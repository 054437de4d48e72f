#include "data/CoinBalance.h"

#include <algorithm>
#include <limits>

namespace CoinBalance {

int32_t Sum(int64_t balance, int64_t amount) {
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    // Both terms are brought into range first, so the sum itself cannot overflow.
    int64_t sum = std::clamp<int64_t>(balance, 0, kMax) + std::clamp<int64_t>(amount, -kMax, kMax);
    return int32_t(std::clamp<int64_t>(sum, 0, kMax));
}

}  // namespace CoinBalance
