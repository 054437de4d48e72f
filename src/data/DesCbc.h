#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// DES in CBC mode with PKCS #7 padding, and standard Base64, as used by the encrypted
// preference file. DES is not a protection worth the name; the encrypted form exists so
// that files written in that form stay readable.
namespace DesCbc {

using Block = std::array<uint8_t, 8>;

// Pads (1 to 8 bytes, a whole block when already aligned) and encrypts.
std::string Encrypt(std::string_view plain, const Block& key, const Block& iv);
// Nullopt when the length is not a whole number of blocks or the padding is wrong
// (a wrong key nearly always shows up as wrong padding).
std::optional<std::string> Decrypt(std::string_view cipher, const Block& key, const Block& iv);

// Standard alphabet with "=" padding and no line breaks.
std::string Base64Encode(std::string_view bytes);
// Blanks and line breaks are ignored; nullopt on any other character outside the alphabet
// or on a truncated quantum.
std::optional<std::string> Base64Decode(std::string_view text);

}  // namespace DesCbc
