/*
 * Encrypts and decrypts byte strings by running nettle's CBC routines over single DES, and
 * converts bytes to and from Base64. Each call builds its own key schedule and copies the IV, so
 * calls share no state. Base64 is a separate step that the caller applies to the cipher bytes.
 */
#include "data/DesCbc.h"

#include <nettle/base64.h>
#include <nettle/cbc.h>
#include <nettle/des.h>

#include <vector>

namespace DesCbc {
namespace {

constexpr size_t kBlock = DES_BLOCK_SIZE;

const uint8_t* Bytes(std::string_view s) { return reinterpret_cast<const uint8_t*>(s.data()); }

// Gives des_encrypt the untyped context pointer that nettle's CBC routines pass along.
void EncryptBlocks(const void* ctx, size_t length, uint8_t* dst, const uint8_t* src) {
    des_encrypt(static_cast<const des_ctx*>(ctx), length, dst, src);
}

void DecryptBlocks(const void* ctx, size_t length, uint8_t* dst, const uint8_t* src) {
    des_decrypt(static_cast<const des_ctx*>(ctx), length, dst, src);
}

des_ctx MakeContext(const Block& key) {
    des_ctx ctx{};
    // Returns 0 only for the weak keys; they still work, and a caller cannot pick one by
    // accident with a key built from printable text.
    des_set_key(&ctx, key.data());
    return ctx;
}

}  // namespace

std::string Encrypt(std::string_view plain, const Block& key, const Block& iv) {
    // The result is 1 to 8, never 0: 5 bytes gain three bytes of value 3, and 8 bytes gain eight
    // of value 8, so Decrypt always finds a count in the last byte.
    size_t pad = kBlock - plain.size() % kBlock;
    std::vector<uint8_t> buffer(plain.size() + pad, uint8_t(pad));
    std::copy(plain.begin(), plain.end(), buffer.begin());
    des_ctx ctx = MakeContext(key);
    // The CBC routine overwrites the IV it is given with the last cipher block, so it gets a copy.
    Block chain = iv;
    std::string out(buffer.size(), '\0');
    cbc_encrypt(&ctx, EncryptBlocks, kBlock, chain.data(), buffer.size(),
                reinterpret_cast<uint8_t*>(out.data()), buffer.data());
    return out;
}

std::optional<std::string> Decrypt(std::string_view cipher, const Block& key, const Block& iv) {
    if (cipher.empty() || cipher.size() % kBlock != 0) return std::nullopt;
    des_ctx ctx = MakeContext(key);
    Block chain = iv;
    std::string out(cipher.size(), '\0');
    cbc_decrypt(&ctx, DecryptBlocks, kBlock, chain.data(), cipher.size(),
                reinterpret_cast<uint8_t*>(out.data()), Bytes(cipher));
    size_t pad = uint8_t(out.back());
    // Must come before the loop: out holds at least 8 bytes, so a count within this range cannot
    // make the start index wrap.
    if (pad == 0 || pad > kBlock) return std::nullopt;
    for (size_t i = out.size() - pad; i < out.size(); ++i) {
        if (uint8_t(out[i]) != pad) return std::nullopt;
    }
    out.resize(out.size() - pad);
    return out;
}

std::string Base64Encode(std::string_view bytes) {
    std::string out(BASE64_ENCODE_RAW_LENGTH(bytes.size()), '\0');
    base64_encode_raw(out.data(), bytes.size(), Bytes(bytes));
    return out;
}

std::optional<std::string> Base64Decode(std::string_view text) {
    base64_decode_ctx ctx;
    base64_decode_init(&ctx);
    // An upper bound; the decoder sets length to the bytes really written, and the string is cut
    // to that.
    std::string out(BASE64_DECODE_LENGTH(text.size()), '\0');
    size_t length = out.size();
    if (!base64_decode_update(&ctx, &length, reinterpret_cast<uint8_t*>(out.data()), text.size(),
                              text.data()))
        return std::nullopt;
    if (!base64_decode_final(&ctx)) return std::nullopt;
    out.resize(length);
    return out;
}

}  // namespace DesCbc
