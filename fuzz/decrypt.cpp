// Fuzz target: arbitrary text handed to Base64 and to every cipher's decrypt, as a damaged or
// forged encrypted storage would hand it. Only the platform's errors may come out.
#include "library/cryptography/AESStringCryptographer.h"
#include "library/cryptography/Base64.h"
#include "library/cryptography/DESStringCryptographer.h"
#include "library/cryptography/RijndaelStringCryptographer.h"
#include "library/cryptography/SimpleStringCipher.h"
#include "library/cryptography/TDESStringCryptographer.h"
#include "platform/Errors.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Varnel::Cryptography;
    static const std::array<std::unique_ptr<IStringCryptographer>, 5> ciphers = {
        std::make_unique<RijndaelStringCryptographer>("fuzz"), std::make_unique<AESStringCryptographer>("fuzz"),
        std::make_unique<DESStringCryptographer>("fuzz"), std::make_unique<TDESStringCryptographer>("fuzz"),
        std::make_unique<SimpleStringCipher>("fuzz")};
    if (size == 0) {
        return 0;
    }
    // The first byte picks the cipher; the rest is the encrypted text.
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    try {
        (void)Base64::decode(text);
    } catch (const Platform::Exception&) {
    }
    try {
        (void)ciphers[data[0] % ciphers.size()]->decrypt(text);
    } catch (const Platform::Exception&) {
        // Bad Base64, bad length or bad padding: said so.
    }
    return 0;
}
