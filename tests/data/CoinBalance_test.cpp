#include "data/CoinBalance.h"

#include <limits>

#include "PlayerPrefsTestSupport.h"

using Utilities::PlayerPrefs;

namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

TEST_F(PlayerPrefsTest, TheCoinBalanceSaturatesInsteadOfWrapping) {
    struct Case {
        int32_t stored;
        int64_t amount;
        int32_t balance;
    };
    const Case cases[] = {
        {25, 5, 30},
        {25, -5, 20},
        {kMax, 1, kMax},
        {kMax - 1, 5, kMax},
        {10, std::numeric_limits<int64_t>::max(), kMax},
        {kMin, -1, kMin},
        {-10, std::numeric_limits<int64_t>::min(), kMin},
    };
    for (const Case& c : cases) {
        Write(Plain(), "Coin : " + std::to_string(c.stored) + " : System.Int32");
        Restart();
        EXPECT_EQ(CoinBalance::Add(c.amount), c.balance) << c.stored << " + " << c.amount;
        PlayerPrefs::Flush();
        EXPECT_EQ(Read(Plain()), "Coin : " + std::to_string(c.balance) + " : System.Int32");
    }
}

}  // namespace
