#pragma once
#include <cstdint>

// The player's coins, kept as "Coin" in the progress store. Every payment and purchase goes
// through Add so that a huge balance stops at the largest int instead of wrapping negative.
namespace CoinBalance {

// The stored balance (0 when there is none yet).
int32_t Get();
// Adds `amount` (negative to spend) and returns the new balance, held within the range of a
// 32-bit int. Marks the store changed; the caller flushes.
int32_t Add(int64_t amount);

}  // namespace CoinBalance
