#pragma once
#include <cstdint>

// The rule for the player's coin balance ("Coin" in the progress store), kept in one place for
// every payment and purchase: a balance is a count from 0 to the largest 32-bit int, and a sum
// that would pass either end stops there instead of wrapping.
namespace CoinBalance {

// balance + amount (negative to spend), held within 0 .. INT32_MAX.
int32_t Sum(int64_t balance, int64_t amount);

}  // namespace CoinBalance
