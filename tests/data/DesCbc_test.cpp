/*
 * Checks DES-CBC encryption with PKCS#7 padding, and the Base64 coding of its raw output, against
 * fixed results, by round trips and with damaged input. Decrypt and Base64Decode return an empty
 * optional for input they refuse. One block serves as both key and IV in each call.
 */
#include "data/DesCbc.h"

#include <gtest/gtest.h>

namespace {

// The same bytes as the hex key and IV in the openssl command below; changing them invalidates
// both expected Base64 strings.
const DesCbc::Block kKey = {'A', 'B', 'C', 'D', '1', '2', '3', '4'};

TEST(DesCbc, MatchesOpensslDesCbcWithPkcs7) {
    // printf 'Coin : 25 : System.Int32' | openssl enc -des-cbc -K 4142434431323334 -iv 4142434431323334
    //   -base64 -provider legacy -provider default
    std::string cipher = DesCbc::Encrypt("Coin : 25 : System.Int32", kKey, kKey);
    EXPECT_EQ(DesCbc::Base64Encode(cipher), "ljS5kOVxZ+5La/a8N26r8IlcCqnxokuHUwYb3/hLIX4=");
    EXPECT_EQ(DesCbc::Decrypt(cipher, kKey, kKey), "Coin : 25 : System.Int32");
    // Same command on empty input: one block of padding.
    EXPECT_EQ(DesCbc::Base64Encode(DesCbc::Encrypt("", kKey, kKey)), "DSyQI4nIT7c=");
}

TEST(DesCbc, PaddingIsAlwaysOneToEightBytes) {
    for (size_t n = 0; n <= 17; ++n) {
        std::string plain(n, 'p');
        std::string cipher = DesCbc::Encrypt(plain, kKey, kKey);
        // Text that already fills its last block gains a whole block of padding: 7 bytes give 8,
        // but 8 bytes give 16.
        EXPECT_EQ(cipher.size(), (n / 8 + 1) * 8) << n;
        EXPECT_EQ(DesCbc::Decrypt(cipher, kKey, kKey), plain) << n;
    }
}

TEST(DesCbc, RejectsWhatItCannotHaveWritten) {
    std::string cipher = DesCbc::Encrypt("Coin : 25 : System.Int32", kKey, kKey);
    const DesCbc::Block otherKey = {'A', 'B', 'C', 'D', '9', '9', '9', '9'};
    EXPECT_EQ(DesCbc::Decrypt(cipher, otherKey, otherKey), std::nullopt);
    // 12 bytes are not a whole number of 8-byte blocks.
    EXPECT_EQ(DesCbc::Decrypt(cipher.substr(0, 12), kKey, kKey), std::nullopt);
    EXPECT_EQ(DesCbc::Decrypt("", kKey, kKey), std::nullopt);
    // The 24-byte text fills three blocks, so the fourth is all padding; changing one byte of it
    // scrambles that whole block on decryption.
    std::string tampered = cipher;
    tampered[tampered.size() - 1] ^= 0x5a;
    EXPECT_EQ(DesCbc::Decrypt(tampered, kKey, kKey), std::nullopt);
}

TEST(DesCbc, Base64FollowsRfc4648) {
    const std::pair<const char*, const char*> vectors[] = {{"", ""},
                                                           {"f", "Zg=="},
                                                           {"fo", "Zm8="},
                                                           {"foo", "Zm9v"},
                                                           {"foob", "Zm9vYg=="},
                                                           {"fooba", "Zm9vYmE="},
                                                           {"foobar", "Zm9vYmFy"}};
    for (auto [plain, encoded] : vectors) {
        EXPECT_EQ(DesCbc::Base64Encode(plain), encoded);
        EXPECT_EQ(DesCbc::Base64Decode(encoded), plain);
    }
    EXPECT_EQ(DesCbc::Base64Decode("Zm9v\nYmFy\r\n"), "foobar") << "line breaks, as openssl writes them";
    // Seven characters leave the last group of four incomplete.
    EXPECT_EQ(DesCbc::Base64Decode("Zm9vYmF"), std::nullopt);
    EXPECT_EQ(DesCbc::Base64Decode("Zm9v!mFy"), std::nullopt);
}

}  // namespace
