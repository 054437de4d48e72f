/*
 * Checks that adding a signed amount to a coin balance gives a result held between 0 and
 * 2147483647, however large the 64-bit inputs are.
 */
#include "data/CoinBalance.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr int64_t kMax = std::numeric_limits<int32_t>::max();

TEST(CoinBalance, SumsSaturateInsteadOfWrapping) {
    struct Case {
        int64_t balance, amount;
        int32_t sum;
    };
    // 10 plus the int64_t maximum overflows even 64-bit addition, so adding first and clamping
    // afterwards would not do.
    const Case cases[] = {
        {25, 5, 30},
        {25, -5, 20},
        {kMax, 1, int32_t(kMax)},
        {kMax - 1, 5, int32_t(kMax)},
        {10, std::numeric_limits<int64_t>::max(), int32_t(kMax)},
        {10, -11, 0},
        {0, std::numeric_limits<int64_t>::min(), 0},
        {-40, 5, 5},  // a damaged negative balance counts as none
    };
    for (const Case& c : cases)
        EXPECT_EQ(CoinBalance::Sum(c.balance, c.amount), c.sum) << c.balance << " + " << c.amount;
}

}  // namespace
